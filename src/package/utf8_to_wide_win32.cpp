/*
** utf8_to_wide for the Windows build: the system converter, asked first
** for the length and then for the text.
*/
#include "failure/launcher_failure.h"
#include "package/wide_text.h"

#include <climits>

#include <windows.h>

namespace tessarwick {

wide_string utf8_to_wide(std::string_view text) {
    if (text.empty()) return {};
    // The converter counts bytes in an int; no text of a client comes near.
    if (text.size() > static_cast<std::size_t>(INT_MAX)) throw_failure(Failure::text_encoding_wrong);

    const int length = static_cast<int>(text.size());
    const int units = MultiByteToWideChar(CP_UTF8, 0, text.data(), length, nullptr, 0);
    if (units <= 0) throw_failure(Failure::text_encoding_wrong);

    wide_string wide(static_cast<std::size_t>(units), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), length, wide.data(), units);
    return wide;
}

}  // namespace tessarwick
