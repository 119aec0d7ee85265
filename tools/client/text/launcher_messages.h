/*
** The launcher's failure messages are Chinese; operators get each one
** explained in their language, found by the failure's id, so that a
** reworded message keeps its explanation: in English with a gloss beside
** it, in Chinese as it is.
*/
#pragma once

#include "failure/launcher_failure.h"
#include "platform/message.h"

#include <string>
#include <string_view>

namespace tessarwick::client {

// The failure's text, explained: "<text> (<gloss>)" in English.
platform::Message explain_failure(Failure failure);

// The failure's text in double quotes, as findings quote what the launcher
// will show, explained as explain_failure explains it.
platform::Message quoted_failure(Failure failure);

// `message` explained when it is the text of one of the launcher's own
// failures; any other text (a library's) as it is.
platform::Message explain_launcher_message(std::string_view message);

}  // namespace tessarwick::client
