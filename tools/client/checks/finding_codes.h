/*
** Every finding the checks and the form can report, with its stable code
** and its severity. A check names its finding by its FindingId, so a code
** is spelt once and a misspelt one does not compile. One code has two rows
** where its severity depends on what it is about (a control character in
** product_name leaves the run folder uncreated; in a shown text it only
** shows). The rows are in the order of the table of findings in
** docs/generator.md.
**
** To add a finding: its FindingId and its row in kFindingCodes, at the same
** place (the compiler holds the two to one order, and its check names the
** last id); its message in client_texts.h, with the English text in
** client_texts_en.cpp and the Chinese in client_texts_zh.cpp; its line in
** the table of findings of docs/generator.md (for the form's own, a
** mention in docs/builder.md), which the unit test
** FindingCodes.TheDocumentedTableIsTheCodeTable compares with this table;
** and a case in the table of the checks' tests
** (tests/client/metadata_warnings_test.cpp for the metadata,
** client_checks_test.cpp for the entries).
*/
#pragma once

#include "client/checks/finding.h"

#include <cstddef>
#include <iterator>
#include <string_view>

namespace tessarwick::client {

enum class FindingId {
    entry_name_not_bare,
    entry_name_not_utf8,
    entry_name_invalid_character,
    entry_name_device,
    entry_name_runtime_config,
    entry_name_trailing_dot_or_space,
    entry_name_too_long,
    entry_name_clash,
    program_missing,
    agent_missing,
    control_character_in_product_name,
    run_folder_name_too_long,
    run_folder_name_device,
    command_line_too_long,
    agent_is_launcher_or_shield,
    route_name_clash,
    metadata_utf16,
    program_empty,
    program_not_executable,
    control_character_in_shown_text,
    path_too_long,
    metadata_not_utf8,
    metadata_byte_order_mark,
    line_end_carriage_return,
    key_repeated,
    key_not_exact,
    route_prefix_not_exact,
    key_misspelt,
    switch_not_truth_word,
    shield_wait_unusable,
    shield_wait_negative,
    shield_wait_long,
    agent_not_enabled,
    key_not_read,
    launch_order_not_exact,
    version_not_numeric,
    version_part_too_large,
    cleanup_classic_mode,
    launcher_is_shield,
    nul_in_arguments,
    route_name_empty,
    route_field_count,
    route_name_character,
    route_service_id_invalid,
    route_protocol_unknown,
    route_port_invalid,
    route_enabled_not_boolean,
    entry_name_invisible_character,
    no_programs,
    image_unreadable,
    launcher_marker_missing,
    stub_signature_dropped,
    output_is_input,
    input_unreadable,
};

// Who reports a finding, and so which document describes it.
enum class FoundBy {
    checks,  // build, inspect and the form alike: docs/generator.md
    form,    // the form alone: docs/builder.md
};

struct FindingCodeRow {
    FindingId id;
    std::string_view code;  // kebab-case, never changes meaning
    Severity severity;
    FoundBy found_by = FoundBy::checks;
};

inline constexpr FindingCodeRow kFindingCodes[] = {
    {FindingId::entry_name_not_bare, "entry-name-not-bare", Severity::error},
    {FindingId::entry_name_not_utf8, "entry-name-not-utf8", Severity::error},
    {FindingId::entry_name_invalid_character, "entry-name-invalid-character", Severity::error},
    {FindingId::entry_name_device, "entry-name-device", Severity::error},
    {FindingId::entry_name_runtime_config, "entry-name-runtime-config", Severity::error},
    {FindingId::entry_name_trailing_dot_or_space, "entry-name-trailing-dot-or-space", Severity::error},
    {FindingId::entry_name_too_long, "entry-name-too-long", Severity::error},
    {FindingId::entry_name_clash, "entry-name-clash", Severity::error},
    {FindingId::program_missing, "program-missing", Severity::error},
    {FindingId::agent_missing, "agent-missing", Severity::error},
    {FindingId::control_character_in_product_name, "control-character", Severity::error},
    {FindingId::run_folder_name_too_long, "run-folder-name-too-long", Severity::error},
    {FindingId::run_folder_name_device, "run-folder-name-device", Severity::error},
    {FindingId::command_line_too_long, "command-line-too-long", Severity::error},
    {FindingId::agent_is_launcher_or_shield, "agent-is-launcher-or-shield", Severity::error},
    {FindingId::route_name_clash, "route-name-clash", Severity::error},
    {FindingId::metadata_utf16, "metadata-utf16", Severity::error},
    {FindingId::program_empty, "program-empty", Severity::error},
    {FindingId::program_not_executable, "program-not-executable", Severity::error},
    {FindingId::control_character_in_shown_text, "control-character", Severity::warning},
    {FindingId::path_too_long, "path-too-long", Severity::warning},
    {FindingId::metadata_not_utf8, "metadata-not-utf8", Severity::warning},
    {FindingId::metadata_byte_order_mark, "metadata-byte-order-mark", Severity::warning},
    {FindingId::line_end_carriage_return, "line-end-carriage-return", Severity::warning},
    {FindingId::key_repeated, "key-repeated", Severity::warning},
    {FindingId::key_not_exact, "key-not-exact", Severity::warning},
    {FindingId::route_prefix_not_exact, "route-prefix-not-exact", Severity::warning},
    {FindingId::key_misspelt, "key-misspelt", Severity::warning},
    {FindingId::switch_not_truth_word, "switch-not-truth-word", Severity::warning},
    {FindingId::shield_wait_unusable, "shield-wait-unusable", Severity::warning},
    {FindingId::shield_wait_negative, "shield-wait-negative", Severity::warning},
    {FindingId::shield_wait_long, "shield-wait-long", Severity::warning},
    {FindingId::agent_not_enabled, "agent-not-enabled", Severity::warning},
    {FindingId::key_not_read, "key-not-read", Severity::warning},
    {FindingId::launch_order_not_exact, "launch-order-not-exact", Severity::warning},
    {FindingId::version_not_numeric, "version-not-numeric", Severity::warning},
    {FindingId::version_part_too_large, "version-part-too-large", Severity::warning},
    {FindingId::cleanup_classic_mode, "cleanup-classic-mode", Severity::warning},
    {FindingId::launcher_is_shield, "launcher-is-shield", Severity::warning},
    {FindingId::nul_in_arguments, "nul-in-arguments", Severity::warning},
    {FindingId::route_name_empty, "route-name-empty", Severity::warning},
    {FindingId::route_field_count, "route-field-count", Severity::warning},
    {FindingId::route_name_character, "route-name-character", Severity::warning},
    {FindingId::route_service_id_invalid, "route-service-id-invalid", Severity::warning},
    {FindingId::route_protocol_unknown, "route-protocol-unknown", Severity::warning},
    {FindingId::route_port_invalid, "route-port-invalid", Severity::warning},
    {FindingId::route_enabled_not_boolean, "route-enabled-not-boolean", Severity::warning},
    {FindingId::entry_name_invisible_character, "entry-name-invisible-character", Severity::warning},
    {FindingId::no_programs, "no-programs", Severity::warning},
    {FindingId::image_unreadable, "image-unreadable", Severity::warning},
    {FindingId::launcher_marker_missing, "launcher-marker-missing", Severity::warning},
    {FindingId::stub_signature_dropped, "stub-signature-dropped", Severity::warning},
    {FindingId::output_is_input, "output-is-input", Severity::error, FoundBy::form},
    {FindingId::input_unreadable, "input-unreadable", Severity::error, FoundBy::form},
};

namespace finding_codes_detail {

constexpr bool rows_follow_the_ids() {
    for (std::size_t i = 0; i < std::size(kFindingCodes); ++i) {
        if (kFindingCodes[i].id != static_cast<FindingId>(i)) return false;
        for (std::size_t j = 0; j < i; ++j) {
            if (kFindingCodes[j].code == kFindingCodes[i].code &&
                kFindingCodes[j].severity == kFindingCodes[i].severity) {
                return false;
            }
        }
    }
    return std::size(kFindingCodes) == static_cast<std::size_t>(FindingId::input_unreadable) + 1;
}
static_assert(rows_follow_the_ids(),
              "one row per FindingId, in the order of the enumeration, no code twice with one severity");

}  // namespace finding_codes_detail

constexpr const FindingCodeRow& finding_row(FindingId id) {
    return kFindingCodes[static_cast<std::size_t>(id)];
}

// The finding `id` about `subject`, with its code and severity from the table.
Finding make_finding(FindingId id, FindingSubject subject, platform::Message message);

}  // namespace tessarwick::client
