/*
** The resource directory is a three-level tree (type, name, language) whose
** leaves are data entries holding the address and size of each resource.
**
** Reading walks exactly three levels and insists on directories above the
** leaves and data entries at them, so a tree that points back at itself
** ends at the first misplaced node. Shared subtrees could still multiply
** the work: a 16 MiB image whose subtrees share one another expanded to
** two million resources. So the walk counts every directory and data
** entry each time it reaches one, and stops once they come to more bytes
** than the image holds, which a tree that shares nothing never does (its
** directories and data entries lie side by side in the image); likewise
** the data and names it copies.
**
** Writing lays the section out as all directories level by level, then the
** data entries, the name strings, and each resource's data 8-byte aligned.
*/
#include "pe/resource_tree.h"

#include "pe/le_bytes.h"
#include "pe/pe_texts.h"
#include "platform/failure.h"

#include <algorithm>
#include <tuple>

namespace tessarwick::pe {
namespace {

constexpr std::uint32_t kHighBit = 0x80000000;
constexpr std::uint64_t kDirectoryHeaderSize = 16;
constexpr std::uint64_t kDirectoryEntrySize = 8;
constexpr std::uint64_t kDataEntrySize = 16;

platform::Failure invalid(Text reason, std::initializer_list<platform::MessagePart> parts = {}) {
    return platform::Failure(Text::invalid_image,
                             {platform::Message(Text::resource_directory, {platform::Message(reason, parts)})});
}

struct TreeReader {
    std::string_view bytes;
    const PeImage& image;
    std::uint32_t root_rva;
    std::uint64_t image_size;       // of the image's data: headers and sections
    std::uint64_t structure_left;   // budgets that only a shared tree
    std::uint64_t data_left;        // can exhaust
};

struct DirectoryEntry {
    ResourceId id;
    bool is_directory = false;
    std::uint32_t target = 0;  // offset from the root
};

// File offset of `length` bytes at `offset` from the root of the tree.
std::uint64_t locate(const TreeReader& reader, std::uint64_t offset, std::uint64_t length, Text outside) {
    const std::uint64_t rva = reader.root_rva + offset;
    const auto at = rva <= 0xFFFFFFFF && length <= 0xFFFFFFFF
                        ? file_offset_of(reader.image, static_cast<std::uint32_t>(rva), static_cast<std::uint32_t>(length))
                        : std::nullopt;
    if (!at) throw invalid(outside);
    return *at;
}

// Names count against the data budget too: each leaf copies its type's and
// name's, and entries may share one long name.
void charge_data(TreeReader& reader, std::uint64_t size) {
    if (size > reader.data_left) throw invalid(Text::tree_data_loops);
    reader.data_left -= size;
}

void charge_structure(TreeReader& reader, std::uint64_t size) {
    if (size > reader.structure_left) {
        throw invalid(Text::tree_shared, {std::to_string(reader.image_size)});
    }
    reader.structure_left -= size;
}

wide_string read_name(TreeReader& reader, std::uint32_t offset) {
    const std::uint16_t length = load_u16(reader.bytes, locate(reader, offset, 2, Text::tree_name_outside));
    const std::uint64_t at =
        locate(reader, std::uint64_t{offset} + 2, std::uint64_t{length} * 2, Text::tree_name_outside);
    charge_data(reader, std::uint64_t{length} * 2);
    wide_string name;
    for (std::uint16_t i = 0; i < length; ++i) name.push_back(static_cast<wide_char>(load_u16(reader.bytes, at + 2 * i)));
    return name;
}

std::vector<DirectoryEntry> read_directory(TreeReader& reader, std::uint32_t offset) {
    const std::uint64_t header = locate(reader, offset, kDirectoryHeaderSize, Text::tree_directory_outside);
    const std::uint32_t count = std::uint32_t{load_u16(reader.bytes, header + 12)} + load_u16(reader.bytes, header + 14);
    const std::uint64_t first = locate(reader, std::uint64_t{offset} + kDirectoryHeaderSize,
                                       kDirectoryEntrySize * count, Text::tree_entry_list_outside);
    charge_structure(reader, kDirectoryHeaderSize + kDirectoryEntrySize * count);
    std::vector<DirectoryEntry> entries;
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::uint32_t name_field = load_u32(reader.bytes, first + kDirectoryEntrySize * i);
        const std::uint32_t target_field = load_u32(reader.bytes, first + kDirectoryEntrySize * i + 4);
        DirectoryEntry entry;
        entry.id.named = (name_field & kHighBit) != 0;
        if (entry.id.named) {
            entry.id.name = read_name(reader, name_field & ~kHighBit);
        } else {
            entry.id.number = name_field;
        }
        entry.is_directory = (target_field & kHighBit) != 0;
        entry.target = target_field & ~kHighBit;
        entries.push_back(std::move(entry));
    }
    return entries;
}

std::vector<DirectoryEntry> read_subdirectory(TreeReader& reader, const DirectoryEntry& entry) {
    if (!entry.is_directory) throw invalid(Text::tree_data_for_directory);
    return read_directory(reader, entry.target);
}

struct Leaf {
    std::uint32_t code_page = 0;
    std::string_view data;  // inside the image
};

Leaf read_leaf(TreeReader& reader, const DirectoryEntry& type, const DirectoryEntry& name,
               const DirectoryEntry& language) {
    if (language.is_directory) throw invalid(Text::tree_directory_for_data);
    if (language.id.named) throw invalid(Text::tree_language_named);
    const std::uint64_t entry = locate(reader, language.target, kDataEntrySize, Text::tree_data_entry_outside);
    charge_structure(reader, kDataEntrySize);
    const std::uint32_t data_rva = load_u32(reader.bytes, entry);
    const std::uint32_t size = load_u32(reader.bytes, entry + 4);
    charge_data(reader, std::uint64_t{size} + 2 * (type.id.name.size() + name.id.name.size()));
    const auto data = file_offset_of(reader.image, data_rva, size);
    if (!data) throw invalid(Text::tree_data_outside);
    return {load_u32(reader.bytes, entry + 8), reader.bytes.substr(*data, size)};
}

// Calls visit(type, name, language, leaf) for every leaf, in the file's
// order, with budgets of its own.
template <typename Visit>
void walk_tree(TreeReader reader, Visit visit) {
    for (const DirectoryEntry& type : read_directory(reader, 0)) {
        for (const DirectoryEntry& name : read_subdirectory(reader, type)) {
            for (const DirectoryEntry& language : read_subdirectory(reader, name)) {
                visit(type, name, language, read_leaf(reader, type, name, language));
            }
        }
    }
}

auto key_of(const Resource& resource) {
    return std::tie(resource.type, resource.name, resource.language);
}

bool key_less(const Resource& a, const Resource& b) {
    return key_of(a) < key_of(b);
}

struct NameNode {
    const ResourceId* id;
    std::vector<const Resource*> languages;
};

struct TypeNode {
    const ResourceId* id;
    std::vector<NameNode> names;
};

std::vector<TypeNode> group_by_type_and_name(const std::vector<const Resource*>& sorted) {
    std::vector<TypeNode> types;
    for (const Resource* resource : sorted) {
        if (types.empty() || !(*types.back().id == resource->type)) types.push_back({&resource->type, {}});
        std::vector<NameNode>& names = types.back().names;
        if (names.empty() || !(*names.back().id == resource->name)) names.push_back({&resource->name, {}});
        names.back().languages.push_back(resource);
    }
    return types;
}

// Offsets from the start of the section of every item of the layout. A
// name's string offset sits beside its directory, so writing an entry
// never has to search for it.
struct SectionLayout {
    std::vector<std::uint64_t> type_directories;               // per type
    std::vector<std::uint64_t> type_strings;                   // per type, when named
    std::vector<std::vector<std::uint64_t>> name_directories;  // per type and name: its language directory
    std::vector<std::vector<std::uint64_t>> name_strings;      // per type and name, when named
    std::uint64_t data_entries = 0;
    std::vector<std::uint64_t> data;                           // per resource, in tree order
    std::uint64_t size = 0;
};

std::uint64_t directory_size(std::size_t entries) {
    return kDirectoryHeaderSize + kDirectoryEntrySize * entries;
}

// A directory counts its named and its numbered entries in 16 bits each.
template <typename Node, typename IdOf>
void refuse_crowded_directory(const std::vector<Node>& nodes, IdOf id_of) {
    const auto named = std::count_if(nodes.begin(), nodes.end(), [&](const Node& node) { return id_of(node).named; });
    if (named > 0xFFFF || nodes.size() - static_cast<std::size_t>(named) > 0xFFFF) {
        throw platform::Failure(Text::resources_crowded);
    }
}

SectionLayout lay_out(const std::vector<TypeNode>& types, const std::vector<const Resource*>& resources) {
    refuse_crowded_directory(types, [](const TypeNode& type) -> const ResourceId& { return *type.id; });
    SectionLayout layout;
    std::uint64_t at = directory_size(types.size());
    for (const TypeNode& type : types) {
        refuse_crowded_directory(type.names, [](const NameNode& name) -> const ResourceId& { return *name.id; });
        layout.type_directories.push_back(at);
        at += directory_size(type.names.size());
    }
    for (const TypeNode& type : types) {
        layout.name_directories.emplace_back();
        for (const NameNode& name : type.names) {
            refuse_crowded_directory(name.languages, [](const Resource* language) { return resource_number(language->language); });
            layout.name_directories.back().push_back(at);
            at += directory_size(name.languages.size());
        }
    }
    layout.data_entries = at;
    at += kDataEntrySize * resources.size();
    const auto add_string = [&](const ResourceId& id) {
        const std::uint64_t offset = at;
        if (id.named) at += 2 + 2 * id.name.size();
        return offset;
    };
    for (const TypeNode& type : types) {
        layout.type_strings.push_back(add_string(*type.id));
        layout.name_strings.emplace_back();
        for (const NameNode& name : type.names) layout.name_strings.back().push_back(add_string(*name.id));
    }
    for (const Resource* resource : resources) {
        at = align_up(at, 8);
        layout.data.push_back(at);
        at += resource->data.size();
    }
    layout.size = align_up(at, 8);
    return layout;
}

struct EntryOut {
    bool named = false;
    std::uint32_t name_field = 0;
    std::uint64_t target = 0;  // with the high bit set for a subdirectory
};

EntryOut entry_for(const ResourceId& id, std::uint64_t string_offset, std::uint64_t target) {
    if (!id.named) return {false, id.number, target};
    return {true, kHighBit | static_cast<std::uint32_t>(string_offset), target};
}

// A directory header and its entries, which come sorted: names first.
void write_directory(std::string& out, std::uint64_t at, const std::vector<EntryOut>& entries) {
    const auto named = std::count_if(entries.begin(), entries.end(), [](const EntryOut& e) { return e.named; });
    store_le(out, at + 12, static_cast<std::uint64_t>(named), 2);
    store_le(out, at + 14, entries.size() - static_cast<std::uint64_t>(named), 2);
    std::uint64_t entry = at + kDirectoryHeaderSize;
    for (const EntryOut& e : entries) {
        store_le(out, entry, e.name_field, 4);
        store_le(out, entry + 4, e.target, 4);
        entry += kDirectoryEntrySize;
    }
}

void write_string(std::string& out, std::uint64_t at, const ResourceId& id) {
    if (!id.named) return;
    store_le(out, at, id.name.size(), 2);
    for (std::size_t i = 0; i < id.name.size(); ++i) store_le(out, at + 2 + 2 * i, static_cast<std::uint16_t>(id.name[i]), 2);
}

void write_directories(std::string& out, const std::vector<TypeNode>& types, const SectionLayout& layout) {
    std::vector<EntryOut> root;
    for (std::size_t t = 0; t < types.size(); ++t) {
        root.push_back(entry_for(*types[t].id, layout.type_strings[t], kHighBit | layout.type_directories[t]));
        write_string(out, layout.type_strings[t], *types[t].id);
    }
    write_directory(out, 0, root);
    std::uint64_t data_entry = layout.data_entries;
    for (std::size_t t = 0; t < types.size(); ++t) {
        std::vector<EntryOut> names;
        for (std::size_t n = 0; n < types[t].names.size(); ++n) {
            const NameNode& name = types[t].names[n];
            names.push_back(entry_for(*name.id, layout.name_strings[t][n], kHighBit | layout.name_directories[t][n]));
            write_string(out, layout.name_strings[t][n], *name.id);
            std::vector<EntryOut> languages;
            for (const Resource* resource : name.languages) {
                languages.push_back({false, resource->language, data_entry});
                data_entry += kDataEntrySize;
            }
            write_directory(out, layout.name_directories[t][n], languages);
        }
        write_directory(out, layout.type_directories[t], names);
    }
}

// The resources in the tree's order, without copying their data.
std::vector<const Resource*> in_tree_order(const std::vector<Resource>& resources) {
    std::vector<const Resource*> sorted;
    for (const Resource& resource : resources) sorted.push_back(&resource);
    std::sort(sorted.begin(), sorted.end(), [](const Resource* a, const Resource* b) { return key_less(*a, *b); });
    return sorted;
}

void refuse_too_large(std::uint64_t size, std::uint32_t section_rva) {
    if (size >= kHighBit || section_rva + size > 0xFFFFFFFF) {
        throw platform::Failure(Text::resources_too_large_bytes, {std::to_string(size)});
    }
}

}  // namespace

