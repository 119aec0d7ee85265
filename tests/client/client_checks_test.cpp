/*
 * Feeds metadata text and lists of entries to check_client and compares the findings it returns;
 * no client is built or started. Faulty input stands in tables whose rows go through
 * expect_one_finding, so a row must set off one check and no other, while input that sets off
 * several findings, or none, is checked separately. Many rows start from kClassic, a pair of
 * programs that draws no finding under empty metadata, and change one thing. The last test leaves
 * check_client aside and covers how findings add up to a refusal. The tests share constants only,
 * so they can run in any order.
 */
#include "check_fixture.h"

#include "client/text/text_escape.h"

#include <gtest/gtest.h>

namespace tessarwick::client {
namespace {

using test::entry;
using test::joined;

// Keeps the order of the names, because findings refer to an entry by its position, counted from
// 0. Each entry gets the fixture's default program bytes, so the checks on program contents stay
// quiet and only the names matter.
std::vector<EntryDescription> programs(const std::vector<std::string>& names) {
    std::vector<EntryDescription> entries;
    for (const std::string& name : names) entries.push_back(entry(name));
    return entries;
}

// These are the names the checks look for when the metadata sets neither shield_name nor
// launcher_name, so this list passes with empty metadata. A row that renames one of the programs
// must bring its own list, or it would also draw a finding for a missing program.
const std::vector<EntryDescription> kClassic = programs({"shield.exe", "launcher.exe"});

// Works on a copy, so kClassic stays as it is for the other rows. The added entry comes third,
// which is why the rows built this way expect the subject "entry 2".
std::vector<EntryDescription> classic_and(const EntryDescription& more) {
    std::vector<EntryDescription> entries = kClassic;
    entries.push_back(more);
    return entries;
}

// Folds a subject into one string so that a table row can state it as a literal: "key version",
// "entry 2", or the bare kind, such as "metadata", when the subject is neither a key nor an entry.
std::string subject_text(const FindingSubject& subject) {
    std::string text = subject_kind_name(subject.kind);
    if (subject.kind == FindingSubject::Kind::key) text += " " + subject.key;
    if (subject.kind == FindingSubject::Kind::entry) text += " " + std::to_string(subject.entry);
    return text;
}

struct Case {
    const char* name;
    // A std::string rather than a char pointer, so that metadata can hold a NUL byte. The row that
    // does so passes its length of 20 explicitly: 14 for "launcher_args=", two for "-a", one for
    // the NUL, two for "-b" and one for the line end. Without the length the text would stop at
    // the NUL.
    std::string metadata;
    std::vector<EntryDescription> entries;
    Severity severity;
    const char* code;
    const char* subject;  // as subject_text gives it
    const char* message;  // a part of the one finding's message
};

// Demands exactly one finding, so a row also fails when a second check fires on the same input.
// The size is asserted before front() is called, which must not happen on an empty list. A failed
// ASSERT leaves this function only, so the caller's loop still runs the remaining rows.
void expect_one_finding(const Case& c) {
    SCOPED_TRACE(c.name);
    const std::vector<Finding> findings = check_client({c.metadata, c.entries});
    ASSERT_EQ(findings.size(), 1u) << joined(findings);
    const Finding& finding = findings.front();
    EXPECT_EQ(finding.severity, c.severity);
    EXPECT_EQ(finding.code, c.code);
    EXPECT_EQ(subject_text(finding.subject), c.subject);
    EXPECT_NE(test::english(finding.message).find(c.message), std::string::npos) << test::english(finding.message);
}

// The extension is left out so that rows can go to either side of the limit: 251 letters and
// ".exe" make 255 units, the longest name allowed, while "x.exe" makes 256 and is an error.
const std::string kName255(251, 'n');  // with ".exe", 255 UTF-16 units

TEST(ClientChecks, NamesWindowsCannotHoldOrTakesForOneFileAreErrors) {
    const Severity e = Severity::error;
    // Several rows sit just past a limit. A run folder name is the product name, "_" and up to ten
    // digits, so 245 + 1 + 10 gives 256, one above 255. The game launcher's command line holds 98
    // units besides launcher_args, its closing NUL included, so 32670 letters make 32768, one
    // above 32767; the shield's holds 96, so 40000 make 40096. In "LPT1.a:b" the colon is replaced
    // for the folder name, but the part before the first dot is still LPT1.
    const Case cases[] = {
        {"trailing dot", "", classic_and(entry("readme.txt.")), e, "entry-name-trailing-dot-or-space", "entry 2",
         "entry \"readme.txt.\": Windows drops trailing dots and spaces, so the file would be named \"readme.txt\""},
        {"trailing space", "shield_name=guard.exe\n", programs({"guard.exe", "launcher.exe", "shield.exe "}), e,
         "entry-name-trailing-dot-or-space", "entry 2", "the file would be named \"shield.exe\""},
        {"256 UTF-16 units", "", classic_and(entry(kName255 + "x.exe")), e, "entry-name-too-long", "entry 2",
         "256 UTF-16 units; Windows file names hold at most 255"},
        {"128 characters outside the first plane", "", classic_and(entry([] {
             std::string name;
             // This character lies outside the first plane and takes two UTF-16 units, so 128 of
             // them make 256. A check that counted characters would see 128 and let the name pass.
             for (int i = 0; i < 128; ++i) name += "\U0001F3AE";
             return name;
         }())),
         e, "entry-name-too-long", "entry 2", "256 UTF-16 units"},
        {"German umlaut in two cases", "shield_name=\u00C4.exe\nlauncher_name=\u00E4.exe\n",
         programs({"\u00C4.exe", "\u00E4.exe"}), e, "entry-name-clash", "entry 1",
         "entries \"\u00C4.exe\" and \"\u00E4.exe\" are one file on Windows"},
        {"Greek in two cases", "",
         programs({"shield.exe", "launcher.exe", "\u03A9\u03BC\u03AD\u03B3\u03B1.dat", "\u03C9\u039C\u0388\u0393\u0391.DAT"}),
         e, "entry-name-clash", "entry 3", "are one file on Windows"},
        {"Cyrillic and full-width in two cases", "",
         programs({"shield.exe", "launcher.exe", "\u0418\u0433\u0440\u0430\uFF21.dll", "\u0438\u0433\u0440\u0430\uFF41.dll"}),
         e, "entry-name-clash", "entry 3", "are one file on Windows"},
        {"the same name twice", "", classic_and(entry("shield.exe")), e, "entry-name-clash", "entry 2",
         "two entries are named \"shield.exe\""},
        {"control character", "", classic_and(entry("a\tb.dll")), e, "entry-name-invalid-character", "entry 2",
         "Windows file names cannot hold control characters"},
        {"device name", "", classic_and(entry("COM1.txt")), e, "entry-name-device", "entry 2", "Windows reserves this name for a device"},
        {"not a bare name", "", classic_and(entry("bin/a.dll")), e, "entry-name-not-bare", "entry 2",
         "the launcher accepts only a bare file name"},
        {"not UTF-8", "", classic_and(entry("\xFF.dll")), e, "entry-name-not-utf8", "entry 2",
         "entry \"\\xff.dll\": the launcher accepts only names in well-formed UTF-8"},
        {"the runtime configuration's name", "", classic_and(entry("client.generated.ini")), e,
         "entry-name-runtime-config", "entry 2",
         "entry \"client.generated.ini\": Windows takes it for client.generated.ini, the runtime configuration the "
         "launcher writes before it extracts the entries; this entry would replace it, and the agent would read the "
         "packaged file instead"},
        {"the runtime configuration's name in capitals", "", classic_and(entry("CLIENT.GENERATED.INI")), e,
         "entry-name-runtime-config", "entry 2", "Windows takes it for client.generated.ini"},
        {"the runtime configuration's name with a trailing dot and space", "",
         classic_and(entry("Client.Generated.ini. ")), e, "entry-name-runtime-config", "entry 2",
         "this entry would replace it"},
        {"product name too long for a folder name", "product_name=" + std::string(254, 'P') + "\n", kClassic, e,
         "run-folder-name-too-long", "key product_name",
         "product_name makes a run folder name of up to 265 UTF-16 units (the name, \"_\" and a process identifier "
         "of up to ten digits); Windows folder names hold at most 255, so the launcher would stop for some or all "
         "players"},
        {"product name that fits only with short process identifiers", "product_name=" + std::string(245, 'P') + "\n",
         kClassic, e, "run-folder-name-too-long", "key product_name", "a run folder name of up to 256 UTF-16 units"},
        {"product name whose run folder is a device", "product_name=Aux.Online\n", kClassic, e,
         "run-folder-name-device", "key product_name",
         "product_name makes the run folder \"Aux.Online_<pid>\", which Windows takes for a device by the part before "
         "its first dot; the launcher cannot create it, so every start fails"},
        {"product name whose run folder is a device before a space", "product_name=con .x\n", kClassic, e,
         "run-folder-name-device", "key product_name", "the run folder \"con .x_<pid>\""},
        {"product name whose device part becomes one by the replacement", "product_name=LPT1.a:b\n", kClassic, e,
         "run-folder-name-device", "key product_name", "the run folder \"LPT1.a_b_<pid>\""},
        {"game launcher's command line one unit too long", "launcher_args=" + std::string(32670, 'a') + "\n",
         kClassic, e, "command-line-too-long", "key launcher_args",
         "launcher_args makes the command line 32768 UTF-16 units long (its closing NUL included) from the longest "
         "run folder a player may have; Windows takes at most 32767, so the program does not start"},
        {"shield's command line far too long", "shield_args=" + std::string(40000, 'a') + "\n", kClassic, e,
         "command-line-too-long", "key shield_args", "the command line 40096 UTF-16 units long"},
        {"enabled agent that is the game launcher", "agent_enabled=1\nagent_name=launcher.exe\n", kClassic, e,
         "agent-is-launcher-or-shield", "key agent_name",
         "agent_name \"launcher.exe\" is also launcher_name \"launcher.exe\" (default): the launcher starts that "
         "one program twice, once as the agent (with --config) and once as itself"},
        {"enabled agent that is the shield", "agent_enabled=yes\nagent_name=guard.exe\nshield_name=guard.exe\n",
         programs({"guard.exe", "launcher.exe"}), e, "agent-is-launcher-or-shield", "key agent_name",
         "agent_name \"guard.exe\" is also shield_name \"guard.exe\""},
        {"product name too long in characters outside the first plane", "product_name=" + [] {
             std::string name;
             // 127 characters of two units each make 254, the same length as the row with 254
             // letters, and so the same 265 with "_" and ten digits.
             for (int i = 0; i < 127; ++i) name += "\U0001F3AE";
             return name;
         }() + "\n",
         kClassic, e, "run-folder-name-too-long", "key product_name", "up to 265 UTF-16 units"},
        {"empty shield program", "", {entry("shield.exe", ""), entry("launcher.exe")}, e, "program-empty", "entry 0",
         "entry \"shield.exe\", named by shield_name: it is empty"},
        {"game launcher that is a text file", "", {entry("shield.exe"), entry("launcher.exe", "@echo off\r\n")}, e,
         "program-not-executable", "entry 1", "it is not a Windows executable (no MZ header)"},
        {"agent that is a DLL", "native_mode=1\n", {entry("tessarwick-agent.exe", [] {
             std::string dll = test::windows_program();
             // The characteristics field is two bytes at offset 18 of the PE file header, low byte
             // first. IMAGE_FILE_DLL is 0x2000, so its bit belongs in the second byte, at offset
             // 19, as 0x20.
             dll[test::kFileHeader + 19] = 0x20;  // IMAGE_FILE_DLL
             return dll;
         }())},
         e, "program-not-executable", "entry 0", "it is a DLL, not a program"},
    };
    for (const Case& c : cases) expect_one_finding(c);

    // A product name of 244 units fits beside "_" and ten digits: its paths
    // are only too long for the classic calls.
    for (const Finding& finding : check_client({"product_name=" + std::string(244, 'P') + "\n", kClassic})) {
        // 244 + 1 + 10 is 255, just within the limit, so run-folder-name-too-long must not appear.
        // The loop accepts any number of path findings, since a folder this long can push more
        // than one path over the classic limit.
        EXPECT_EQ(finding.code, "path-too-long") << test::english(finding.message);
    }

    // An agent named as the game launcher in other letters: one file on
    // Windows, and a name the launcher does not find among the entries.
    const std::vector<Finding> agent = check_client({"agent_enabled=1\nagent_name=LAUNCHER.exe\n", kClassic});
    ASSERT_EQ(agent.size(), 2u) << joined(agent);
    // The two checks compare names differently. Whether the agent is also the launcher is judged
    // as Windows would, ignoring case, while the search among the entries is exact, so
    // "LAUNCHER.exe" is both the same program and missing. The order of the findings is part of
    // what is tested.
    EXPECT_EQ(agent[0].code, "agent-is-launcher-or-shield");
    EXPECT_EQ(agent[1].code, "agent-missing");

    // Two findings on one entry: its trailing dot, and the file it shares.
    const std::vector<Finding> both = check_client({"", programs({"shield.exe", "launcher.exe", "Shield.exe."})});
    ASSERT_EQ(both.size(), 2u) << joined(both);
    EXPECT_EQ(both[0].code, "entry-name-trailing-dot-or-space");
    // "Shield.exe." equals "shield.exe" once its dot is dropped and its case ignored. The message
    // must quote both names as packaged, because they are not spelt alike.
    EXPECT_EQ(both[1].code, "entry-name-clash");
    EXPECT_EQ(test::english(both[1].message), "entries \"shield.exe\" and \"Shield.exe.\" are one file on Windows, which ignores "
                               "letter case and trailing dots and spaces; the later would replace the earlier");

    // A program packaged with a trailing dot: the name is wrong, and the launcher looks it up in vain.
    const std::vector<Finding> dotted = check_client({"", programs({"shield.exe.", "launcher.exe"})});
    ASSERT_EQ(dotted.size(), 2u) << joined(dotted);
    // Empty metadata makes the checks look for "shield.exe" exactly, which "shield.exe." does not
    // satisfy. The message has to name the near match, or an operator who sees the file in the
    // package could not tell why it counts as missing.
    EXPECT_EQ(dotted[1].code, "program-missing");
    EXPECT_NE(test::english(dotted[1].message).find("(the packaged \"shield.exe.\" is the same file on Windows; the launcher looks "
                                     "names up exactly)"),
              std::string::npos);
}

// Windows takes the part before the first dot, less trailing spaces, for a
// device when it is a device name in any letter case.
TEST(ClientChecks, DeviceNamesAreFoundByWindowsRule) {
    // For "nul .exe" the part before the first dot is "nul ", and without its trailing space it is
    // the device nul. A leading space is kept, so " con.dat" is no device. After COM and LPT
    // exactly one digit from 1 to 9 counts, or a superscript one, two or three; COM0, COM10 and a
    // superscript four do not.
    const struct {
        const char* name;
        bool device;
    } cases[] = {
        {"con .dat", true},    {"CONOUT$", true},       {"nul .exe", true},      {"conin$.txt", true},
        {"Aux", true},         {"prn.log.txt", true},   {"COM1", true},          {"lpt9 .x", true},
        {"com\u00B9.dat", true}, {"LPT\u00B2", true},     {"lpt\u00B3.txt", true},  {"CON  .a.b", true},
        {"console.exe", false}, {"con_1.dat", false},   {"COM0.dat", false},     {"COM10", false},
        {"LPT\u00B9x", false},  {"com\u2074.dat", false}, {" con.dat", false},     {"nul-device.exe", false},
        {"CONOUT$x", false},   {"conin.txt", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<Finding> findings = check_client({"", classic_and(entry(c.name))});
        // Looks at the first finding only, so a device finding must come before any other on the
        // same entry. A name that is no device may draw some other finding without failing its
        // case.
        const bool device = !findings.empty() && findings.front().code == "entry-name-device";
        EXPECT_EQ(device, c.device) << joined(findings);
        if (!device) continue;
        // Passing the name through display_quoted gives the expected text the same quoting and
        // escaping as the message.
        EXPECT_EQ(test::english(findings.front().message), "entry " + display_quoted(c.name) +
                                                ": Windows reserves this name for a device; the launcher would stop "
                                                "with \"无法释放 payload 文件\" (cannot extract a payload file)");
    }
}

TEST(ClientChecks, WhatMayBeIntendedIsAWarning) {
    const Severity w = Severity::warning;
    // Chosen so that one path alone is too long. The typical Temp folder takes 49 characters and
    // "Tessarwick\" 11; with the product name's 174 and the 8 of "_123456\" the run folder reaches
    // 242. The runtime configuration's 20 letters make 262, above 259, while launcher.exe ends at
    // 254 and still fits, so there is a single finding.
    const std::string long_product(174, 'P');
    const Case cases[] = {
        {"path beyond the classic limit", "", classic_and(entry(std::string(200, 'd') + ".dat")), w, "path-too-long",
         "entry 2",
         "in the run folder of a typical player, \"C:\\Users\\<20 characters>\\AppData\\Local\\Temp\\"
         "Tessarwick\\Tessarwick_123456\\ddd"},
        {"run folder beyond the classic limit", "product_name=" + long_product + "\n", kClassic, w, "path-too-long",
         "key product_name", "P_123456\\client.generated.ini\" is 262 characters long"},
        {"metadata in GBK", "product_name=\xD3\xCE\xCF\xB7\n", kClassic, w, "metadata-not-utf8", "metadata",
         "the metadata is not UTF-8 (first at line 1, byte \\xd3)"},
        {"tab in a version text", "company_name=Acme\tLtd\n", kClassic, w, "control-character", "key company_name",
         "company_name=\"Acme\\x09Ltd\" holds a control character"},
        {"launch order with a space", "launch_order=launcher, shield\n", kClassic, w, "launch-order-not-exact",
         "key launch_order", "the launcher starts the shield program first"},
        {"launch order in capitals", "launch_order=Launcher,Shield\n", kClassic, w, "launch-order-not-exact",
         "key launch_order", "neither \"shield,launcher\" nor \"launcher,shield\""},
        {"key given twice", "cleanup=1\nproduct_name=A\r\ncleanup=0\n", kClassic, w, "key-repeated", "key cleanup",
         "key \"cleanup\" is given on lines 1 and 3; the launcher uses the last, line 3"},
        {"key misspelt", "versoin=2.0\n", kClassic, w, "key-misspelt", "key versoin",
         "key \"versoin\" is not one the launcher reads; did you mean \"version\"?"},
        {"key misspelt twice over", "shield_wiat_m=700\n", kClassic, w, "key-misspelt", "key shield_wiat_m",
         "did you mean \"shield_wait_ms\"?"},
        {"key of six letters misspelt twice over", "vrsoin=2.0\n", kClassic, w, "key-misspelt", "key vrsoin",
         "did you mean \"version\"?"},
        {"route prefix misspelt", "routes.game=1,tcp,700,270,true\n", kClassic, w, "route-prefix-not-exact",
         "key routes.game", "is not a route entry"},
        {"version without numbers", "version=v2\n", kClassic, w, "version-not-numeric", "key version",
         "version=\"v2\" does not begin with dotted numbers"},
        {"version's first part too large", "version=70000.1\n", kClassic, w, "version-part-too-large", "key version",
         "version=\"70000.1\": 70000 is above 65535, the most a part of Windows' numeric version holds; the "
         "client's numeric version becomes 0.0.0.0"},
        {"version's second part too large", "version=1.70000.3\n", kClassic, w, "version-part-too-large",
         "key version", "70000 is above 65535, the most a part of Windows' numeric version holds; the client's "
         "numeric version becomes 1.0.0.0"},
        {"version's fourth part far too large", "version=2.5.0.0065536000\n", kClassic, w, "version-part-too-large",
         "key version", "0065536000 is above 65535"},
        {"negative pause", "shield_wait_ms=-5\n", kClassic, w, "shield-wait-negative", "key shield_wait_ms",
         "shield_wait_ms=\"-5\" is negative; the launcher reads it as 0"},
        {"NUL in the launcher's arguments", std::string("launcher_args=-a\0-b\n", 20), kClassic, w,
         "nul-in-arguments", "key launcher_args", "holds a NUL byte; Windows cuts the command line there"},
        {"a name of 255 UTF-16 units is only too long a path", "", classic_and(entry(kName255 + ".exe")), w,
         "path-too-long", "entry 2", "is 333 characters long, beyond the classic limit of 259"},
        {"DEL in a name", "", classic_and(entry("data\x7F.pak")), w, "entry-name-invisible-character", "entry 2",
         "entry \"data\\x7f.pak\": holds a character that cannot be seen (DEL, a C1 control, an invisible or "
         "direction-changing character, or a blank beyond ASCII; shown escaped here), so the name may pass for "
         "another"},
        {"zero-width space in a name", "", classic_and(entry("launcher.exe\u200B")), w,
         "entry-name-invisible-character", "entry 2", "entry \"launcher.exe\\u200b\": holds a character"},
        {"right-to-left override in a name", "", classic_and(entry("\u202Eexe.txt")), w,
         "entry-name-invisible-character", "entry 2", "entry \"\\u202eexe.txt\""},
        {"launcher and shield one program", "launcher_name=game.exe\nshield_name=game.exe\n", programs({"game.exe"}),
         w, "launcher-is-shield", "key launcher_name",
         "launcher_name \"game.exe\" is also shield_name \"game.exe\": the launcher starts that one program "
         "twice, as the shield program and as the game launcher"},
        {"launcher named as the default shield", "launcher_name=shield.exe\n", programs({"shield.exe"}), w,
         "launcher-is-shield", "key launcher_name", "is also shield_name \"shield.exe\" (default)"},
    };
    for (const Case& c : cases) expect_one_finding(c);
}

TEST(ClientChecks, AClientWithoutProgramsSaysSo) {
    const std::vector<Finding> findings = check_client({"", {}});
    ASSERT_EQ(findings.size(), 3u) << joined(findings);
    EXPECT_EQ(findings[0].code, "no-programs");
    EXPECT_EQ(findings[0].severity, Severity::warning);
    // The subject is the list of entries as a whole, since there is no single entry to point at.
    EXPECT_EQ(findings[0].subject.kind, FindingSubject::Kind::entries);
    // Empty metadata still asks for the default shield and launcher, so both are reported missing
    // besides the general warning. The two findings share a code, and this test does not fix which
    // of them comes first.
    EXPECT_EQ(findings[1].code, "program-missing");
    EXPECT_EQ(findings[2].code, "program-missing");
}

TEST(ClientChecks, WhatIsMeantPassesQuietly) {
    // These rows are the near side of the limits tested above. 32669 letters and 98 units make
    // 32767 for the launcher, as do 32671 and 96 for the shield. With an empty product name the
    // run folder takes 68 characters, so a name of 191 ends at 259. "vexxxon" is three letters
    // away from "version", too far for a suggestion. Names clash by simple case pairs only: sharp
    // s against "SS", or an accented letter against its two-character form, remain separate files.
    // "Aux" passes because its run folder, "Aux_<pid>", has no dot after the device name.
    const struct {
        const char* name;
        std::string metadata;
        std::vector<EntryDescription> entries;
    } cases[] = {
        {"both launch orders", "launch_order=launcher,shield\n", kClassic},
        {"the other launch order", "launch_order=shield,launcher\n", kClassic},
        {"versions", "version=0.9-beta\n", kClassic},
        {"version zero", "version=0\n", kClassic},
        {"version parts at their largest", "version=65535.065535.0.65535\n", kClassic},
        {"a fifth version part is ignored", "version=1.2.3.4.70000\n", kClassic},
        {"names that are no devices and no runtime configuration", "",
         programs({"shield.exe", "launcher.exe", "console.exe", "COM10", "client.generated.ini.bak",
                   "client.generated.txt"})},
        {"Chinese texts", "product_name=\u6E38\u620F\ncompany_name=\u516C\u53F8\n", kClassic},
        {"keys of the operator's own", "my_own_key=1\nbuild_id=7\n", kClassic},
        {"keys too far from every known key", "vexxxon=1\nvxrsxn=2\nnoxxs=3\n", kClassic},
        {"product names whose run folder is no device", "product_name=Aux\n", kClassic},
        {"command lines that just fit", "launcher_args=" + std::string(32669, 'a') + "\nshield_args=" +
                                            std::string(32671, 'a') + "\n", kClassic},
        {"agent of another name beside the programs", "agent_enabled=1\nagent_name=agent.exe\n",
         classic_and(entry("agent.exe"))},
        {"names that differ beyond case", "",
         programs({"shield.exe", "launcher.exe", "\u00C4.dat", "\u00D6.dat", "stra\u00DFe.dat", "STRASSE.dat",
                   "\u0130.dat", "i.dat", "e\u0301.dat", "\u00E9.dat"})},
        {"the longest name beside an empty product name", "product_name=\n",
         classic_and(entry(std::string(187, 'n') + ".dat"))},
        {"any bytes in data files", "", classic_and(entry("readme.txt", "not a program"))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Comparing the joined text with an empty string, rather than testing for an empty list,
        // makes a failure print the findings that should not be there.
        EXPECT_EQ(joined(check_client({c.metadata, c.entries})), "");
    }
}

TEST(ClientChecks, RefusalCountsWhatStopsTheWork) {
    // The messages are placeholders: a refusal gives counts by severity and quotes neither code
    // nor message.
    const Finding error{Severity::error, "program-missing", {}, platform::verbatim("e")};
    const Finding warning{Severity::warning, "key-misspelt", {}, platform::verbatim("w")};
    // An empty refusal means that the work goes on. Errors count unless allow_errors is set, and
    // warnings count only under strict. The two switches are independent: with both set, an error
    // and a warning still refuse, but for "1 warning under --strict" alone. The rows with two
    // findings of a kind fix the plural forms.
    const struct {
        std::vector<Finding> findings;
        bool strict;
        bool allow_errors;
        const char* refusal;
    } cases[] = {
        {{}, true, false, ""},
        {{warning}, false, false, ""},
        {{warning, warning}, true, false, "2 warnings under --strict"},
        {{error}, false, false, "1 error"},
        {{error}, false, true, ""},
        {{error, error, warning}, true, false, "2 errors and 1 warning under --strict"},
        {{error, warning}, true, true, "1 warning under --strict"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(test::english(findings_refusal(c.findings, c.strict, c.allow_errors)), c.refusal);
    }
}

}  // namespace
}  // namespace tessarwick::client
