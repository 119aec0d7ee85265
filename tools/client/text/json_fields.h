/*
** The JSON the tool writes (inspect --json, diff --json), by nlohmann-json.
** Keys keep the order they are put in. Byte strings from a client need not
** be UTF-8: such a string is written with each ill-formed byte replaced, and
** its exact bytes in hex under "<key>_hex" beside it.
*/
#pragma once

#include "pe/launcher_marker.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace tessarwick::client {

using Json = nlohmann::ordered_json;

// `bytes` under `key`, and under "<key>_hex" too when they are not UTF-8.
void put_text(Json& object, const std::string& key, std::string_view bytes);

// put_text, or null under `key` when there are no bytes.
void put_optional_text(Json& object, const std::string& key, const std::optional<std::string>& bytes);

// The launcher build a file carries: {"name": ..., "version": ...}, or null
// without a launcher marker.
Json launcher_json(const std::optional<pe::LauncherMarker>& launcher);

// The document as the tool prints it: indented by two spaces, one final newline.
std::string json_document(const Json& document);

}  // namespace tessarwick::client
