/*
** The keys are written by the project writer, so the starter is always a
** project the reader takes; only the comments before them are literal.
*/
#include "client/projects/starter_project.h"

#include "client/projects/project_file.h"

namespace tessarwick::client {

std::string starter_project() {
    Project project;
    project.stub = "Tessarwick.Launcher.exe";
    project.metadata = kStarterMetadata;
    project.output = "Game.Client.exe";
    project.programs = {{"shield.exe", "shield.exe"}, {"launcher.exe", "launcher.exe"}};
    return "# Tessarwick project, from tessarwick-pack init --project: the whole build\n"
           "# of one client. Build it with tessarwick-pack build FILE.twproj.\n"
           "# Paths are relative to this file; use / between folders.\n"
           "#   stub      the launcher, Tessarwick.Launcher.exe of a Tessarwick release\n"
           "#   metadata  the client's settings (tessarwick-pack init writes a starter)\n"
           "#   icon      optional: an .ico file for the client, such as icon = \"game.ico\"\n"
           "#   output    the client to write (--output replaces it for one build)\n"
           "#   [[program]]  one per packaged program, in package order: name is its\n"
           "#             entry name in the client, source the file packaged under it\n"
           "# docs/generator.md describes every key.\n"
           "\n" +
           project_text(project);
}

}  // namespace tessarwick::client
