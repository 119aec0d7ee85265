/*
** The routes of the form's table: each "route.NAME=f1,f2,f3,f4,f5" entry
** as one row, read with the launcher's field rule and written back as one
** line.
*/
#pragma once

#include "config/route_sections.h"
#include "form/client_form.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tessarwick::form {

struct RouteRow {
    std::string name;
    std::string service_id;
    std::string protocol;  // "tcp" or "udp" from the form; any text from a file
    std::string node_port;
    std::string server_port;
    std::string enabled;   // "true" or "false" from the form
    std::size_t field_count = kRouteFieldCount;  // as read; any other: the launcher leaves the route out
};

// Every route entry, in the launcher's order, whatever its fields.
std::vector<RouteRow> read_routes(const Metadata& metadata);

// The entry's value: the five fields joined by commas.
std::string route_value(const RouteRow& row);

// After the entry itself (a name, fields that read back, a name of its
// own), the values the agent needs (client/checks/route_values.h).
enum class RouteProblem {
    none,
    empty_name,
    bad_name,
    bad_field,
    name_taken,
    unusable_name,
    bad_service_id,
    bad_protocol,
    bad_node_port,
    bad_server_port,
    bad_enabled,
};

// The route an edit replaces; none for a new route.
using RouteName = std::optional<std::string>;

// What keeps `row` from being stored, in place of the route `old_name`,
// as a route the launcher reads back field for field and the agent can use.
RouteProblem route_problem(const ClientForm& form, const RouteName& old_name, const RouteRow& row);

// Stores `row` in place of the route `old_name`, in its line; a new route
// goes after the other routes. Throws std::invalid_argument for a row with
// a problem.
void put_route(ClientForm& form, const RouteName& old_name, const RouteRow& row);

void remove_route(ClientForm& form, std::string_view name);

}  // namespace tessarwick::form
