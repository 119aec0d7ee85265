/*
** Fuzz target for the operator's check of a client, which inspect runs on
** any client it is given: the input is a metadata text, then, after a NUL
** byte, entry names separated by NUL bytes (each name's bytes are also its
** file's first bytes). The text forms of the findings are checked too.
**
** Besides crashes, sanitizer reports, leaks and hangs, the checks below
** abort on a broken promise that the reports rely on.
*/
#include "client/checks/client_checks.h"
#include "client/text/text_escape.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

using namespace tessarwick::client;

bool is_kebab_case(const std::string& code) {
    if (code.empty() || code.front() == '-' || code.back() == '-') return false;
    for (const char c : code) {
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-')) return false;
    }
    return true;
}

// Every finding has a code, a message a person can read as UTF-8 with no
// control character in each language, and a subject inside the client.
void check_finding(const Finding& finding, const ClientDescription& client) {
    if (!is_kebab_case(finding.code) || finding.message.empty()) std::abort();
    for (const auto language : {tessarwick::platform::Language::english, tessarwick::platform::Language::chinese}) {
        const std::string text = finding.message.text(language);
        if (!is_well_formed_utf8(text) || has_control_character(text)) std::abort();
    }
    if (finding.subject.kind == FindingSubject::Kind::entry && finding.subject.entry >= client.entries.size()) {
        std::abort();
    }
}

// What people see of any bytes is UTF-8 without control characters.
void check_display(std::string_view bytes) {
    const std::string shown = display_text(bytes);
    if (!is_well_formed_utf8(shown) || has_control_character(shown)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t end = input.find('\0');
    ClientDescription client;
    client.metadata_text = std::string(input.substr(0, end));
    for (std::size_t start = end; start != std::string_view::npos && start < input.size();) {
        const std::size_t next = input.find('\0', start + 1);
        const std::string name(input.substr(start + 1, next == std::string_view::npos ? next : next - start - 1));
        client.entries.push_back({name, name.size(), name});
        start = next;
    }
    for (const Finding& finding : check_client(client)) check_finding(finding, client);
    check_display(input);
    return 0;
}
