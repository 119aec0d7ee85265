/*
** The protocol is a choice of tcp and udp; a route read from a file with
** another protocol text keeps it as a third choice, so opening and
** confirming the dialog changes nothing.
*/
#include "builder/route_dialog.h"

#include "builder/control_ids.h"
#include "builder/controls.h"
#include "builder/edit_dialog.h"

namespace tessarwick::builder {
namespace {

void show_row(HWND dialog, const form::RouteRow& row) {
    SetDlgItemTextW(dialog, TWB_ROUTE_NAME, utf8_to_wide(row.name).c_str());
    SetDlgItemTextW(dialog, TWB_ROUTE_SERVICE, utf8_to_wide(row.service_id).c_str());
    SetDlgItemTextW(dialog, TWB_ROUTE_NODE_PORT, utf8_to_wide(row.node_port).c_str());
    SetDlgItemTextW(dialog, TWB_ROUTE_SERVER_PORT, utf8_to_wide(row.server_port).c_str());
    HWND protocol = GetDlgItem(dialog, TWB_ROUTE_PROTOCOL);
    for (const wchar_t* choice : {L"tcp", L"udp"}) SendMessageW(protocol, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(choice));
    const std::wstring current = utf8_to_wide(row.protocol);
    if (!row.protocol.empty() && row.protocol != "tcp" && row.protocol != "udp") {
        SendMessageW(protocol, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(current.c_str()));
    }
    const LRESULT found = SendMessageW(protocol, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                       reinterpret_cast<LPARAM>(current.c_str()));
    SendMessageW(protocol, CB_SETCURSEL, found == CB_ERR ? 0 : found, 0);
    CheckDlgButton(dialog, TWB_ROUTE_ENABLED, row.enabled == "false" ? BST_UNCHECKED : BST_CHECKED);
}

form::RouteRow row_shown(HWND dialog, const form::RouteRow& before) {
    form::RouteRow row = before;
    row.name = platform::wide_to_utf8(window_text(GetDlgItem(dialog, TWB_ROUTE_NAME)));
    row.service_id = platform::wide_to_utf8(window_text(GetDlgItem(dialog, TWB_ROUTE_SERVICE)));
    row.protocol = platform::wide_to_utf8(window_text(GetDlgItem(dialog, TWB_ROUTE_PROTOCOL)));
    row.node_port = platform::wide_to_utf8(window_text(GetDlgItem(dialog, TWB_ROUTE_NODE_PORT)));
    row.server_port = platform::wide_to_utf8(window_text(GetDlgItem(dialog, TWB_ROUTE_SERVER_PORT)));
    // A flag that is neither word stays as it was unless the box changed it.
    const bool on = IsDlgButtonChecked(dialog, TWB_ROUTE_ENABLED) == BST_CHECKED;
    if (on != (before.enabled != "false") || before.enabled.empty()) row.enabled = on ? "true" : "false";
    row.field_count = 5;
    return row;
}

// The field a problem is about, and what to say.
std::pair<int, std::wstring> problem_text(const BuilderWindow& builder, form::RouteProblem problem,
                                          const form::RouteRow& row) {
    switch (problem) {
    case form::RouteProblem::empty_name: return {TWB_ROUTE_NAME, builder.text(Text::route_empty_name)};
    case form::RouteProblem::bad_name: return {TWB_ROUTE_NAME, builder.text(Text::route_bad_name)};
    case form::RouteProblem::bad_field: return {TWB_ROUTE_SERVICE, builder.text(Text::route_bad_field)};
    case form::RouteProblem::name_taken:
        return {TWB_ROUTE_NAME, format(builder.text(Text::route_name_taken), {utf8_to_wide(row.name)})};
    case form::RouteProblem::none: break;
    }
    return {0, {}};
}

}  // namespace

bool edit_route(BuilderWindow& builder, const form::RouteName& old_name, form::RouteRow& row) {
    const auto confirm = [&](HWND dialog) {
        const form::RouteRow shown = row_shown(dialog, row);
        const form::RouteProblem problem = form::route_problem(builder.form, old_name, shown);
        if (problem != form::RouteProblem::none) {
            const auto [field, reason] = problem_text(builder, problem, shown);
            refuse_field(builder, dialog, field, reason);
            return false;
        }
        row = shown;
        return true;
    };
    return run_edit_dialog(builder, {TWB_ROUTE_DIALOG,
                                     Text::route_title,
                                     {{TWB_ROUTE_NAME_LABEL, Text::label_route_name},
                                      {TWB_ROUTE_SERVICE_LABEL, Text::label_service},
                                      {TWB_ROUTE_PROTOCOL_LABEL, Text::label_protocol},
                                      {TWB_ROUTE_NODE_PORT_LABEL, Text::label_node_port},
                                      {TWB_ROUTE_SERVER_PORT_LABEL, Text::label_server_port},
                                      {TWB_ROUTE_ENABLED, Text::route_enabled}},
                                     [&](HWND dialog) { show_row(dialog, row); },
                                     confirm});
}

}  // namespace tessarwick::builder
