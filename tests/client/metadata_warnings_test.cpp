/*
 * Runs the metadata checks on small files and compares the findings with what the launcher would
 * do with the same text. A case pairs a metadata text with the names of the packaged files, since
 * several findings depend on both; findings_of turns the pair into a list, and the tests look at
 * its severity, code, subject and English message. Cases are built to hold one problem, so an
 * additional finding fails them as much as a missing one. The last test is the counterpart: near
 * misses and limit values that must give no finding.
 */
#include "check_fixture.h"

#include <gtest/gtest.h>

namespace tessarwick::client {
namespace {

using test::findings_of;
using test::joined;

// The names the launcher looks for when the metadata sets none. With both packaged, the classic
// mode lacks nothing, so a finding in a case using this list comes from its metadata.
const std::vector<std::string> kClassicFiles = {"shield.exe", "launcher.exe"};
// Holds two possible agents: tessarwick-agent.exe is the name assumed when agent_name is absent,
// and proxy.exe counts as the agent only where agent_name says so.
const std::vector<std::string> kWithAgents = {"shield.exe", "launcher.exe", "proxy.exe", "tessarwick-agent.exe"};

// Settings the launcher reads otherwise than their writer meant: keys it does not recognise,
// switches that are not truth words, pauses that are not numbers, and routes with the wrong number
// of fields.
TEST(MetadataWarnings, EachFindingGivesOneWarning) {
    const struct {
        const char* name;
        // Control characters in a value are shown escaped in the message. "cleanup=1\r\r\n" ends
        // at the line feed and loses one carriage return, so the value is "1\r" and is shown as
        // "1\x0d".
        std::string metadata;
        // The files decide some cases. native_mode=True with no agent packaged gives just the
        // truth word warning, while native_mode=1 with the same files is an error in a later test:
        // the capitalised word does not switch the native mode on.
        std::vector<std::string> files;
        // Limits worth keeping in step with the launcher: 2147483647 is the largest pause it
        // reads, so 2147483648 falls back to 500 ms, and 60001 is the first pause called too long.
        // For routes, one trailing comma adds no field but a second one does:
        // "4,tcp,703,80,true,," has 6.
        const char* warning;  // a part of the one expected warning
    } cases[] = {
        {"key in capitals", "Native_Mode=1\n", kClassicFiles, "key \"Native_Mode\" is not \"native_mode\""},
        {"key with a space before", " cleanup=1\n", kClassicFiles, "key \" cleanup\" is not \"cleanup\""},
        {"key with a space after", "launcher_name =launcher.exe\n", kClassicFiles,
         "key \"launcher_name \" is not \"launcher_name\""},
        {"key with a tab and capitals", "\tSHIELD_WAIT_MS=700\n", kClassicFiles,
         "key \"\\x09SHIELD_WAIT_MS\" is not \"shield_wait_ms\""},
        {"route prefix in capitals", "Route.game=1,tcp,700,700,true\n", kClassicFiles,
         "key \"Route.game\" is not a route entry"},
        {"byte-order mark", "\xEF\xBB\xBFproduct_name=Game\n", kClassicFiles, "byte-order mark"},
        {"switch capitalised", "native_mode=True\n", kClassicFiles, "native_mode=\"True\" is not a truth word"},
        {"switch upper case", "cleanup=TRUE\n", kClassicFiles, "cleanup=\"TRUE\" is not a truth word"},
        {"switch with a trailing space", "agent_enabled=0 \n", kClassicFiles,
         "agent_enabled=\"0 \" is not a truth word"},
        {"switch with a stray carriage return", "cleanup=1\r\r\n", kClassicFiles,
         "cleanup=\"1\\x0d\" is not a truth word"},
        {"switch empty", "cleanup=\n", kClassicFiles, "cleanup=\"\" is not a truth word"},
        {"pause with a unit", "shield_wait_ms=15x\n", kClassicFiles, "shield_wait_ms=\"15x\" is not a whole number"},
        {"pause with a trailing space", "shield_wait_ms=700 \n", kClassicFiles, "shield_wait_ms=\"700 \""},
        {"pause beyond 32 bits", "shield_wait_ms=2147483648\n", kClassicFiles, "the launcher waits 500 ms"},
        {"pause empty", "shield_wait_ms=\n", kClassicFiles, "shield_wait_ms=\"\" is not a whole number"},
        {"route without a name", "route.=1,tcp,700,700,true\n", kClassicFiles, "\"route.\" has an empty name"},
        {"route with four fields", "route.web=4,tcp,703,80\n", kClassicFiles, "\"route.web\" has 4 fields, not 5"},
        {"route with six fields", "route.web=4,tcp,703,80,true,,\n", kClassicFiles, "has 6 fields, not 5"},
        {"route empty", "route.web=\n", kClassicFiles, "has 0 fields, not 5"},
        {"pause just beyond a minute", "shield_wait_ms=60001\n", kClassicFiles,
         "shield_wait_ms=\"60001\" makes the launcher wait more than a minute (60000 ms) between the two programs: "
         "players see nothing start for that long and take the client for broken"},
        {"pause at the largest the launcher reads", "shield_wait_ms=2147483647\n", kClassicFiles,
         "shield_wait_ms=\"2147483647\" makes the launcher wait more than a minute"},
        {"agent named and packaged but not enabled", "agent_name=proxy.exe\n", kWithAgents,
         "the agent \"proxy.exe\" is packaged and given agent_name, nodes or routes, but agent_enabled is absent: the "
         "classic mode starts no agent; set agent_enabled=true"},
        {"agent given nodes but switched off", "nodes=10.0.0.1\nagent_enabled=off\n", kWithAgents,
         "the agent \"tessarwick-agent.exe\" is packaged and given agent_name, nodes or routes, but "
         "agent_enabled=\"off\" is not a truth word"},
        {"agent given routes", "route.game=1,tcp,700,270,true\n", kWithAgents,
         "the agent \"tessarwick-agent.exe\" is packaged"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<Finding> findings = findings_of(c.metadata, c.files);
        // Must stop the test here, as front() of an empty vector is undefined. The joined findings
        // show what was reported instead.
        ASSERT_EQ(findings.size(), 1u) << joined(findings);
        EXPECT_EQ(findings.front().severity, Severity::warning);
        // A part is enough, so a case can quote just the words that tell its warning from the
        // others.
        EXPECT_NE(test::english(findings.front().message).find(c.warning), std::string::npos)
            << test::english(findings.front().message);
    }
}

// The warnings about what the launcher passes on or does as told, which
// players then pay for: each case gives one finding, of this code.
TEST(MetadataWarnings, WhatTheAgentOrThePlayerWouldPayForIsNamedByItsCode) {
    // The shared end of the route messages. Cases that append it check that the sentence follows
    // directly after the complaint about the field.
    const std::string passes = "; the launcher passes it on unchecked, so the agent is what fails";
    const struct {
        const char* name;
        // In the first case no line feed occurs, so the launcher sees one line: the key
        // launcher_args with everything after its "=" as the value. The carriage return at the
        // very end is dropped as a line ending; the one in the middle is what gets reported.
        std::string metadata;
        // Several faults share a code: a port of 0, one of 65536, "70x", "+700" and an empty one
        // are all route-port-invalid, and the message says which field and value is meant.
        const char* code;
        // A std::string here, not a pointer as in the test above, because some cases are joined
        // with passes at run time. The two cleanup cases name the programs in opposite roles,
        // since launch_order decides which one ends last and which one may still hold the run
        // folder.
        std::string warning;  // a part of the one expected warning
    } cases[] = {
        {"lines ended by carriage returns alone", "launcher_args=-x\rshield_args=-y\r", "line-end-carriage-return",
         "line 1 holds a carriage return that does not end it (lines ended by carriage returns alone, as old Mac "
         "editors write them): the launcher ends lines at line feeds only"},
        {"one carriage return inside the third line", "a=1\r\nb=2\nc=3\r4\r\n", "line-end-carriage-return",
         "line 3 holds"},
        {"cleanup in the classic mode", "cleanup=1\n", "cleanup-classic-mode",
         "cleanup is true in the classic mode: the launcher removes the run folder as soon as the game launcher "
         "\"launcher.exe\" ends; if the shield program \"shield.exe\", started first, still runs from it then (as "
         "shield programs usually do), the removal fails and players see a file-system error and exit code 1. It is "
         "safe only when the shield program \"shield.exe\" has always ended by then"},
        {"cleanup with the game launcher first", "cleanup=yes\nlaunch_order=launcher,shield\n", "cleanup-classic-mode",
         "as soon as the shield program \"shield.exe\" ends; if the game launcher \"launcher.exe\", started first"},
        {"route protocol in capitals", "route.game=1,TCP,700,270,true\n", "route-protocol-unknown",
         "route entry \"route.game\": protocol \"TCP\" is neither \"tcp\" nor \"udp\"" + passes},
        {"route protocol with a space", "route.game=1, tcp,700,270,true\n", "route-protocol-unknown",
         "protocol \" tcp\""},
        {"route node port zero", "route.game=1,tcp,0,270,true\n", "route-port-invalid",
         "route entry \"route.game\": node_port \"0\" is not a port number from 1 to 65535" + passes},
        {"route server port too large", "route.game=1,udp,700,65536,false\n", "route-port-invalid",
         "server_port \"65536\" is not a port number"},
        {"route port not a number", "route.game=1,tcp,70x,270,true\n", "route-port-invalid", "node_port \"70x\""},
        {"route port signed", "route.game=1,tcp,+700,270,true\n", "route-port-invalid", "node_port \"+700\""},
        {"route port empty", "route.game=1,tcp,700,,true\n", "route-port-invalid", "server_port \"\""},
        {"route enabled as a truth word", "route.game=1,tcp,700,270,yes\n", "route-enabled-not-boolean",
         "enabled \"yes\" is neither \"true\" nor \"false\"" + passes},
        {"route enabled capitalised", "route.game=1,tcp,700,270,True\n", "route-enabled-not-boolean",
         "enabled \"True\""},
        {"route name with a bracket", "route.eu]game=1,tcp,700,270,true\n", "route-name-character",
         "route entry \"route.eu]game\": its name holds a space, a control character, a quote, a backslash, a "
         "colon or a bracket, which the agent may not read back from the section header the launcher writes for "
         "it, \"[route:eu]game]\"" + passes},
        {"route name with a space", "route.eu game=1,tcp,700,270,true\n", "route-name-character",
         "\"[route:eu game]\""},
        {"route service id not a number", "route.game=x,tcp,700,270,true\n", "route-service-id-invalid",
         "route entry \"route.game\": service_id \"x\" is not a whole number" + passes},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<Finding> findings = findings_of(c.metadata, kClassicFiles);
        ASSERT_EQ(findings.size(), 1u) << joined(findings);
        EXPECT_EQ(findings.front().severity, Severity::warning);
        // The code is compared whole, while the message below is compared in part; wording around
        // the quoted part may change, but a changed code fails here.
        EXPECT_EQ(findings.front().code, c.code);
        EXPECT_NE(test::english(findings.front().message).find(c.warning), std::string::npos)
            << test::english(findings.front().message);
    }

    // Lists the codes in the order they are reported, each followed by a space, hence the space at
    // the end of the expected texts. This shows order and repetition: in "x,icmp,0,99999,1" both
    // ports are wrong, 0 and 99999, so route-port-invalid comes twice, between the protocol and
    // the enabled field.
    const auto codes = [](const std::string& metadata) {
        std::string out;
        for (const Finding& finding : findings_of(metadata, kClassicFiles)) out += finding.code + " ";
        return out;
    };
    // Every field of a route wrong at once: one finding for each.
    EXPECT_EQ(codes("route.a]b=x,icmp,0,99999,1\n"),
              "route-name-character route-service-id-invalid route-protocol-unknown route-port-invalid "
              "route-port-invalid route-enabled-not-boolean ");
    // A carriage return in a route's name is also one inside its line.
    EXPECT_EQ(codes("route.eu\rgame=1,tcp,700,270,true\n"), "line-end-carriage-return route-name-character ");
}

// ASCII text as Windows' "Unicode" (UTF-16) would save it.
std::string utf16(std::string_view text, bool big_endian) {
    std::string out;
    // An ASCII character's high byte is zero, so one NUL beside it makes the UTF-16 unit: "p"
    // becomes 70 00 in little-endian order and 00 70 in big-endian. Braces build the pair from two
    // characters; a literal starting with NUL would be taken as an empty C string.
    for (const char c : text) out += big_endian ? std::string{'\0', c} : std::string{c, '\0'};
    return out;
}

// UTF-16 is recognised by its mark or, without one, by the NUL bytes that ASCII letters leave. It
// is an error, not a warning, because no setting in the file would take effect.
TEST(MetadataErrors, UTF16IsAnErrorThatSaysHowToSaveTheFileAsUTF8) {
    const std::string text = "product_name=Game\r\nversion=2.0\r\n";
    const struct {
        const char* name;
        // The marks hold no NUL, so joining the literal to the std::string keeps both of its bytes
        // and the NULs that follow.
        std::string metadata;
        // The evidence the message quotes, and the one part of it that differs between the cases.
        const char* sign;
    } cases[] = {
        {"little-endian with its byte-order mark", "\xFF\xFE" + utf16(text, false), "byte-order mark FF FE"},
        {"big-endian with its byte-order mark", "\xFE\xFF" + utf16(text, true), "byte-order mark FE FF"},
        {"little-endian without a mark", utf16(text, false), "NUL bytes between its letters"},
        {"big-endian without a mark", utf16(text, true), "NUL bytes between its letters"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<Finding> findings = findings_of(c.metadata, kClassicFiles);
        // One finding, though the text would break other rules as well: once the encoding is
        // wrong, complaints about single lines would not help.
        ASSERT_EQ(findings.size(), 1u) << joined(findings);
        EXPECT_EQ(findings.front().severity, Severity::error);
        EXPECT_EQ(findings.front().code, "metadata-utf16");
        // Compared whole, as the advice on how to save the file is the point of this message.
        EXPECT_EQ(test::english(findings.front().message),
                  std::string("the metadata is UTF-16 (") + c.sign +
                      "), which the launcher does not read: it would find no key, and every setting would take its "
                      "default; save the file as UTF-8 (in Notepad: Save as, Encoding \"UTF-8\"; Windows "
                      "PowerShell's \">\" writes UTF-16, so let the tool write the file: init --output FILE)");
    }
}

// Errors are for packages that cannot work as configured: the launcher stops, starts no agent
// though one is enabled, cannot make its run folder, or loses a route.
TEST(MetadataErrors, AProgramTheLauncherCannotFindIsAnError) {
    const struct {
        const char* name;
        std::string metadata;
        // Names are matched exactly, so Launcher.exe does not serve for launcher.exe; the check
        // notices the near match and says so, also for letters beyond ASCII such as Ä and ä.
        std::vector<std::string> files;
        const char* code;
        // The key an operator has to set or correct. It need not occur in the metadata: an empty
        // file that lacks its launcher is reported on launcher_name. For two clashing routes it is
        // the later one, route.game after route.Game.
        const char* key;    // the subject
        // "(default)" marks a name that the metadata did not give. The list of packaged names
        // stops at eight: with nine files, launcher.exe and a.exe to g.exe are named and h.exe
        // becomes "1 more". The native mode falls back to tessarwick-agent.exe, while a classic
        // agent without agent_name is reported as having no name.
        const char* error;  // a part of the one expected error
    } cases[] = {
        {"default launcher not packaged", "", {"shield.exe"}, "program-missing", "launcher_name",
         "launcher_name \"launcher.exe\" (default) names no packaged file; the launcher will stop with "
         "\"payload 缺少登录器或盾程序\""},
        {"shield named but not packaged", "shield_name=guard.exe\n", kClassicFiles, "program-missing", "shield_name",
         "shield_name \"guard.exe\" names no packaged file"},
        {"shield missing among many programs, the first eight named",
         "",
         {"launcher.exe", "a.exe", "b.exe", "c.exe", "d.exe", "e.exe", "f.exe", "g.exe", "h.exe"},
         "program-missing",
         "shield_name",
         ". The package holds \"launcher.exe\", \"a.exe\", \"b.exe\", \"c.exe\", \"d.exe\", \"e.exe\", \"f.exe\", "
         "\"g.exe\" and 1 more; set shield_name in the metadata to the program's packaged name, or package the program "
         "as \"shield.exe\""},
        {"launcher packaged in another letter case", "", {"shield.exe", "Launcher.exe"}, "program-missing",
         "launcher_name", "(the packaged \"Launcher.exe\" differs in letter case; the launcher looks names up exactly)"},
        {"shield packaged in another case beyond ASCII", "shield_name=Ärger.exe\n", {"ärger.exe", "launcher.exe"},
         "program-missing", "shield_name", "(the packaged \"ärger.exe\" differs in letter case; the launcher looks names up exactly)"},
        {"enabled agent without a name", "agent_enabled=1\n", kClassicFiles, "agent-missing", "agent_name",
         "agent_enabled is true but agent_name is empty or absent; the launcher starts no agent"},
        {"enabled agent not packaged", "agent_enabled=yes\nagent_name=proxy.exe\n", kClassicFiles, "agent-missing",
         "agent_name", "agent_name \"proxy.exe\" names no packaged file; agent_enabled is true, but the launcher starts no agent"},
        {"native mode without its agent", "native_mode=1\n", kClassicFiles, "agent-missing", "agent_name",
         "agent_name \"tessarwick-agent.exe\" (default) names no packaged file; the launcher will stop "
         "with \"原生 C++ 客户端 payload 缺少 Agent\""},
        {"tab in the product name", "product_name=My\tGame\n", kClassicFiles, "control-character", "product_name",
         "product_name=\"My\\x09Game\" holds a control character; Windows cannot create the run folder"},
        {"two routes one section", "route.Game=1,tcp,700,270,true\nroute.game=2,udp,701,271,false\n", kClassicFiles,
         "route-name-clash", "route.game",
         "route entries \"route.Game\" and \"route.game\" differ only in letter case; Windows reads their two "
         "sections of client.generated.ini as one, so the agent gets only one of the routes"},
        {"two routes one section beyond ASCII", "route.\u00C4=1,tcp,700,270,true\nroute.\u00E4=2,udp,701,271,false\n",
         kClassicFiles, "route-name-clash", "route.\u00E4", "differ only in letter case"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<Finding> findings = findings_of(c.metadata, c.files);
        // Two routes that clash count as one finding, not one for each of them.
        ASSERT_EQ(findings.size(), 1u) << joined(findings);
        const Finding& finding = findings.front();
        EXPECT_EQ(finding.severity, Severity::error);
        EXPECT_EQ(finding.code, c.code);
        // The kind is checked before the key text, since key says something only about a subject
        // of this kind.
        EXPECT_EQ(finding.subject.kind, FindingSubject::Kind::key);
        EXPECT_EQ(finding.subject.key, c.key);
        EXPECT_NE(test::english(finding.message).find(c.error), std::string::npos) << test::english(finding.message);
    }
}

// Guards against false alarms. Many cases sit right beside one that is reported above: a pause of
// 60000 against 60001, a single trailing comma against two, and ports 1 and 65535 against 0 and
// 65536.
TEST(MetadataWarnings, WhatTheLauncherReadsAsMeantPassesQuietly) {
    const struct {
        const char* name;
        // Number rules differ by setting. A pause may start with a space, a sign or zeros, so "
        // 700", "+0500" and "-0" pass; a port may have leading zeros, as in "00700", but no sign.
        // Lines without "=", such as "# comment" and "[section]", are skipped without a word.
        std::string metadata;
        // The files matter here too: cleanup is accepted in the native mode, where the agent is
        // the one program needed, and an agent_name that names no packaged file is accepted as
        // long as the agent is not enabled.
        std::vector<std::string> files;
    } cases[] = {
        {"nothing at all", "", kClassicFiles},
        {"truth words and false words", "native_mode=0\ncleanup=no\nagent_enabled=off\n", kClassicFiles},
        {"the other truth words and false words", "native_mode=false\ncleanup=0\nagent_enabled=no\n", kClassicFiles},
        {"cleanup in the native mode", "native_mode=yes\ncleanup=on\n", {"tessarwick-agent.exe"}},
        {"lines ended by CR LF and a stray one at a line's end", "a=1\r\nb=2\r\n\r\nc=3\r", kClassicFiles},
        {"pauses the launcher reads", "shield_wait_ms= 700\n", kClassicFiles},
        {"a pause of a minute", "shield_wait_ms=60000\n", kClassicFiles},
        {"the agent packaged but given no work", "", {"shield.exe", "launcher.exe", "tessarwick-agent.exe"}},
        {"routes of other names", "route.game=1,tcp,700,270,true\nroute.games=2,tcp,701,271,true\n", kClassicFiles},
        {"negative zero pause", "shield_wait_ms=-0\n", kClassicFiles},
        {"pause with a sign and zeros", "shield_wait_ms=+0500\r\n", kClassicFiles},
        {"routes with five fields", "route.game=1,tcp,700,270,true\nroute.voice=2,udp,701,998,false,\n", kClassicFiles},
        {"routes at the ports' limits", "route.a=0,tcp,1,65535,true\nroute.b=4294967295,udp,00700,65535,false\n", kClassicFiles},
        {"unknown keys and skipped lines", "# comment\n[section]\nmy_own_key=1\noutput_dir=x\n", kClassicFiles},
        {"renamed programs", "launcher_name=game.exe\nshield_name=guard.exe\n", {"guard.exe", "game.exe"}},
        {"classic agent packaged", "agent_enabled=true\nagent_name=proxy.exe\n", {"shield.exe", "launcher.exe", "proxy.exe"}},
        {"agent named but not enabled", "agent_name=proxy.exe\n", kClassicFiles},
        {"native mode needs only its agent", "native_mode=on\n", {"tessarwick-agent.exe"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Comparing the joined text, not a count, makes a failure print the findings that should
        // not be there.
        EXPECT_EQ(joined(findings_of(c.metadata, c.files)), "");
    }
}

}  // namespace
}  // namespace tessarwick::client
