// The role a program shows is the one the launcher gives it, and giving a
// role or renaming a program edits the key that names it.
#include "form/program_roles.h"

#include "form_fixture.h"

#include <gtest/gtest.h>

namespace tessarwick::form {
namespace {

TEST(ProgramRoles, RolesAreReadAsTheLauncherLooksProgramsUp) {
    const struct {
        std::string metadata;
        std::string name;
        ProgramRole role;
    } cases[] = {
        {"", "launcher.exe", ProgramRole::game_launcher},
        {"", "shield.exe", ProgramRole::shield},
        {"", "Launcher.exe", ProgramRole::other},  // names are exact
        {"", "tessarwick-agent.exe", ProgramRole::other},  // the classic mode has no default agent
        {"native_mode=1", "tessarwick-agent.exe", ProgramRole::agent},
        {"agent_name=proxy.exe", "proxy.exe", ProgramRole::agent},
        {"launcher_name=game.exe", "game.exe", ProgramRole::game_launcher},
        {"launcher_name=game.exe", "launcher.exe", ProgramRole::other},
        {"shield_name=", "shield.exe", ProgramRole::other},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.metadata + " " + c.name);
        EXPECT_EQ(program_role(parse_metadata(c.metadata), c.name), c.role);
    }
}

TEST(ProgramRoles, GivingARoleNamesTheProgramInItsKey) {
    ClientForm form = form_of("product_name=P\nnodes=n\n", {"game.exe", "guard.exe", "proxy.exe", "launcher.exe"});
    assign_role(form, 0, ProgramRole::game_launcher);
    assign_role(form, 1, ProgramRole::shield);
    assign_role(form, 2, ProgramRole::agent);
    // The roles were given in the order launcher, shield, agent, but the new keys stand in an
    // order of their own, between product_name and nodes. Lines already there keep their places.
    EXPECT_EQ(client::document_text(form.metadata),
              "product_name=P\nshield_name=guard.exe\nlauncher_name=game.exe\nagent_name=proxy.exe\nnodes=n\n");
    const Metadata metadata = form_metadata(form);
    EXPECT_EQ(program_role(metadata, "launcher.exe"), ProgramRole::other) << "the role has one program";
    assign_role(form, 0, ProgramRole::game_launcher);  // no change
    assign_role(form, 2, ProgramRole::other);
    EXPECT_EQ(field_text(form, "agent_name"), "");
    // The key stays with an empty value. Checking its presence as well tells this from a key that
    // was removed.
    EXPECT_TRUE(field_present(form, "agent_name"));
}

TEST(ProgramRoles, TakingTheDefaultRoleAwayNamesNoProgram) {
    ClientForm form = form_of("", {"launcher.exe"});
    assign_role(form, 0, ProgramRole::other);
    // launcher.exe has its role by default, with no key to remove, so only an empty launcher_name
    // can take the role away.
    EXPECT_EQ(client::document_text(form.metadata), "launcher_name=\n");
    EXPECT_EQ(program_role(form_metadata(form), "launcher.exe"), ProgramRole::other);
}

TEST(ProgramRoles, ARenamedProgramKeepsItsRole) {
    ClientForm form = form_of("x=1\r\n", {"launcher.exe", "data.pak"});
    rename_program(form, 0, "game.exe");
    rename_program(form, 1, "data2.pak");
    EXPECT_EQ(form.programs[0].source.name, "game.exe");
    EXPECT_EQ(form.programs[1].source.name, "data2.pak");
    // launcher.exe was found by its default name; once renamed it needs a key to be found at all.
    // data.pak has no role, so renaming it writes nothing. The added line takes over the \r\n of
    // the text.
    EXPECT_EQ(client::document_text(form.metadata), "x=1\r\nlauncher_name=game.exe\r\n");
    EXPECT_THROW(rename_program(form, 1, "a\nb"), std::invalid_argument);
}

TEST(ProgramRoles, AProgramOfANameAlreadyPackagedTakesItsPlace) {
    ClientForm form = form_of("", {"shield.exe", "launcher.exe"});
    // The slice marks a program whose bytes lie inside the client. If it outlived the replacement,
    // it would be applied to new/launcher.exe, a file it was never meant for.
    form.programs[1].source.slice = client::FileSlice{100, 1};
    EXPECT_EQ(add_program(form, {{"launcher.exe", "new/launcher.exe"}, 7, "MZ", {}}), 1u);
    EXPECT_EQ(add_program(form, {{"Launcher.exe", "other/Launcher.exe"}, 8, "MZ", {}}), 2u) << "names are exact";
    ASSERT_EQ(form.programs.size(), 3u);
    EXPECT_EQ(form.programs[1].source.path, "new/launcher.exe");
    EXPECT_FALSE(form.programs[1].source.slice.has_value()) << "no longer taken from the client";
    EXPECT_EQ(form.programs[1].size, 7u);
}

TEST(ProgramRoles, ProgramsMoveWithinTheList) {
    ClientForm form = form_of("", {"a", "b", "c"});
    // From abc the first move gives bac and the second bca. The last two would pass an end of the
    // list and must leave it unchanged.
    move_program(form, 0, +1);
    move_program(form, 2, -1);
    move_program(form, 0, -1);  // already first
    move_program(form, 2, +1);  // already last
    std::string order;
    for (const FormProgram& program : form.programs) order += program.source.name;
    EXPECT_EQ(order, "bca");
}

}  // namespace
}  // namespace tessarwick::form
