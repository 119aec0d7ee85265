// The command line's own texts: both languages agree.
#include "cli/cli_texts.h"
#include "text_table_check.h"

#include <gtest/gtest.h>

namespace tessarwick::cli {
namespace {

TEST(CliTexts, TheLanguagesAgree) {
    test::expect_texts_agree(english_text, chinese_text);
}

}  // namespace
}  // namespace tessarwick::cli
