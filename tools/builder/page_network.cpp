/*
** The network page: the node list, and the routes as a table with add,
** edit and remove. Rows are the route entries in the launcher's order,
** each as the launcher splits it.
*/
#include "builder/control_ids.h"
#include "builder/controls.h"
#include "builder/field_bindings.h"
#include "builder/list_page.h"
#include "builder/route_dialog.h"
#include "builder/window_layout.h"

namespace tessarwick::builder {
namespace {

// Shows the routes as a table and turns its buttons into changes of the form. Rows are read from
// the builder's metadata, while additions, edits and removals are written to the builder's form.
// Adding and editing follow one path: the dialog fills a row, the form takes it, form_changed is
// called, and the row is then selected by name. A row's index in the table is also its index in
// the list of routes, so both must keep the same order.
std::vector<form::RouteRow> routes(const BuilderWindow& builder) {
    return form::read_routes(builder.metadata);
}

// Looks the row up by name, because its index may differ after the change. Should several rows
// carry the name, select_row is called for each and the last call is for the last of them.
void select_route(BuilderWindow& builder, const std::string& name) {
    const std::vector<form::RouteRow> rows = routes(builder);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].name == name) select_row(control(builder, TWB_ROUTES), static_cast<int>(i));
    }
}

void add_route(BuilderWindow& builder) {
    // The dialog opens with the protocol tcp and the route enabled; the name, the service and both
    // ports start blank.
    form::RouteRow row{"", "", "tcp", "", "", "true"};
    if (!edit_route(builder, std::nullopt, row)) return;
    form::put_route(builder.form, std::nullopt, row);
    form_changed(builder);
    select_route(builder, row.name);
}

void edit_route_row(BuilderWindow& builder, int index) {
    const std::vector<form::RouteRow> rows = routes(builder);
    // A negative index, as when no row is selected, and one past the end both leave the form
    // alone.
    if (index < 0 || index >= static_cast<int>(rows.size())) return;
    form::RouteRow row = rows[static_cast<std::size_t>(index)];
    // Taken before the dialog can change the row. When web is renamed to api, put_route needs web
    // to find the entry that api replaces.
    const form::RouteName old_name = row.name;
    if (!edit_route(builder, old_name, row)) return;
    form::put_route(builder.form, old_name, row);
    form_changed(builder);
    select_route(builder, row.name);
}

// Called through kRoutes for the selected row. Unlike adding and editing, it does not call
// form_changed itself.
void remove_route_row(BuilderWindow& builder, int index) {
    const std::vector<form::RouteRow> rows = routes(builder);
    if (index < 0 || index >= static_cast<int>(rows.size())) return;
    form::remove_route(builder.form, rows[static_cast<std::size_t>(index)].name);
}

// The columns stand in the order in which show_page fills a row. The short list of ids leaves out
// Add, the one button that needs no selected row.
const ListPage kRoutes = {
    TWB_ROUTES,
    Text::label_routes,
    {{Text::column_name, 140},
     {Text::column_service, 90},
     {Text::column_protocol, 80},
     {Text::column_node_port, 90},
     {Text::column_server_port, 100},
     {Text::column_enabled, 80}},
    {{TWB_ROUTE_ADD, Text::button_add}, {TWB_ROUTE_EDIT, Text::button_edit}, {TWB_ROUTE_REMOVE, Text::button_remove}},
    {TWB_ROUTE_EDIT, TWB_ROUTE_REMOVE},
    Text::remove_route,
    remove_route_row,
    edit_route_row,
};

void create_page(BuilderWindow& builder, HWND page) {
    create_fields(builder, page, Page::network);
    create_list_page(builder, page, kRoutes);
}

int layout_page(const PageLayout& layout) {
    return place_list_page(layout, kRoutes, place_fields(layout, Page::network, kMargin), kMargin) + kMargin;
}

void show_page(BuilderWindow& builder) {
    show_fields(builder, Page::network);
    Rows rows;
    // Every route gets a row, in the order read: skipping or sorting some here would make edit and
    // remove hit the wrong route.
    for (const form::RouteRow& route : routes(builder)) {
        rows.push_back({utf8_to_wide(route.name), utf8_to_wide(route.service_id), utf8_to_wide(route.protocol),
                        utf8_to_wide(route.node_port), utf8_to_wide(route.server_port), utf8_to_wide(route.enabled)});
    }
    show_list_rows(builder, kRoutes, rows);
}

bool page_command(BuilderWindow& builder, int id, int code) {
    if (field_command(builder, id, code)) return true;
    if (code != BN_CLICKED) return false;
    switch (id) {
    case TWB_ROUTE_ADD: add_route(builder); return true;
    case TWB_ROUTE_EDIT: edit_route_row(builder, selected_row(control(builder, TWB_ROUTES))); return true;
    case TWB_ROUTE_REMOVE: remove_selected_row(builder, kRoutes); return true;
    default: return false;
    }
}

bool page_notify(BuilderWindow& builder, const NMHDR& header) {
    return list_page_notify(builder, kRoutes, header);
}

}  // namespace

const PageOperations kNetworkPage = {Page::network, Text::tab_network, create_page, layout_page,
                                     show_page,     page_command,      page_notify};

}  // namespace tessarwick::builder
