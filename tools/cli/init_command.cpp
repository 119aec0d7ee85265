/*
** tessarwick-pack init: a starter metadata file or project, on standard
** output by default so it can be read before it is kept.
*/
#include "cli/cli_options.h"
#include "cli/cli_texts.h"
#include "cli/commands.h"
#include "client/building/output_file.h"
#include "client/projects/project_file.h"
#include "client/projects/starter_metadata.h"
#include "client/projects/starter_project.h"
#include "client/text/byte_count.h"
#include "client/text/client_texts.h"
#include "platform/file_errors.h"

namespace tessarwick::cli {
namespace {

// The text is made first, then takes one of two ways: straight to console.out, or through the name
// and overwrite checks into a file. Wrong usage leaves as UsageError, and what the client
// functions throw is not caught here either: main turns both into messages and exit codes. With
// --project, either way ends by looking for the metadata file the project needs.
constexpr const char* kHelp =
    "usage: tessarwick-pack init [--project] [--output FILE] [--force] [--quiet]\n"
    "\n"
    "Writes a starter metadata file: every key the launcher reads, each at the\n"
    "value the launcher uses when the key is absent, with comments, and a\n"
    "route example. Built into a client as it is, it behaves like no metadata\n"
    "at all. docs/metadata.md describes every key.\n"
    "\n"
    "  --project       write a starter project instead (FILE must end in .twproj):\n"
    "                  the stub, game.txt, shield.exe and launcher.exe beside it\n"
    "                  build Game.Client.exe with tessarwick-pack build FILE\n"
    "  --output FILE   write FILE instead of standard output\n"
    "  --force         replace FILE when it exists (refused otherwise)\n"
    "  --quiet         with --output, print nothing when done (otherwise one line\n"
    "                  on standard output: what was written and its size)\n"
    "  -h, --help      show this help\n"
    "\n"
    "Exit status: 0 written, 1 refused or failed (nothing is written), 2 usage\n"
    "error.\n";

// The flag is true for an option that takes a value: only output does, and required_value reads it
// below.
const std::vector<OptionRule> kRules = {
    {"output", true}, {"force", false}, {"project", false}, {"quiet", false}, {"help", false}};

// A starter project builds nothing until the metadata file it names is
// there: say how to make one.
void hint_at_metadata(const Console& console, const std::filesystem::path& folder) {
    // An empty folder leaves the bare file name, which is looked up in the current directory.
    const std::filesystem::path metadata = folder / client::kStarterMetadata;
    // With an error code exists does not throw: a lookup that fails counts as absent, and the note
    // is printed.
    std::error_code ignored;
    if (std::filesystem::exists(metadata, ignored)) return;
    const platform::Message note(Text::project_metadata_missing, {platform::quoted(metadata)});
    // On standard error, so a project redirected from standard output into a file stays free of
    // the note.
    console.err << "tessarwick-pack: " << note.text(console.language) << '\n';
}

}  // namespace

int init_command(const Arguments& arguments, const Console& console) {
    const ParsedArguments parsed = parse_arguments(arguments, kRules);
    // Looked at before the other checks, so --help beside a stray operand still shows the help and
    // returns 0.
    if (parsed.has("help")) {
        console.out << kHelp;
        return 0;
    }
    if (!parsed.operands.empty()) throw UsageError(Text::init_no_operands, {parsed.operands.front()});
    const bool project = parsed.has("project");
    const std::string text = project ? client::starter_project() : std::string(client::starter_metadata());
    if (!parsed.has("output")) {
        if (parsed.has("force")) throw UsageError(Text::force_needs_output);
        console.out << text << std::flush;
        if (project) hint_at_metadata(console, {});
        return 0;
    }
    const std::filesystem::path output = std::filesystem::u8path(required_value(parsed, "output"));
    // The suffix has to match the content in both directions, because project_operand tells a
    // project from other operands by its name alone.
    if (project && !client::is_project_file(output)) throw UsageError(Text::project_output_name);
    if (!project && client::is_project_file(output)) throw UsageError(Text::metadata_output_name);
    client::refuse_unusable_output(output, client::Text::role_output);
    // --force lifts just this refusal; the check before it applies either way.
    if (!parsed.has("force")) client::refuse_existing(output);
    client::write_output_file(output, text);
    if (!parsed.has("quiet")) {
        const platform::Message wrote(Text::wrote_file, {platform::quoted(output), client::byte_count(text.size())});
        console.out << wrote.text(console.language) << '\n';
    }
    // For "work/game.twproj" this looks in work; for plain "game.twproj" the parent is empty,
    // meaning the current directory. --quiet does not silence the note.
    if (project) hint_at_metadata(console, output.parent_path());
    return 0;
}

}  // namespace tessarwick::cli
