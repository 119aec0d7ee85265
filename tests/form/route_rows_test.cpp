// The routes table shows every route entry as the launcher splits it, and
// a row written back is read by the launcher field for field and has the
// values the agent needs.
#include "form/route_rows.h"

#include "config/route_sections.h"

#include "form_fixture.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace tessarwick::form {
namespace {

// Six lines give five rows: "Route.x" does not count, because the prefix is matched by case. The
// rows are sorted by name in byte order: the empty name, Admin, game, voice, web. A route without
// a name is still shown.
TEST(RouteRows, EveryRouteEntryIsARowInTheLaunchersOrder) {
    const ClientForm form = form_of(
        "route.voice=2,udp,701,998,true\nroute.game=1,tcp,700,270,true\nroute.Admin=3,tcp,702,808,false\n"
        "route.web=4,tcp,703\nroute.=5,tcp,704,80,true\nRoute.x=1,tcp,1,1,true\n");
    const std::vector<RouteRow> rows = read_routes(form_metadata(form));
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[0].name, "");
    EXPECT_EQ(rows[1].name, "Admin");
    EXPECT_EQ(rows[1].enabled, "false");
    EXPECT_EQ(rows[2].name, "game");
    EXPECT_EQ(rows[2].server_port, "270");
    EXPECT_EQ(rows[4].name, "web");
    // A field the entry lacks reads as empty, just like one left empty. The count of fields tells
    // the two apart.
    EXPECT_EQ(rows[4].field_count, 3u);
    EXPECT_EQ(rows[4].node_port, "703");
    EXPECT_EQ(rows[4].enabled, "");
}

TEST(RouteRows, AStoredRowIsReadBackFieldForField) {
    ClientForm form = form_of("nodes=n\r\nroute.b=1,tcp,1,1,true\r\nx=1\r\n");
    put_route(form, std::nullopt, {"c", "7", "udp", "70", "80", "false"});
    // Passing the old name replaces that row, here under a new name, so the line of route.b must
    // go. Without an old name, as for c above, a row is added.
    put_route(form, std::string("b"), {"a", "1", "tcp", "1", "2", "true"});
    EXPECT_EQ(client::document_text(form.metadata),
              "nodes=n\r\nroute.a=1,tcp,1,2,true\r\nroute.c=7,udp,70,80,false\r\nx=1\r\n");
    // The stored rows are read through the code that writes the route sections, not through
    // read_routes, so the check does not rest on the form's own reading.
    std::string sections;
    append_route_sections(sections, form_metadata(form));
    EXPECT_EQ(sections,
              "\n[route:a]\nservice_id=1\nprotocol=tcp\nnode_port=1\nserver_port=2\nenabled=true\n"
              "\n[route:c]\nservice_id=7\nprotocol=udp\nnode_port=70\nserver_port=80\nenabled=false\n");
    remove_route(form, "a");
    EXPECT_EQ(client::document_text(form.metadata), "nodes=n\r\nroute.c=7,udp,70,80,false\r\nx=1\r\n");
}

TEST(RouteRows, RowsThatWouldNotReadBackAreRefused) {
    const ClientForm form = form_of("route.a=1,tcp,1,1,true\nroute.b=1,tcp,1,1,true\n");
    const RouteRow good{"c", "1", "tcp", "700", "700", "true"};
    // Each case changes one field of a good row, so a refusal can have only that cause.
    const auto with = [&](auto change) {
        RouteRow row = good;
        change(row);
        return row;
    };
    const struct {
        RouteName old_name;
        RouteRow row;
        RouteProblem problem;
    } cases[] = {
        {std::nullopt, good, RouteProblem::none},
        {std::string("a"), with([](RouteRow& r) { r.name = "a"; }), RouteProblem::none},
        {std::nullopt, with([](RouteRow& r) { r.service_id = ""; }), RouteProblem::bad_service_id},
        {std::nullopt, with([](RouteRow& r) { r.name = ""; }), RouteProblem::empty_name},
        {std::nullopt, with([](RouteRow& r) { r.name = "x=y"; }), RouteProblem::bad_name},
        {std::nullopt, with([](RouteRow& r) { r.protocol = "tcp,udp"; }), RouteProblem::bad_field},
        {std::nullopt, with([](RouteRow& r) { r.node_port = "7\n"; }), RouteProblem::bad_field},
        {std::nullopt, with([](RouteRow& r) { r.enabled = ""; }),
         RouteProblem::bad_field},  // "...,700," has four fields
        {std::nullopt, with([](RouteRow& r) { r.name = "a"; }), RouteProblem::name_taken},
        {std::string("a"), with([](RouteRow& r) { r.name = "b"; }), RouteProblem::name_taken},
        // Read back, but of no use to the agent.
        {std::nullopt, with([](RouteRow& r) { r.name = "eu game"; }), RouteProblem::unusable_name},
        {std::nullopt, with([](RouteRow& r) { r.service_id = "x"; }), RouteProblem::bad_service_id},
        {std::nullopt, with([](RouteRow& r) { r.protocol = "http"; }), RouteProblem::bad_protocol},
        {std::nullopt, with([](RouteRow& r) { r.node_port = "99999"; }), RouteProblem::bad_node_port},
        {std::nullopt, with([](RouteRow& r) { r.server_port = ""; }), RouteProblem::bad_server_port},
        {std::nullopt, with([](RouteRow& r) { r.enabled = "yes"; }), RouteProblem::bad_enabled},
    };
    // The old name decides what counts as taken: a may be stored again as a, but not as b, which
    // is another row. An empty field matters by its place: "1,tcp,700,,true" still has five
    // fields, so an empty server port is a bad port, while an empty last field is lost in
    // splitting and gives bad_field.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row.name + ":" + route_value(c.row));
        EXPECT_EQ(route_problem(form, c.old_name, c.row), c.problem);
    }
    ClientForm changed = form;
    // Storing a row makes the same check itself, so a caller that did not ask route_problem first
    // gets an exception.
    EXPECT_THROW(put_route(changed, std::nullopt, with([](RouteRow& r) { r.enabled = ""; })), std::invalid_argument);
}

}  // namespace
}  // namespace tessarwick::form
