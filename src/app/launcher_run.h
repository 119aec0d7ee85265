/*
** One run of the launcher, from reading itself to the exit code of the
** chosen mode. Every failure throws; the entry point reports it.
*/
#pragma once

namespace tessarwick {

int run_launcher();

}  // namespace tessarwick
