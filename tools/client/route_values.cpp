/*
** Numbers are plain decimal digits: a sign, a space or a leading "0x" is
** something the agent may read otherwise than the operator meant.
*/
#include "client/route_values.h"

#include <algorithm>

namespace tessarwick::client {
namespace {

bool usable_name(std::string_view name) {
    constexpr std::string_view kRefused = " \"'\\:[]";
    return !name.empty() && std::none_of(name.begin(), name.end(), [&](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte < 0x20 || byte == 0x7F || kRefused.find(c) != std::string_view::npos;
    });
}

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

RouteValueProblem route_value_problem(const RouteValues& route) {
    if (!usable_name(route.name)) return RouteValueProblem::name;
    if (!number_in(route.service_id, 0, 4294967295UL)) return RouteValueProblem::service_id;
    if (route.protocol != "tcp" && route.protocol != "udp") return RouteValueProblem::protocol;
    if (!number_in(route.node_port, 1, 65535)) return RouteValueProblem::node_port;
    if (!number_in(route.server_port, 1, 65535)) return RouteValueProblem::server_port;
    if (route.enabled != "true" && route.enabled != "false") return RouteValueProblem::enabled;
    return RouteValueProblem::none;
}

}  // namespace tessarwick::client
