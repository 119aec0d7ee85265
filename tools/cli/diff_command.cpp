/*
** tessarwick-pack diff: what changed between two releases of a client.
** Exit code 1 means "they differ" here, so a failure to read either side
** exits with 2, as diff and cmp do: a pipeline never takes an unreadable
** file for a change.
*/
#include "cli/cli_options.h"
#include "cli/cli_texts.h"
#include "cli/commands.h"
#include "cli/progress_line.h"
#include "cli/project_arguments.h"
#include "client/diff/client_diff_report.h"
#include "client/projects/project_file.h"
#include "platform/failure.h"

namespace tessarwick::cli {
namespace {

// Printed unchanged for --help, in English. The exit codes it promises depend on diff_command
// turning read failures into CommandTrouble.
constexpr const char* kHelp =
    "usage: tessarwick-pack diff [--json] [--set KEY=VALUE]... OLD NEW\n"
    "\n"
    "Shows what changed from OLD to NEW, each a client or a project (a file\n"
    "named *.twproj, taken as the client its build would make, without\n"
    "building it; as built to the other side's file when it names no\n"
    "output): metadata keys added, removed or changed (as the launcher reads\n"
    "them), entries added, removed or changed (by SHA-256) and their order,\n"
    "the identity Windows shows (version information), the icon, the\n"
    "launcher build, the rest of the image, a PE checksum or certificate\n"
    "directory that neither the build nor a signature explains, and whether\n"
    "the client was signed after it was built. Two clients without a\n"
    "difference hold the same bytes.\n"
    "\n"
    "  --json             one JSON object instead of text\n"
    "  --set KEY=VALUE    set a metadata key in every project side, as build\n"
    "                     --set does; repeatable\n"
    "  -h, --help         show this help\n"
    "\n"
    "Exit status: 0 no differences, 1 differences, 2 usage error or a side that\n"
    "cannot be read (a client the launcher rejects, a project build refuses).\n";

// There are no options for stub, metadata or output: a project side brings its own inputs, and a
// client side is read as it is.
const std::vector<OptionRule> kRules = {{"json", false}, {"set", true, true}, {"help", false}};

// A project that names no output is taken as built to the other side's
// file, when that is a client: the client's file name is in its version
// information.
client::DiffSide read_side(const std::string& operand, const std::string& other,
                           const std::vector<client::MetadataSetting>& settings, const Console& console) {
    // An empty report unless standard error is a terminal, so redirected output holds no progress
    // lines.
    client::ProgressReport progress;
    if (console.err_is_terminal) progress = progress_line(console.err, console.language, Text::progress_hashing);
    client::DiffSide side;
    side.path = std::filesystem::u8path(operand);
    side.project = client::is_project_file(side.path);
    // A client's facts come from the file itself, and the settings are not used: --set touches
    // project sides only.
    if (!side.project) {
        side.facts = client::client_facts(side.path, progress);
        return side;
    }
    client::ClientSpec spec = client::project_spec(client::read_project(side.path));
    const std::filesystem::path other_path = std::filesystem::u8path(other);
    // Must come before build_facts, which gets the finished spec. With OLD a project without
    // output and NEW "game.exe", OLD is described as if built to game.exe, so the file name alone
    // makes no difference. Between two projects the output stays empty.
    if (spec.output.empty() && !client::is_project_file(other_path)) spec.output = other_path;
    client::apply_settings(spec, settings);
    side.facts = client::build_facts(side.path, spec, progress);
    return side;
}

}  // namespace

// Reads both sides into facts, compares them and prints one report. Differences are a normal
// result, told by the return value; exceptions are for trouble.
int diff_command(const Arguments& arguments, const Console& console) {
    const ParsedArguments parsed = parse_arguments(arguments, kRules);
    if (parsed.has("help")) {
        console.out << kHelp;
        return 0;
    }
    // Kept outside the try below, so a wrong command line leaves as a UsageError and not as a
    // CommandTrouble.
    if (parsed.operands.size() != 2) throw UsageError(Text::diff_two_operands);
    const std::vector<client::MetadataSetting> settings = metadata_settings(parsed);
    // Without a project the settings would have nothing to act on, so they are refused rather than
    // silently dropped.
    if (!settings.empty() && !project_operand(parsed)) throw UsageError(Text::set_needs_project);

    // Declared before the try because the comparison and the report need them after it.
    client::DiffSide old_side, new_side;
    try {
        // Each side also gets the other's operand, for a project that names no output. OLD is read
        // first, so when both fail the error is about OLD.
        old_side = read_side(parsed.operands[0], parsed.operands[1], settings, console);
        new_side = read_side(parsed.operands[1], parsed.operands[0], settings, console);
    } catch (const std::exception& failure) {
        // Keeps the message but changes the type: with exit code 1 the failure would look like a
        // difference.
        throw CommandTrouble(platform::failure_message(failure));
    }
    const client::ClientDiff diff = client::compare_clients(old_side.facts, new_side.facts);
    // Text or JSON is made from the same comparison, so --json cannot change the exit code. The
    // flush pushes the report out before the command returns.
    console.out << (parsed.has("json") ? client::diff_json(old_side, new_side, diff, console.language)
                                       : client::diff_text(old_side, new_side, diff, console.language))
                << std::flush;
    return client::difference_count(diff) == 0 ? 0 : 1;
}

}  // namespace tessarwick::cli
