/*
** Entry names are tested on UTF-16 code units, as Windows sees them: both
** slashes separate components and a colon as the second unit makes the
** first two a drive designator. A name passes only if nothing of it would
** be taken for a directory, a drive or a step up.
*/
#include "package/entry_name.h"

#include "package/utf8_decode.h"

namespace tessarwick {
namespace {

bool is_separator(wide_char unit) {
    return unit == '/' || unit == '\\';
}

bool is_dots(const wide_string& name) {
    return name.size() <= 2 && name.find_first_not_of(wide_char{'.'}) == wide_string::npos;
}

}  // namespace

bool is_bare_entry_name(std::string_view name) {
    const wide_string units = decode_utf8_strict(name);
    if (units.empty() || is_dots(units)) return false;
    if (units.size() >= 2 && units[1] == ':') return false;
    for (const wide_char unit : units) {
        if (is_separator(unit)) return false;
    }
    return true;
}

}  // namespace tessarwick
