/*
** The command line's English texts.
*/
#include "cli/cli_texts.h"

namespace tessarwick::cli {
namespace {

// Indexed by id, so the rows must follow the enum Text exactly; a new id needs a row at the same
// place here and in the Chinese table. {1}, {2} and {3} stand for the arguments in the order the
// caller lists them, and one may be used twice. Most option texts add the dashes to a bare name,
// but unknown_option gets them from the caller, since it also reports "-x". In try_help the
// argument brings its own trailing space: "build " gives 'tessarwick-pack build --help', and
// nothing gives 'tessarwick-pack --help'.
constexpr platform::TextEntry<Text> kTexts[] = {
    {Text::unknown_option, "unknown option {1}"},
    {Text::option_twice, "option --{1} given twice"},
    {Text::option_takes_no_value, "option --{1} takes no value"},
    {Text::option_needs_value, "option --{1} needs a value"},
    {Text::option_value_is_option,
     "option --{1} needs a value, but {2} follows it; for a value that begins with a dash, write --{1}=VALUE"},
    {Text::option_empty, "option --{1} has an empty value"},
    {Text::option_missing, "missing --{1}"},
    {Text::language_unknown, "option --lang takes en or zh, not \"{1}\""},
    {Text::entry_needs_pair, "--entry needs NAME=FILE, got \"{1}\""},
    {Text::one_client, "{1} takes exactly one CLIENT"},
    {Text::no_command_named, "no command named \"{1}\""},
    {Text::no_command, "no command given"},
    {Text::version_alone, "--version takes nothing after it"},
    {Text::init_no_operands, "init takes no operands, got \"{1}\""},
    {Text::force_needs_output, "--force needs --output"},
    {Text::try_help, "Try 'tessarwick-pack {1}--help'."},
    {Text::inspect_fails, "{1}; the launcher will fail with this client"},
    {Text::wrote_client, "wrote {1} ({2}); see what the launcher will do with it: tessarwick-pack inspect {1}"},
    {Text::wrote_file, "wrote {1} ({2})"},
    {Text::extracted_one, "extracted {1} entry ({2}) into {3}"},
    {Text::extracted_many, "extracted {1} entries ({2}) into {3}"},
    {Text::extracted_metadata, "{1}, and the metadata ({2}) into {3}"},
    {Text::progress, "{1}: {2}% of {3}"},
    {Text::progress_building, "building"},
    {Text::progress_hashing, "hashing"},
    {Text::progress_extracting, "extracting"},
    {Text::set_needs_pair, "--set needs KEY=VALUE, got \"{1}\""},
    {Text::set_line_feed, "--set {1}: a metadata key or value cannot hold a line feed"},
    {Text::set_twice, "--set {1} given twice"},
    {Text::set_needs_project, "--set needs a project among OLD and NEW"},
    {Text::project_with_input,
     "--{1} cannot be given with a project, which names the build's inputs; change the project instead"},
    {Text::project_alone, "a project names its programs: give the project alone, without program files"},
    {Text::project_no_output, "missing --output: the project {1} names no output"},
    {Text::project_output_name, "--output of a project must end in .twproj, the name build and diff know a project by"},
    {Text::metadata_output_name,
     "--output ends in .twproj, the name of a project, but init writes metadata without --project; add --project to "
     "write a starter project, or give the metadata file another name (such as game.txt)"},
    {Text::project_metadata_missing,
     "note: the project names the metadata file {1}, which is not there yet: tessarwick-pack init --output {1} writes "
     "a starter"},
    {Text::diff_two_operands, "diff takes exactly two operands, OLD and NEW"},
};
// Checked while compiling, because the lookup below trusts the position and does not compare ids:
// a swapped pair of rows would otherwise show the wrong message.
static_assert(platform::one_text_per_id(kTexts), "one English text for each id, in the order of the ids");

}  // namespace

// The id must name a text: Text::count only marks the end of the enum and has no row. The pointer
// is to a string literal, so it stays valid and must not be freed.
const char* english_text(Text id) {
    return kTexts[static_cast<std::size_t>(id)].text;
}

}  // namespace tessarwick::cli
