/*
** utf8_to_wide for the native build, with the outward behaviour of the
** Windows converter: malformed input is replaced, never rejected.
*/
#include "package/utf8_decode.h"
#include "package/wide_text.h"

namespace tessarwick {

wide_string utf8_to_wide(std::string_view text) {
    return decode_utf8_lenient(text);
}

}  // namespace tessarwick
