/*
** The launcher's failure messages are Chinese; operators get each one with
** an English explanation beside it.
*/
#pragma once

#include <string>
#include <string_view>

namespace tessarwick::client {

// `message` followed by " (" English ")" when it is one of the launcher's
// own messages; any other text (a library's) unchanged.
std::string explain_launcher_message(std::string_view message);

}  // namespace tessarwick::client
