/*
 * Builds the JSON objects and serializes them. put_optional_text passes present strings on to
 * put_text, which stores them raw, so json_document has to dump with the replacing handler: the
 * default strict one throws on ill-formed UTF-8.
 */
#include "client/text/json_fields.h"

#include "client/text/text_escape.h"

namespace tessarwick::client {

void put_text(Json& object, const std::string& key, std::string_view bytes) {
    object[key] = std::string(bytes);
    // For example, "a\xFF" under "name" adds "name_hex" with "61ff".
    if (!is_well_formed_utf8(bytes)) object[key + "_hex"] = hex_bytes(bytes);
}

void put_optional_text(Json& object, const std::string& key, const std::optional<std::string>& bytes) {
    if (!bytes) {
        object[key] = nullptr;
        return;
    }
    put_text(object, key, *bytes);
}

Json launcher_json(const std::optional<pe::LauncherMarker>& launcher) {
    if (!launcher) return nullptr;
    return Json{{"name", pe::kLauncherName}, {"version", launcher->version}};
}

std::string json_document(const Json& document) {
    return document.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

}  // namespace tessarwick::client
