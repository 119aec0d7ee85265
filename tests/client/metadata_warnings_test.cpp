#include "check_fixture.h"

#include <gtest/gtest.h>

namespace tessarwick::client {
namespace {

using test::findings_of;
using test::joined;

const std::vector<std::string> kClassicFiles = {"shield.exe", "launcher.exe"};

TEST(MetadataWarnings, EachFindingGivesOneWarning) {
    const struct {
        const char* name;
        std::string metadata;
        std::vector<std::string> files;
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
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<Finding> findings = findings_of(c.metadata, c.files);
        ASSERT_EQ(findings.size(), 1u) << joined(findings);
        EXPECT_EQ(findings.front().severity, Severity::warning);
        EXPECT_NE(findings.front().message.find(c.warning), std::string::npos) << findings.front().message;
    }
}

TEST(MetadataErrors, AProgramTheLauncherCannotFindIsAnError) {
    const struct {
        const char* name;
        std::string metadata;
        std::vector<std::string> files;
        const char* code;
        const char* key;    // the subject
        const char* error;  // a part of the one expected error
    } cases[] = {
        {"default launcher not packaged", "", {"shield.exe"}, "program-missing", "launcher_name",
         "launcher_name \"launcher.exe\" (default) names no packaged file; the launcher will stop with "
         "\"payload 缺少登录器或盾程序\""},
        {"shield named but not packaged", "shield_name=guard.exe\n", kClassicFiles, "program-missing", "shield_name",
         "shield_name \"guard.exe\" names no packaged file"},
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
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<Finding> findings = findings_of(c.metadata, c.files);
        ASSERT_EQ(findings.size(), 1u) << joined(findings);
        const Finding& finding = findings.front();
        EXPECT_EQ(finding.severity, Severity::error);
        EXPECT_EQ(finding.code, c.code);
        EXPECT_EQ(finding.subject.kind, FindingSubject::Kind::key);
        EXPECT_EQ(finding.subject.key, c.key);
        EXPECT_NE(finding.message.find(c.error), std::string::npos) << finding.message;
    }
}

TEST(MetadataWarnings, WhatTheLauncherReadsAsMeantPassesQuietly) {
    const struct {
        const char* name;
        std::string metadata;
        std::vector<std::string> files;
    } cases[] = {
        {"nothing at all", "", kClassicFiles},
        {"truth words and false words", "native_mode=0\ncleanup=yes\nagent_enabled=off\n", kClassicFiles},
        {"the other truth words and false words", "native_mode=false\ncleanup=on\nagent_enabled=no\n", kClassicFiles},
        {"pauses the launcher reads", "shield_wait_ms= 700\n", kClassicFiles},
        {"negative zero pause", "shield_wait_ms=-0\n", kClassicFiles},
        {"pause with a sign and zeros", "shield_wait_ms=+0500\r\n", kClassicFiles},
        {"routes with five fields", "route.game=1,tcp,700,270,true\nroute.voice=2,udp,701,998,false,\n", kClassicFiles},
        {"unknown keys and skipped lines", "# comment\n[section]\nmy_own_key=1\noutput_dir=x\n", kClassicFiles},
        {"renamed programs", "launcher_name=game.exe\nshield_name=guard.exe\n", {"guard.exe", "game.exe"}},
        {"classic agent packaged", "agent_enabled=true\nagent_name=proxy.exe\n", {"shield.exe", "launcher.exe", "proxy.exe"}},
        {"agent named but not enabled", "agent_name=proxy.exe\n", kClassicFiles},
        {"native mode needs only its agent", "native_mode=on\n", {"tessarwick-agent.exe"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(joined(findings_of(c.metadata, c.files)), "");
    }
}

}  // namespace
}  // namespace tessarwick::client
