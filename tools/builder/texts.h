/*
** Every text the Builder shows, once per language. The tables are plain
** data (portable, so a native test checks that each language defines
** every text exactly once, with the same placeholders); the window picks
** one by the user's interface language.
*/
#pragma once

#include <array>
#include <cstddef>
#include <initializer_list>
#include <string>

namespace tessarwick::builder {

// Gives each text an id and describes how a language supplies its strings. A language is a plain
// array of id and string pairs, handed out as a pointer and a size; text_table sorts the pairs
// into an array indexed by id, where a lookup is a single index. The ids take their values from
// their position, starting at 0, so adding one shifts those after it; the languages are keyed by
// id and do not mind. Patterns with {1}, {2} are filled in by format, and the code that shows a
// text fixes what each number means.
enum class Text {
    app_title,
    untitled,
    modified_mark,
    default_value,
    menu_file,
    menu_new,
    menu_open_metadata,
    menu_open_client,
    menu_open_project,
    menu_save,
    menu_save_project,
    menu_save_as,
    menu_save_project_as,
    menu_exit,
    menu_build,
    menu_build_client,
    menu_cancel_build,
    menu_help,
    menu_contents,
    menu_about,
    tab_identity,
    tab_startup,
    tab_network,
    tab_programs,
    tab_other,
    label_product_name,
    label_version,
    label_company,
    label_description,
    label_copyright,
    label_original_name,
    label_internal_name,
    label_output_name,
    label_icon,
    icon_choose,
    icon_use_stub,
    icon_of_stub,
    icon_of_client,
    label_mode,
    mode_classic,
    mode_native,
    label_start_order,
    order_shield_first,
    order_launcher_first,
    label_pause,
    label_shield,
    label_shield_args,
    label_launcher,
    label_launcher_args,
    label_agent,
    agent_enabled,
    cleanup,
    label_nodes,
    label_routes,
    column_name,
    column_service,
    column_protocol,
    column_node_port,
    column_server_port,
    column_enabled,
    button_add,
    button_edit,
    button_remove,
    remove_route,
    remove_program,
    remove_key,
    button_up,
    button_down,
    tip_icon_choose,
    tip_icon_use_stub,
    tip_stub_browse,
    tip_output_browse,
    tip_build,
    tip_cancel,
    button_browse_stub,
    button_browse_output,
    button_ok,
    button_cancel,
    button_close,
    label_programs,
    column_package_name,
    column_source,
    column_size,
    column_role,
    label_program_name,
    label_role,
    role_shield,
    role_game_launcher,
    role_agent,
    role_other,
    source_in_client,
    drop_hint,
    label_other,
    column_key,
    column_value,
    label_checks,
    column_severity,
    column_message,
    severity_error,
    severity_warning,
    label_stub,
    label_output,
    button_build,
    status_building,
    status_checking,
    status_cancelled,
    status_built,
    status_failed,
    route_title,
    label_route_name,
    label_service,
    label_protocol,
    label_node_port,
    label_server_port,
    route_enabled,
    // The route_ ids from here to route_bad_enabled answer the problems the route check can
    // report; the route dialog maps each problem to one of them. Only route_name_taken takes an
    // argument, the name.
    route_empty_name,
    route_bad_name,
    route_bad_field,
    route_name_taken,
    route_unusable_name,
    route_bad_service_id,
    route_bad_protocol,
    route_bad_node_port,
    route_bad_server_port,
    route_bad_enabled,
    other_title,
    label_key,
    label_value,
    other_bad_key,
    other_bad_value,
    not_utf8_read_only,
    other_form_key,
    other_key_taken,
    result_title,
    result_built,
    // The summary of the result dialog puts this label and the next in front of their values with
    // one space between, so the texts need no space at their end.
    label_run_folder,
    label_start,
    // Arguments: {1} the program started first and {2} the second, both with their arguments, {3}
    // the pause in milliseconds, {4} the name of the second program. A translation may reorder the
    // placeholders but not renumber them.
    start_classic,
    // Placed directly in front of start_classic, so each language's text must bring the separator
    // and the space at its end.
    start_agent,
    start_native,
    // {1} is the number of errors, {2} the number of warnings, both already turned into text.
    result_findings,
    button_start_client,
    button_open_folder,
    open_failed,
    save_failed,
    project_save_failed,
    build_failed,
    build_refused,
    program_failed,
    icon_failed,
    // {1} is the client's path, {2} the reason the system gave.
    start_failed,
    icon_unreadable,
    action_failed,
    save_changes,
    save_project_changes,
    save_as_project,
    button_save,
    button_dont_save,
    extract_for_project,
    replace_files,
    project_files_unread,
    unread_metadata,
    unread_stub,
    unread_icon,
    unread_program,
    replace_output,
    convert_to_utf8,
    drop_byte_order_mark,
    convert_from_utf16,
    changed_on_disk,
    about_text,
    help_missing,
    filter_metadata,
    filter_clients,
    filter_projects,
    filter_icons,
    filter_programs,
    filter_all,
    title_open_metadata,
    title_open_client,
    title_open_project,
    title_save_as,
    title_save_project_as,
    title_add_programs,
    title_choose_icon,
    title_choose_stub,
    title_build_as,
    // Not a text but the number of them, which sizes TextTable. It has to stay last: an id placed
    // after it would index beyond the array.
    count
};

// Carries its id with it, so an entry does not depend on its place in the array. The string is not
// owned and must outlive each table built from the entry.
struct TextEntry {
    Text id;
    const wchar_t* text;
};

// One pointer per id. The braces set them all to null at first, so a text no entry supplies can be
// recognised by its null pointer.
struct TextTable {
    std::array<const wchar_t*, static_cast<std::size_t>(Text::count)> texts{};

    // The id is not checked: Text::count is one past the end and must not be passed. The result
    // may be null for a text the language lacks, so test it before using it as a string.
    const wchar_t* operator[](Text id) const { return texts[static_cast<std::size_t>(id)]; }
};

// The entries of each language, in any order.
struct Language {
    // Borrowed, not owned. The array has no end mark, so it can be walked only with `size`.
    const TextEntry* entries;
    std::size_t size;
};

// Returns a view and copies no text. The English one points to a constant array that lives as long
// as the program, so its strings can be kept and passed to Windows without copying.
Language english();
Language chinese();

// The table of `language`; a text it lacks stays null (the tests see to it
// that none is lacking).
TextTable text_table(Language language);

// `pattern` with {1}, {2}, ... replaced by the arguments.
std::wstring format(const wchar_t* pattern, std::initializer_list<std::wstring> arguments);

}  // namespace tessarwick::builder
