// The classic mode as a player's machine runs it: real processes started in
// order, with their command lines, working folder and timing observed.
#include "launcher_session.h"
#include "wine.h"

namespace tessarwick::e2e {
namespace {

constexpr std::uint64_t kClockSlackMs = 20;   // timer granularity of the stamps
constexpr std::uint64_t kBusyMachineMs = 1500;  // how late a start may come on a busy machine

// The subtraction is unsigned, so the second program must not have been created before the first,
// or the gap wraps to a huge number. Neither pointer may be null. expect_gap asserts both before
// it calls this.
std::uint64_t gap_ms(const ProgramSeen* first, const ProgramSeen* second) {
    return ms(second->created) - ms(first->created);
}

// Accepts a gap from 20 ms under the pause to 1500 ms over it: a pause of 500 passes from 480 to
// 2000. The ASSERT lines return from this helper only, so the calling test goes on after a failure
// here.
void expect_gap(const ProgramSeen* first, const ProgramSeen* second, std::uint64_t pause_ms) {
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    ASSERT_GE(second->created, first->created);
    // The slack is added to the gap instead of taken from the pause, because a pause of 0 less 20
    // would wrap in unsigned arithmetic.
    EXPECT_GE(gap_ms(first, second) + kClockSlackMs, pause_ms);
    EXPECT_LE(gap_ms(first, second), pause_ms + kBusyMachineMs);
}

class ClassicClient : public LauncherTest {
protected:
    std::filesystem::path client(const std::string& metadata) {
        return build_client(metadata, {fake("shield.exe"), fake("launcher.exe"), fake("agent.exe")});
    }
    // Keys are packaged file names and values are text, so "forever" can be passed as well as a
    // number: {"launcher.exe", "1500"} becomes TW_FAKE_WAIT_MS_launcher.exe=1500.
    static RunOptions waits(std::map<std::string, std::string> env) {
        RunOptions options;
        for (auto& [name, value] : env) options.env["TW_FAKE_WAIT_MS_" + name] = value;
        return options;
    }
};

TEST_F(ClassicClient, DefaultsStartTheShieldThenWaitForTheGameLauncher) {
    const RunResult result = run(client(""), waits({{"launcher.exe", "1500"}}));
    EXPECT_EQ(result.exit_code, 0u);
    EXPECT_TRUE(result.boxes.empty());
    ASSERT_EQ(result.programs.size(), 2u);
    EXPECT_EQ(result.programs[0].name, "shield.exe");
    expect_gap(result.program("shield.exe"), result.program("launcher.exe"), 500);
    // The game launcher runs for 1500 ms, so a launcher that exited right after starting it would
    // have an earlier exit time than this logged end.
    EXPECT_GE(result.exit_time, result.started("launcher.exe").logged_end);

    const std::filesystem::path root = workspace("Tessarwick", result.pid);
    // The comparison is exact, so it also shows that empty arguments add no trailing space after
    // the quoted path.
    EXPECT_EQ(result.started("shield.exe").command_line, "\"" + windows_path(root / "shield.exe") + "\"");
    EXPECT_EQ(result.started("launcher.exe").command_line, "\"" + windows_path(root / "launcher.exe") + "\"");
    EXPECT_TRUE(std::filesystem::exists(root / "client.generated.ini"));
}

// Only "launcher,shield", letter for letter, reverses the order. Other case, an added space,
// another separator or an empty value falls back to the shield program first.
TEST_F(ClassicClient, OnlyTheExactOrderStartsTheGameLauncherFirst) {
    const struct {
        const char* order;
        const char* first;
    } cases[] = {
        {"launcher,shield", "launcher.exe"},
        {"shield,launcher", "shield.exe"},
        {"Launcher,Shield", "shield.exe"},
        {"launcher, shield", "shield.exe"},
        {"launcher;shield", "shield.exe"},
        {"", "shield.exe"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.order);
        const std::string second = std::string(c.first) == "shield.exe" ? "launcher.exe" : "shield.exe";
        // Only the program started second runs long: the launcher must wait for it.
        const RunResult result =
            run(client(std::string("shield_wait_ms=0\nlaunch_order=") + c.order + "\n"), waits({{second, "1200"}}));
        EXPECT_EQ(result.exit_code, 0u);
        ASSERT_EQ(result.programs.size(), 2u);
        EXPECT_EQ(result.programs[0].name, c.first);
        EXPECT_GE(result.exit_time, result.started(second).logged_end);
    }
}

// A negative number counts as 0 and a leading plus is accepted. Text that is not wholly a number,
// an empty value, and 4294967296, one more than 32 unsigned bits hold, give the default of 500.
TEST_F(ClassicClient, ShieldWaitIsThePauseBetweenTheStarts) {
    const struct {
        const char* value;
        std::uint64_t pause_ms;
    } cases[] = {
        {"shield_wait_ms=1500\n", 1500}, {"shield_wait_ms=-5\n", 0},   {"shield_wait_ms=15x\n", 500},
        {"shield_wait_ms=abc\n", 500},   {"shield_wait_ms=\n", 500},   {"shield_wait_ms=4294967296\n", 500},
        {"shield_wait_ms=+700\n", 700},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        const RunResult result = run(client(c.value));
        EXPECT_EQ(result.exit_code, 0u);
        expect_gap(result.program("shield.exe"), result.program("launcher.exe"), c.pause_ms);
    }
}

TEST_F(ClassicClient, AgentRunsWithTheConfigurationUntilTheWaitedProgramEnds) {
    // The game launcher ends only after the agent has recorded how it was
    // started, however slowly the agent comes up.
    RunOptions options = waits({{"agent.exe", "forever"}, {"launcher.exe", "800"}});
    options.env["TW_FAKE_AFTER_launcher.exe"] = "agent.exe";
    const RunResult result = run(client("agent_enabled=true\nagent_name=agent.exe\n"), options);
    EXPECT_EQ(result.exit_code, 0u);
    ASSERT_EQ(result.programs.size(), 3u);
    const ProgramSeen& agent = result.started("agent.exe");
    EXPECT_EQ(result.programs[0].name, "agent.exe");

    const std::filesystem::path root = workspace("Tessarwick", result.pid);
    EXPECT_EQ(agent.command_line, "\"" + windows_path(root / "agent.exe") + "\" --config \"" +
                                       windows_path(root / "client.generated.ini") + "\"");
    EXPECT_EQ(agent.working_directory, windows_path(root));
    expect_gap(&agent, result.program("shield.exe"), 200);

    // The agent would run forever by itself, so its end must come from the launcher. Its exit time
    // has to lie between the game launcher's logged end and the launcher's own exit: not stopped
    // too early, and not left behind.
    EXPECT_FALSE(agent.running_after_launcher);
    EXPECT_EQ(agent.logged_end, 0u) << "the agent must be stopped, not left to end";
    EXPECT_EQ(agent.exit_code, 0u);
    EXPECT_GE(agent.exit_time, result.started("launcher.exe").logged_end);
    EXPECT_LE(agent.exit_time, result.exit_time);
}

TEST_F(ClassicClient, NoAgentWithoutAName) {
    // The agent is left out when no name is given, when the name matches no packaged file, and
    // when the switch is "True", since its value is case-sensitive. None of these is an error: the
    // other two programs start with the usual pause.
    for (const char* metadata : {"agent_enabled=true\n", "agent_enabled=true\nagent_name=missing.exe\n",
                                 "agent_enabled=True\nagent_name=agent.exe\n"}) {
        SCOPED_TRACE(metadata);
        const RunResult result = run(client(metadata), waits({{"agent.exe", "forever"}}));
        EXPECT_EQ(result.exit_code, 0u);
        EXPECT_EQ(result.program("agent.exe"), nullptr);
        expect_gap(result.program("shield.exe"), result.program("launcher.exe"), 500);
    }
}

TEST_F(ClassicClient, ArgumentsArriveByteForByte) {
    // After C++ unescaping, the shield value is --token "a b" \"x\" 天, and it must arrive with its
    // quotes and backslashes untouched.
    const RunResult result = run(client(
        "product_name=My Game 2\nshield_args=--token \"a b\" \\\"x\\\" 天\nlauncher_args= \nshield_wait_ms=0\n"));
    EXPECT_EQ(result.exit_code, 0u);
    // The workspace takes its name from product_name, spaces included, so the paths expected below
    // contain spaces as well.
    const std::filesystem::path root = workspace("My Game 2", result.pid);
    EXPECT_EQ(result.started("shield.exe").command_line,
              "\"" + windows_path(root / "shield.exe") + "\" --token \"a b\" \\\"x\\\" 天");
    // Two spaces end the line: one separates the path from the arguments, the other is the value
    // itself, which is not trimmed.
    EXPECT_EQ(result.started("launcher.exe").command_line, "\"" + windows_path(root / "launcher.exe") + "\"  ");
}

TEST_F(ClassicClient, CleanupRemovesTheWorkspaceOrReportsWhyNot) {
    const struct {
        const char* metadata;
        std::map<std::string, std::string> waits;
        const char* holder;  // the program that keeps its own file open while it runs
        bool removed;
    } cases[] = {
        // The game launcher outlives the shield program, which has ended by
        // the time the workspace goes.
        {"cleanup=yes\nshield_wait_ms=0\n", {{"launcher.exe", "500"}}, nullptr, true},
        // The agent keeps its file until it is stopped: the workspace goes after.
        {"cleanup=on\nshield_wait_ms=0\nagent_enabled=1\nagent_name=agent.exe\n",
         {{"agent.exe", "forever"}, {"launcher.exe", "500"}}, "agent.exe", true},
        // The shield program still runs from the workspace and keeps its file.
        {"cleanup=1\nshield_wait_ms=0\n", {{"shield.exe", "forever"}}, "shield.exe", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.metadata);
        RunOptions options = waits(c.waits);
        if (c.holder != nullptr) {
            options.env["TW_FAKE_HOLD_" + std::string(c.holder)] = "1";
            // The game launcher's end starts the removal: only once the
            // holder has its file open, however slowly it started.
            options.env["TW_FAKE_AFTER_launcher.exe"] = c.holder;
        }
        const RunResult result = run(client(c.metadata), options);
        if (c.removed) {
            EXPECT_EQ(result.exit_code, 0u);
            EXPECT_TRUE(result.boxes.empty());
            EXPECT_FALSE(std::filesystem::exists(workspace("Tessarwick", result.pid)));
        } else {
            // An open file cannot be removed here, so the cleanup fails and the launcher reports
            // it. The shield program is still running afterwards: cleanup does not stop it.
            const std::string message = reported_failure(result);
            EXPECT_NE(message.find("filesystem error"), std::string::npos) << message;
            EXPECT_TRUE(result.started(c.holder).running_after_launcher);
        }
    }
}

TEST_F(ClassicClient, FailedStartStopsTheAgent) {
    const struct {
        const char* broken;
        const char* started;  // the program that did start, and is left running
    } cases[] = {
        {"shield.exe", nullptr},
        {"launcher.exe", "shield.exe"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.broken);
        // The broken program is packaged under its right name, so the check for missing programs
        // passes and the failure comes only when the process is created. By then the agent has
        // already been started.
        std::vector<client::EntrySource> entries{fake("agent.exe"), file(c.broken, "not a program")};
        entries.push_back(fake(std::string(c.broken) == "shield.exe" ? "launcher.exe" : "shield.exe"));
        const RunResult result = run(build_client("agent_enabled=on\nagent_name=agent.exe\n", entries),
                                     waits({{"agent.exe", "forever"}, {"shield.exe", "forever"}}));
        EXPECT_EQ(reported_failure(result), "无法启动 payload 程序");

        // The agent may be stopped before it could record its start, or even
        // be seen: what the launcher guarantees is that none is left running.
        for (const ProgramSeen* agent : result.all("agent.exe")) {
            EXPECT_FALSE(agent->running_after_launcher);
            EXPECT_EQ(agent->exit_code, 0u);
        }
        // Only the agent is stopped on failure. With the default order, a broken launcher.exe
        // fails after shield.exe is up, and that one keeps running.
        if (c.started != nullptr) {
            EXPECT_TRUE(result.started(c.started).running_after_launcher);
        }
        EXPECT_TRUE(std::filesystem::exists(workspace("Tessarwick", result.pid)));
    }
}

TEST_F(ClassicClient, MissingProgramsStopTheRunBeforeAnyStart) {
    // Names must match exactly: "Launcher.exe" does not stand for the default launcher.exe, and a
    // packaged shield.exe does not help once shield_name asks for guard.exe. The last case has a
    // valid agent but no shield program.
    const struct {
        const char* metadata;
        std::vector<std::string> packaged;
    } cases[] = {
        {"", {}},
        {"", {"Launcher.exe", "shield.exe", "agent.exe"}},
        {"shield_name=guard.exe\n", {"launcher.exe", "shield.exe"}},
        {"agent_enabled=1\nagent_name=agent.exe\n", {"launcher.exe", "agent.exe"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.metadata);
        std::vector<client::EntrySource> entries;
        for (const std::string& name : c.packaged) entries.push_back(fake(name));
        const RunResult result = run(build_client(c.metadata, entries), waits({{"agent.exe", "forever"}}));
        EXPECT_EQ(reported_failure(result), "payload 缺少登录器或盾程序");
        // Both programs are looked up before anything starts, so not even the agent of the last
        // case may appear.
        EXPECT_TRUE(result.programs.empty());
        // The configuration is written before the programs are looked up, so it is there even
        // though the run stopped.
        EXPECT_TRUE(std::filesystem::exists(workspace("Tessarwick", result.pid) / "client.generated.ini"));
    }
}

}  // namespace
}  // namespace tessarwick::e2e
