// Interrupting tessarwick-pack while it writes: the signal ends it, and
// the file it was writing is gone.
#include "client/building/package_layout.h"
#include "package/container_format.h"
#include "sparse_files.h"
#include "synthetic_pe.h"
#include "tool_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace tessarwick {
namespace {

using test::kSparseSize;
using test::wait_for_data;
using test::write_bytes;
using test::write_sparse;

// Starts the tool in `dir` with its output streams discarded.
pid_t start_tool(const std::filesystem::path& dir, std::vector<std::string> arguments) {
    // The vector is the function's own copy, so the caller's arguments stay as they were. The
    // tool's path must go in before argv is filled: an insertion moves the strings, and pointers
    // taken earlier would dangle.
    arguments.insert(arguments.begin(), TW_PACK_EXE);
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        // argv is ready before the fork, so the child only makes system calls. It leaves through
        // _exit, which skips the test process's exit handlers and buffered output.
        const int null = ::open("/dev/null", O_RDWR);
        ::dup2(null, STDIN_FILENO);
        ::dup2(null, STDOUT_FILENO);
        ::dup2(null, STDERR_FILENO);
        // Codes 126 and 127 are ordinary exits, so a tool that never started fails the WIFSIGNALED
        // check instead of passing for an interrupted one.
        if (::chdir(dir.c_str()) != 0) ::_exit(126);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    return child;
}

// Directory iteration has no set order; sorting lets callers compare against a fixed list.
std::vector<std::string> files_in(const std::filesystem::path& dir) {
    std::vector<std::string> names;
    for (const auto& item : std::filesystem::directory_iterator(dir)) names.push_back(item.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

struct Interruption {
    const char* name;
    int signal_number;
};

constexpr Interruption kInterruptions[] = {{"Ctrl+C", SIGINT}, {"SIGTERM", SIGTERM}, {"hang-up", SIGHUP}};

// Interrupts the tool once `written` holds data; it must end by that signal.
void interrupt_while_writing(const std::filesystem::path& dir, const std::vector<std::string>& arguments,
                             const std::filesystem::path& written, int signal_number) {
    const pid_t child = start_tool(dir, arguments);
    // The result is kept and asserted only after waitpid. An assertion here would return early and
    // leave the child running in a folder about to be removed.
    const bool writing = wait_for_data(written);
    ::kill(child, signal_number);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(writing) << "the tool never wrote " << written;
    // Death by the signal itself is required; a handler that cleans up and then calls exit would
    // not satisfy this.
    ASSERT_TRUE(WIFSIGNALED(status)) << "exit status " << status;
    EXPECT_EQ(WTERMSIG(status), signal_number);
}

TEST(Interruption, ABuildLeavesNoTemporaryFileAndTheEarlierOutputAsItWas) {
    for (const Interruption& interruption : kInterruptions) {
        SCOPED_TRACE(interruption.name);
        test::ScratchDir dir;
        write_bytes(dir / "stub.exe", test::launcher_stub());
        write_bytes(dir / "meta.txt", "");
        write_bytes(dir / "Game.exe", "an earlier client");
        // The source must be big enough that the tool is still copying it when the signal arrives.
        write_sparse(dir / "huge.exe", kSparseSize);
        interrupt_while_writing(dir.path(),
                                {"build", "--stub", "stub.exe", "--metadata", "meta.txt", "--output", "Game.exe",
                                 "--allow-broken-client", "--entry", "launcher.exe=huge.exe"},
                                dir / "Game.exe.partial", interruption.signal_number);
        // The whole folder is listed, so a leftover under any name fails, not just
        // Game.exe.partial. Capitals sort first.
        EXPECT_EQ(files_in(dir.path()), (std::vector<std::string>{"Game.exe", "huge.exe", "meta.txt", "stub.exe"}));
        EXPECT_EQ(test::read_file(dir / "Game.exe"), "an earlier client");
    }
}

TEST(Interruption, AnExtractionLeavesNoIncompleteFile) {
    for (const Interruption& interruption : kInterruptions) {
        SCOPED_TRACE(interruption.name);
        test::ScratchDir dir;
        // A client whose second entry is all holes: the first is written whole, the second is interrupted.
        const std::string stub = test::launcher_stub();
        const std::string head = stub + client::encode_header(2, 0) + client::encode_entry_head("small.exe", 1) + "S" +
                                 client::encode_entry_head("huge.exe", kSparseSize);
        // The space between head and trailer is huge.exe's content. The trailer gets the stub's
        // size, where the payload starts, and the payload's length, which is the total less stub
        // and trailer.
        const std::uint64_t size = head.size() + kSparseSize + kTrailerSize;
        write_sparse(dir / "client.exe", size, head,
                     client::encode_trailer(stub.size(), size - kTrailerSize - stub.size()));
        interrupt_while_writing(dir.path(), {"extract", "--output", "out", "client.exe"}, dir / "out/huge.exe",
                                interruption.signal_number);
        // The entry finished before the signal stays; only the one being written is removed.
        EXPECT_EQ(files_in(dir / "out"), std::vector<std::string>{"small.exe"});
    }
}

}  // namespace
}  // namespace tessarwick
