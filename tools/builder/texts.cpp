/*
** A table is filled from its language's entries by id, so the entries may
** stand in any order and a missing one shows up as a null in tests.
*/
#include "builder/texts.h"

namespace tessarwick::builder {

TextTable text_table(Language language) {
    TextTable table;
    for (std::size_t i = 0; i < language.size; ++i) {
        table.texts[static_cast<std::size_t>(language.entries[i].id)] = language.entries[i].text;
    }
    return table;
}

std::wstring format(const wchar_t* pattern, std::initializer_list<std::wstring> arguments) {
    std::wstring out;
    for (const wchar_t* p = pattern; *p != L'\0'; ++p) {
        const std::size_t index = p[0] == L'{' && p[1] >= L'1' && p[1] <= L'9' && p[2] == L'}' ? p[1] - L'1' : arguments.size();
        if (index < arguments.size()) {
            out += arguments.begin()[index];
            p += 2;
        } else {
            out += *p;
        }
    }
    return out;
}

}  // namespace tessarwick::builder
