/*
 * Feeds metadata text through parse_metadata into run_folder_name and compares the UTF-16 result,
 * which is the product name, an underscore and the number.
 */
#include "workspace/run_folder_name.h"

#include <gtest/gtest.h>

namespace tessarwick {
namespace {

// Nine reserved characters become nine underscores, and the separator makes the tenth before 812.
// A missing product_name gives Tessarwick, while an empty one stays empty.
TEST(RunFolderName, ReplacesTheNineReservedCharactersOneForOne) {
    const struct {
        const char* metadata;
        std::u16string name;
    } cases[] = {
        {"", u"Tessarwick_812"},
        {"product_name=", u"_812"},
        {"product_name=My:Game/Test?", u"My_Game_Test__812"},
        {"product_name=\"*/:<>?\\|", u"__________812"},
        {"product_name=..", u".._812"},
        {"product_name=a/../../b", u"a_.._.._b_812"},
        {"product_name=天穹 Online", u"天穹 Online_812"},
        {"product_name=tab\there", u"tab\there_812"},
        {"product_name=\xF0\x9D\x84\x9E", u"\U0001D11E_812"},
        {"product_name=bad\xFF", u"bad\uFFFD_812"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.metadata);
        EXPECT_EQ(run_folder_name(parse_metadata(c.metadata), 812), c.name);
    }
    EXPECT_EQ(run_folder_name({}, 4294967295u), u"Tessarwick_4294967295");
}

}  // namespace
}  // namespace tessarwick
