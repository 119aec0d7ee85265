/*
** Checks of a client's metadata against the way the launcher will read it
** and the programs it will look for among the entries.
*/
#pragma once

#include "client/checks/client_description.h"
#include "client/checks/finding.h"

#include <vector>

namespace tessarwick::client {

// Appends the findings of `client`'s metadata in a fixed order: the text as
// a whole, its lines, its keys and values in the launcher's order, then the
// programs the launcher will look for among its entries.
void check_metadata(std::vector<Finding>& findings, const ClientDescription& client);

}  // namespace tessarwick::client
