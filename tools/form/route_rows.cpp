/*
** The launcher splits a route's value at every comma and drops one comma
** at the end: a row is stored only when its value splits back into its own
** five fields (no comma or line feed in a field, a fifth field not empty).
*/
#include "form/route_rows.h"

#include "client/checks/route_values.h"
#include "config/metadata_keys.h"
#include "config/route_sections.h"
#include "form/form_keys.h"

#include <array>
#include <stdexcept>
#include <tuple>

namespace tessarwick::form {
namespace {

// Turns route entries in the metadata into rows and back. read_routes splits each value into a
// row's fields, and route_value joins them again. An edit goes through put_route, which has
// route_problem judge the row first and touches the metadata only when it finds nothing wrong.
// Rows hold names without the prefix; edits and lookups add it through route_key.
std::string route_key(std::string_view name) {
    return std::string(kRoutePrefix) + std::string(name);
}

// The row's fields in the order of the entry's value.
template <typename Row>
auto fields_of(Row& row) {
    // A const row gives pointers to const strings, a mutable one writable pointers, so reading and
    // writing share one order. The pointers refer into `row`, which must outlive them.
    const std::array fields{&row.service_id, &row.protocol, &row.node_port, &row.server_port, &row.enabled};
    static_assert(std::tuple_size_v<decltype(fields)> == kRouteFieldCount);
    return fields;
}

// A service_id of "a,b" makes six fields; an empty enabled leaves a last comma that is dropped, so
// four remain. Both fail the count.
bool reads_back(const RouteRow& row) {
    const std::string value = route_value(row);
    const std::vector<std::string_view> fields = split_route_fields(value);
    if (value.find('\n') != std::string::npos || fields.size() != kRouteFieldCount) return false;
    const auto own = fields_of(row);
    for (std::size_t i = 0; i < kRouteFieldCount; ++i) {
        if (fields[i] != *own[i]) return false;
    }
    return true;
}

}  // namespace

std::vector<RouteRow> read_routes(const Metadata& metadata) {
    std::vector<RouteRow> rows;
    for (const RouteEntry& entry : route_entries(metadata)) {
        const std::vector<std::string_view> fields = split_route_fields(entry.value);
        RouteRow row;
        row.name = std::string(entry.name);
        row.field_count = fields.size();
        const auto targets = fields_of(row);
        // A value of three fields leaves the last two empty, one of seven keeps its first five;
        // field_count still says 3 or 7.
        for (std::size_t i = 0; i < fields.size() && i < kRouteFieldCount; ++i) *targets[i] = std::string(fields[i]);
        rows.push_back(std::move(row));
    }
    return rows;
}

std::string route_value(const RouteRow& row) {
    const auto fields = fields_of(row);
    std::string value = *fields[0];
    for (std::size_t i = 1; i < kRouteFieldCount; ++i) value.append(",").append(*fields[i]);
    return value;
}

RouteProblem route_problem(const ClientForm& form, const RouteName& old_name, const RouteRow& row) {
    if (row.name.empty()) return RouteProblem::empty_name;
    if (!client::storable_entry(route_key(row.name), "")) return RouteProblem::bad_name;
    if (!reads_back(row)) return RouteProblem::bad_field;
    // An empty old_name differs from every name, so a new route is always checked for a clash. An
    // edit that keeps its name skips this, as it would find its own entry.
    if (row.name != old_name && field_present(form, route_key(row.name))) return RouteProblem::name_taken;
    using Value = client::RouteValueProblem;
    switch (client::route_value_problem(
        {row.name, row.service_id, row.protocol, row.node_port, row.server_port, row.enabled})) {
    case Value::none: return RouteProblem::none;
    case Value::name: return RouteProblem::unusable_name;
    case Value::service_id: return RouteProblem::bad_service_id;
    case Value::protocol: return RouteProblem::bad_protocol;
    case Value::node_port: return RouteProblem::bad_node_port;
    case Value::server_port: return RouteProblem::bad_server_port;
    case Value::enabled: return RouteProblem::bad_enabled;
    }
    return RouteProblem::none;
}

void put_route(ClientForm& form, const RouteName& old_name, const RouteRow& row) {
    if (route_problem(form, old_name, row) != RouteProblem::none) throw std::invalid_argument("not a route: " + row.name);
    // Renaming comes first so that the value set next lands on the entry already there.
    if (old_name) client::rename_document_key(form.metadata, route_key(*old_name), route_key(row.name));
    client::set_document_value(form.metadata, route_key(row.name), route_value(row), form::form_key_order());
}

void remove_route(ClientForm& form, std::string_view name) {
    client::remove_document_key(form.metadata, route_key(name));
}

}  // namespace tessarwick::form
