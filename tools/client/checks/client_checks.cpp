#include "client/checks/client_checks.h"

#include "client/checks/entry_checks.h"
#include "client/checks/metadata_checks.h"
#include "package/metadata.h"

namespace tessarwick::client {

std::vector<Finding> check_client(const ClientDescription& client) {
    std::vector<Finding> findings;
    std::vector<std::string> names;
    for (const EntryDescription& entry : client.entries) names.push_back(entry.name);
    check_entry_names(findings, names, parse_metadata(client.metadata_text));
    check_metadata(findings, client);
    return findings;
}

}  // namespace tessarwick::client
