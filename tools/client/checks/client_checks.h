/*
** The one check of a client: everything the tool can tell about what the
** launcher and Windows will make of it, from the metadata text and the
** entries alone. It writes nothing and reads no file, so a form can run it
** again on every keystroke; build and inspect both use it, so every face
** of the tool shows the same findings in the same words.
*/
#pragma once

#include "client/checks/client_description.h"
#include "client/checks/finding.h"

#include <vector>

namespace tessarwick::client {

// Findings in a fixed order: the entry names in table order, then the
// metadata (see check_metadata).
std::vector<Finding> check_client(const ClientDescription& client);

}  // namespace tessarwick::client
