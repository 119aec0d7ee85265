// Inputs that once cost the checks time out of proportion to their size,
// from tests/client/findings (see the README there), each with the right
// answer. How fast they now are is check_bench's affair.
#include "check_fixture.h"
#include "client/reading/client_inspection.h"
#include "client/text/text_escape.h"
#include "test_files.h"

#include <gtest/gtest.h>

#include <map>

namespace tessarwick::client {
namespace {

std::filesystem::path finding(const std::string& name) {
    return std::filesystem::path(TW_CLIENT_FINDINGS_DIR) / name;
}

// 80,000 empty entries named in lower-case hex beside a shield program and
// a game launcher of two bytes each: no two names share a file.
TEST(Findings, EightyThousandEntriesShareNoFile) {
    const ClientReport report = inspect_client(finding("many_entries_80000.client"), {});
    ASSERT_EQ(report.entries.size(), 80002u);
    ASSERT_EQ(report.findings.size(), 2u) << test::joined(report.findings);
    EXPECT_EQ(report.findings[0].code, "program-not-executable");
    EXPECT_EQ(report.findings[1].code, "program-not-executable");
}

// The clashes `client` must give, found the slow way for names in ASCII:
// one file is one name in lower case; each later name of a file clashes
// with the first (the same bytes again or another case of them).
std::map<std::size_t, std::string> ascii_clashes(const ClientDescription& client) {
    std::map<std::string, std::string> first_of_file;
    std::map<std::size_t, std::string> clashes;
    for (std::size_t i = 0; i < client.entries.size(); ++i) {
        const std::string& name = client.entries[i].name;
        std::string file = name;
        for (char& c : file) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        const auto [first, added] = first_of_file.emplace(file, name);
        if (added) continue;
        if (first->second == name) {
            clashes[i] = "two entries are named " + display_quoted(name) + "; each entry needs a file of its own";
            continue;
        }
        clashes[i] = "entries " + display_quoted(first->second) + " and " + display_quoted(name) +
                     " are one file on Windows, which ignores letter case and trailing dots and spaces; the later "
                     "would replace the earlier";
    }
    return clashes;
}

std::map<std::size_t, std::string> found_clashes(const ClientDescription& client) {
    std::map<std::size_t, std::string> clashes;
    for (const Finding& found : check_client(client)) {
        if (found.code == "entry-name-clash") clashes[found.subject.entry] = test::english(found.message);
    }
    return clashes;
}

// The input of the checks fuzz target: a metadata text, then entry names
// after NUL bytes: 3,364 distinct names of two ASCII characters. They
// share no file; given again in upper case, each shares the file of its
// first form, and nothing else.
TEST(Findings, ThreeThousandShortNamesClashExactlyWhereLetterCaseAlone) {
    const std::string input = test::read_file(finding("checks_16k_names"));
    const std::size_t end = input.find('\0');
    ASSERT_NE(end, std::string::npos);
    ClientDescription client{input.substr(0, end), {}};
    for (std::size_t start = end; start < input.size();) {
        const std::size_t next = std::min(input.find('\0', start + 1), input.size());
        const std::string name = input.substr(start + 1, next - start - 1);
        client.entries.push_back({name, name.size(), name});
        start = next;
    }
    ASSERT_EQ(client.entries.size(), 3364u);
    ASSERT_TRUE(ascii_clashes(client).empty());
    EXPECT_EQ(found_clashes(client), ascii_clashes(client));

    for (std::size_t i = 0; i < 3364; ++i) {
        std::string name = client.entries[i].name;
        for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        client.entries.push_back({name, name.size(), name});
    }
    const std::map<std::size_t, std::string> expected = ascii_clashes(client);
    ASSERT_GT(expected.size(), 1000u);
    EXPECT_EQ(found_clashes(client), expected);
}

}  // namespace
}  // namespace tessarwick::client
