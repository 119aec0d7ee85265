// Pairs of file names and whether Windows takes them for one file: the
// table both builds of the comparison must agree on (natively with a table
// from the Unicode data, and on Windows, where the system compares; see the
// Wine test). Windows (as Wine answers) maps fewer letters than Unicode's
// simple upper case does: ı, ſ, ς, µ, ϐ and ǅ stay apart from I, S, Σ, Μ, Β
// and Ǆ; the native build follows it there.
#pragma once

#include <string>

namespace tessarwick::test {

struct FileNamePair {
    const char* what;
    std::string a;  // UTF-8
    std::string b;
    bool same;
};

inline const FileNamePair kFileNamePairs[] = {
    {"ASCII", "Launcher.EXE", "launcher.exe", true},
    {"ASCII, other letters", "launcher.exe", "launchir.exe", false},
    {"Latin umlaut", "\u00C4rger.exe", "\u00E4rger.exe", true},
    {"Latin y with diaeresis", "\u0178.dat", "\u00FF.dat", true},
    {"Latin accent is no case", "\u00E9.dat", "e.dat", false},
    {"precomposed and combining accent", "\u00E9.dat", "e\u0301.dat", false},
    {"Latin titlecase digraph and small", "\u01C5.dat", "\u01C6.dat", false},
    {"Latin capital and small digraph", "\u01C4.dat", "\u01C6.dat", true},
    {"Latin long s and S", "\u017F", "S", false},
    {"micro sign and Greek mu", "\u00B5", "\u039C", false},
    {"Greek", "\u03A9\u03BC\u03AD\u03B3\u03B1", "\u03C9\u039C\u0388\u0393\u0391", true},
    {"Greek final sigma and capital sigma", "\u03C2", "\u03A3", false},
    {"Greek sigma and capital sigma", "\u03C3", "\u03A3", true},
    {"Greek beta symbol and capital beta", "\u03D0", "\u0392", false},
    {"Cyrillic", "\u041F\u0440\u0438\u0432\u0435\u0442", "\u043F\u0420\u0418\u0412\u0415\u0422", true},
    {"Cyrillic yo", "\u0401\u0436", "\u0451\u0416", true},
    {"full-width Latin", "\uFF21\uFF22\uFF23", "\uFF41\uFF42\uFF43", true},
    {"full-width and ASCII", "\uFF41", "a", false},
    {"German sharp s and ss", "stra\u00DFe", "STRASSE", false},
    {"German sharp s and capital sharp s", "\u00DF", "\u1E9E", false},
    {"Turkish dotted capital I and i", "\u0130", "i", false},
    {"Turkish dotted capital I and I", "\u0130", "I", false},
    {"Turkish dotless i and I", "\u0131", "I", false},
    {"Kelvin sign and k", "\u212A", "k", false},
    {"Armenian", "\u0531\u0532", "\u0561\u0562", true},
    {"Georgian Mkhedruli and Mtavruli", "\u10D0", "\u1C90", true},
    {"Cherokee", "\u13A0", "\uAB70", true},
    {"Chinese", "\u542F\u52A8\u5668.exe", "\u542F\u52A8\u5668.EXE", true},
    {"Deseret, outside the first plane", "\U00010400", "\U00010428", false},
};

}  // namespace tessarwick::test
