/*
 * Builds the subjects that findings point at and turns finished findings into messages.
 * findings_refusal tallies a list through count_of and gives an empty message when nothing stops
 * the work; listed_findings can then put the findings themselves under such a refusal. Both
 * listed_findings and finding_line show a finding through coded_message, so its code appears the
 * same way in each. No state is kept between calls.
 */
#include "client/checks/finding.h"

#include "client/text/client_texts.h"

#include <algorithm>

namespace tessarwick::client {
namespace {

// Only a count of 1 takes the singular text; 0 would take the plural, but findings_refusal shows a
// count only when it is above 0.
platform::Message counted(std::size_t count, Text one, Text many) {
    return platform::Message(count == 1 ? one : many, {std::to_string(count)});
}

}  // namespace

FindingSubject about_metadata() {
    // The member defaults already mean the metadata as a whole.
    return {};
}

FindingSubject about_key(std::string_view key) {
    FindingSubject subject;
    subject.kind = FindingSubject::Kind::key;
    subject.key = std::string(key);
    return subject;
}

FindingSubject about_entry(std::size_t index) {
    FindingSubject subject;
    subject.kind = FindingSubject::Kind::entry;
    subject.entry = index;
    return subject;
}

FindingSubject about_entries() {
    FindingSubject subject;
    subject.kind = FindingSubject::Kind::entries;
    return subject;
}

FindingSubject about_stub() {
    FindingSubject subject;
    subject.kind = FindingSubject::Kind::stub;
    return subject;
}

std::size_t count_of(const std::vector<Finding>& findings, Severity severity) {
    return static_cast<std::size_t>(std::count_if(findings.begin(), findings.end(),
                                                  [&](const Finding& finding) { return finding.severity == severity; }));
}

const char* severity_name(Severity severity) {
    return severity == Severity::error ? "error" : "warning";
}

const char* subject_kind_name(FindingSubject::Kind kind) {
    switch (kind) {
    case FindingSubject::Kind::metadata: return "metadata";
    case FindingSubject::Kind::key: return "key";
    case FindingSubject::Kind::entry: return "entry";
    case FindingSubject::Kind::entries: return "entries";
    case FindingSubject::Kind::stub: return "stub";
    case FindingSubject::Kind::icon: return "icon";
    case FindingSubject::Kind::output: return "output";
    }
    // Reached only by a value outside the enumeration; without a default case, compilers can warn
    // when a new kind has no name here.
    return "metadata";
}

platform::Message severity_line(Severity severity, platform::Message text) {
    return platform::Message(severity == Severity::error ? Text::line_error : Text::line_warning, {std::move(text)});
}

platform::Message coded_message(const Finding& finding) {
    return platform::Message(Text::finding_coded, {finding.message, finding.code});
}

std::string finding_line(const Finding& finding, platform::Language language) {
    return coded_message(finding).text(language);
}

platform::Message findings_refusal(const std::vector<Finding>& findings, bool strict, bool allow_errors) {
    // Allowed errors count as 0, so they leave the text too: 2 errors and 3 warnings with both
    // flags set give strict_warnings with 3.
    const std::size_t errors = allow_errors ? 0 : count_of(findings, Severity::error);
    const std::size_t warnings = strict ? count_of(findings, Severity::warning) : 0;
    if (errors == 0 && warnings == 0) return {};
    const platform::Message error_count = counted(errors, Text::errors_one, Text::errors_many);
    if (warnings == 0) return error_count;
    const platform::Message warning_count = counted(warnings, Text::warnings_one, Text::warnings_many);
    if (errors == 0) return platform::Message(Text::strict_warnings, {warning_count});
    return platform::Message(Text::strict_both, {error_count, warning_count});
}

platform::Message listed_findings(platform::Message refusal, const std::vector<Finding>& findings) {
    for (const Finding& finding : findings) {
        // Each pass wraps the message so far as the first argument of a new one, which keeps the
        // findings in order.
        refusal = platform::Message(Text::refusal_listing,
                                    {std::move(refusal), severity_line(finding.severity, coded_message(finding))});
    }
    return refusal;
}

}  // namespace tessarwick::client
