/*
** The values a route needs for the proxy agent to use it, as one rule for
** every face of the tool: the launcher copies a route's fields into
** client.generated.ini without looking at them, so a service id "x" or a
** port 99999 reaches the agent unnoticed unless the tool says so.
**
** A usable route has a name that fits in the section header "[route:NAME]"
** (no space or control character, no quote, backslash, colon or bracket),
** a service id that is a whole number, the protocol "tcp" or "udp", node
** and server ports from 1 to 65535, and the flag "true" or "false". The
** metadata checks warn of each value that breaks it; the Builder's route
** dialog refuses the first.
*/
#pragma once

#include <string_view>

namespace tessarwick::client {

struct RouteValues {
    std::string_view name;  // after "route."
    std::string_view service_id;
    std::string_view protocol;
    std::string_view node_port;
    std::string_view server_port;
    std::string_view enabled;
};

// The characters a route name may not hold, besides control characters.
inline constexpr std::string_view kRouteNameRefused = " \"'\\:[]";

bool usable_route_name(std::string_view name);
bool usable_service_id(std::string_view service_id);  // a whole number from 0 to 4294967295
bool usable_protocol(std::string_view protocol);
bool usable_port(std::string_view port);  // a whole number from 1 to 65535
bool usable_enabled_flag(std::string_view enabled);

enum class RouteValueProblem { none, name, service_id, protocol, node_port, server_port, enabled };

// The first value of the route, in the order of its fields, that breaks
// the rule; none when the route is usable.
RouteValueProblem route_value_problem(const RouteValues& route);

}  // namespace tessarwick::client
