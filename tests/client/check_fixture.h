// Runs the client checks on metadata and entry names alone: every entry is
// a small Windows program unless a test gives its bytes.
#pragma once

#include "client/checks/client_checks.h"
#include "pe/program_head.h"
#include "synthetic_pe.h"

#include <string>
#include <vector>

namespace tessarwick::test {

inline client::EntryDescription entry(const std::string& name, const std::string& bytes = windows_program()) {
    return {name, bytes.size(), bytes.substr(0, pe::kProgramHeadSize)};
}

// The English text of a message, as the tests compare it.
inline std::string english(const platform::Message& message) {
    return message.text(platform::Language::english);
}

inline std::vector<client::Finding> findings_of(const std::string& metadata, const std::vector<std::string>& names) {
    client::ClientDescription client{metadata, {}};
    for (const std::string& name : names) client.entries.push_back(entry(name));
    return client::check_client(client);
}

// One line per finding: severity, code, message.
inline std::string joined(const std::vector<client::Finding>& findings) {
    std::string out;
    for (const client::Finding& finding : findings) {
        out += std::string(client::severity_name(finding.severity)) + " " +
               finding_line(finding, platform::Language::english) + "\n";
    }
    return out;
}

}  // namespace tessarwick::test
