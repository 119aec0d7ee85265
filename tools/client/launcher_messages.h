/*
** The launcher's failure messages are Chinese; operators get each one with
** an English explanation beside it, found by the failure's id, so that a
** reworded message keeps its explanation.
*/
#pragma once

#include "package/launcher_failure.h"

#include <string>
#include <string_view>

namespace tessarwick::client {

// The English explanation of a failure.
std::string_view failure_gloss(Failure failure);

// The failure's text followed by " (" English ")".
std::string explain_failure(Failure failure);

// The failure's text in double quotes, as findings quote what the launcher
// will show.
std::string quoted_failure(Failure failure);

// `message` explained when it is the text of one of the launcher's own
// failures; any other text (a library's) unchanged.
std::string explain_launcher_message(std::string_view message);

}  // namespace tessarwick::client
