/*
 * Checks the single string built from a program path and its arguments against the whole expected
 * text.
 */
#include "process/command_line.h"

#include <gtest/gtest.h>

namespace tessarwick {
namespace {

// The program is quoted even when its path has no space. Empty arguments add no separator, but a
// lone space counts as arguments and leaves two spaces after the quote.
TEST(QuotedCommandLine, QuotesTheProgramAndEscapesNothing) {
    const struct {
        std::u16string program;
        std::u16string arguments;
        std::u16string line;
    } cases[] = {
        {u"C:\\w\\shield.exe", u"", u"\"C:\\w\\shield.exe\""},
        {u"C:\\w\\shield.exe", u" ", u"\"C:\\w\\shield.exe\"  "},
        {u"C:\\My Game\\a.exe", u"-x", u"\"C:\\My Game\\a.exe\" -x"},
        {u"C:\\w\\a.exe", u"--config \"C:\\w\\client.generated.ini\"", u"\"C:\\w\\a.exe\" --config \"C:\\w\\client.generated.ini\""},
        {u"C:\\w\\a.exe", u"say \"hi\\\" there", u"\"C:\\w\\a.exe\" say \"hi\\\" there"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(quoted_command_line(c.program, c.arguments), c.line);
    }
}

}  // namespace
}  // namespace tessarwick
