// The native mode as a player meets it: the launcher's own window, read and
// clicked from outside, and the agent process it starts and stops.
#include "launcher_session.h"
#include "wine.h"

#include <strings.h>

namespace tessarwick::e2e {
namespace {

// Masked out with kClipSiblings before the style comparison, because neither bit says anything
// about the frame the launcher asked for.
constexpr std::uint64_t kVisible = 0x10000000;       // WS_VISIBLE
constexpr std::uint64_t kClipSiblings = 0x04000000;  // added by Windows to every top-level window
// WS_CAPTION 0x00C00000, WS_SYSMENU 0x00080000 and WS_MINIMIZEBOX 0x00020000 together; a sizing
// border or a maximize box would add a bit and fail the comparison.
constexpr std::uint64_t kCaptionSysMenuMinimize = 0x00CA0000;

// The window's texts are compared whole. The running status goes with the stop button, the other
// two statuses with the start button.
const char* const kRunning = "代理运行中";
const char* const kStopped = "已停止";
const char* const kStartFailed = "启动失败，请检查线路配置和端口";
const char* const kStart = "启动代理";
const char* const kStop = "停止代理";

class NativeClient : public LauncherTest {
protected:
    // `metadata` follows the native_mode line, so each of its lines must end in a newline.
    // shield.exe and launcher.exe are packaged too, which lets a test notice if the native mode
    // starts them.
    std::filesystem::path client(const std::string& metadata, const std::string& agent = "tessarwick-agent.exe") {
        return build_client("native_mode=1\n" + metadata, {fake(agent), fake("shield.exe"), fake("launcher.exe")});
    }

