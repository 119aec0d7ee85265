/*
** The system's own ordinal comparison without regard to case, the one its
** file systems make.
*/
#include "platform/file_name_case.h"

#include <windows.h>

#include <limits>

namespace tessarwick::platform {

bool same_file_name(const wide_string& a, const wide_string& b) {
    return a.size() == b.size() && compare_file_names(a, b) == 0;
}

// Ordinal over the upper-cased units, then by length: a total order.
int compare_file_names(const wide_string& a, const wide_string& b) {
    constexpr std::size_t kLimit = static_cast<std::size_t>(std::numeric_limits<int>::max());
    if (a.size() > kLimit || b.size() > kLimit) return a.compare(b);
    return CompareStringOrdinal(a.data(), static_cast<int>(a.size()), b.data(), static_cast<int>(b.size()), TRUE) -
           CSTR_EQUAL;
}

}  // namespace tessarwick::platform
