/*
** The protocol is a choice of tcp and udp; a route read from a file with
** another protocol text shows it as a third choice, which the route's
** check then refuses, as it refuses a service id or a port that is no
** number (the rule of client/checks/route_values.h). A field the operator did
** not change keeps its bytes, whatever they are.
*/
#include "builder/route_dialog.h"

#include "builder/control_ids.h"
#include "builder/controls.h"
#include "builder/edit_dialog.h"

namespace tessarwick::builder {
namespace {

// Edits one route in a modal dialog and hands it back only once it passes the form's check. The
// row's fields are written into the controls when the dialog opens; on confirmation they are read
// back into a copy, and that copy is checked against the form. A problem is turned into the field
// it concerns and a text, which are shown to the person, and the caller's row stays as it was.
// Without a problem the copy replaces the row.
void show_row(HWND dialog, const form::RouteRow& row) {
    SetDlgItemTextW(dialog, TWB_ROUTE_NAME, utf8_to_wide(row.name).c_str());
    SetDlgItemTextW(dialog, TWB_ROUTE_SERVICE, utf8_to_wide(row.service_id).c_str());
    SetDlgItemTextW(dialog, TWB_ROUTE_NODE_PORT, utf8_to_wide(row.node_port).c_str());
    SetDlgItemTextW(dialog, TWB_ROUTE_SERVER_PORT, utf8_to_wide(row.server_port).c_str());
    HWND protocol = GetDlgItem(dialog, TWB_ROUTE_PROTOCOL);
    for (const wchar_t* choice : {L"tcp", L"udp"}) SendMessageW(protocol, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(choice));
    const std::wstring current = utf8_to_wide(row.protocol);
    // Another protocol, say "sctp", joins tcp and udp as a choice, so that opening the dialog and
    // confirming it does not silently turn the route into a tcp one. An empty protocol adds no
    // blank choice.
    if (!row.protocol.empty() && row.protocol != "tcp" && row.protocol != "udp") {
        SendMessageW(protocol, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(current.c_str()));
    }
    // The entry to select is looked up by its text, not by the order of the adds, so it is found
    // wherever the box has put it. The start index -1 searches the list from its top.
    const LRESULT found = SendMessageW(protocol, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                       reinterpret_cast<LPARAM>(current.c_str()));
    // A protocol not found in the list, as an empty one in a new route, selects the first entry,
    // so the box opens with a choice made.
    SendMessageW(protocol, CB_SETCURSEL, found == CB_ERR ? 0 : found, 0);
    CheckDlgButton(dialog, TWB_ROUTE_ENABLED, row.enabled == "false" ? BST_UNCHECKED : BST_CHECKED);
}

// Reads the controls back into a copy of `before`, so that whatever the dialog has no control for
// carries over. Each text goes through edited_text together with its earlier value, which is what
// lets an untouched field keep bytes that the conversion to wide text and back could change.
form::RouteRow row_shown(HWND dialog, const form::RouteRow& before) {
    form::RouteRow row = before;
    row.name = edited_text(GetDlgItem(dialog, TWB_ROUTE_NAME), before.name);
    row.service_id = edited_text(GetDlgItem(dialog, TWB_ROUTE_SERVICE), before.service_id);
    row.protocol = edited_text(GetDlgItem(dialog, TWB_ROUTE_PROTOCOL), before.protocol);
    row.node_port = edited_text(GetDlgItem(dialog, TWB_ROUTE_NODE_PORT), before.node_port);
    row.server_port = edited_text(GetDlgItem(dialog, TWB_ROUTE_SERVER_PORT), before.server_port);
    // The box shows any flag but "false" as on, and writes one of the two words.
    row.enabled = IsDlgButtonChecked(dialog, TWB_ROUTE_ENABLED) == BST_CHECKED ? "true" : "false";
    // The dialog supplies a value for each field of a route, so the row counts as complete from
    // here on, whatever number of fields it was read with.
    row.field_count = kRouteFieldCount;
    return row;
}

// The field a problem is about, and what to say.
std::pair<int, std::wstring> problem_text(const BuilderWindow& builder, form::RouteProblem problem,
                                          const form::RouteRow& row) {
    // Each problem leads to the control to correct. bad_field does not tell which of the
    // comma-separated fields is at fault, so it points to the first of them, the service id. A new
    // problem needs a case here, or it falls through to the empty result below.
    switch (problem) {
    case form::RouteProblem::empty_name: return {TWB_ROUTE_NAME, builder.text(Text::route_empty_name)};
    case form::RouteProblem::bad_name: return {TWB_ROUTE_NAME, builder.text(Text::route_bad_name)};
    case form::RouteProblem::bad_field: return {TWB_ROUTE_SERVICE, builder.text(Text::route_bad_field)};
    case form::RouteProblem::name_taken:
        return {TWB_ROUTE_NAME, platform::fill(builder.text(Text::route_name_taken), {utf8_to_wide(row.name)})};
    case form::RouteProblem::unusable_name: return {TWB_ROUTE_NAME, builder.text(Text::route_unusable_name)};
    case form::RouteProblem::bad_service_id: return {TWB_ROUTE_SERVICE, builder.text(Text::route_bad_service_id)};
    case form::RouteProblem::bad_protocol: return {TWB_ROUTE_PROTOCOL, builder.text(Text::route_bad_protocol)};
    case form::RouteProblem::bad_node_port: return {TWB_ROUTE_NODE_PORT, builder.text(Text::route_bad_node_port)};
    case form::RouteProblem::bad_server_port: return {TWB_ROUTE_SERVER_PORT, builder.text(Text::route_bad_server_port)};
    case form::RouteProblem::bad_enabled: return {TWB_ROUTE_ENABLED, builder.text(Text::route_bad_enabled)};
    case form::RouteProblem::none: break;
    }
    // Reached for `none`: no control has the id 0 here and there is nothing to say. edit_route
    // rules `none` out before it asks.
    return {0, {}};
}

}  // namespace

// `row` is both input and output. It changes only when the check passes, so after a cancelled
// dialog the caller still holds the row it passed in.
bool edit_route(BuilderWindow& builder, const form::RouteName& old_name, form::RouteRow& row) {
    // Runs when the person confirms. It compares against `row` as it was first shown, even after
    // several refused attempts, so a field changed and then changed back still counts as unedited.
    const auto confirm = [&](HWND dialog) {
        const form::RouteRow shown = row_shown(dialog, row);
        // The old name tells the check which route this row replaces, as distinct from the form's
        // other routes.
        const form::RouteProblem problem = form::route_problem(builder.form, old_name, shown);
        if (problem != form::RouteProblem::none) {
            const auto [field, reason] = problem_text(builder, problem, shown);
            refuse_field(builder, dialog, field, reason);
            return false;
        }
        // The only write to the caller's row, placed after the check so that a refused value never
        // gets out of the dialog.
        row = shown;
        return true;
    };
    // Both callbacks hold references to this function's parameters. That works because the dialog
    // is run to its end within this call; they must not be kept beyond it. The labels have ids
    // derived from their fields' ids, while the check box carries its own text and is listed by
    // its own id.
    return run_edit_dialog(builder, {TWB_ROUTE_DIALOG,
                                     Text::route_title,
                                     {{TWB_LABEL(TWB_ROUTE_NAME), Text::label_route_name},
                                      {TWB_LABEL(TWB_ROUTE_SERVICE), Text::label_service},
                                      {TWB_LABEL(TWB_ROUTE_PROTOCOL), Text::label_protocol},
                                      {TWB_LABEL(TWB_ROUTE_NODE_PORT), Text::label_node_port},
                                      {TWB_LABEL(TWB_ROUTE_SERVER_PORT), Text::label_server_port},
                                      {TWB_ROUTE_ENABLED, Text::route_enabled}},
                                     [&](HWND dialog) { show_row(dialog, row); },
                                     confirm});
}

}  // namespace tessarwick::builder
