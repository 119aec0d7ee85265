/*
** toml++ parses and writes the TOML; this file knows the project's keys.
** The file is read as bytes by the tool's own reader (toml++ would open it
** with a narrow path, which Windows reads in the ANSI code page), and
** every message is made here from the positions toml++ keeps, so that it
** names the project file, the line and the key.
*/
#include "client/projects/project_file.h"

#include "client/building/input_files.h"
#include "client/building/output_file.h"
#include "client/projects/toml_reading.h"
#include "client/text/client_texts.h"
#include "client/text/text_escape.h"
#include "client/text/utf16_sign.h"
#include "platform/failure.h"
#include "platform/file_errors.h"

#include <toml++/toml.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <sstream>

namespace tessarwick::client {
namespace {

// The full set of keys accepted at the top level. A new key has to be added here as well as read
// in parse_project, or refuse_unknown_keys turns it away.
constexpr std::string_view kProjectKeys[] = {"stub", "metadata", "icon", "output", "program"};
constexpr std::string_view kProgramKeys[] = {"name", "source"};

// Double-quoted strings, as people write them, rather than toml++'s
// preferred literal ones; on one line, a line feed written as \n, since
// TOML drops a line feed that begins a multi-line string.
constexpr toml::format_flags kFormat = toml::toml_formatter::default_flags &
                                       ~toml::format_flags::allow_literal_strings &
                                       ~toml::format_flags::allow_multi_line_strings;

Text type_phrase(toml::node_type type) {
    switch (type) {
    case toml::node_type::string: return Text::toml_string;
    case toml::node_type::integer: return Text::toml_integer;
    case toml::node_type::floating_point: return Text::toml_number;
    case toml::node_type::boolean: return Text::toml_boolean;
    case toml::node_type::table: return Text::toml_table;
    case toml::node_type::array: return Text::toml_array;
    case toml::node_type::date: return Text::toml_date;
    case toml::node_type::time: return Text::toml_time;
    case toml::node_type::date_time: return Text::toml_date_time;
    case toml::node_type::none: break;
    }
    return Text::toml_nothing;
}

// toml++ counts lines from 1 and keeps 0 for a node that has no position, which fail_at takes as
// "no line to name".
std::uint32_t line_of(const toml::node& node) {
    return node.source().begin.line;
}

// "project "game.twproj", line 7: " and `what`; no line (or column) when it is 0.
[[noreturn]] void fail_at(const std::filesystem::path& file, std::uint32_t line, platform::Message what,
                          std::uint32_t column = 0) {
    const std::string place = platform::quoted(file);
    if (line == 0) throw platform::Failure(Text::project_at, {place, std::move(what)});
    if (column == 0) throw platform::Failure(Text::project_at_line, {place, std::to_string(line), std::move(what)});
    throw platform::Failure(Text::project_at_column,
                            {place, std::to_string(line), std::to_string(column), std::move(what)});
}

// The keys of one table of the project (the file's own, or one
// [[program]]), for messages that say where they are.
class TableReader {
public:
    TableReader(const std::filesystem::path& file, const toml::table& table, std::size_t program)
        : file_(file), table_(table), program_(program) {}

    [[noreturn]] void fail(std::uint32_t line, platform::Message what) const { fail_at(file_, line, std::move(what)); }

    // Refuses the first key (by line) that is not among `known`.
    template <std::size_t N>
    void refuse_unknown_keys(const std::string_view (&known)[N]) const {
        const toml::key* first = nullptr;
        for (auto&& [key, node] : table_) {
            if (std::find(std::begin(known), std::end(known), key.str()) != std::end(known)) continue;
            if (first == nullptr || key.source().begin.line < first->source().begin.line) first = &key;
        }
        if (first == nullptr) return;
        const std::string name = display_quoted(first->str());
        fail(first->source().begin.line,
             program_ == 0 ? platform::Message(Text::project_unknown_key, {name})
                           : platform::Message(Text::program_unknown_key, {name, std::to_string(program_)}));
    }

    // The string at `key`; none when it is absent.
    std::optional<std::string> text(std::string_view key) const {
        const toml::node* node = table_.get(key);
        if (node == nullptr) return std::nullopt;
        if (!node->is_string()) {
            fail(line_of(*node), platform::Message(Text::key_not_string, {described(key), type_phrase(node->type())}));
        }
        const std::string& value = node->as_string()->get();
        // An empty string is refused and not treated as absent, so a returned value always has at
        // least one character.
        if (value.empty()) fail(line_of(*node), platform::Message(Text::key_empty, {described(key)}));
        return value;
    }

