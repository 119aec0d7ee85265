/*
** The project file `tessarwick-pack init --project` writes for an
** operator to start from.
*/
#pragma once

#include <string>

namespace tessarwick::client {

// The metadata file the starter project names, beside it.
inline constexpr const char* kStarterMetadata = "game.txt";

// A project that builds Game.Client.exe from the stub, game.txt, shield.exe
// and launcher.exe beside it, after comments that say what each key is and
// how to build it. Built from the same files, it makes the same client as
// the equivalent command line.
std::string starter_project();

}  // namespace tessarwick::client
