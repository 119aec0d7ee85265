// The PE layer's texts: both languages agree.
#include "pe/pe_texts.h"
#include "text_table_check.h"

#include <gtest/gtest.h>

namespace tessarwick::pe {
namespace {

TEST(PeTexts, TheLanguagesAgree) {
    test::expect_texts_agree(english_text, chinese_text);
}

}  // namespace
}  // namespace tessarwick::pe
