/*
** tessarwick-pack extract: the files of a client written into a folder by
** the launcher's own extraction.
*/
#include "cli/cli_options.h"
#include "cli/cli_texts.h"
#include "cli/commands.h"
#include "cli/progress_line.h"
#include "client/reading/client_extraction.h"
#include "client/text/byte_count.h"
#include "platform/file_errors.h"

namespace tessarwick::cli {
namespace {

// Printed unchanged for --help, before CLIENT or --output is asked for.
constexpr const char* kHelp =
    "usage: tessarwick-pack extract --output FOLDER [--metadata FILE] [--force] [--quiet] CLIENT\n"
    "\n"
    "Checks CLIENT with the launcher's own reader, then writes each of its\n"
    "entries into FOLDER (created when missing) under its entry name, as the\n"
    "launcher does: in table order, a later entry of the same name replacing\n"
    "the earlier file. Every place a file goes is checked before anything is\n"
    "written; a file that cannot be written whole is removed.\n"
    "\n"
    "  --output FOLDER   where the files go\n"
    "  --metadata FILE   also write the metadata text, byte for byte\n"
    "  --force           replace files that already exist (refused otherwise)\n"
    "  --quiet           print nothing when done (otherwise one line on standard\n"
    "                    output: what was written and its size)\n"
    "  -h, --help        show this help\n"
    "\n"
    "Exit status: 0 extracted, 1 rejected or failed, 2 usage error.\n";

// Nothing here marks output as required; that is enforced by required_value in extract_command.
// None may repeat.
const std::vector<OptionRule> kRules = {
    {"output", true}, {"metadata", true}, {"force", false}, {"quiet", false}, {"help", false},
};

// Builds a message rather than a string, so the language is chosen only when the caller asks for
// its text.
platform::Message done_line(const client::ExtractRequest& request, const client::ExtractSummary& summary) {
    // The singular is for exactly one entry; a count of 0 takes the plural text.
    const platform::Message entries(
        summary.entries == 1 ? Text::extracted_one : Text::extracted_many,
        {std::to_string(summary.entries), client::byte_count(summary.entry_bytes), platform::quoted(request.folder)});
    if (!request.metadata_out) return entries;
    // The whole entries message becomes argument {1}, so the line reads "extracted 3 entries
    // (size) into FOLDER, and the metadata (size) into FILE".
    return platform::Message(Text::extracted_metadata, {entries, client::byte_count(summary.metadata_bytes),
                                                        platform::quoted(*request.metadata_out)});
}

}  // namespace

// Fills one ExtractRequest from the options, runs it and reports the summary. Failures are not
// caught, so the line is printed only after an extraction that succeeded.
int extract_command(const Arguments& arguments, const Console& console) {
    const ParsedArguments parsed = parse_arguments(arguments, kRules);
    if (parsed.has("help")) {
        console.out << kHelp;
        return 0;
    }
    // Checked before --output, so a command line lacking both is told about the client first.
    if (parsed.operands.size() != 1) throw UsageError(Text::one_client, {"extract"});

    client::ExtractRequest request;
    request.client = std::filesystem::u8path(parsed.operands.front());
    request.folder = std::filesystem::u8path(required_value(parsed, "output"));
    // metadata_out stays unset without the option, and done_line uses the same field to decide
    // whether to mention the metadata.
    if (const auto metadata = parsed.value("metadata")) request.metadata_out = std::filesystem::u8path(*metadata);
    request.overwrite = parsed.has("force");
    // Set before extract_client takes the request; otherwise the report stays empty and no
    // progress goes into a redirected log.
    if (console.err_is_terminal)
        request.progress = progress_line(console.err, console.language, Text::progress_extracting);
    const client::ExtractSummary summary = client::extract_client(request);
    // --quiet drops only this line; findings of trouble still leave as exceptions.
    if (!parsed.has("quiet")) console.out << done_line(request, summary).text(console.language) << '\n';
    return 0;
}

}  // namespace tessarwick::cli
