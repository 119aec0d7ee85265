/*
** The network page: the node list, and the routes as a table with add,
** edit and remove. Rows are the route entries in the launcher's order,
** each as the launcher splits it.
*/
#include "builder/builder_window.h"
#include "builder/control_ids.h"
#include "builder/controls.h"
#include "builder/field_bindings.h"
#include "builder/route_dialog.h"
#include "builder/window_layout.h"

#include <commctrl.h>

namespace tessarwick::builder {
namespace {

constexpr int kLabelWidth = 120;

const std::initializer_list<Column> kColumns = {
    {Text::column_name, 140},      {Text::column_service, 90},      {Text::column_protocol, 80},
    {Text::column_node_port, 90},  {Text::column_server_port, 100}, {Text::column_enabled, 80},
};

std::vector<form::RouteRow> routes(const BuilderWindow& builder) {
    return form::read_routes(form::form_metadata(builder.form));
}

void add_route(BuilderWindow& builder) {
    form::RouteRow row{"", "", "tcp", "", "", "true"};
    if (!edit_route(builder, std::nullopt, row)) return;
    form::put_route(builder.form, std::nullopt, row);
    form_changed(builder);
    const std::vector<form::RouteRow> rows = routes(builder);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].name == row.name) select_row(control(builder, TWB_ROUTES), static_cast<int>(i));
    }
}

void edit_selected_route(BuilderWindow& builder) {
    const int selected = selected_row(control(builder, TWB_ROUTES));
    const std::vector<form::RouteRow> rows = routes(builder);
    if (selected < 0 || selected >= static_cast<int>(rows.size())) return;
    form::RouteRow row = rows[static_cast<std::size_t>(selected)];
    const form::RouteName old_name = row.name;
    if (!edit_route(builder, old_name, row)) return;
    form::put_route(builder.form, old_name, row);
    form_changed(builder);
}

void remove_selected_route(BuilderWindow& builder) {
    HWND list = control(builder, TWB_ROUTES);
    const int selected = selected_row(list);
    const std::vector<form::RouteRow> rows = routes(builder);
    if (selected < 0 || selected >= static_cast<int>(rows.size())) return;
    form::remove_route(builder.form, rows[static_cast<std::size_t>(selected)].name);
    form_changed(builder);
    select_row(list, std::min(selected, ListView_GetItemCount(list) - 1));
}

void enable_route_buttons(BuilderWindow& builder) {
    enable_for_selection(builder, TWB_ROUTES, {TWB_ROUTE_EDIT, TWB_ROUTE_REMOVE});
}

}  // namespace

void create_network_page(BuilderWindow& builder, HWND page) {
    create_field(builder, page, Text::label_nodes, TWB_NODES);
    create_label(builder, page, Text::label_routes, TWB_ROUTES + kLabelOffset);
    create_list(builder, page, TWB_ROUTES, kColumns);
    create_button(builder, page, TWB_ROUTE_ADD, Text::button_add);
    create_button(builder, page, TWB_ROUTE_EDIT, Text::button_edit);
    create_button(builder, page, TWB_ROUTE_REMOVE, Text::button_remove);
}

void layout_network_page(BuilderWindow& builder, HWND page) {
    place_field(builder, page, TWB_NODES, kMargin, kLabelWidth);
    place_list(builder, page, TWB_ROUTES, kMargin + kRowStep, kMargin, kColumns,
               {TWB_ROUTE_ADD, TWB_ROUTE_EDIT, TWB_ROUTE_REMOVE});
}

void show_network(BuilderWindow& builder) {
    show_fields(builder, Page::network);
    Rows rows;
    for (const form::RouteRow& route : routes(builder)) {
        rows.push_back({utf8_to_wide(route.name), utf8_to_wide(route.service_id), utf8_to_wide(route.protocol), utf8_to_wide(route.node_port),
                        utf8_to_wide(route.server_port), utf8_to_wide(route.enabled)});
    }
    fill_list(control(builder, TWB_ROUTES), rows);
    enable_route_buttons(builder);
}

bool network_command(BuilderWindow& builder, int id, int code) {
    if (field_command(builder, id, code)) return true;
    if (code != BN_CLICKED) return false;
    switch (id) {
    case TWB_ROUTE_ADD: add_route(builder); return true;
    case TWB_ROUTE_EDIT: edit_selected_route(builder); return true;
    case TWB_ROUTE_REMOVE: remove_selected_route(builder); return true;
    default: return false;
    }
}

bool network_notify(BuilderWindow& builder, const NMHDR& header) {
    if (header.idFrom != TWB_ROUTES) return false;
    if (header.code == LVN_ITEMCHANGED) enable_route_buttons(builder);
    if (header.code == LVN_ITEMACTIVATE) edit_selected_route(builder);
    return true;
}

}  // namespace tessarwick::builder
