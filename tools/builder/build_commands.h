/*
** The build bar: choosing the output, starting a build and cancelling it,
** following its progress, and showing how it ended.
*/
#pragma once

#include "builder/build_worker.h"
#include "builder/builder_window.h"

namespace tessarwick::builder {

// Build is offered only while no build runs and no error stands.
void enable_build(BuilderWindow& builder);

// Build, Cancel and the output's Browse; false for another command.
bool build_bar_command(BuilderWindow& builder, int id);

void build_progress(BuilderWindow& builder, WPARAM thousandths, LPARAM phase);
void build_ended(BuilderWindow& builder, std::unique_ptr<BuildOutcome> outcome);

}  // namespace tessarwick::builder
