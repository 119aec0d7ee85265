/*
** Only the nine characters below are replaced; every other code unit,
** control characters included, is left for the file system to judge.
*/
#include "workspace/run_folder_name.h"

#include "config/metadata_keys.h"

#include <string>

namespace tessarwick {
namespace {

bool is_reserved(wide_char unit) {
    switch (unit) {
    case '"': case '*': case '/': case ':': case '<': case '>': case '?': case '\\': case '|':
        return true;
    default:
        return false;
    }
}

}  // namespace

wide_string run_folder_name(const Metadata& metadata, std::uint32_t process_id) {
    wide_string name = utf8_to_wide(read_setting(metadata, MetadataKey::product_name, ReadPlace::run_folder));
    for (wide_char& unit : name) {
        if (is_reserved(unit)) unit = '_';
    }
    name.push_back('_');
    for (const char digit : std::to_string(process_id)) name.push_back(static_cast<wide_char>(digit));
    return name;
}

}  // namespace tessarwick
