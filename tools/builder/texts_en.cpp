/*
** The Builder's English texts.
*/
#include "builder/texts.h"

#include <iterator>

namespace tessarwick::builder {
namespace {

// Supplies the English strings as pairs of id and text, which english() hands out as one view. The
// strings go to Windows controls as they are: "&" marks the access key of the letter after it, so
// two controls reachable at the same time should not share a letter. In a menu text the part after
// the tab is only the display of a shortcut; changing it does not change the key. Placeholders
// such as {1} are filled by the code that shows the text, so their numbers must keep their meaning
// when the wording changes.
const TextEntry kTexts[] = {
    {Text::app_title, L"Tessarwick Builder"},
    {Text::untitled, L"Untitled"},
    {Text::modified_mark, L"*"},
    {Text::default_value, L"{1} (default)"},

    {Text::menu_file, L"&File"},
    {Text::menu_new, L"&New\tCtrl+N"},
    {Text::menu_open_metadata, L"&Open metadata file...\tCtrl+O"},
    {Text::menu_open_client, L"Open &client...\tCtrl+Shift+O"},
    {Text::menu_save, L"&Save metadata\tCtrl+S"},
    {Text::menu_save_as, L"Save metadata &as...\tCtrl+Shift+S"},
    {Text::menu_exit, L"E&xit"},
    {Text::menu_build, L"&Build"},
    {Text::menu_build_client, L"&Build client\tCtrl+B"},
    {Text::menu_cancel_build, L"&Cancel build\tEsc"},
    {Text::menu_help, L"&Help"},
    {Text::menu_about, L"&About Tessarwick Builder"},

    {Text::tab_identity, L"Identity"},
    {Text::tab_startup, L"Start-up"},
    {Text::tab_network, L"Network"},
    {Text::tab_programs, L"Programs"},
    {Text::tab_other, L"Other keys"},

    {Text::label_product_name, L"&Product name:"},
    {Text::label_version, L"&Version:"},
    {Text::label_company, L"&Company:"},
    {Text::label_description, L"&Description:"},
    {Text::label_copyright, L"Cop&yright:"},
    {Text::label_original_name, L"&Original file name:"},
    {Text::label_internal_name, L"&Internal name:"},
    {Text::label_output_name, L"Output file na&me:"},
    {Text::label_icon, L"Icon:"},
    {Text::icon_choose, L"Choo&se..."},
    {Text::icon_use_stub, L"Use the stub's ico&n"},
    {Text::icon_of_stub, L"The stub's own icon"},
    {Text::icon_of_client, L"The icon of {1}"},

    {Text::label_mode, L"Mode:"},
    {Text::mode_classic, L"&Classic: the launcher starts the programs"},
    {Text::mode_native, L"&Native: the launcher shows its own window"},
    {Text::label_start_order, L"Start &order:"},
    {Text::order_shield_first, L"Shield program, then game launcher"},
    {Text::order_launcher_first, L"Game launcher, then shield program"},
    {Text::label_pause, L"&Pause between the starts (ms):"},
    {Text::label_shield, L"&Shield program:"},
    {Text::label_shield_args, L"Shield a&rguments:"},
    {Text::label_launcher, L"&Game launcher:"},
    {Text::label_launcher_args, L"Game launcher argu&ments:"},
    {Text::label_agent, L"&Agent:"},
    {Text::agent_enabled, L"Start th&e agent (classic mode)"},
    {Text::cleanup, L"Remove the run folder at the end (c&leanup)"},

    {Text::label_nodes, L"&Nodes:"},
    {Text::label_routes, L"&Routes:"},
    {Text::column_name, L"Name"},
    {Text::column_service, L"Service id"},
    {Text::column_protocol, L"Protocol"},
    {Text::column_node_port, L"Node port"},
    {Text::column_server_port, L"Server port"},
    {Text::column_enabled, L"Enabled"},

    {Text::button_add, L"&Add..."},
    {Text::button_edit, L"&Edit..."},
    {Text::button_remove, L"Remo&ve"},
    {Text::button_up, L"Move u&p"},
    {Text::button_down, L"Move &down"},
    {Text::button_browse, L"Browse..."},
    {Text::button_ok, L"OK"},
    {Text::button_cancel, L"Cancel"},
    {Text::button_close, L"Close"},

    {Text::label_programs, L"Pro&grams:"},
    {Text::column_package_name, L"Name in package"},
    {Text::column_source, L"Source"},
    {Text::column_size, L"Size"},
    {Text::column_role, L"Role"},
    {Text::label_program_name, L"&Name in package:"},
    {Text::label_role, L"R&ole:"},
    {Text::role_shield, L"Shield program"},
    {Text::role_game_launcher, L"Game launcher"},
    {Text::role_agent, L"Agent"},
    {Text::role_other, L"Other"},
    {Text::source_in_client, L"{1} (in the client)"},
    {Text::drop_hint, L"Programs can also be dropped here from Explorer."},

    {Text::label_other, L"&Other keys: those the form has no field for, kept as they are:"},
    {Text::column_key, L"Key"},
    {Text::column_value, L"Value"},

    {Text::label_checks, L"Chec&ks (errors: {1}, warnings: {2}):"},
    {Text::column_severity, L"Severity"},
    {Text::column_message, L"Message"},
    {Text::severity_error, L"Error"},
    {Text::severity_warning, L"Warning"},

    {Text::label_stub, L"Launcher st&ub:"},
    {Text::label_output, L"&Write the client to:"},
    {Text::button_build, L"Build"},
    {Text::status_building, L"Building..."},
    {Text::status_checking, L"Checking the built client..."},
    {Text::status_cancelled, L"Cancelled; nothing was written."},
    {Text::status_built, L"Built {1}"},
    {Text::status_failed, L"The client was not built."},

    {Text::route_title, L"Route"},
    {Text::label_route_name, L"&Name:"},
    {Text::label_service, L"&Service id:"},
    {Text::label_protocol, L"&Protocol:"},
    {Text::label_node_port, L"N&ode port:"},
    {Text::label_server_port, L"Se&rver port:"},
    {Text::route_enabled, L"&Enabled"},
    {Text::route_empty_name, L"A route needs a name."},
    {Text::route_bad_name, L"A route name cannot hold \"=\" or a line break."},
    {Text::route_bad_field, L"The fields of a route cannot hold commas or line breaks."},
    {Text::route_name_taken, L"There is already a route named \"{1}\"."},
    {Text::route_unusable_name,
     L"A route name cannot hold spaces, control characters, quotes, backslashes, colons or brackets: the agent reads "
     L"it in the section header [route:NAME]."},
    {Text::route_bad_service_id, L"The service id must be a whole number, such as 1."},
    {Text::route_bad_protocol, L"The protocol must be tcp or udp."},
    {Text::route_bad_node_port, L"The node port must be a whole number from 1 to 65535."},
    {Text::route_bad_server_port, L"The server port must be a whole number from 1 to 65535."},
    {Text::route_bad_enabled, L"The enabled flag must be true or false."},

    {Text::other_title, L"Metadata key"},
    {Text::label_key, L"&Key:"},
    {Text::label_value, L"&Value:"},
    {Text::other_bad_key, L"A key cannot be empty or hold \"=\" or a line break."},
    {Text::other_bad_value, L"A value cannot hold a line break."},
    {Text::other_form_key, L"The key \"{1}\" has a field of its own in the form."},
    {Text::other_key_taken, L"The key \"{1}\" is already in the metadata."},

    {Text::result_title, L"Client built"},
    {Text::result_built, L"The client was built: {1}"},
    {Text::label_run_folder, L"Run folder:"},
    {Text::label_start, L"Start order:"},
    {Text::start_classic, L"{1}, then {2} after {3} ms; the launcher waits for {4}"},
    {Text::start_agent, L"the agent {1} first; "},
    {Text::start_native, L"native mode: the launcher's window starts the agent {1}"},
    {Text::result_findings, L"Checks: errors: {1}, warnings: {2} (see the check list)."},
    {Text::button_start_client, L"&Start the client"},
    {Text::button_open_folder, L"Open &folder"},

    {Text::open_failed, L"The file cannot be opened.\n\n{1}"},
    {Text::save_failed, L"The metadata cannot be saved.\n\n{1}"},
    {Text::build_failed, L"The client was not built; nothing was written.\n\n{1}"},
    {Text::build_refused,
     L"The client cannot be built while the checks find errors ({1}). The first is:\n\n{2}\n\nGo to it?"},
    {Text::program_failed, L"The program cannot be added.\n\n{1}"},
    {Text::icon_failed, L"The icon cannot be used.\n\n{1}"},
    {Text::start_failed, L"{1} cannot be started.\n\n{2}"},
    {Text::icon_unreadable, L"The client's icon cannot be read; a client built from this form shows the stub's icon.\n\n{1}"},
    {Text::action_failed, L"The action failed.\n\n{1}"},
    {Text::save_changes, L"Save the changes to the metadata of {1}?"},
    {Text::parts_not_in_metadata,
     L"The programs, the icon, the stub and the output chosen are not saved in the metadata file; a client built from "
     L"the form keeps them."},
    {Text::discard_parts,
     L"The programs, the icon, the stub or the output of {1} changed since it was opened or last built. They are not "
     L"saved in the metadata file and are lost unless the client is built.\n\nDiscard them?"},
    {Text::replace_output, L"{1} already exists.\nDo you want to replace it?"},
    {Text::convert_to_utf8,
     L"{1} is not UTF-8 text. The form shows and edits UTF-8 only: fields holding other text stay read-only and are "
     L"kept byte for byte.\n\nConvert the file to UTF-8, reading it in this system's code page ({2})? Saving then "
     L"writes UTF-8 without a byte-order mark."},
    {Text::drop_byte_order_mark,
     L"{1} begins with a byte-order mark, which the launcher reads as part of the first key.\n\nRemove the mark?"},
    {Text::about_text, L"Tessarwick Builder {1}\n\nMakes Tessarwick clients with the rules and checks of tessarwick-pack."},

    {Text::filter_metadata, L"Metadata files (*.txt)"},
    {Text::filter_clients, L"Clients (*.exe)"},
    {Text::filter_icons, L"Icons (*.ico)"},
    {Text::filter_programs, L"Programs (*.exe)"},
    {Text::filter_all, L"All files (*.*)"},
    {Text::title_open_metadata, L"Open metadata file"},
    {Text::title_open_client, L"Open client"},
    {Text::title_save_as, L"Save metadata as"},
    {Text::title_add_programs, L"Add programs"},
    {Text::title_choose_icon, L"Choose the client's icon"},
    {Text::title_choose_stub, L"Choose the launcher stub"},
    {Text::title_build_as, L"Build the client as"},
};

}  // namespace

// The one way into the table from outside, since the array itself is local to this source file.
Language english() {
    // The size is taken from the array, so entries can be added or removed above without a count
    // to keep up to date. The view stays valid after the return because the array is not a local
    // of this function.
    return {kTexts, std::size(kTexts)};
}

}  // namespace tessarwick::builder
