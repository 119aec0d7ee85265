/*
** Failures of the tools: exceptions that carry a message, so that the one
** place that reports a failure shows it in the operator's language. what()
** is the English text, for whatever reads exceptions as plain ones.
*/
#pragma once

#include "platform/message.h"

#include <exception>
#include <memory>
#include <stdexcept>

namespace tessarwick::platform {

class Failure : public std::runtime_error {
public:
    explicit Failure(Message message);

    template <typename Id, std::enable_if_t<std::is_enum_v<Id>, int> = 0>
    explicit Failure(Id id, std::initializer_list<MessagePart> parts = {}) : Failure(Message(id, parts)) {}

    const Message& message() const noexcept { return *message_; }

private:
    std::shared_ptr<const Message> message_;  // shared: copying an exception must not throw
};

// The message of anything thrown at the tools: a Failure's own; for an
// error of the system or the file-system library, what it means and what to
// do; for a lack of memory or a broken internal check, a sentence that says
// so. Another runtime error (the launcher's own, which the client layer
// explains where it reads packages) keeps its text.
Message failure_message(const std::exception& failure);

}  // namespace tessarwick::platform
