/*
** tessarwick-pack inspect: the report goes to standard output even under
** --strict, so a pipeline sees what the warnings are about.
*/
#include "cli/cli_options.h"
#include "cli/commands.h"
#include "cli/progress_line.h"
#include "client/client_builder.h"
#include "client/client_report.h"

#include <stdexcept>

namespace tessarwick::pack {
namespace {

constexpr const char* kHelp =
    "usage: tessarwick-pack inspect [--json] [--strict] CLIENT\n"
    "\n"
    "Checks CLIENT with the launcher's own reader and shows the launcher build\n"
    "it carries, the version information and icon Windows will show for it,\n"
    "its metadata, its entries (SHA-256, size, name), the settings as the\n"
    "launcher will interpret them, warnings, and the exact client.generated.ini\n"
    "the launcher will write (everything after the line\n"
    "\"client.generated.ini:\"). An image that is not a valid PE image is a\n"
    "warning: the launcher does not look at it. A client signed after it was\n"
    "built is explained: the signature hides its package from the launcher.\n"
    "\n"
    "  --json       one JSON object instead of text; a text that is not UTF-8\n"
    "               also comes as \"<field>_hex\" with its exact bytes\n"
    "  --strict     exit with 1 when there are warnings\n"
    "  -h, --help   show this help\n"
    "\n"
    "Bytes that are not well-formed UTF-8, control characters and DEL are shown\n"
    "as \\xNN in the text form. Exit status: 0 valid, 1 rejected by the launcher\n"
    "(its message, with an English gloss, on standard error) or warnings under\n"
    "--strict, 2 usage error.\n";

const std::vector<OptionRule> kRules = {{"json", false}, {"strict", false}, {"help", false}};

}  // namespace

int inspect_command(const Arguments& arguments, const Console& console) {
    const ParsedArguments parsed = parse_arguments(arguments, kRules);
    if (parsed.has("help")) {
        console.out << kHelp;
        return 0;
    }
    if (parsed.operands.size() != 1) throw UsageError("inspect takes exactly one CLIENT");

    ProgressReport progress;
    if (console.err_is_terminal) progress = progress_line(console.err, "hashing");
    const ClientReport report = inspect_client(std::filesystem::u8path(parsed.operands.front()), progress);
    console.out << (parsed.has("json") ? report_json(report) : report_text(report)) << std::flush;
    if (parsed.has("strict") && !report.warnings.empty()) {
        throw std::runtime_error(strict_refusal(report.warnings.size()));
    }
    return 0;
}

}  // namespace tessarwick::pack