ResourceId resource_number(std::uint32_t number) {
    return {false, number, {}};
}

bool operator<(const ResourceId& a, const ResourceId& b) {
    if (a.named != b.named) return a.named;
    return a.named ? a.name < b.name : a.number < b.number;
}

bool operator==(const ResourceId& a, const ResourceId& b) {
    return a.named == b.named && (a.named ? a.name == b.name : a.number == b.number);
}

std::vector<Resource> read_resources(std::string_view bytes, const PeImage& image) {
    const PeDataDirectory directory = data_directory(image, kDirResources);
    if (directory.address == 0) return {};
    const std::uint64_t image_size = std::min<std::uint64_t>(image.image_end, bytes.size());
    const TreeReader reader{bytes, image, directory.address, image_size, image_size, image_size};
    // Walked once only to be measured, so that a tree beyond the budgets is
    // refused before a resource is copied out.
    walk_tree(reader, [](const DirectoryEntry&, const DirectoryEntry&, const DirectoryEntry&, const Leaf&) {});
    std::vector<Resource> resources;
    walk_tree(reader, [&](const DirectoryEntry& type, const DirectoryEntry& name, const DirectoryEntry& language,
                          const Leaf& leaf) {
        resources.push_back({type.id, name.id, language.id.number, leaf.code_page, std::string(leaf.data)});
    });
    std::sort(resources.begin(), resources.end(), key_less);
    const auto twice = std::adjacent_find(resources.begin(), resources.end(),
                                          [](const Resource& a, const Resource& b) { return key_of(a) == key_of(b); });
    if (twice != resources.end()) throw invalid(Text::tree_resource_twice);
    return resources;
}

std::uint64_t resource_section_size(const std::vector<Resource>& resources) {
    const std::vector<const Resource*> sorted = in_tree_order(resources);
    const std::uint64_t size = lay_out(group_by_type_and_name(sorted), sorted).size;
    refuse_too_large(size, 0);
    return size;
}

std::string encode_resource_section(const std::vector<Resource>& resources, std::uint32_t section_rva) {
    const std::vector<const Resource*> sorted = in_tree_order(resources);
    const std::vector<TypeNode> types = group_by_type_and_name(sorted);
    const SectionLayout layout = lay_out(types, sorted);
    refuse_too_large(layout.size, section_rva);

    std::string out(layout.size, '\0');
    write_directories(out, types, layout);
    for (std::size_t r = 0; r < sorted.size(); ++r) {
        const std::uint64_t entry = layout.data_entries + kDataEntrySize * r;
        store_le(out, entry, section_rva + layout.data[r], 4);
        store_le(out, entry + 4, sorted[r]->data.size(), 4);
        store_le(out, entry + 8, sorted[r]->code_page, 4);
        out.replace(layout.data[r], sorted[r]->data.size(), sorted[r]->data);
    }
    return out;
}

}  // namespace tessarwick::pe
