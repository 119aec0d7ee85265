// The table of finding codes is the one the documentation shows: each row
// of the checks is a line of the table of findings in docs/generator.md,
// with its severity, and each of the form's own is named in docs/builder.md.
#include "client/checks/finding_codes.h"

#include "doc_tables.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace tessarwick::client {
namespace {

std::string sorted_lines(std::vector<std::string> lines) {
    std::sort(lines.begin(), lines.end());
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

TEST(FindingCodes, TheDocumentedTableIsTheCodeTable) {
    std::vector<std::string> documented;
    for (const std::vector<std::string>& cells : test::doc_table("generator.md", "## Findings", "| Code |")) {
        ASSERT_GE(cells.size(), 4u) << "a row after " << (documented.empty() ? "the header" : documented.back());
        ASSERT_EQ(cells[0].rfind('`', 0), 0u) << cells[0];
        documented.push_back(cells[0].substr(1, cells[0].size() - 2) + " " + cells[1]);
    }
    std::vector<std::string> expected;
    const std::string builder_doc = test::read_file(std::filesystem::path(TW_DOCS_DIR) / "builder.md");
    for (const FindingCodeRow& row : kFindingCodes) {
        if (row.found_by == FoundBy::checks) {
            expected.push_back(std::string(row.code) + " " + severity_name(row.severity));
            continue;
        }
        EXPECT_NE(builder_doc.find("(`" + std::string(row.code) + "`)"), std::string::npos) << row.code;
    }
    EXPECT_EQ(sorted_lines(documented), sorted_lines(expected));
}

}  // namespace
}  // namespace tessarwick::client
