/*
 * Runs the command line tool, and in one test the client library, on inputs they must turn down,
 * and checks the exit code, the message and that nothing was written. Workshop fills a scratch
 * folder with good and bad inputs, the Args helpers put together command lines that name files in
 * it, and run_tool runs the tool there. The Refusals tests expect exit code 1 for work that cannot
 * or should not be done, while the Usage tests expect 2 for a command line that makes no sense.
 * The tables run in one shared folder, so they rely on a refused run leaving it as it was.
 */
#include "client/building/client_builder.h"
#include "icon_fixture.h"
#include "package_image.h"
#include "synthetic_pe.h"
#include "tessarwick_version.h"
#include "tool_run.h"

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace tessarwick {
namespace {

using test::read_file;
using test::run_tool;
using test::write_bytes;

using Args = std::vector<std::string>;

// A Unix socket at `path`, as a server leaves it.
void make_socket(const std::filesystem::path& path) {
    // bind creates the socket's file and close does not remove it, so the path stays behind as a
    // socket that nobody listens on.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The address starts zeroed and at most one byte less than the field holds is copied, so the
    // path always ends in a null byte. copy itself adds none.
    path.native().copy(address.sun_path, sizeof address.sun_path - 1);
    // A fatal assertion needs a function that returns void, which is why this is a function and
    // not code in the Workshop constructor, where ASSERT_EQ would not compile.
    ASSERT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0) << path;
    ::close(fd);
}

// A work folder with a bare stub, metadata (and metadata with a warning),
// two programs, an earlier
// output, a client, a client the launcher rejects, a folder and a link,
// a file that is no PE image, a program that is no launcher stub, an icon
// and a file that is no icon, places that are no files (a link to a
// device, a FIFO, a socket), and an output whose temporary file is there.
struct Workshop {
    // Declared as the folder the tool runs in, so the command lines can use short relative names
    // such as "stub.exe".
    test::ScratchDir dir;

    // The files are made in an order that matters in places: a link's target or a folder comes
    // before what needs it. Tests name these files in command lines and in expected messages, so a
    // rename here has to be made there too.
    Workshop() {
        write_bytes(dir / "stub.exe", test::launcher_stub());
        // The first byte fits the "MZ" signature of a PE image and the second does not, so as a
        // stub this file is refused for its signature.
        write_bytes(dir / "notes.exe", std::string(4096, 'M'));
        write_bytes(dir / "meta.txt", "product_name=Game\n");
        // The misspelt key is deliberate. It is the one warning that the --strict tests count, so
        // correcting it would make their expected "1 warning" wrong.
        write_bytes(dir / "warn.txt", "product_name=Game\nversoin=2.0\n");
        // In UTF-16 the 40000 characters take 80000 bytes, more than the 16-bit lengths of a
        // Windows version resource can state (65535), so the stamping of the version texts has to
        // fail.
        write_bytes(dir / "long.txt", "product_name=" + std::string(40000, 'x') + "\n");
        write_bytes(dir / "icon.ico", test::ico_file({test::bitmap_image(16, 0xFF00FF00)}));
        write_bytes(dir / "bad.ico", "not an icon");
        write_bytes(dir / "shield.exe", test::windows_program("-shield"));
        write_bytes(dir / "launcher.exe", test::windows_program("-launcher"));
        // Tests compare this text later: while out.exe still holds it, no build has replaced the
        // output.
        write_bytes(dir / "out.exe", "an earlier client");
        // One image object makes two files. client.exe is written while the header is still valid,
        // and only then is the version changed for damaged.exe, so the two steps cannot be
        // swapped. The part in front of the package is no PE image, which the case with
        // --replace-package on client.exe depends on.
        test::PackageImage client;
        client.entries = {{"shield.exe", "old"}};
        write_bytes(dir / "client.exe", client.build());
        client.header_version = 2;
        write_bytes(dir / "damaged.exe", client.build());
        std::filesystem::create_directory(dir / "folder.exe");
        // A hard link is the same file under a second name, with no link to follow. Comparing
        // paths, even resolved ones, cannot show that it is shield.exe; the file's identity has to
        // be compared.
        std::filesystem::create_hard_link(dir / "shield.exe", dir / "shield-link.exe");
        // A well-formed PE image without the launcher marker, so it passes the signature check
        // that stops notes.exe and is refused for the marker.
        write_bytes(dir / "game-launcher.exe", test::SyntheticPe{}.build());
        // The device is reached through a link, so the refusal must look at what the link leads to
        // and not at the link itself.
        std::filesystem::create_symlink("/dev/null", dir / "device.exe");
        ::mkfifo((dir / "fifo.exe").c_str(), 0644);
        // Should the bind fail, the assertion ends make_socket alone and the constructor goes on;
        // the test is then already marked as failed.
        make_socket(dir / "socket.exe");
        // The temporary file's name is the output's name with ".partial" added. busy.exe itself
        // does not exist, so it is this file alone that stands in the way of the build.
        write_bytes(dir / "busy.exe.partial", "another build's client, half written");
        // Three projects name themselves as their output, each spelt another way: plainly, through
        // "./", and further down through "..". np.twproj names no output, so that the command line
        // can supply one.
        project(dir / "self.twproj", "", "self.twproj");
        project(dir / "dot.twproj", "", "./dot.twproj");
        project(dir / "np.twproj", "", "");
        // The link's target is read from the link's own folder, so the bare name is enough for it
        // to reach np.twproj.
        std::filesystem::create_symlink("np.twproj", dir / "np-link.twproj");
        std::filesystem::create_directory(dir / "p1");
        // Seen from p1, "../p1/up.twproj" is the project file itself, while its inputs lie one
        // level up, hence the folder "../". The folder p1 must exist before the file is written
        // into it.
        project(dir / "p1/up.twproj", "../", "../p1/up.twproj");
    }

    // A project of the workshop's stub, metadata and two programs, which
    // lie in `folder` seen from the project's own folder.
    static void project(const std::filesystem::path& file, const std::string& folder, const std::string& output) {
        // An empty output leaves the whole line out rather than writing an empty value. The line
        // stands before the first [[program]] because a key after such a header would belong to
        // that program. For self.twproj the text begins with stub = "stub.exe", metadata =
        // "meta.txt" and output = "self.twproj".
        write_bytes(file, "stub = \"" + folder + "stub.exe\"\nmetadata = \"" + folder + "meta.txt\"\n" +
                              (output.empty() ? "" : "output = \"" + output + "\"\n") +
                              "[[program]]\nname = \"shield.exe\"\nsource = \"" + folder + "shield.exe\"\n"
                              "[[program]]\nname = \"launcher.exe\"\nsource = \"" + folder + "launcher.exe\"\n");
    }
};

// The further arguments come directly after the output's value. With "--strict" as output and
// shield.exe in more, the line ends in "--output --strict shield.exe", which is how the Usage
// table gets an option where a value belongs. Without more, no program is packaged.
Args build_to(const std::string& output, const Args& more = {}) {
    Args args = {"build", "--stub", "stub.exe", "--metadata", "meta.txt", "--output", output};
    // Appending keeps the order of the arguments, and with it the order of the packaged entries.
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

// The output already exists in the Workshop, so a refused build must also leave an earlier client
// untouched, not merely create no file.
Args build_with(const Args& more) {
    return build_to("out.exe", more);
}

// With warn.txt for the metadata.
Args warned(const Args& more) {
    // Spelt out in full, since giving --metadata a second time through build_with would repeat an
    // option instead of replacing its value.
    Args args = {"build", "--stub", "stub.exe", "--metadata", "warn.txt", "--output", "out.exe"};
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

// Takes the place of the stub in the line for the same reason: a second --stub is itself an error
// with exit code 2.
Args with_stub(const std::string& stub, const Args& more) {
    Args args = {"build", "--stub", stub, "--metadata", "meta.txt", "--output", "out.exe"};
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

// Each case is run against the same folder and judged on its exit code, its empty standard output,
// its last error line and the folder's state. A new case needs its input files in Workshop, since
// the snapshot is taken before the first run.
TEST(Refusals, EachIsAnErrorThatChangesNothing) {
    Workshop shop;
    // Several inputs sit just past a limit. A run folder name is the product name, an underscore
    // and the process id: 251 + 1 + 10 digits gives the 262 units in the message, while a
    // three-digit id would still fit in 255. The name of 256 letters is one over the same limit.
    // The 40000 letters of launcher_args exceed the 32767 characters that Windows allows for a
    // command line.
    const struct {
        const char* name;
        // The cases for an output that is also an input name one file in two ways: "./meta.txt", a
        // hard link, a symbolic link, or a path through "..". Most other cases change one thing in
        // an otherwise complete build, and --set puts a metadata value in place of the one in
        // meta.txt, such as Aux.Online for Game.
        Args args;
        // Where the text ends in a newline, the line must end there as well. That tells the
        // --strict refusal that offers --allow-broken-client from the one that does not. With
        // errors allowed, the missing launcher is left out of the count and one warning remains.
        const char* message;  // a part of the one error line
    } cases[] = {
        {"stub already carries a package", with_stub("client.exe", {"shield.exe", "launcher.exe"}),
         "stub \"client.exe\" already carries a package (it is a client, not a bare launcher); use "
         "--replace-package"},
        {"package to replace is damaged", with_stub("damaged.exe", {"--replace-package", "shield.exe", "launcher.exe"}),
         "stub \"damaged.exe\" carries a package the launcher rejects (不支持的 payload 版本 (unsupported payload "
         "version))"},
        {"output is the stub", {"build", "--stub", "stub.exe", "--metadata", "meta.txt", "--output", "stub.exe"},
         "output \"stub.exe\" is also an input (the stub)"},
        {"output is the metadata", {"build", "--stub", "stub.exe", "--metadata", "meta.txt", "--output", "./meta.txt"},
         "output \"./meta.txt\" is also an input (the metadata)"},
        {"output is the icon",
         {"build", "--stub", "stub.exe", "--metadata", "meta.txt", "--output", "icon.ico", "--icon", "icon.ico"},
         "output \"icon.ico\" is also an input (the icon)"},
        {"output is a program by another path",
         {"build", "--stub", "stub.exe", "--metadata", "meta.txt", "--output", "shield-link.exe", "shield.exe"},
         "output \"shield-link.exe\" is also an input (entry \"shield.exe\")"},
        {"output is the project itself", {"build", "self.twproj"},
         "output \"self.twproj\" is also an input (the project file); write the client to another file"},
        {"output is the project through ./", {"build", "dot.twproj"}, "is also an input (the project file)"},
        {"output is the project through ..", {"build", "p1/up.twproj"}, "is also an input (the project file)"},
        {"output given is the project", {"build", "np.twproj", "--output", "np.twproj"},
         "output \"np.twproj\" is also an input (the project file)"},
        {"output given is a link to the project", {"build", "np.twproj", "--output", "np-link.twproj"},
         "output \"np-link.twproj\" is also an input (the project file)"},
        {"output is a folder", build_to("folder.exe"),
         "output \"folder.exe\" is a directory; name a regular file or a new path"},
        {"output is a device", build_to("device.exe"),
         "output \"device.exe\" is a device; name a regular file or a new path"},
        {"output is a FIFO", build_to("fifo.exe"),
         "output \"fifo.exe\" is a FIFO (named pipe); name a regular file or a new path"},
        {"output is a socket", build_to("socket.exe"),
         "output \"socket.exe\" is a socket; name a regular file or a new path"},
        {"output being written by another build", build_to("busy.exe", {"shield.exe", "launcher.exe"}),
         "cannot write \"busy.exe\": its temporary file \"busy.exe.partial\" is already there (another run is "
         "writing it, or one was killed); remove it when no other run is writing \"busy.exe\""},
        {"name with a parent step", build_with({"--entry", "../shield.exe=shield.exe"}),
         "error: entry \"../shield.exe\": the launcher accepts only a bare file name"},
        {"name with a backslash", build_with({"--entry", "bin\\shield.exe=shield.exe"}), "accepts only a bare file name"},
        {"name with a drive", build_with({"--entry", "C:shield.exe=shield.exe"}), "accepts only a bare file name"},
        {"name of two dots", build_with({"--entry", "..=shield.exe"}), "accepts only a bare file name"},
        {"empty name", build_with({"--entry", "=shield.exe"}), "error: entry \"\": the launcher accepts only"},
        {"name of a folder path", build_with({"sub/"}), "cannot read \"sub/\""},
        {"name not UTF-8", build_with({"--entry", "\xFFshield.exe=shield.exe"}),
         "error: entry \"\\xffshield.exe\": the launcher accepts only names in well-formed UTF-8"},
        {"name Windows refuses", build_with({"--entry", "shield?.exe=shield.exe"}),
         "Windows file names cannot hold control characters or any of < > : \" | ? *"},
        {"device name", build_with({"--entry", "nul.exe=shield.exe"}), "Windows reserves this name for a device"},
        {"same name twice", build_with({"shield.exe", "launcher.exe", "--entry", "shield.exe=launcher.exe"}),
         "two entries are named \"shield.exe\"; each entry needs a file of its own [entry-name-clash]"},
        {"names differing in case", build_with({"shield.exe", "--entry", "SHIELD.exe=launcher.exe"}),
         "entries \"shield.exe\" and \"SHIELD.exe\" are one file on Windows"},
        {"names differing in case beyond ASCII",
         build_with({"--entry", "\u00C4.exe=shield.exe", "--entry", "\u00E4.exe=launcher.exe"}),
         "entries \"\u00C4.exe\" and \"\u00E4.exe\" are one file on Windows"},
        {"name with a trailing dot", build_with({"shield.exe", "launcher.exe", "--entry", "launcher.exe.=shield.exe"}),
         "error: entry \"launcher.exe.\": Windows drops trailing dots and spaces"},
        {"name with a trailing space", build_with({"launcher.exe", "--entry", "shield.exe =shield.exe"}),
         "so the file would be named \"shield.exe\""},
        {"name of 256 characters", build_with({"shield.exe", "launcher.exe", "--entry", std::string(256, 'n') + "=shield.exe"}),
         "256 UTF-16 units; Windows file names hold at most 255"},
        {"run folder that is a device", build_with({"--set", "product_name=Aux.Online", "shield.exe", "launcher.exe"}),
         "makes the run folder \"Aux.Online_<pid>\", which Windows takes for a device by the part before its first "
         "dot; the launcher cannot create it, so every start fails [run-folder-name-device]"},
        {"run folder too long with a long process id",
         build_with({"--set", "product_name=" + std::string(251, 'P'), "shield.exe", "launcher.exe"}),
         "a run folder name of up to 262 UTF-16 units"},
        {"enabled agent that is the shield",
         build_with({"--set", "agent_enabled=1", "--set", "agent_name=shield.exe", "shield.exe", "launcher.exe"}),
         "[agent-is-launcher-or-shield]"},
        {"command line too long",
         build_with({"--set", "launcher_args=" + std::string(40000, 'a'), "shield.exe", "launcher.exe"}),
         "[command-line-too-long]"},
        {"routes one section",
         build_with({"--set", "route.Game=1,tcp,700,270,true", "--set", "route.game=2,tcp,701,271,true", "shield.exe",
                     "launcher.exe"}),
         "[route-name-clash]"},
        {"program the launcher needs is missing", build_with({"shield.exe"}),
         "error: launcher_name \"launcher.exe\" (default) names no packaged file; the launcher will stop with "
         "\"payload 缺少登录器或盾程序\" (payload lacks the game launcher or the shield program). The package holds "
         "\"shield.exe\"; set launcher_name in the metadata to the program's packaged name, or package the program as "
         "\"launcher.exe\" [program-missing]\n"},
        {"missing stub", with_stub("nowhere.exe", {"shield.exe", "launcher.exe"}),
         "cannot read \"nowhere.exe\": there is no such file or directory: check the path"},
        {"missing metadata", {"build", "--stub", "stub.exe", "--metadata", "none.txt", "--output", "out.exe"},
         "cannot read \"none.txt\": there is no such file or directory: check the path"},
        {"missing icon", build_with({"--icon", "none.ico", "shield.exe", "launcher.exe"}),
         "cannot read \"none.ico\": there is no such file or directory: check the path"},
        {"icon that is no icon file", build_with({"--icon", "bad.ico", "shield.exe", "launcher.exe"}),
         "icon \"bad.ico\": not a valid icon file: no icon header"},
        {"stub that is no PE image", with_stub("notes.exe", {"shield.exe", "launcher.exe"}),
         "stub \"notes.exe\": not a valid PE image: no MZ signature at the start"},
        {"stub that is another program", with_stub("game-launcher.exe", {"shield.exe", "launcher.exe"}),
         "stub \"game-launcher.exe\" is not a Tessarwick launcher stub: it carries no launcher marker (use "
         "Tessarwick.Launcher.exe of a Tessarwick release, not the game's own launcher)"},
        {"client whose image is no PE image", with_stub("client.exe", {"--replace-package", "shield.exe", "launcher.exe"}),
         "stub \"client.exe\": not a valid PE image: no MZ signature at the start"},
        {"version texts too long",
         {"build", "--stub", "stub.exe", "--metadata", "long.txt", "--output", "out.exe", "shield.exe", "launcher.exe"},
         "metadata \"long.txt\": the version information is too long ("},
        {"missing program", build_with({"shield.exe", "launcher.exe", "agent.exe"}),
         "cannot read \"agent.exe\": there is no such file or directory: check the path"},
        {"program is a folder", build_with({"shield.exe", "launcher.exe", "folder.exe"}),
         "cannot read \"folder.exe\": it is a directory, not a file: name a file"},
        {"output folder missing",
         {"build", "--stub", "stub.exe", "--metadata", "meta.txt", "--output", "nowhere/out.exe", "shield.exe", "launcher.exe"},
         "cannot write \"nowhere/out.exe\": there is no such file or directory: check the path"},
        {"warnings under --strict", warned({"--strict", "shield.exe", "launcher.exe"}),
         "tessarwick-pack: error: 1 warning under --strict; nothing was written\n"},
        {"errors with warnings under --strict", warned({"--strict", "shield.exe"}),
         "tessarwick-pack: error: 1 error and 1 warning under --strict; nothing was written (--allow-broken-client "
         "builds it anyway)\n"},
        {"warnings under --strict, errors allowed", warned({"--strict", "--allow-broken-client", "shield.exe"}),
         "tessarwick-pack: error: 1 warning under --strict; nothing was written\n"},
    };
    // Taken once and compared after each run, so a change that a case leaves behind shows up at
    // that case, and again at the later ones while it lasts.
    const auto before = test::snapshot(shop.dir.path());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The tool runs inside the scratch folder, which is what the relative paths in the
        // arguments and messages refer to.
        const test::ToolResult result = run_tool(shop.dir.path(), c.args);
        EXPECT_EQ(result.exit_code, 1);
        // A refusal speaks on standard error alone, so a script that reads standard output gets
        // nothing from a failed run.
        EXPECT_EQ(result.out, "");
        // The search runs from the end, because warnings and other errors may be printed first;
        // the final message has to be an error.
        const std::string last_line = result.err.substr(result.err.rfind("tessarwick-pack: "));
        // rfind with position 0 can match only at the start, so this asks whether the line begins
        // with the prefix, without searching the rest.
        EXPECT_EQ(last_line.rfind("tessarwick-pack: error: ", 0), 0u) << result.err;
        // Looked for in the whole error output and not just in the last line, because a finding is
        // printed before the line that sums up.
        EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
        EXPECT_EQ(test::snapshot(shop.dir.path()), before);
    }
}

// Follows one client with a missing launcher program through three runs: refused, built on
// request, then inspected. The runs share out.exe, so their order matters.
TEST(Refusals, ACertainFailureIsBuiltOnlyWhenAskedFor) {
    Workshop shop;
    // Only shield.exe is packaged, and the metadata names no launcher, so the default
    // "launcher.exe" is missing: the one error of this client.
    const test::ToolResult refused = run_tool(shop.dir.path(), build_with({"shield.exe"}));
    EXPECT_EQ(refused.exit_code, 1);
    EXPECT_EQ(read_file(shop.dir / "out.exe"), "an earlier client");

    const test::ToolResult built = run_tool(shop.dir.path(), build_with({"--allow-broken-client", "shield.exe"}));
    EXPECT_EQ(built.exit_code, 0) << built.err;
    // The option allows the build but does not hide the finding: it is still printed as an error,
    // although the exit code is 0.
    EXPECT_NE(built.err.find("tessarwick-pack: error: launcher_name \"launcher.exe\" (default) names no packaged "
                             "file"), std::string::npos) << built.err;
    EXPECT_NE(read_file(shop.dir / "out.exe"), "an earlier client");
    // A second kind of certain failure is let through by the same option. It goes to a file of its
    // own, so out.exe keeps the client that inspect reads below.
    const test::ToolResult device = run_tool(
        shop.dir.path(), build_to("aux.exe", {"--allow-broken-client", "--set", "product_name=Aux.Online", "shield.exe",
                                              "launcher.exe"}));
    EXPECT_EQ(device.exit_code, 0) << device.err;
    EXPECT_NE(device.err.find("[run-folder-name-device]"), std::string::npos) << device.err;

    // inspect fails such a client too, after the whole report.
    const test::ToolResult inspected = run_tool(shop.dir.path(), {"inspect", "out.exe"});
    // The exit code tells a broken client from a working one even though the client was built on
    // purpose.
    EXPECT_EQ(inspected.exit_code, 1);
    EXPECT_NE(inspected.out.find("\nerrors: 1\n  launcher_name \"launcher.exe\" (default) names no packaged file"),
              std::string::npos) << inspected.out;
    // The report goes on past the errors to the configuration the launcher would generate, so a
    // failing client can still be studied in full.
    EXPECT_NE(inspected.out.find("client.generated.ini:\n"), std::string::npos);
    // The whole of standard error is this one line; the details are in the report on standard
    // output.
    EXPECT_EQ(inspected.err, "tessarwick-pack: error: 1 error; the launcher will fail with this client\n");
}

// The build's refusal, with the findings reported before it, or "built".
std::string library_refusal(const client::ClientSpec& spec, std::vector<std::string>& reported) {
    // The callback fills reported before the build gives up, so the findings outlive the
    // exception. Only a runtime_error counts as a refusal; any other exception passes through and
    // fails the test.
    try {
        client::build_client(spec, [&](const client::PreparedClient& prepared) {
            for (const client::Finding& finding : prepared.findings) {
                // Put into English so that the texts can be searched for in the tool's error
                // output.
                reported.push_back(client::coded_message(finding).text(platform::Language::english));
            }
        });
    } catch (const std::runtime_error& failure) {
        return failure.what();
    }
    // Not a text the tool would end an error with, so a build that wrongly succeeds fails the
    // comparison of the last lines.
    return "built";
}

// Gives the library and the tool the same inputs and expects the same reason from both, so a
// program that calls the library gets the wording that users of the tool see.
TEST(Refusals, TheLibraryRefusesAsTheToolDoes) {
    Workshop shop;
    client::ClientSpec spec;
    // A client as the stub, without replace_package being set, is one of the refusals in the table
    // above; here it must arrive as an exception, with no callback passed.
    spec.stub = shop.dir / "client.exe";
    spec.metadata = shop.dir / "meta.txt";
    spec.output = shop.dir / "out.exe";
    // launcher.exe is left out, so both cases below carry the error for a missing program.
    spec.entries = {{"shield.exe", shop.dir / "shield.exe"}};
    EXPECT_THROW(client::build_client(spec), std::runtime_error);

    const struct {
        const char* name;
        const char* metadata;
        // Sets both options together. The missing launcher is then allowed, and what refuses the
        // build is the warning from warn.txt.
        bool strict_and_allow_broken;
        Args tool;
        const char* finding;
    } cases[] = {
        {"an error", "meta.txt", false, build_with({"shield.exe"}),
         "launcher_name \"launcher.exe\" (default) names no packaged file"},
        {"a warning under --strict", "warn.txt", true, warned({"--allow-broken-client", "--strict", "shield.exe"}),
         "key \"versoin\" is not one the launcher reads"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The spec is reused, so each field that differs between cases, or from the client tried
        // above, is set again here.
        spec.stub = shop.dir / "stub.exe";
        spec.metadata = shop.dir / c.metadata;
        spec.strict = spec.allow_broken = c.strict_and_allow_broken;
        std::vector<std::string> reported;
        const std::string refusal = library_refusal(spec, reported);
        // Both runs aim at the same out.exe. The tool sees the folder unchanged only because the
        // library refused first.
        const test::ToolResult tool = run_tool(shop.dir.path(), c.tool);
        EXPECT_EQ(tool.exit_code, 1);
        const std::string last_line = "tessarwick-pack: error: " + refusal + "\n";
        // Guards the subtraction below: with a shorter output the unsigned difference would wrap
        // round and substr would throw.
        ASSERT_GE(tool.err.size(), last_line.size());
        EXPECT_EQ(tool.err.substr(tool.err.size() - last_line.size()), last_line);
        ASSERT_FALSE(reported.empty());
        // In the second case the misspelt key is expected first, although the missing launcher is
        // the graver finding: the order is not by severity.
        EXPECT_NE(reported.front().find(c.finding), std::string::npos) << reported.front();
        // Checks one direction only: what the library reports must be printed by the tool, which
        // may print more.
        for (const std::string& finding : reported) {
            EXPECT_NE(tool.err.find(finding), std::string::npos) << finding;
        }
    }
    EXPECT_EQ(read_file(shop.dir / "out.exe"), "an earlier client");
}

TEST(Refusals, StrictCountsMetadataWarningsNotTheMemoryWarning) {
    // A client of just over 2 GiB, for a sparse file: refused under
    // --strict for its one warning (a misspelt key) before anything is
    // written.
    Workshop shop;
    // resize_file needs a file that exists, so an empty one is created and closed first.
    std::ofstream(shop.dir / "big.dat").close();
    // 1 << 31 is 2147483648 bytes, or 2 GiB; the 64-bit type keeps the shift from overflowing an
    // int. The file grows without data being written, so it takes next to no disk space where
    // sparse files are supported.
    std::filesystem::resize_file(shop.dir / "big.dat", std::uint64_t{1} << 31);
    const test::ToolResult result =
        run_tool(shop.dir.path(), warned({"--strict", "shield.exe", "launcher.exe", "big.dat"}));
    EXPECT_EQ(result.exit_code, 1);
    // The memory warning must be printed, and yet the next check finds a count of 1. Together they
    // show that it is reported but left out of what --strict counts.
    EXPECT_NE(result.err.find("tessarwick-pack: warning: players need about 2.1 GiB of free memory to start this "
                              "client: the launcher holds the whole client ("),
              std::string::npos)
        << result.err;
    EXPECT_NE(result.err.find("error: 1 warning under --strict; nothing was written"), std::string::npos)
        << result.err;
    EXPECT_EQ(read_file(shop.dir / "out.exe"), "an earlier client");
}

// A mistake in the command line is told apart from a refused build by exit code 2, and must be
// found before anything is written.
TEST(Usage, MistakesOnTheCommandLineExitWith2) {
    Workshop shop;
    // Here message is the complete error text, unlike in the Refusals table. Since build_with
    // already supplies a stub, a metadata file and an output, adding "--stub stub.exe" makes the
    // option appear twice.
    const struct {
        const char* name;
        Args args;
        const char* message;
    } cases[] = {
        {"no command", {}, "no command given"},
        {"unknown command", {"pack"}, "no command named \"pack\""},
        {"unknown option", build_with({"--icon-file", "x.ico"}), "unknown option --icon-file"},
        {"single-dash option", build_with({"-o", "x"}), "unknown option -o"},
        {"missing output", {"build", "--stub", "stub.exe", "--metadata", "meta.txt"}, "missing --output"},
        {"empty icon, as from an unset variable", build_with({"--icon", ""}), "option --icon has an empty value"},
        {"empty icon after an equals sign", build_with({"--icon="}), "option --icon has an empty value"},
        {"option without its value", {"build", "--stub"}, "option --stub needs a value"},
        {"output followed by an option", build_to("--strict", {"shield.exe", "launcher.exe"}),
         "option --output needs a value, but --strict follows it; for a value that begins with a dash, write "
         "--output=VALUE"},
        {"icon followed by the end of the options", build_with({"--icon", "--", "shield.exe"}),
         "option --icon needs a value, but -- follows it; for a value that begins with a dash, write --icon=VALUE"},
        {"entry followed by an option with its value", build_with({"--entry", "--icon=x.ico"}),
         "option --entry needs a value, but --icon=x.ico follows it; for a value that begins with a dash, write "
         "--entry=VALUE"},
        {"extract's output followed by an option", {"extract", "--output", "--force", "client.exe"},
         "option --output needs a value, but --force follows it; for a value that begins with a dash, write "
         "--output=VALUE"},
        {"init's output followed by help", {"init", "--output", "-h"},
         "option --output needs a value, but -h follows it; for a value that begins with a dash, write "
         "--output=VALUE"},
        {"flag with a value", build_with({"--strict=yes"}), "option --strict takes no value"},
        {"option twice", build_with({"--stub", "stub.exe"}), "option --stub given twice"},
        {"entry without a name", build_with({"--entry", "shield.exe"}), "--entry needs NAME=FILE, got \"shield.exe\""},
        {"inspect without a client", {"inspect", "--json"}, "inspect takes exactly one CLIENT"},
        {"inspect with two clients", {"inspect", "a.exe", "b.exe"}, "inspect takes exactly one CLIENT"},
        {"extract without a folder", {"extract", "client.exe"}, "missing --output"},
        {"help for no command", {"help", "pack"}, "no command named \"pack\""},
    };
    const auto before = test::snapshot(shop.dir.path());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const test::ToolResult result = run_tool(shop.dir.path(), c.args);
        EXPECT_EQ(result.exit_code, 2);
        EXPECT_EQ(result.out, "");
        // The output must begin with the message, directly followed by a newline and the hint to
        // try the help, so extra words or an earlier warning would fail. Making the first literal
        // a std::string is what lets the + join the pieces.
        EXPECT_EQ(result.err.rfind(std::string("tessarwick-pack: error: ") + c.message + "\nTry 'tessarwick-pack ", 0), 0u)
            << result.err;
        EXPECT_EQ(test::snapshot(shop.dir.path()), before);
    }
}

// A value that begins with a dash is given after an equals sign, or as a path.
TEST(Usage, AValueThatLooksLikeAnOptionIsTakenAfterAnEqualsSign) {
    Workshop shop;
    // The first case joins the value to its option, the second keeps it apart but starts it with
    // "./", so it no longer begins with a dash.
    const struct {
        Args output;
        const char* written;
    } cases[] = {{{"--output=--strict"}, "--strict"}, {{"--output", "./--quiet"}, "./--quiet"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.written);
        Args args = {"build", "--stub", "stub.exe", "--metadata", "meta.txt", "shield.exe", "launcher.exe"};
        // The output comes after the two programs, so this also shows that options are accepted
        // behind positional arguments.
        args.insert(args.end(), c.output.begin(), c.output.end());
        const test::ToolResult result = run_tool(shop.dir.path(), args);
        EXPECT_EQ(result.exit_code, 0) << result.err;
        // The path is repeated as it was given, "./" included. Had --quiet been taken as the
        // option, this line would not be printed.
        EXPECT_EQ(result.out.rfind("wrote \"" + std::string(c.written) + "\" (", 0), 0u) << result.out;
        // The Workshop creates no file of either name, so its presence means that the build wrote
        // it.
        EXPECT_TRUE(std::filesystem::exists(shop.dir / c.written));
    }
}

TEST(Usage, VersionNamesTheToolAndTheProjectVersion) {
    Workshop shop;
    const test::ToolResult result = run_tool(shop.dir.path(), {"--version"});
    EXPECT_EQ(result.exit_code, 0);
    // TW_VERSION is a string literal, joined to its neighbours when the test is compiled, so the
    // expected text follows the project's version by itself.
    EXPECT_EQ(result.out, "tessarwick-pack " TW_VERSION "\n");
    EXPECT_EQ(result.err, "");
    // Nothing may follow --version: a command after it is a usage mistake and is not ignored.
    EXPECT_EQ(run_tool(shop.dir.path(), {"--version", "build"}).exit_code, 2);
}

TEST(Usage, EveryCommandHasHelp) {
    Workshop shop;
    // Each element is spelt as Args because a range of bare braces has no type that the loop could
    // deduce. The list covers the long and short option, the help command alone, and help for a
    // named command.
    for (const Args& args : {Args{"--help"}, Args{"help"}, Args{"build", "--help"}, Args{"inspect", "-h"},
                             Args{"extract", "--help"}, Args{"init", "--help"}, Args{"diff", "--help"},
                             Args{"help", "build"}}) {
        SCOPED_TRACE(args.back());
        const test::ToolResult result = run_tool(shop.dir.path(), args);
        EXPECT_EQ(result.exit_code, 0);
        // Help that was asked for is a success and goes to standard output, unlike the hint after
        // a usage mistake, which goes to standard error.
        EXPECT_EQ(result.out.rfind("usage: tessarwick-pack ", 0), 0u);
        EXPECT_NE(result.out.find("Exit status"), std::string::npos);
        EXPECT_EQ(result.err, "");
    }
}

}  // namespace
}  // namespace tessarwick
