// The rule for a route's values, one table: what the agent can use, and
// the first value that breaks the rule otherwise.
#include "client/checks/route_values.h"

#include <gtest/gtest.h>

#include <string>

namespace tessarwick::client {
namespace {

TEST(RouteValues, TheFirstValueTheAgentCannotUseIsNamed) {
    // The base of every row. The first row expects no problem for it, so what a changed row
    // reports comes from its change. Its name also shows that a dot, a hyphen, an underscore and
    // digits are accepted.
    const RouteValues good{"eu.game-1_a", "1", "tcp", "7000", "27015", "true"};
    // Changes a copy, so no row sees the change of another. The parameter is auto because each
    // lambda in the table has a type of its own.
    const auto with = [&](auto change) {
        RouteValues route = good;
        change(route);
        return route;
    };
    using P = RouteValueProblem;
    // Ports pass at 1 and 65535 and fail at 0. A service id of 0 passes, while 4294967296, one
    // more than 32 unsigned bits can hold, fails. A sign or a 0x prefix is refused, even where the
    // number behind it would fit.
    const struct {
        const char* what;
        RouteValues route;
        RouteValueProblem problem;
    } cases[] = {
        {"usable", good, P::none},
        {"udp, disabled, the widest ports", with([](RouteValues& r) {
             // The comma operator joins the four assignments into one statement; 1 and 65535 are
             // the two ends of the port range.
             r.protocol = "udp", r.enabled = "false", r.node_port = "1", r.server_port = "65535";
         }),
         P::none},
        {"a name in Chinese", with([](RouteValues& r) { r.name = "\u6E38\u620F"; }), P::none},
        {"service id 0", with([](RouteValues& r) { r.service_id = "0"; }), P::none},
        {"empty name", with([](RouteValues& r) { r.name = ""; }), P::name},
        {"space in the name", with([](RouteValues& r) { r.name = "eu game"; }), P::name},
        {"quote in the name", with([](RouteValues& r) { r.name = "eu\"game"; }), P::name},
        {"apostrophe in the name", with([](RouteValues& r) { r.name = "eu'game"; }), P::name},
        {"backslash in the name", with([](RouteValues& r) { r.name = "eu\\game"; }), P::name},
        {"colon in the name", with([](RouteValues& r) { r.name = "eu:game"; }), P::name},
        {"bracket in the name", with([](RouteValues& r) { r.name = "game]"; }), P::name},
        {"tab in the name", with([](RouteValues& r) { r.name = "eu\tgame"; }), P::name},
        {"service id x", with([](RouteValues& r) { r.service_id = "x"; }), P::service_id},
        {"empty service id", with([](RouteValues& r) { r.service_id = ""; }), P::service_id},
        {"negative service id", with([](RouteValues& r) { r.service_id = "-1"; }), P::service_id},
        {"service id beyond 32 bits", with([](RouteValues& r) { r.service_id = "4294967296"; }), P::service_id},
        {"protocol in capitals", with([](RouteValues& r) { r.protocol = "TCP"; }), P::protocol},
        {"protocol with a space", with([](RouteValues& r) { r.protocol = " tcp"; }), P::protocol},
        {"node port 99999", with([](RouteValues& r) { r.node_port = "99999"; }), P::node_port},
        {"node port 0", with([](RouteValues& r) { r.node_port = "0"; }), P::node_port},
        {"node port in hex", with([](RouteValues& r) { r.node_port = "0x50"; }), P::node_port},
        {"empty server port", with([](RouteValues& r) { r.server_port = ""; }), P::server_port},
        {"server port with a sign", with([](RouteValues& r) { r.server_port = "+80"; }), P::server_port},
        {"enabled yes", with([](RouteValues& r) { r.enabled = "yes"; }), P::enabled},
        {"two problems: the first is named", with([](RouteValues& r) { r.service_id = "x", r.node_port = "0"; }),
         P::service_id},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The order of the checks is part of the contract: in the last row service id "x" and node
        // port "0" are both wrong, and the service id has to be the one named.
        EXPECT_EQ(route_value_problem(c.route), c.problem);
    }
}

}  // namespace
}  // namespace tessarwick::client
