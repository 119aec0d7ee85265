/*
 * Turns exceptions into messages for the operator: a Failure keeps its Message beside the English
 * what(), and failure_message() picks or builds one for anything else by its dynamic type.
 */
#include "platform/failure.h"

#include "platform/file_errors.h"
#include "platform/platform_texts.h"
#include "platform/system_reason.h"

#include <filesystem>
#include <new>
#include <system_error>

namespace tessarwick::platform {

// The base is initialised first, so text() reads the message before the move empties it.
Failure::Failure(Message message)
    : std::runtime_error(message.text(Language::english)),
      message_(std::make_shared<const Message>(std::move(message))) {}

Message failure_message(const std::exception& failure) {
    if (const auto* own = dynamic_cast<const Failure*>(&failure)) return own->message();
    // Tested before system_error and runtime_error, its base classes, which would match too and
    // lose the path.
    if (const auto* file = dynamic_cast<const std::filesystem::filesystem_error*>(&failure)) {
        if (file->path1().empty()) return system_reason(file->code());
        return Message(Text::cannot_use, {quoted(file->path1()), system_reason(file->code())});
    }
    if (const auto* system = dynamic_cast<const std::system_error*>(&failure)) return system_reason(system->code());
    if (dynamic_cast<const std::runtime_error*>(&failure) != nullptr) return verbatim(failure.what());
    if (dynamic_cast<const std::bad_alloc*>(&failure) != nullptr) return Text::out_of_memory;
    return Message(Text::internal_error, {failure.what()});
}

}  // namespace tessarwick::platform