    // Returns an empty path only when the key is absent, because text() refuses an empty string.
    // required_path and read_program use this to detect a missing key.
    std::filesystem::path path(std::string_view key) const {
        const std::optional<std::string> value = text(key);
        if (!value) return {};
        // The node exists here, since text() has just returned its value.
        const std::uint32_t line = line_of(*table_.get(key));
        // NUL is a control character too, so this test has to come before the general one to give
        // its own message.
        if (value->find('\0') != std::string::npos) {
            fail(line, platform::Message(Text::key_holds_nul, {described(key)}));
        }
        // The cast keeps UTF-8 text from being refused. The first byte of "é" is 0xC3, which is
        // -61 where char is signed and would pass for a value below 0x20.
        const auto control = std::find_if(value->begin(), value->end(),
                                          [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; });
        if (control != value->end()) {
            fail(line,
                 platform::Message(Text::key_holds_control, {described(key), display_text(std::string(1, *control))}));
        }
        // TOML text is UTF-8. A path built straight from a narrow string would be read in the ANSI
        // code page on Windows.
        return std::filesystem::u8path(*value);
    }

private:
    // "key "name" of program 2"
    platform::Message described(std::string_view key) const {
        if (program_ == 0) return platform::Message(Text::project_key, {std::string(key)});
        return platform::Message(Text::program_key, {std::string(key), std::to_string(program_)});
    }

