/*
** Numbers are plain decimal digits: a sign, a space or a leading "0x" is
** something the agent may read otherwise than the operator meant.
*/
#include "client/checks/route_values.h"

#include <algorithm>

namespace tessarwick::client {
namespace {

// A whole number from `low` to `high`, in decimal digits only.
bool number_in(std::string_view text, unsigned long low, unsigned long high) {
    if (text.empty() || text.size() > 10) return false;
    unsigned long long value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + static_cast<unsigned>(c - '0');
    }
    return value >= low && value <= high;
}

}  // namespace

bool usable_route_name(std::string_view name) {
    return !name.empty() && std::none_of(name.begin(), name.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte < 0x20 || byte == 0x7F || kRouteNameRefused.find(c) != std::string_view::npos;
    });
}

bool usable_service_id(std::string_view service_id) {
    return number_in(service_id, 0, 4294967295UL);
}

bool usable_protocol(std::string_view protocol) {
    return protocol == "tcp" || protocol == "udp";
}

bool usable_port(std::string_view port) {
    return number_in(port, 1, 65535);
}

bool usable_enabled_flag(std::string_view enabled) {
    return enabled == "true" || enabled == "false";
}

RouteValueProblem route_value_problem(const RouteValues& route) {
    if (!usable_route_name(route.name)) return RouteValueProblem::name;
    if (!usable_service_id(route.service_id)) return RouteValueProblem::service_id;
    if (!usable_protocol(route.protocol)) return RouteValueProblem::protocol;
    if (!usable_port(route.node_port)) return RouteValueProblem::node_port;
    if (!usable_port(route.server_port)) return RouteValueProblem::server_port;
    if (!usable_enabled_flag(route.enabled)) return RouteValueProblem::enabled;
    return RouteValueProblem::none;
}

}  // namespace tessarwick::client
