/*
** The Unicode simple upper-case mapping, one code unit at a time, kept to
** the letters that form a one-to-one pair with their capital: that is the
** mapping Windows' file-name comparison makes. Windows leaves alone the
** letters whose capital belongs to another small letter (dotless ı, long ſ,
** final ς, the micro sign) and the title-case digraphs (ǅ). The pairs are
** generated from the Unicode data when the tool is built.
*/
#include "platform/file_name_case.h"

#include <algorithm>
#include <iterator>

namespace tessarwick::platform {
namespace {

struct CasePair {
    char16_t small;
    char16_t capital;
};

constexpr CasePair kPairs[] = {
#include "file_name_case_pairs.inc"
};

char16_t upper(char16_t unit) {
    const auto found = std::lower_bound(std::begin(kPairs), std::end(kPairs), unit,
                                        [](const CasePair& pair, char16_t key) { return pair.small < key; });
    return found != std::end(kPairs) && found->small == unit ? found->capital : unit;
}

}  // namespace

bool same_file_name(const wide_string& a, const wide_string& b) {
    return a.size() == b.size() && compare_file_names(a, b) == 0;
}

// As Windows orders them: the upper-cased units one by one, then the length.
int compare_file_names(const wide_string& a, const wide_string& b) {
    const std::size_t common = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < common; ++i) {
        if (a[i] == b[i]) continue;
        const char16_t left = upper(a[i]);
        const char16_t right = upper(b[i]);
        if (left != right) return left < right ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : a.size() < b.size() ? -1 : 1;
}

}  // namespace tessarwick::platform