    // References, not copies: the path and the parsed table must outlive the reader. Both readers
    // here are locals used while the table is still held by parse_project.
    const std::filesystem::path& file_;
    const toml::table& table_;
    std::size_t program_;  // its number from 1, or 0 for the file's own keys
};

// The UTF-16 test comes first, so that such a file is reported by its encoding and not by whatever
// syntax error its bytes would cause. It names no line. No return follows the catch, because
// fail_at never returns.
toml::table parse_toml(std::string_view text, const std::filesystem::path& file) {
    if (platform::Message sign = utf16_sign(text); !sign.empty()) {
        fail_at(file, 0, platform::Message(Text::project_utf16, {std::move(sign)}));
    }
    try {
        return parse_toml_text(text);
    } catch (const TomlRefusal& refusal) {
        fail_at(file, refusal.line(), refusal.what_is_wrong(), refusal.column());
    }
}

ProjectProgram read_program(const std::filesystem::path& file, const toml::node& node, std::size_t number) {
    const std::string shown_number = std::to_string(number);
    if (!node.is_table()) {
        fail_at(file, line_of(node),
                platform::Message(Text::program_not_table, {shown_number, type_phrase(node.type())}));
    }
    const TableReader program(file, *node.as_table(), number);
    // Unknown keys are refused before missing ones, so a misspelt "nmae" is reported as itself and
    // not as a program without a name.
    program.refuse_unknown_keys(kProgramKeys);
    const std::optional<std::string> name = program.text("name");
    // A missing key has no position of its own, so the message gives the line of the program's
    // table.
    if (!name) program.fail(line_of(node), platform::Message(Text::program_no_name, {shown_number}));
    const std::filesystem::path source = program.path("source");
    if (source.empty()) {
        program.fail(line_of(node), platform::Message(Text::program_no_source, {shown_number, display_quoted(*name)}));
    }
    return {*name, source, line_of(node)};
}

std::vector<ProjectProgram> read_programs(const std::filesystem::path& file, const toml::table& root) {
    const toml::node* node = root.get("program");
    if (node == nullptr) return {};
    // A single-bracket [program] parses as a table and is refused here. An array whose elements
    // are not tables, such as program = [1], passes this test and is refused by read_program as
    // program 1.
    if (!node->is_array()) {
        fail_at(file, line_of(*node), platform::Message(Text::programs_not_tables, {type_phrase(node->type())}));
    }
    std::vector<ProjectProgram> programs;
    for (const toml::node& program : *node->as_array()) {
        // Every earlier element was either added or ended the reading with a failure, so the size
        // plus one is the number of this program, counted from 1.
        programs.push_back(read_program(file, program, programs.size() + 1));
    }
    return programs;
}

std::filesystem::path required_path(const TableReader& top, std::string_view key, Text missing) {
    std::filesystem::path path = top.path(key);
    if (path.empty()) top.fail(0, missing);
    return path;
}

std::filesystem::path resolved(const std::filesystem::path& folder, const std::filesystem::path& path) {
    // An empty path must stay empty, since it marks an icon or output that was not given, and
    // joining it would yield the folder itself. An absolute `path` replaces the folder in the
    // join.
    return path.empty() ? path : folder / path;
}

// A file name on POSIX systems can be any bytes, while TOML holds only UTF-8, so a name that is
// not well formed is refused before it reaches the formatter.
std::string path_text(const std::filesystem::path& path) {
    std::string text = path.generic_u8string();
    if (!is_well_formed_utf8(text)) {
        throw platform::Failure(Text::project_path_not_utf8, {display_quoted(text)});
    }
    return text;
}

std::string formatted(const toml::table& table) {
    std::ostringstream out;
    out << toml::toml_formatter(table, kFormat);
    return out.str() + "\n";
}

// Where `path` is from `folder`: relative when it can be, absolute when it
// is on another drive.
std::filesystem::path relative_to(const std::filesystem::path& folder, const std::filesystem::path& path) {
    if (path.empty()) return path;
    // `folder` must already be absolute and normal, as write_project makes it, for the comparison
    // to work. It compares names only, without following links: from /work/game, /work/bin/a.exe
    // becomes ../bin/a.exe. A relative `path` is taken from the current directory first.
    const std::filesystem::path absolute = std::filesystem::absolute(path).lexically_normal();
    const std::filesystem::path relative = absolute.lexically_relative(folder);
    // lexically_relative gives an empty path when the two have different roots, such as C: and D:.
    return relative.empty() ? absolute : relative;
}

}  // namespace

bool is_project_file(const std::filesystem::path& path) {
    std::string extension = path.extension().u8string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    return extension == kProjectExtension;
}

Project parse_project(std::string_view text, const std::filesystem::path& file) {
    // The readers below refer to `root`, so it has to live until the end of the function. `file`
    // is used only in messages here; nothing is read from disk, and project.file stays empty.
    const toml::table root = parse_toml(text, file);
    const TableReader top(file, root, 0);
    top.refuse_unknown_keys(kProjectKeys);
    Project project;
    project.stub = required_path(top, "stub", Text::project_no_stub);
    project.metadata = required_path(top, "metadata", Text::project_no_metadata);
    project.icon = top.path("icon");
    project.output = top.path("output");
    project.programs = read_programs(file, root);
    return project;
}

Project read_project(const std::filesystem::path& file) {
    Project project = parse_project(read_whole(file), file);
    project.file = file;
    // For a bare "game.twproj" the folder is empty, and the joined paths stay relative to the
    // current directory.
    const std::filesystem::path folder = file.parent_path();
    for (std::filesystem::path* path : {&project.stub, &project.metadata, &project.icon, &project.output}) {
        *path = resolved(folder, *path);
    }
    for (ProjectProgram& program : project.programs) program.source = resolved(folder, program.source);
    return project;
}

std::string project_text(const Project& project) {
    if (project.stub.empty() || project.metadata.empty()) {
        throw platform::Failure(Text::project_incomplete);
    }
    std::string text;
    // Each key is formatted as a table of its own. In one table toml++ would sort them, and icon
    // would come before stub. An empty path is left out, because the reader refuses an empty
    // string.
    const auto add = [&](std::string_view key, const std::filesystem::path& path) {
        if (!path.empty()) text += formatted(toml::table{{key, path_text(path)}});
    };
    add("stub", project.stub);
    add("metadata", project.metadata);
    add("icon", project.icon);
    add("output", project.output);
    toml::array programs;
    for (const ProjectProgram& program : project.programs) {
        if (!is_well_formed_utf8(program.name)) {
            throw platform::Failure(Text::project_name_not_utf8, {display_quoted(program.name)});
        }
        programs.push_back(toml::table{{"name", program.name}, {"source", path_text(program.source)}});
    }
    // The programs must come last: in TOML, a key that follows a [[program]] header belongs to
    // that program. Without programs nothing is written, not even an empty array.
    if (!programs.empty()) text += "\n" + formatted(toml::table{{"program", std::move(programs)}});
    return text;
}

void write_project(const std::filesystem::path& file, const Project& project) {
    // Made absolute first, as the parent of a bare "game.twproj" would otherwise be empty and
    // relative_to would have no folder to compare with.
    const std::filesystem::path folder = std::filesystem::absolute(file).lexically_normal().parent_path();
    // The paths are changed in a copy, so the caller's project keeps the ones it works with.
    Project relative = project;
    for (std::filesystem::path* path : {&relative.stub, &relative.metadata, &relative.icon, &relative.output}) {
        *path = relative_to(folder, *path);
    }
    for (ProjectProgram& program : relative.programs) program.source = relative_to(folder, program.source);
    std::string text;
    try {
        // The whole text is made before the output is touched, so a project that cannot be written
        // down leaves an existing file alone. project_text doesn't know the file's name, so the
        // catch adds it to the message.
        text = project_text(relative);
    } catch (const platform::Failure& failure) {
        throw platform::Failure(Text::project_at, {platform::quoted(file), failure.message()});
    }
    write_output_file(file, text);
}

// Paths are copied as they stand. For them to be found from any current directory, the project has
// to come from read_project, which joins them to the project's folder, and not straight from
// parse_project.
ClientSpec project_spec(const Project& project) {
    ClientSpec spec;
    spec.stub = project.stub;
    spec.metadata = project.metadata;
    spec.icon = project.icon;
    spec.output = project.output;
    spec.project = project.file;
    for (const ProjectProgram& program : project.programs) {
        spec.entries.push_back({program.name, program.source, std::nullopt, program.line});
    }
    return spec;
}

}  // namespace tessarwick::client
