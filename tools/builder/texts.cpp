/*
** The text of an id in the language the window shows.
*/
#include "builder/texts.h"

namespace tessarwick::builder {

const wchar_t* text(Text id, platform::Language language) {
    return language == platform::Language::chinese ? chinese_text(id) : english_text(id);
}

}  // namespace tessarwick::builder
