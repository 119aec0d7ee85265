/*
** What a finished build wrote, as an inspection shows it, with the offer
** to start the client.
*/
#pragma once

#include "builder/builder_window.h"
#include "client/reading/client_inspection.h"
#include "platform/message.h"

#include <vector>

namespace tessarwick::builder {

// `build_warnings`: what the build warned of beyond the form's findings, a line each.
void show_build_result(BuilderWindow& builder, const client::ClientReport& report,
                       const std::vector<platform::Message>& build_warnings);

}  // namespace tessarwick::builder
