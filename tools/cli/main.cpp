/*
** tessarwick-pack: builds, inspects and extracts Tessarwick clients. The
** one place where failures become messages and exit codes: 0 fine, 1
** invalid input, 2 usage (and the failures of diff, whose 1 means "they
** differ").
*/
#include "cli/cli_options.h"
#include "cli/commands.h"
#include "platform/file_errors.h"
#include "platform/platform_io.h"
#include "tessarwick_version.h"

#include <exception>
#include <iostream>

namespace tessarwick::cli {
namespace {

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
    "\n"
    "Exit status: 0 fine, 1 invalid input, 2 usage error.\n";

using Command = int (*)(const Arguments&, const Console&);

Command find_command(const std::string& name) {
    if (name == "build") return build_command;
    if (name == "inspect") return inspect_command;
    if (name == "extract") return extract_command;
    if (name == "init") return init_command;
    if (name == "diff") return diff_command;
    return nullptr;
}

int help_command(const Arguments& arguments, const Console& console) {
    if (arguments.empty()) {
        console.out << kHelp;
        return 0;
    }
    const Command command = find_command(arguments.front());
    if (command == nullptr) throw UsageError("no command named \"" + arguments.front() + "\"");
    return command({"--help"}, console);
}

int run(const Arguments& arguments, const Console& console) {
    if (arguments.empty()) throw UsageError("no command given");
    const std::string& name = arguments.front();
    const Arguments rest(arguments.begin() + 1, arguments.end());
    if (name == "help" || name == "--help" || name == "-h") return help_command(rest, console);
    if (name == "--version") {
        if (!rest.empty()) throw UsageError("--version takes nothing after it");
        console.out << "tessarwick-pack " TW_VERSION "\n";
        return 0;
    }
    const Command command = find_command(name);
    if (command == nullptr) throw UsageError("no command named \"" + name + "\"");
    return command(rest, console);
}

}  // namespace

void print_finding(const Console& console, const client::Finding& finding) {
    console.err << "tessarwick-pack: " << client::severity_name(finding.severity) << ": "
                << client::finding_line(finding) << '\n';
}

void print_warning(const Console& console, const std::string& warning) {
    console.err << "tessarwick-pack: warning: " << warning << '\n';
}

}  // namespace tessarwick::cli

int main(int argc, char** argv) {
    using namespace tessarwick::cli;
    const tessarwick::platform::StandardStreams streams;
    const Arguments arguments = tessarwick::platform::utf8_arguments(argc, argv);
    const Console console{std::cout, std::cerr, tessarwick::platform::standard_error_is_terminal()};
    try {
        return run(arguments, console);
    } catch (const UsageError& failure) {
        const std::string command = arguments.empty() || !find_command(arguments.front()) ? "" : arguments.front() + " ";
        std::cerr << "tessarwick-pack: error: " << failure.what() << "\nTry 'tessarwick-pack " << command << "--help'.\n";
        return 2;
    } catch (const CommandTrouble& failure) {
        std::cout << std::flush;
        std::cerr << "tessarwick-pack: error: " << failure.what() << '\n';
        return 2;
    } catch (const std::exception& failure) {
        std::cout << std::flush;
        std::cerr << "tessarwick-pack: error: " << tessarwick::platform::failure_reason(failure) << '\n';
        return 1;
    }
}
