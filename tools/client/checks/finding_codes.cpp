/*
 * Joins a caller's subject and message to the code and severity finding_row holds for the id.
 */
#include "client/checks/finding_codes.h"

namespace tessarwick::client {

Finding make_finding(FindingId id, FindingSubject subject, platform::Message message) {
    const FindingCodeRow& row = finding_row(id);
    return {row.severity, std::string(row.code), std::move(subject), std::move(message)};
}

}  // namespace tessarwick::client
