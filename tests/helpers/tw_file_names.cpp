// tw-file-names: says whether Windows takes each pair of names for one
// file, with the tools' own comparison as the Windows build makes it.
//
// usage: tw-file-names PAIRS RESULT
// PAIRS holds UTF-8 lines "a<TAB>b"; RESULT gets one line per pair, "1"
// for one file and "0" for two, or "x" when the tools' order of names
// disagrees with their comparison.
#include "platform/file_name_case.h"

#include <fstream>
#include <string>

int wmain(int argc, wchar_t** argv) {
    using namespace tessarwick;
    using namespace tessarwick::platform;
    if (argc != 3) return 2;
    std::ifstream pairs(argv[1], std::ios::binary);
    std::ofstream result(argv[2], std::ios::binary);
    std::string line;
    while (std::getline(pairs, line)) {
        const std::size_t tab = line.find('\t');
        if (tab == std::string::npos) return 2;
        const wide_string a = utf8_to_wide(line.substr(0, tab));
        const wide_string b = utf8_to_wide(line.substr(tab + 1));
        const bool same = same_file_name(a, b);
        const bool ordered =
            (compare_file_names(a, b) == 0) == same && compare_file_names(a, b) == -compare_file_names(b, a);
        result << (!ordered ? "x\n" : same ? "1\n" : "0\n");
    }
    return result ? 0 : 1;
}
