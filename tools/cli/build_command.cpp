/*
** tessarwick-pack build: the command-line face of build_client. Findings
** are printed before the long write starts.
*/
#include "cli/cli_options.h"
#include "cli/cli_texts.h"
#include "cli/commands.h"
#include "cli/progress_line.h"
#include "cli/project_arguments.h"
#include "client/building/client_builder.h"
#include "client/text/byte_count.h"
#include "platform/file_errors.h"

#include <optional>

namespace tessarwick::cli {
namespace {

// Printed as it stands on standard output for --help, in English whatever console.language says.
// The options described here are matched by hand with kRules below, so a new option needs a change
// in both.
constexpr const char* kHelp =
    "usage: tessarwick-pack build --stub STUB --metadata FILE --output CLIENT [options] [FILE]...\n"
    "       tessarwick-pack build PROJECT.twproj [--output CLIENT] [options]\n"
    "\n"
    "Writes CLIENT: a copy of the launcher STUB with a package appended that holds\n"
    "the metadata text of FILE (byte for byte) and the program files. The copy\n"
    "carries the client's Windows version information, made from the metadata's\n"
    "product_name, version, company_name, file_description, copyright,\n"
    "original_filename and internal_name (absent keys take the defaults of\n"
    "client.generated.ini, but the last two CLIENT's file name, and that name\n"
    "without its extension).\n"
    "\n"
    "  FILE                 a program, packaged under its own file name\n"
    "  --entry NAME=FILE    a program, packaged under NAME (split at the first '=')\n"
    "  --stub STUB          the launcher executable\n"
    "  --metadata FILE      the metadata text (key=value lines)\n"
    "  --output CLIENT      the client to write (a regular file or a new path),\n"
    "                       replaced only when the build succeeds\n"
    "  --icon FILE.ico      the client's icon, every image of the file; without it\n"
    "                       the stub's icon stays\n"
    "  --replace-package    STUB is a client: build from it with its package replaced\n"
    "                       (and its version information; its icon stays unless --icon)\n"
    "  --set KEY=VALUE      package the metadata with KEY set to VALUE (its line\n"
    "                       replaced, or added when absent); repeatable\n"
    "  --strict             refuse the build on warnings too\n"
    "  --allow-broken-client\n"
    "                       build even when there are errors: a client certain to\n"
    "                       fail (for testing the launcher's own failures)\n"
    "  --quiet              print nothing when built (otherwise one line on standard\n"
    "                       output: the client, its size and the next step)\n"
    "  -h, --help           show this help\n"
    "\n"
    "A PROJECT (a file named *.twproj) names the stub, the metadata file, the\n"
    "programs, the icon and the output; --output replaces its output, and\n"
    "--set, --strict, --allow-broken-client and --replace-package apply.\n"
    "tessarwick-pack init --project writes one.\n"
    "\n"
    "Programs are packaged in the order given. STUB must be the Tessarwick\n"
    "launcher (it carries the launcher marker); a signature on it cannot stay\n"
    "valid and is left out, with a warning. Each finding is printed with its\n"
    "code in brackets. Errors (a client certain to fail, a name Windows cannot\n"
    "hold) refuse the build; warnings (what the launcher reads otherwise than\n"
    "it looks) do not, unless --strict. CLIENT is written as CLIENT.partial\n"
    "first, which an interruption removes. Exit status: 0 built, 1 refused or\n"
    "failed (nothing is written), 2 usage error.\n";

// The fields are the name, whether it takes a value, and whether it may be repeated. Only entry
// and set repeat; a second --stub or --strict is a usage error, which is why spec_from can ask for
// a single value. There is no rule for -h, because parse_arguments stores it as "help" itself.
const std::vector<OptionRule> kRules = {
    {"stub", true},
    {"metadata", true},
    {"output", true},
    {"entry", true, true},
    {"icon", true},
    {"strict", false},
    {"replace-package", false},
    {"allow-broken-client", false},
    {"set", true, true},
    {"quiet", false},
    {"help", false},
};

// Cuts at the first '=', so the path may hold further ones but the name cannot: "a=b=c.exe" gives
// the name "a" and the path "b=c.exe". Neither half is checked for being empty at this point.
client::EntrySource named_entry(const std::string& value) {
    const std::size_t equals = value.find('=');
    if (equals == std::string::npos) throw UsageError(Text::entry_needs_pair, {value});
    // u8path reads the argument as UTF-8, not in the system's narrow encoding, so non-ASCII file
    // names depend on the arguments arriving as UTF-8.
    return {value.substr(0, equals), std::filesystem::u8path(value.substr(equals + 1))};
}

// Only the last path component becomes the entry name, while the whole path is kept to read from:
// "bin/game.exe" is packaged as "game.exe".
client::EntrySource file_entry(const std::string& value) {
    const std::filesystem::path path = std::filesystem::u8path(value);
    return {path.filename().u8string(), path};
}

// Makes the spec of a build without a project. The three required values are asked for in turn, so
// when several are missing the error names the first of stub, metadata and output.
client::ClientSpec spec_from(const ParsedArguments& parsed) {
    client::ClientSpec spec;
    spec.stub = std::filesystem::u8path(required_value(parsed, "stub"));
    spec.metadata = std::filesystem::u8path(required_value(parsed, "metadata"));
    spec.output = std::filesystem::u8path(required_value(parsed, "output"));
    // required_value throws when the option is absent, so has() must come first for an optional
    // one.
    if (parsed.has("icon")) spec.icon = std::filesystem::u8path(required_value(parsed, "icon"));
    spec.replace_package = parsed.has("replace-package");
    spec.strict = parsed.has("strict");
    spec.allow_broken = parsed.has("allow-broken-client");
    // Walks options, not operands, because only that list keeps --entry and plain files in one
    // common order. "a.exe --entry b=c.exe d.exe" gives the entries a.exe, b, d.exe; operands are
    // recognised by their empty name.
    for (const auto& [name, value] : parsed.options) {
        if (name == "entry") spec.entries.push_back(named_entry(value));
        if (name.empty()) spec.entries.push_back(file_entry(value));
    }
    return spec;
}

}  // namespace

// Turns the arguments into one ClientSpec, from a project or from the options, and hands it to
// build_client. Nothing is caught here: usage errors and build failures alike go to the caller,
// and 0 is returned only when nothing threw.
int build_command(const Arguments& arguments, const Console& console) {
    const ParsedArguments parsed = parse_arguments(arguments, kRules);
    // Tested before any required option is asked for, so --help works alone. Parsing has already
    // happened, so an unknown option beside --help is still an error.
    if (parsed.has("help")) {
        console.out << kHelp;
        return 0;
    }
    // Read before the spec is made, so an error thrown over a --set comes ahead of one about a
    // missing --stub.
    const std::vector<client::MetadataSetting> settings = metadata_settings(parsed);
    const std::optional<std::filesystem::path> project = project_operand(parsed);
    // spec_from is skipped for a project, so --stub, --metadata and --output are not demanded
    // then.
    client::ClientSpec spec = project ? project_build_spec(parsed, *project) : spec_from(parsed);
    // Applied after either kind of spec is made, so --set has one code path for both, and before
    // build_client, which takes the finished spec.
    client::apply_settings(spec, settings);
    // Left unset when standard error is redirected, so a log file gets no progress lines.
    if (console.err_is_terminal) spec.progress = progress_line(console.err, console.language, Text::progress_building);

    // The callback returns nothing, so it can report on the prepared client but has no result with
    // which to accept or refuse it.
    client::build_client(spec, [&](const client::PreparedClient& prepared) {
        for (const client::Finding& finding : prepared.findings) print_finding(console, finding);
        if (!prepared.memory_warning.empty()) print_warning(console, prepared.memory_warning);
    });
    // The size is taken from the file on disk, so this must follow build_client. This overload of
    // file_size throws on failure; with --quiet it is not called.
    if (!parsed.has("quiet")) {
        // The path is argument {1}, which the text uses twice: for what was written and in the
        // inspect command it suggests.
        const platform::Message wrote(
            Text::wrote_client,
            {platform::quoted(spec.output), client::byte_count(std::filesystem::file_size(spec.output))});
        console.out << wrote.text(console.language) << '\n';
    }
    return 0;
}

}  // namespace tessarwick::cli
