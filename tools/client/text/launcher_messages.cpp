/*
** The explanation of each failure is a text of the client layer, one for
** each id, in the order of the failures (client_texts.h).
*/
#include "client/text/launcher_messages.h"

#include "client/text/client_texts.h"

#include <iterator>
#include <optional>

namespace tessarwick::client {
namespace {

// The explanations follow the failures in their order, so that one is found
// from the other.
constexpr Text explanation_of(Failure failure) {
    return static_cast<Text>(static_cast<std::size_t>(Text::explained_self_unlocatable) +
                             static_cast<std::size_t>(failure));
}
static_assert(explanation_of(Failure::agent_missing) == Text::explained_agent_missing &&
                  std::size(kFailureTexts) == static_cast<std::size_t>(Failure::agent_missing) + 1,
              "one explanation per Failure, in the order of the enumeration");

// The failure's explanation around `shown`: its text, bare or quoted.
platform::Message explained(Failure failure, std::string shown) {
    return platform::Message(explanation_of(failure), {std::move(shown)});
}

}  // namespace

platform::Message explain_failure(Failure failure) {
    return explained(failure, std::string(failure_text(failure)));
}

platform::Message quoted_failure(Failure failure) {
    return explained(failure, "\"" + std::string(failure_text(failure)) + "\"");
}

platform::Message explain_launcher_message(std::string_view message) {
    const std::optional<Failure> failure = failure_of_text(message);
    return failure ? explain_failure(*failure) : platform::verbatim(std::string(message));
}

}  // namespace tessarwick::client
