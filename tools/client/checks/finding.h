/*
** One thing the checks found about a client: how grave it is, a stable
** code for scripts and documentation, what it is about (so a form can show
** it beside its field) and the message for people, in their language.
*/
#pragma once

#include "platform/message.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tessarwick::client {

// An error is a client certain to fail (or a name Windows cannot hold): the
// build is refused unless asked for explicitly. A warning is something the
// launcher will read otherwise than it looks, which may still be intended.
enum class Severity { error, warning };

struct FindingSubject {
    enum class Kind {
        metadata,  // the metadata text as a whole
        key,       // one metadata key, named in `key`
        entry,     // one entry, by its index in the entry list (table order)
        entries,   // the entry list as a whole
        stub,      // the image in front of the package
        icon,
        output,
    };
    Kind kind = Kind::metadata;
    std::string key;
    std::size_t entry = 0;
};

struct Finding {
    Severity severity = Severity::warning;
    std::string code;  // kebab-case, never changes meaning; see finding_codes.h
    FindingSubject subject;
    platform::Message message;
};

FindingSubject about_metadata();
FindingSubject about_key(std::string_view key);
FindingSubject about_entry(std::size_t index);
FindingSubject about_entries();
FindingSubject about_stub();

std::size_t count_of(const std::vector<Finding>& findings, Severity severity);

// "error" or "warning", as JSON names them.
const char* severity_name(Severity severity);

// `text` after the severity: "error: <text>" or "warning: <text>".
platform::Message severity_line(Severity severity, platform::Message text);

// "metadata", "key", "entry", "entries", "stub", "icon" or "output".
const char* subject_kind_name(FindingSubject::Kind kind);

// The message and the code in brackets, as the command line shows it.
platform::Message coded_message(const Finding& finding);
std::string finding_line(const Finding& finding, platform::Language language);

// Why findings stop a build or fail an inspection, or empty when they do
// not: errors unless `allow_errors`, warnings under `strict`. For example
// "2 errors", "1 warning under --strict", "1 error and 3 warnings under
// --strict".
platform::Message findings_refusal(const std::vector<Finding>& findings, bool strict, bool allow_errors);

// `refusal` with each finding on a line of its own below it, as a failure
// that is the only output shows them.
platform::Message listed_findings(platform::Message refusal, const std::vector<Finding>& findings);

}  // namespace tessarwick::client
