/*
** ICU's simple upper-case mapping, one code unit at a time, kept to the
** letters that form a one-to-one pair with their capital: that is the
** mapping Windows' file-name comparison makes. Windows leaves alone the
** letters whose capital belongs to another small letter (dotless ı, long ſ,
** final ς, the micro sign) and the title-case digraphs (ǅ), which ICU maps.
** Surrogates are left alone, as Windows leaves them.
*/
#include "platform/file_name_case.h"

#include <unicode/uchar.h>
#include <unicode/utf16.h>

namespace tessarwick::pack {
namespace {

char16_t upper(char16_t unit) {
    if (U16_IS_SURROGATE(unit)) return unit;
    const UChar32 mapped = u_toupper(unit);
    if (mapped > 0xFFFF || u_tolower(mapped) != unit) return unit;
    return static_cast<char16_t>(mapped);
}

}  // namespace

bool same_file_name(const wide_string& a, const wide_string& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i] != b[i] && upper(a[i]) != upper(b[i])) return false;
    }
    return true;
}

}  // namespace tessarwick::pack
