/*
 * Builds the subjects that findings point at, and turns findings into words and counts. The about_
 * functions set the subject's kind and, for a key or an entry, which one is meant.
 * findings_refusal decides from the counts by severity whether a set of findings refuses the work.
 */
#include "client/finding.h"

#include <algorithm>

namespace tessarwick::client {
namespace {

// The plural covers zero as well: "0 errors", "1 error", "2 errors".
std::string counted(std::size_t count, const char* what) {
    return std::to_string(count) + " " + what + (count == 1 ? "" : "s");
}

}  // namespace

// Sets no kind, so the default kind of FindingSubject has to be the metadata.
FindingSubject about_metadata() {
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
    // Reached only by a value outside the enumerators above.
    return "metadata";
}

std::string finding_line(const Finding& finding) {
    return finding.message + " [" + finding.code + "]";
}

// An empty result means no refusal. Errors count unless `allow_errors` is set, and warnings count
// only under `strict`, so with `allow_errors` and without `strict` nothing refuses. One error and
// two warnings under `strict` give "1 error and 2 warnings under --strict".
std::string findings_refusal(const std::vector<Finding>& findings, bool strict, bool allow_errors) {
    const std::size_t errors = allow_errors ? 0 : count_of(findings, Severity::error);
    const std::size_t warnings = strict ? count_of(findings, Severity::warning) : 0;
    if (errors == 0 && warnings == 0) return {};
    // No warnings here means at least one error, as the line above has dealt with zero of both.
    if (warnings == 0) return counted(errors, "error");
    const std::string strict_part = counted(warnings, "warning") + " under --strict";
    return errors == 0 ? strict_part : counted(errors, "error") + " and " + strict_part;
}

}  // namespace tessarwick::client
