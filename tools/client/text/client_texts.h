/*
** The texts of the client layer's messages: the findings of the checks
** (each keyed by its finding code, with a variant where one code has more
** than one sentence), the launcher's own failures explained, and the
** failures of building, reading and extracting clients. One table per
** language (client_texts_en.cpp, client_texts_zh.cpp), in the order of the
** ids.
*/
#pragma once

#include "platform/message.h"

namespace tessarwick::client {

enum class Text {
    explained_self_unlocatable,  // the launcher's text; in the order of Failure, which finds them
    explained_self_unreadable,
    explained_payload_missing,
    explained_not_generated,
    explained_version_unsupported,
    explained_bounds_check_failed,
    explained_structure_damaged,
    explained_metadata_length_wrong,
    explained_name_length_wrong,
    explained_entry_wrong,
    explained_extraction_failed,
    explained_text_encoding_wrong,
    explained_temp_folder_unlocatable,
    explained_config_unwritable,
    explained_programs_missing,
    explained_program_start_failed,
    explained_agent_missing,
    metadata_utf16,  // what shows it
    utf16_byte_order_mark,
    utf16_nul_bytes,
    metadata_not_utf8,
    metadata_byte_order_mark,
    line_end_carriage_return,
    key_repeated,
    list_and,
    list_comma,
    key_not_exact,
    route_prefix_not_exact,
    key_misspelt,
    key_not_read,
    switch_not_truth_word,
    shield_wait_unusable,
    shield_wait_negative,
    shield_wait_long,  // the value, the bound in ms
    launch_order_not_exact,
    version_part_too_large,
    version_not_numeric,
    control_character_product,
    control_character_shown,
    cleanup_classic_mode,  // the program waited for, the one started first
    shield_program_named,
    game_launcher_named,
    nul_in_arguments,
    route_problem,
    route_service_id_invalid,
    route_protocol_unknown,
    route_port_invalid,  // the field's name, its value
    route_enabled_not_boolean,
    route_name_character,
    route_name_empty,
    route_field_count,
    route_name_clash,
    setting_given,    // the key, its value
    setting_default,  // the key, its default
    program_missing,  // the setting, a hint or nothing, the consequence, what is packaged, the key, the name
    packaged_names,   // the names
    packaged_more,    // the names, how many more
    packaged_nothing,
    hint_letter_case,
    hint_same_file,
    stops_with,
    agent_not_started,
    agent_name_missing,
    program_unusable,
    no_programs,
    launcher_is_shield,
    agent_is_launcher_or_shield,
    agent_not_enabled,  // the agent, agent_enabled's value
    agent_not_enabled_absent,
    entry_problem,
    name_not_bare,
    name_not_utf8,
    name_invalid_character,
    name_device,
    name_runtime_config,
    name_trailing,
    name_too_long,
    name_invisible,
    clash_same_name,
    clash_one_file,
    path_too_long,
    typical_path,  // the path before the user's name, its length, the path after it
    run_folder_too_long,
    run_folder_device,
    command_line_too_long,  // the key, the length, the limit
    image_unreadable,
    launcher_marker_missing,
    stub_signature_dropped,
    finding_coded,  // the message, the code
    line_error,
    line_warning,
    errors_one,
    errors_many,
    warnings_one,
    warnings_many,
    strict_warnings,
    strict_both,
    nothing_written,  // why, a hint or nothing
    allow_broken_hint,
    refusal_listing,  // the refusal so far, one more finding
    build_refuses,    // why (diff of a project)
    memory_warning,
    bytes_one,
    bytes_many,
    about_file,  // its role, its path, what is wrong
    role_stub,
    role_icon,
    role_metadata,
    role_output,
    entry_named,
    input_stub,
    input_metadata,
    input_icon,
    input_project,
    output_is_input,
    entry_changed,
    changed_while_packed,
    entry_name_too_long,
    too_many_entries,
    stub_package_rejected,
    stub_is_client,
    stub_not_launcher,
    launcher_rejects,
    bare_stub,
    entry_place_unusable,
    entry_over_client,
    metadata_is_client,
    metadata_is_entry,
    partial_exists,
    output_unusable,  // its role, its path, what it is
    already_exists,
    output_name_too_long,  // the output, its length
    project_at,  // the file, what is wrong
    project_at_line,
    project_at_column,
    project_not_toml,  // toml++'s description
    project_not_toml_escape,
    project_utf16,  // what shows it
    toml_too_many_dots,  // the most
    toml_after_line_ending_backslash,  // the character
    project_unknown_key,
    program_unknown_key,
    project_key,
    program_key,
    key_not_string,  // the key, what it is
    key_empty,
    key_holds_nul,
    key_holds_control,
    program_not_table,
    program_no_name,
    program_no_source,
    project_program_origin,  // the file, the line, the number, the name
    entry_origin,  // where the entry was named, what went wrong
    programs_not_tables,
    project_no_stub,
    project_no_metadata,
    project_path_not_utf8,
    project_name_not_utf8,
    project_incomplete,
    toml_string,
    toml_integer,
    toml_number,
    toml_boolean,
    toml_table,
    toml_array,
    toml_date,
    toml_time,
    toml_date_time,
    toml_nothing,
    unread_program,  // the entry, why it was not read
    unread_icon,
    rename_before_writing_out,
    count
};

const char* english_text(Text id);
const char* chinese_text(Text id);

}  // namespace tessarwick::client
