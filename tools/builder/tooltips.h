/*
** Tips on the buttons whose name does not say all they do: shown when the
** mouse rests on them.
*/
#pragma once

#include "builder/builder_window.h"

namespace tessarwick::builder {

// Once every control is made: one tooltip window, owned by the main window
// and destroyed with it.
void create_tooltips(BuilderWindow& builder);

}  // namespace tessarwick::builder
