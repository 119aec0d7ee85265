/*
** A client as the checks see it, whether it is being built (from the
** operator's files) or inspected (from a package): what can be known
** without reading whole programs.
*/
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tessarwick::client {

struct EntryDescription {
    std::string name;  // UTF-8 entry name, as the launcher will look it up
    std::uint64_t size = 0;
    std::string head;  // the first kProgramHeadSize bytes of its data, or all of them
};

struct ClientDescription {
    std::string metadata_text;  // as packaged, byte for byte
    std::vector<EntryDescription> entries;  // in table order
    std::vector<std::string> keys_set = {};  // keys given for this build only (--set)
};

}  // namespace tessarwick::client
