/*
** The build bar: choosing the output, starting a build and cancelling it,
** following its progress, and showing how it ended.
*/
#pragma once

#include "builder/build_worker.h"
#include "builder/builder_window.h"

namespace tessarwick::builder {

// The Build button is offered only while no build runs and no error
// stands; the menu and the keys also while errors stand, to say why not.
void enable_build(BuilderWindow& builder);

// Build, Cancel and the output's Browse; false for another command.
bool build_bar_command(BuilderWindow& builder, int id);

void build_progress(BuilderWindow& builder, WPARAM thousandths, LPARAM phase);
void build_ended(BuilderWindow& builder, std::unique_ptr<BuildOutcome> outcome);

// The build bar shows no build's outcome (a new document is open).
void clear_build_status(BuilderWindow& builder);

// The window is closing: a running build stops (writing nothing) or its
// check of the written client stops, and is waited for.
void end_build_for_close(BuilderWindow& builder);

}  // namespace tessarwick::builder
