/*
** The explanation of each failure is a text of the client layer, one for
** each id (client_texts.h).
*/
#include "client/launcher_messages.h"

#include "client/client_texts.h"

#include <iterator>
#include <optional>

namespace tessarwick::client {
namespace {

struct Explanation {
    Failure failure;
    Text text;
};

// A row's position must equal the number of its Failure, because explained() indexes the table
// without a search. A new failure needs its row at the same place as in the enumeration.
constexpr Explanation kExplanations[] = {
    {Failure::self_unlocatable, Text::explained_self_unlocatable},
    {Failure::self_unreadable, Text::explained_self_unreadable},
    {Failure::payload_missing, Text::explained_payload_missing},
    {Failure::not_generated, Text::explained_not_generated},
    {Failure::version_unsupported, Text::explained_version_unsupported},
    {Failure::bounds_check_failed, Text::explained_bounds_check_failed},
    {Failure::structure_damaged, Text::explained_structure_damaged},
    {Failure::metadata_length_wrong, Text::explained_metadata_length_wrong},
    {Failure::name_length_wrong, Text::explained_name_length_wrong},
    {Failure::entry_wrong, Text::explained_entry_wrong},
    {Failure::extraction_failed, Text::explained_extraction_failed},
    {Failure::text_encoding_wrong, Text::explained_text_encoding_wrong},
    {Failure::temp_folder_unlocatable, Text::explained_temp_folder_unlocatable},
    {Failure::config_unwritable, Text::explained_config_unwritable},
    {Failure::programs_missing, Text::explained_programs_missing},
    {Failure::program_start_failed, Text::explained_program_start_failed},
    {Failure::agent_missing, Text::explained_agent_missing},
};

// Runs at compile time. The loop catches rows that are swapped or out of place; the size
// comparison catches a missing last row, which the loop alone would not notice.
constexpr bool rows_follow_the_failures() {
    for (std::size_t i = 0; i < std::size(kExplanations); ++i) {
        if (kExplanations[i].failure != static_cast<Failure>(i)) return false;
    }
    return std::size(kExplanations) == std::size(kFailureTexts);
}
static_assert(rows_follow_the_failures(), "one explanation per Failure, in the order of the enumeration");

// The failure's explanation around `shown`: its text, bare or quoted.
platform::Message explained(Failure failure, std::string shown) {
    // The cast relies on the assertion above and has no range check, so `failure` must be one of
    // the enumerators. `shown` becomes the argument of the explanation's text.
    return platform::Message(kExplanations[static_cast<std::size_t>(failure)].text, {std::move(shown)});
}

}  // namespace

platform::Message explain_failure(Failure failure) {
    return explained(failure, std::string(failure_text(failure)));
}

// The quotes are put around the launcher's text before it enters the explanation, so they enclose
// that text alone.
platform::Message quoted_failure(Failure failure) {
    return explained(failure, "\"" + std::string(failure_text(failure)) + "\"");
}

// The message is matched back to its failure by its text. One that matches none, such as a
// library's, is passed on verbatim, so the operator still sees it.
platform::Message explain_launcher_message(std::string_view message) {
    const std::optional<Failure> failure = failure_of_text(message);
    return failure ? explain_failure(*failure) : platform::verbatim(std::string(message));
}

}  // namespace tessarwick::client
