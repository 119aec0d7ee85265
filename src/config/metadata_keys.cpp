/*
** The one reader of a setting: a key read where the table gives it no
** default is a fault of the code, not of the metadata.
*/
#include "config/metadata_keys.h"

#include <stdexcept>

namespace tessarwick {

std::string read_setting(const Metadata& metadata, MetadataKey key, ReadPlace place) {
    const KeyDefault fallback = default_at(key, place);
    if (!fallback.read()) throw std::logic_error("a place reads a key the key table does not give it");
    return read_value(metadata, key_name(key), fallback.text());
}

}  // namespace tessarwick
