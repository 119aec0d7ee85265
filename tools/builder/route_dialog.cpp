/*
** The protocol is a choice of tcp and udp; a route read from a file with
** another protocol text keeps it as a third choice, so opening and
** confirming the dialog changes nothing.
*/
#include "builder/route_dialog.h"

#include "builder/control_ids.h"
#include "builder/controls.h"
#include "builder/message_boxes.h"

namespace tessarwick::builder {
namespace {

struct RouteEdit {
    BuilderWindow& builder;
    const pack::RouteName& old_name;
    pack::RouteRow& row;
};

constexpr struct {
    int id;
    Text text;
} kTexts[] = {
    {TWB_ROUTE_NAME_LABEL, Text::label_route_name}, {TWB_ROUTE_SERVICE_LABEL, Text::label_service},
    {TWB_ROUTE_PROTOCOL_LABEL, Text::label_protocol}, {TWB_ROUTE_NODE_PORT_LABEL, Text::label_node_port},
    {TWB_ROUTE_SERVER_PORT_LABEL, Text::label_server_port}, {TWB_ROUTE_ENABLED, Text::route_enabled},
    {IDOK, Text::button_ok}, {IDCANCEL, Text::button_cancel},
};

void show_row(HWND dialog, const RouteEdit& edit) {
    SetWindowTextW(dialog, edit.builder.text(Text::route_title));
    for (const auto& entry : kTexts) SetDlgItemTextW(dialog, entry.id, edit.builder.text(entry.text));
    SetDlgItemTextW(dialog, TWB_ROUTE_NAME, widen(edit.row.name).c_str());
    SetDlgItemTextW(dialog, TWB_ROUTE_SERVICE, widen(edit.row.service_id).c_str());
    SetDlgItemTextW(dialog, TWB_ROUTE_NODE_PORT, widen(edit.row.node_port).c_str());
    SetDlgItemTextW(dialog, TWB_ROUTE_SERVER_PORT, widen(edit.row.server_port).c_str());
    HWND protocol = GetDlgItem(dialog, TWB_ROUTE_PROTOCOL);
    for (const wchar_t* choice : {L"tcp", L"udp"}) SendMessageW(protocol, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(choice));
    const std::wstring current = widen(edit.row.protocol);
    if (!edit.row.protocol.empty() && edit.row.protocol != "tcp" && edit.row.protocol != "udp") {
        SendMessageW(protocol, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(current.c_str()));
    }
    const LRESULT found = SendMessageW(protocol, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                       reinterpret_cast<LPARAM>(current.c_str()));
    SendMessageW(protocol, CB_SETCURSEL, found == CB_ERR ? 0 : found, 0);
    CheckDlgButton(dialog, TWB_ROUTE_ENABLED, edit.row.enabled == "false" ? BST_UNCHECKED : BST_CHECKED);
}

pack::RouteRow row_shown(HWND dialog, const RouteEdit& edit) {
    pack::RouteRow row = edit.row;
    row.name = narrow(window_text(GetDlgItem(dialog, TWB_ROUTE_NAME)));
    row.service_id = narrow(window_text(GetDlgItem(dialog, TWB_ROUTE_SERVICE)));
    row.protocol = narrow(window_text(GetDlgItem(dialog, TWB_ROUTE_PROTOCOL)));
    row.node_port = narrow(window_text(GetDlgItem(dialog, TWB_ROUTE_NODE_PORT)));
    row.server_port = narrow(window_text(GetDlgItem(dialog, TWB_ROUTE_SERVER_PORT)));
    // A flag that is neither word stays as it was unless the box changed it.
    const bool on = IsDlgButtonChecked(dialog, TWB_ROUTE_ENABLED) == BST_CHECKED;
    const bool was_on = edit.row.enabled != "false";
    if (on != was_on || edit.row.enabled.empty()) row.enabled = on ? "true" : "false";
    row.field_count = 5;
    return row;
}

// The field a problem is about, and what to say.
std::pair<int, std::wstring> problem_text(const BuilderWindow& builder, pack::RouteProblem problem,
                                          const pack::RouteRow& row) {
    switch (problem) {
    case pack::RouteProblem::empty_name: return {TWB_ROUTE_NAME, builder.text(Text::route_empty_name)};
    case pack::RouteProblem::bad_name: return {TWB_ROUTE_NAME, builder.text(Text::route_bad_name)};
    case pack::RouteProblem::bad_field: return {TWB_ROUTE_SERVICE, builder.text(Text::route_bad_field)};
    case pack::RouteProblem::name_taken:
        return {TWB_ROUTE_NAME, format(builder.text(Text::route_name_taken), {widen(row.name)})};
    case pack::RouteProblem::none: break;
    }
    return {0, {}};
}

bool confirm(HWND dialog, RouteEdit& edit) {
    const pack::RouteRow row = row_shown(dialog, edit);
    const pack::RouteProblem problem = pack::route_problem(edit.builder.form, edit.old_name, row);
    if (problem != pack::RouteProblem::none) {
        const auto [field, text] = problem_text(edit.builder, problem, row);
        MessageBoxW(dialog, text.c_str(), edit.builder.text(Text::app_title), MB_OK | MB_ICONWARNING);
        SetFocus(GetDlgItem(dialog, field));
        return false;
    }
    edit.row = row;
    return true;
}

INT_PTR CALLBACK route_procedure(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
    auto* edit = reinterpret_cast<RouteEdit*>(GetWindowLongPtrW(dialog, DWLP_USER));
    switch (message) {
    case WM_INITDIALOG:
        SetWindowLongPtrW(dialog, DWLP_USER, lparam);
        show_row(dialog, *reinterpret_cast<RouteEdit*>(lparam));
        return TRUE;
    case WM_COMMAND:
        if (LOWORD(wparam) == IDOK && confirm(dialog, *edit)) EndDialog(dialog, IDOK);
        if (LOWORD(wparam) == IDCANCEL) EndDialog(dialog, IDCANCEL);
        return TRUE;
    default:
        return FALSE;
    }
}

}  // namespace

bool edit_route(BuilderWindow& builder, const pack::RouteName& old_name, pack::RouteRow& row) {
    RouteEdit edit{builder, old_name, row};
    return DialogBoxParamW(builder.instance, MAKEINTRESOURCEW(TWB_ROUTE_DIALOG), builder.window, route_procedure,
                           reinterpret_cast<LPARAM>(&edit)) == IDOK;
}

}  // namespace tessarwick::builder
