/*
** The findings panel below the pages: what the checks find in the form as
** it stands, errors first, the selected one whole in a line below the
** list (which can be copied), and a way to the field each is about.
*/
#pragma once

#include "builder/builder_window.h"

#include <cstddef>

namespace tessarwick::builder {

inline constexpr int kFindingsHeight = 170;  // device-independent units

void create_findings_panel(BuilderWindow& builder);
void layout_findings_panel(BuilderWindow& builder, int top, int width, int height);
void show_findings(BuilderWindow& builder);
bool findings_notify(BuilderWindow& builder, const NMHDR& header);

// Selects finding `index` and focuses the field it is about.
void go_to_finding(BuilderWindow& builder, std::size_t index);

}  // namespace tessarwick::builder
