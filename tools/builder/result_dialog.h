/*
** What a finished build wrote, as an inspection shows it, with the offer
** to start the client.
*/
#pragma once

#include "builder/builder_window.h"
#include "client/client_inspection.h"

namespace tessarwick::builder {

// `memory_warning`: the build's warning of a large client, if any.
void show_build_result(BuilderWindow& builder, const pack::ClientReport& report, const std::string& memory_warning);

}  // namespace tessarwick::builder
