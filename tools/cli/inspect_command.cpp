/*
** tessarwick-pack inspect: the report goes to standard output even when
** the findings fail the inspection, so a pipeline sees what they are about.
*/
#include "cli/cli_options.h"
#include "cli/cli_texts.h"
#include "cli/commands.h"
#include "cli/progress_line.h"
#include "client/reading/client_report.h"

namespace tessarwick::cli {
namespace {

// One client is read into a report, the report is printed as text or JSON, and only then are its
// findings judged. A clean result returns 0; a refusal is thrown as a Failure, which main prints
// on standard error and turns into exit code 1. Whatever inspect_client throws takes the same way,
// but before anything has been printed.
constexpr const char* kHelp =
    "usage: tessarwick-pack inspect [--json] [--strict] CLIENT\n"
    "\n"
    "Checks CLIENT with the launcher's own reader and shows the launcher build\n"
    "it carries, the version information and icon Windows will show for it,\n"
    "its metadata, its entries (SHA-256, size, name), the settings as the\n"
    "launcher will interpret them, the errors and warnings the build would\n"
    "print, and the exact client.generated.ini the launcher will write\n"
    "(everything after the line \"client.generated.ini:\"). An image that is\n"
    "not a valid PE image is a warning: the launcher does not look at it. A\n"
    "signed client is read as the launcher reads it, without its signature,\n"
    "and the report says it is signed (the signature is not verified).\n"
    "\n"
    "  --json       one JSON object instead of text; a text that is not UTF-8\n"
    "               also comes as \"<field>_hex\" with its exact bytes\n"
    "  --strict     exit with 1 when there are warnings too\n"
    "  -h, --help   show this help\n"
    "\n"
    "Bytes that are not well-formed UTF-8, control characters and DEL are shown\n"
    "as \\xNN in the text form, invisible and direction-changing characters as\n"
    "\\uXXXX. Exit status: 0 valid, 1 rejected by the launcher (its message,\n"
    "explained, on standard error), errors (the launcher will fail with this\n"
    "client), or warnings under --strict; 2 usage error. The report is printed\n"
    "in full in every case but a rejection.\n";

// No option takes a value, so the client can only come as an operand.
const std::vector<OptionRule> kRules = {{"json", false}, {"strict", false}, {"help", false}};

}  // namespace

int inspect_command(const Arguments& arguments, const Console& console) {
    const ParsedArguments parsed = parse_arguments(arguments, kRules);
    if (parsed.has("help")) {
        console.out << kHelp;
        return 0;
    }
    // No operand and two operands are refused alike: one run reports on one client.
    if (parsed.operands.size() != 1) throw UsageError(Text::one_client, {"inspect"});

    // Stays empty unless standard error is a terminal, so a log file does not collect carriage
    // returns and redrawn lines.
    client::ProgressReport progress;
    if (console.err_is_terminal) progress = progress_line(console.err, console.language, Text::progress_hashing);
    const client::ClientReport report =
        client::inspect_client(std::filesystem::u8path(parsed.operands.front()), progress);
    // Flushed before the throw below, so the report stands ahead of the error line when both
    // streams go to the same place.
    console.out << (parsed.has("json") ? client::report_json(report, console.language)
                                       : client::report_text(report, console.language))
                << std::flush;
    // The last argument is where a build passes its allow_broken choice. Inspection has no such
    // option, so errors always count; warnings count under --strict.
    platform::Message refusal = client::findings_refusal(report.findings, parsed.has("strict"), false);
    if (refusal.empty()) return 0;
    // Tells two refusals apart: with at least one error the refusal is wrapped in inspect_fails,
    // while warnings refused under --strict are passed on as they are.
    const bool errors = client::count_of(report.findings, client::Severity::error) != 0;
    throw platform::Failure(errors ? platform::Message(Text::inspect_fails, {std::move(refusal)}) : std::move(refusal));
}

}  // namespace tessarwick::cli
