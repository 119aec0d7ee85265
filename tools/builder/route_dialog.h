/*
** The dialog that adds or edits one route.
*/
#pragma once

#include "builder/builder_window.h"
#include "form/route_rows.h"

namespace tessarwick::builder {

// Shows `row` for editing; true when the person confirmed a row that can
// be stored in place of the route `old_name` (none for a new route), which
// `row` then holds.
bool edit_route(BuilderWindow& builder, const form::RouteName& old_name, form::RouteRow& row);

}  // namespace tessarwick::builder
