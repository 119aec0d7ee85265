/*
** tessarwick-pack: builds, inspects and extracts Tessarwick clients. The
** one place where failures become messages, in the operator's language,
** and exit codes: 0 fine, 1 invalid input, 2 usage (and the failures of
** diff, whose 1 means "they differ").
*/
#include "cli/cli_options.h"
#include "cli/cli_texts.h"
#include "cli/commands.h"
#include "platform/failure.h"
#include "platform/platform_io.h"
#include "tessarwick_version.h"

#include <exception>
#include <iostream>

namespace tessarwick::cli {
namespace {

// main settles the language, run picks a command by name, and the command's return value becomes
// the exit code. Failures travel the other way as exceptions: nothing below main catches them, and
// main's handlers choose between codes 2 and 1. The handlers and the two public print functions
// share print_line, so errors, findings and warnings have one form on standard error.
constexpr const char* kHelp =
    "usage: tessarwick-pack COMMAND [options]\n"
    "\n"
    "Builds Tessarwick clients: the launcher stub with a package of metadata\n"
    "and programs appended.\n"
    "\n"
    "commands:\n"
    "  build     write a client from a stub, a metadata file and programs\n"
    "  inspect   check a client and show what the launcher will do with it\n"
    "  extract   write the files of a client into a folder\n"
    "  init      write a starter metadata file, or a starter project (--project)\n"
    "  diff      show what changed between two clients or projects\n"
    "  help      show this help, or a command's: tessarwick-pack help build\n"
    "\n"
    "  --version   show the tool's version\n"
    "  --lang en|zh\n"
    "              the language of messages, before the command or among its\n"
    "              options (by default the user's: LC_ALL, LC_MESSAGES, LANG;\n"
    "              on Windows the user's display language)\n"
    "\n"
    "Exit status: 0 fine, 1 invalid input, 2 usage error.\n";

using Command = int (*)(const Arguments&, const Console&);

// Null means an unknown name, which each caller has to test before calling. The help and version
// words are not known here: run deals with them first.
Command find_command(const std::string& name) {
    if (name == "build") return build_command;
    if (name == "inspect") return inspect_command;
    if (name == "extract") return extract_command;
    if (name == "init") return init_command;
    if (name == "diff") return diff_command;
    return nullptr;
}

// A command's help comes from running the command itself with --help alone, so a command must
// answer that option before it asks for operands. Words after the first are ignored: "help build
// extra" shows the help of build.
int help_command(const Arguments& arguments, const Console& console) {
    if (arguments.empty()) {
        console.out << kHelp;
        return 0;
    }
    const Command command = find_command(arguments.front());
    if (command == nullptr) throw UsageError(Text::no_command_named, {arguments.front()});
    return command({"--help"}, console);
}

// Expects a --lang before the command to be gone already, since the first argument is taken as the
// command's name.
int run(const Arguments& arguments, const Console& console) {
    if (arguments.empty()) throw UsageError(Text::no_command);
    const std::string& name = arguments.front();
    // --lang may follow too: main has read it.
    const Arguments rest = after_leading_language(Arguments(arguments.begin() + 1, arguments.end()));
    if (name == "help" || name == "--help" || name == "-h") return help_command(rest, console);
    if (name == "--version") {
        // Tests what is left after a --lang that follows directly, so choosing a language here is
        // not an error.
        if (!rest.empty()) throw UsageError(Text::version_alone);
        console.out << "tessarwick-pack " TW_VERSION "\n";
        return 0;
    }
    const Command command = find_command(name);
    if (command == nullptr) throw UsageError(Text::no_command_named, {name});
    // The command gets its arguments uncut rather than `rest`, so a --lang among them reaches its
    // own parsing.
    return command(Arguments(arguments.begin() + 1, arguments.end()), console);
}

// "tessarwick-pack: error: ..." or "tessarwick-pack: warning: ...".
void print_line(const Console& console, client::Severity severity, platform::Message text) {
    console.err << "tessarwick-pack: " << client::severity_line(severity, std::move(text)).text(console.language)
                << '\n';
}

}  // namespace

// The severity comes from the finding, where print_warning fixes it.
void print_finding(const Console& console, const client::Finding& finding) {
    print_line(console, finding.severity, client::coded_message(finding));
}

void print_warning(const Console& console, platform::Message warning) {
    print_line(console, client::Severity::warning, std::move(warning));
}

}  // namespace tessarwick::cli

int main(int argc, char** argv) {
    using namespace tessarwick::cli;
    using tessarwick::client::Severity;
    // Declared outside the try block, so it is still alive while the handlers below write their
    // messages.
    const tessarwick::platform::StandardStreams streams;
    const Arguments arguments = tessarwick::platform::utf8_arguments(argc, argv);
    // Starts with the user's own language, so a failure while reading --lang already has a
    // language to be reported in.
    Console console{std::cout, std::cerr, tessarwick::platform::standard_error_is_terminal(),
                    tessarwick::platform::user_language()};
    try {
        // Inside the try block, so what language_option throws is reported like other failures.
        // Without --lang the user's language stays.
        console.language = language_option(arguments).value_or(console.language);
        return run(after_leading_language(arguments), console);
    } catch (const UsageError& failure) {
        const Arguments command_line = after_leading_language(arguments);
        // Names the command in the hint only when it exists: "init --force" gives "init " with its
        // space, an unknown or absent command gives an empty text.
        const std::string command =
            command_line.empty() || !find_command(command_line.front()) ? "" : command_line.front() + " ";
        print_line(console, Severity::error, failure.message());
        std::cerr << tessarwick::platform::Message(Text::try_help, {command}).text(console.language) << '\n';
        return 2;
    } catch (const CommandTrouble& failure) {
        // Output already produced is pushed out first, so it does not appear after the error line
        // on a shared terminal.
        std::cout << std::flush;
        print_line(console, Severity::error, failure.message());
        return 2;
    } catch (const std::exception& failure) {
        std::cout << std::flush;
        // Refusals thrown as platform::Failure, such as those of inspect, end here with exit code
        // 1.
        print_line(console, Severity::error, tessarwick::platform::failure_message(failure));
        return 1;
    }
}