    // The fake agent waits forever, so it ends only if something stops it. The variable carries
    // the agent's default name, so a fake packaged under another name gets no such wait.
    RunResult run_window(const std::filesystem::path& client, const std::vector<std::string>& actions) {
        RunOptions options;
        options.actions = actions;
        options.env["TW_FAKE_WAIT_MS_tessarwick-agent.exe"] = "forever";
        return run(client, options);
    }
};

// Returns the first match, so it suits the status line (2002) and the button (2001); the plain
// labels all share id 0. The pointer lasts as long as `window`.
const ControlSeen* control(const WindowSeen& window, int id) {
    for (const ControlSeen& seen : window.controls) {
        if (seen.id == id) return &seen;
    }
    return nullptr;
}

// `dump` counts the "dump" actions from 0. A failed ASSERT leaves only this helper, and the
// calling test goes on.
void expect_state(const RunResult& result, std::size_t dump, const char* status, const char* button) {
    ASSERT_GT(result.windows.size(), dump);
    const WindowSeen& window = result.windows[dump];
    ASSERT_NE(control(window, 2002), nullptr);
    ASSERT_NE(control(window, 2001), nullptr);
    EXPECT_EQ(control(window, 2002)->text, status) << "dump " << dump;
    EXPECT_EQ(control(window, 2001)->text, button) << "dump " << dump;
}

TEST_F(NativeClient, WindowShowsItsControlsWithTheAgentRunning) {
    const RunResult result = run_window(client(""), {"programs:1", "dump", "close"});
    EXPECT_EQ(result.exit_code, 0u);
    EXPECT_TRUE(result.boxes.empty());
    ASSERT_EQ(result.windows.size(), 1u);
    const WindowSeen& window = result.windows.front();
    EXPECT_EQ(window.window_class, "TessarwickNativeClient");
    EXPECT_EQ(window.title, "Tessarwick");
    EXPECT_EQ(window.style & ~(kVisible | kClipSiblings), kCaptionSysMenuMinimize);
    // Only the low 16 bits are compared: 0x100 gives 0 and passes, while 0x108 leaves 8 and fails.
    EXPECT_EQ(window.exstyle & 0x0000FFFF & ~0x100u, 0u);  // nothing beyond WS_EX_WINDOWEDGE
    EXPECT_EQ(window.width, 600);
    EXPECT_EQ(window.height, 350);

    // In the order the controls are listed in the dump, since the loop below pairs them by index.
    const struct {
        const char* window_class;
        const char* text;
        int id, x, y, width, height;
    } expected[] = {
        {"Static", "Tessarwick C++ 客户端", 0, 28, 24, 500, 38},
        {"Static", "本地 TCP / UDP 线路代理", 0, 30, 69, 500, 26},
        {"Static", kRunning, 2002, 30, 124, 520, 32},
        {"Button", kStop, 2001, 30, 180, 130, 38},
        {"Static", "关闭此窗口会停止本地代理。", 0, 30, 244, 480, 24},
    };
    ASSERT_EQ(window.controls.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(expected[i].text);
        const ControlSeen& seen = window.controls[i];
        // Windows ignores case in window class names, so "static" and "Static" both pass.
        EXPECT_EQ(strcasecmp(seen.window_class.c_str(), expected[i].window_class), 0) << seen.window_class;
        EXPECT_EQ(seen.text, expected[i].text);
        EXPECT_EQ(seen.id, expected[i].id);
        EXPECT_EQ(seen.x, expected[i].x);
        EXPECT_EQ(seen.y, expected[i].y);
        EXPECT_EQ(seen.width, expected[i].width);
        EXPECT_EQ(seen.height, expected[i].height);
    }

    const std::filesystem::path root = workspace("Tessarwick", result.pid);
    const ProgramSeen* agent = result.program("tessarwick-agent.exe");
    ASSERT_NE(agent, nullptr);
    // Both paths are quoted, so a space in the temporary folder's path cannot split an argument.
    EXPECT_EQ(agent->command_line, "\"" + windows_path(root / "tessarwick-agent.exe") + "\" --config \"" +
                                       windows_path(root / "client.generated.ini") + "\"");
    EXPECT_EQ(agent->working_directory, windows_path(root));
    EXPECT_EQ(result.programs.size(), 1u) << "the native mode starts no game launcher";
}

TEST_F(NativeClient, AgentThatCannotStartIsShownInTheStatusLine) {
    // The agent is packaged under the right name but is no executable, so the start itself fails.
    // That shows in the window, whereas an absent agent ends in a message box.
    const std::filesystem::path broken = build_client(
        "native_mode=yes\nproduct_name=My Game\n", {file("tessarwick-agent.exe", "not a program")});
    // The first dump shows the attempt made on opening, the second the one made by the click. No
    // "programs" step fits here, as nothing ever starts.
    const RunResult result = run_window(broken, {"dump", "click", "dump", "close"});
    EXPECT_EQ(result.exit_code, 0u);
    EXPECT_TRUE(result.boxes.empty());
    expect_state(result, 0, kStartFailed, kStart);
    expect_state(result, 1, kStartFailed, kStart);
    EXPECT_EQ(result.windows[0].title, "My Game");
}

TEST_F(NativeClient, ButtonTogglesTheAgentWhateverTheNotification) {
    // The agent starts with the window; click stops it (dump 0), click starts a second (dump 1),
    // cmd:5 stops that (dump 2), cmd:0 starts a third (dump 3). The "programs" numbers count all
    // starts so far, not the agents still running.
    const RunResult result =
        run_window(client(""), {"programs:1", "click", "dump", "click", "programs:2", "dump", "cmd:5", "dump",
                                "cmd:0", "programs:3", "dump", "close"});
    EXPECT_EQ(result.exit_code, 0u);
    expect_state(result, 0, kStopped, kStart);
    expect_state(result, 1, kRunning, kStop);
    expect_state(result, 2, kStopped, kStart);  // BN_DOUBLECLICKED
    expect_state(result, 3, kRunning, kStop);

    // One agent per start, each stopped before the next: never two at once.
    const std::vector<const ProgramSeen*> agents = result.all("tessarwick-agent.exe");
    // One start on opening, one by the second click and one by cmd:0.
    ASSERT_EQ(agents.size(), 3u);
    for (std::size_t i = 0; i < agents.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_FALSE(agents[i]->running_after_launcher);
        // An agent with no recorded exit code fails here too, since an empty optional never equals
        // 0.
        EXPECT_EQ(agents[i]->exit_code, 0u);
        if (i + 1 < agents.size()) {
            EXPECT_LE(agents[i]->exit_time, agents[i + 1]->created);
        }
    }
}

TEST_F(NativeClient, ClosingStopsTheAgentAndCleansUpOnlyWhenAsked) {
    // The value is matched with its case: "on" removes the workspace, "True" leaves it as if the
    // key were absent.
    const struct {
        const char* metadata;
        bool removed;
    } cases[] = {
        {"cleanup=1\n", true},
        {"cleanup=on\n", true},
        {"cleanup=True\n", false},
        {"", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.metadata);
        const RunResult result = run_window(client(c.metadata), {"programs:1", "close"});
        EXPECT_EQ(result.exit_code, 0u);
        const ProgramSeen* agent = result.program("tessarwick-agent.exe");
        ASSERT_NE(agent, nullptr);
        EXPECT_FALSE(agent->running_after_launcher);
        EXPECT_EQ(agent->exit_code, 0u);
        EXPECT_EQ(agent->logged_end, 0u) << "the agent must be stopped, not left to end";
        // The folder is found by the launcher's pid, so a workspace kept by an earlier case is not
        // mistaken for this run's.
        EXPECT_EQ(std::filesystem::exists(workspace("Tessarwick", result.pid)), !c.removed);
    }
}

TEST_F(NativeClient, OnlyTruthWordsSelectTheNativeMode) {
    const struct {
        const char* metadata;
        bool native;
    } cases[] = {
        {"", false},           {"native_mode=0\n", false}, {"native_mode=false\n", false},
        {"native_mode=True\n", false}, {"native_mode=TRUE\n", false}, {"native_mode=1\n", true},
        {"native_mode=true\n", true},  {"native_mode=yes\n", true},  {"native_mode=on\n", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.metadata);
        // Built directly because client() would put native_mode=1 before the value under test.
        const std::filesystem::path built = build_client(
            std::string(c.metadata) + "shield_wait_ms=0\n",
            {fake("tessarwick-agent.exe"), fake("shield.exe"), fake("launcher.exe")});
        // The same actions serve both modes; without a native window the dump records nothing,
        // hence the 0 windows expected below.
        const RunResult result = run_window(built, {"programs:1", "dump", "close"});
        EXPECT_EQ(result.exit_code, 0u);
        EXPECT_EQ(result.windows.size(), c.native ? 1u : 0u);
        // Exactly one of the two programs starts, so a run that did both or neither fails.
        EXPECT_EQ(result.program("launcher.exe") != nullptr, !c.native);
        EXPECT_EQ(result.program("tessarwick-agent.exe") != nullptr, c.native);
    }
}

TEST_F(NativeClient, MissingAgentIsReportedAfterTheWorkspaceIsFilled) {
    // The agent's name is matched with its case, although Windows file names ignore it:
    // "PROXY.EXE" does not satisfy agent_name=proxy.exe. The first two cases miss the default
    // name.
    const struct {
        const char* metadata;
        const char* packaged_agent;
    } cases[] = {
        {"", "other.exe"},
        {"", "Tessarwick-Agent.exe"},
        {"agent_name=proxy.exe\n", "PROXY.EXE"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.packaged_agent);
        const RunResult result = run_window(client(c.metadata, c.packaged_agent), {"close"});
        EXPECT_EQ(reported_failure(result), "原生 C++ 客户端 payload 缺少 Agent");
        EXPECT_TRUE(result.programs.empty());
        const std::filesystem::path root = workspace("Tessarwick", result.pid);
        // These files show that unpacking came before the agent was looked for, and that the
        // failure leaves the workspace in place.
        EXPECT_TRUE(std::filesystem::exists(root / "client.generated.ini"));
        EXPECT_TRUE(std::filesystem::exists(root / "launcher.exe"));
    }
}

}  // namespace
}  // namespace tessarwick::e2e
