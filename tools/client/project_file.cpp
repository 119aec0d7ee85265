/*
** toml++ parses and writes the TOML; this file knows the project's keys.
** The file is read as bytes by the tool's own reader (toml++ would open it
** with a narrow path, which Windows reads in the ANSI code page), and
** every message is made here from the positions toml++ keeps, so that it
** names the project file, the line and the key.
*/
#include "client/project_file.h"

#include "client/input_files.h"
#include "client/output_file.h"
#include "client/text_escape.h"
#include "platform/file_errors.h"

#include <toml++/toml.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <sstream>
#include <stdexcept>

namespace tessarwick::client {
namespace {

// Keys a project may have at its top level. A key outside this list is refused, so a new one has
// to be added here as well as read in parse_project() and written in project_text().
constexpr std::string_view kProjectKeys[] = {"stub", "metadata", "icon", "output", "program"};
constexpr std::string_view kProgramKeys[] = {"name", "source"};

// Double-quoted strings, as people write them, rather than toml++'s
// preferred literal ones.
constexpr toml::format_flags kFormat = toml::toml_formatter::default_flags & ~toml::format_flags::allow_literal_strings;

// The phrases carry their own article, because they are placed straight after "not " in messages,
// as in "must be a string, not an integer".
std::string type_phrase(toml::node_type type) {
    switch (type) {
    case toml::node_type::string: return "a string";
    case toml::node_type::integer: return "an integer";
    case toml::node_type::floating_point: return "a number";
    case toml::node_type::boolean: return "true or false";
    case toml::node_type::table: return "a table";
    case toml::node_type::array: return "an array";
    case toml::node_type::date: return "a date";
    case toml::node_type::time: return "a time";
    case toml::node_type::date_time: return "a date and time";
    case toml::node_type::none: break;
    }
    return "nothing";
}

std::uint32_t line_of(const toml::node& node) {
    return node.source().begin.line;
}

// "project "game.twproj", line 7: " and `what`; no line (or column) when it is 0.
[[noreturn]] void fail_at(const std::filesystem::path& file, std::uint32_t line, const std::string& what,
                          std::uint32_t column = 0) {
    std::string message = "project " + platform::quoted(file);
    if (line != 0) message += ", line " + std::to_string(line);
    if (column != 0) message += ", column " + std::to_string(column);
    // Problems in a file being read are std::runtime_error; a project that cannot be written as
    // text is std::invalid_argument, thrown by path_text() and project_text().
    throw std::runtime_error(message + ": " + what);
}

// The keys of one table of the project (the file's own, or one
// [[program]]), for messages that say where they are.
class TableReader {
public:
    // Keeps references to the file's path and to the table, so both must outlive the reader.
    // `owner` is moved in and kept, as callers may pass a temporary.
    TableReader(const std::filesystem::path& file, const toml::table& table, std::string owner)
        : file_(file), table_(table), owner_(std::move(owner)) {}

    [[noreturn]] void fail(std::uint32_t line, const std::string& what) const { fail_at(file_, line, what); }

    // Refuses the first key (by line) that is not among `known`.
    template <std::size_t N>
    void refuse_unknown_keys(const std::string_view (&known)[N], const std::string& keys_of) const {
        // toml++ walks a table in key order, not in the order of the file, so the lines are
        // compared to report the topmost unknown key.
        const toml::key* first = nullptr;
        for (auto&& [key, node] : table_) {
            if (std::find(std::begin(known), std::end(known), key.str()) != std::end(known)) continue;
            if (first == nullptr || key.source().begin.line < first->source().begin.line) first = &key;
        }
        if (first != nullptr) {
            fail(first->source().begin.line, "unknown key " + display_quoted(first->str()) + owner_ + "; " + keys_of);
        }
    }

    // The string at `key`; none when it is absent.
    std::optional<std::string> text(std::string_view key) const {
        // Absent and empty are kept apart: an absent key gives no value, an empty string is an
        // error. path() relies on this to let an empty path stand for an absent key.
        const toml::node* node = table_.get(key);
        if (node == nullptr) return std::nullopt;
        if (!node->is_string())
            fail(line_of(*node), described(key) + " must be a string, not " + type_phrase(node->type()));
        const std::string& value = node->as_string()->get();
        if (value.empty()) fail(line_of(*node), described(key) + " is empty");
        return value;
    }

    std::filesystem::path path(std::string_view key) const {
        const std::optional<std::string> value = text(key);
        if (!value) return {};
        // TOML can write a NUL in a string as an escape, so it can get here from a text file that
        // looks harmless.
        if (value->find('\0') != std::string::npos) {
            fail(line_of(*table_.get(key)), described(key) + " holds a NUL character, which no path can");
        }
        // TOML strings are UTF-8. u8path() reads them as such, where the plain constructor would
        // use the narrow code page on Windows.
        return std::filesystem::u8path(*value);
    }

private:
    // "key "name" of program 2"
    std::string described(std::string_view key) const { return "key \"" + std::string(key) + "\"" + owner_; }

    const std::filesystem::path& file_;
    const toml::table& table_;
    std::string owner_;  // " of program 2", or empty for the file's own keys
};

toml::table parse_toml(std::string_view text, const std::filesystem::path& file) {
    try {
        // The parser gets no file name, so its error knows only the position; the handler adds the
        // file.
        return toml::parse(text);
    } catch (const toml::parse_error& failure) {
        const toml::source_position& at = failure.source().begin;
        fail_at(file, at.line, "not valid TOML: " + std::string(failure.description()), at.column);
    }
}

// `number` counts from 1 and appears in messages only. The type is tested first, because
// as_table() gives null for any other kind of node.
ProjectProgram read_program(const std::filesystem::path& file, const toml::node& node, std::size_t number) {
    const std::string owner = " of program " + std::to_string(number);
    if (!node.is_table()) {
        fail_at(file, line_of(node),
                "program " + std::to_string(number) + " must be a table of name and source, not " +
                    type_phrase(node.type()));
    }
    const TableReader program(file, *node.as_table(), owner);
    // Comes before the search for missing keys, so a misspelt "nmae" is reported as unknown and
    // not as a missing name.
    program.refuse_unknown_keys(kProgramKeys, "a [[program]] has the keys name and source");
    const std::optional<std::string> name = program.text("name");
    if (!name) {
        program.fail(line_of(node), "program " + std::to_string(number) +
                                        " has no \"name\" key; give its entry name, such as name = \"shield.exe\"");
    }
    const std::filesystem::path source = program.path("source");
    // An empty path can only mean that the key is absent, since an empty string was already
    // refused with its own message.
    if (source.empty()) {
        program.fail(line_of(node), "program " + std::to_string(number) +
                                        " has no \"source\" key; name the file packaged as " + display_quoted(*name));
    }
    return {*name, source};
}

std::vector<ProjectProgram> read_programs(const std::filesystem::path& file, const toml::table& root) {
    const toml::node* node = root.get("program");
    if (node == nullptr) return {};
    // toml++ gives an array for [[program]] tables and for an inline array alike, so both are
    // accepted here. Elements that are not tables are refused one by one in read_program().
    if (!node->is_array()) {
        fail_at(file, line_of(*node), "key \"program\" must be [[program]] tables, not " + type_phrase(node->type()));
    }
    std::vector<ProjectProgram> programs;
    for (const toml::node& program : *node->as_array()) {
        // The argument is worked out before the new program is added, so the first one gets 0 + 1
        // = 1.
        programs.push_back(read_program(file, program, programs.size() + 1));
    }
    return programs;
}

std::filesystem::path required_path(const TableReader& top, std::string_view key, const std::string& hint) {
    std::filesystem::path path = top.path(key);
    if (path.empty()) top.fail(0, "no \"" + std::string(key) + "\" key; " + hint);
    return path;
}

// An empty path must stay empty: joined to the folder it would become the folder itself, and an
// absent icon or output would look given. An absolute `path` replaces the folder in the join.
std::filesystem::path resolved(const std::filesystem::path& folder, const std::filesystem::path& path) {
    return path.empty() ? path : folder / path;
}

std::string path_text(const std::filesystem::path& path) {
    // Uses forward slashes, so Windows paths need no escaped backslashes in the double-quoted
    // strings.
    std::string text = path.generic_u8string();
    // On systems where paths are plain bytes the conversion can pass on bytes that are not UTF-8,
    // which TOML forbids.
    if (!is_well_formed_utf8(text)) {
        throw std::invalid_argument("the path " + display_quoted(text) +
                                    " is not UTF-8, which a project file cannot hold");
    }
    return text;
}

std::string formatted(const toml::table& table) {
    std::ostringstream out;
    out << toml::toml_formatter(table, kFormat);
    // The formatter ends without a line feed, so one is added to let pieces be put one after
    // another.
    return out.str() + "\n";
}

// Where `path` is from `folder`: relative when it can be, absolute when it
// is on another drive.
std::filesystem::path relative_to(const std::filesystem::path& folder, const std::filesystem::path& path) {
    if (path.empty()) return path;
    // Purely a matter of text apart from the current folder, so the file need not exist. `folder`
    // must already be absolute and normal, as write_project() makes it; from /games/a, the file
    // /games/b/x.txt becomes ../b/x.txt.
    const std::filesystem::path absolute = std::filesystem::absolute(path).lexically_normal();
    const std::filesystem::path relative = absolute.lexically_relative(folder);
    return relative.empty() ? absolute : relative;
}

}  // namespace

bool is_project_file(const std::filesystem::path& path) {
    std::string extension = path.extension().u8string();
    // Lowers ASCII letters, so an extension in capitals is recognised too; kProjectExtension
    // itself has to be in lower case to match.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    return extension == kProjectExtension;
}

Project parse_project(std::string_view text, const std::filesystem::path& file) {
    // `root` owns the nodes that `top` and read_programs() refer to, so it must live until the
    // project is filled. The paths are returned as written; read_project() places them in the
    // project's folder.
    const toml::table root = parse_toml(text, file);
    const TableReader top(file, root, "");
    top.refuse_unknown_keys(kProjectKeys,
                            "a project has the keys stub, metadata, icon and output and [[program]] tables");
    Project project;
    project.stub = required_path(top, "stub", "name the launcher stub, such as stub = \"Tessarwick.Launcher.exe\"");
    project.metadata = required_path(top, "metadata", "name the metadata file, such as metadata = \"game.txt\"");
    // Optional, like the output: an absent key leaves the path empty.
    project.icon = top.path("icon");
    project.output = top.path("output");
    project.programs = read_programs(file, root);
    return project;
}

Project read_project(const std::filesystem::path& file) {
    Project project = parse_project(read_whole(file), file);
    // For a bare file name the folder is empty, and the joined paths stay relative to the current
    // folder.
    const std::filesystem::path folder = file.parent_path();
    for (std::filesystem::path* path : {&project.stub, &project.metadata, &project.icon, &project.output}) {
        *path = resolved(folder, *path);
    }
    for (ProjectProgram& program : project.programs) program.source = resolved(folder, program.source);
    return project;
}

// Gives text that parse_project() reads back. Throws when the stub or metadata is missing, as the
// reader would refuse such a file.
std::string project_text(const Project& project) {
    if (project.stub.empty() || project.metadata.empty()) {
        throw std::invalid_argument("a project names its stub and its metadata file");
    }
    std::string text;
    const auto add = [&](std::string_view key, const std::filesystem::path& path) {
        // Each key is formatted as a table of its own, because one common table would be written
        // in alphabetical order. Empty paths are left out, since the reader refuses an empty
        // string.
        if (!path.empty()) text += formatted(toml::table{{key, path_text(path)}});
    };
    add("stub", project.stub);
    add("metadata", project.metadata);
    add("icon", project.icon);
    add("output", project.output);
    toml::array programs;
    for (const ProjectProgram& program : project.programs) {
        if (!is_well_formed_utf8(program.name)) {
            throw std::invalid_argument("the entry name " + display_quoted(program.name) +
                                        " is not UTF-8, which a project file cannot hold");
        }
        programs.push_back(toml::table{{"name", program.name}, {"source", path_text(program.source)}});
    }
    // The programs must come last: in TOML, keys after a [[program]] header belong to that
    // program. Without programs nothing is written, and the reader takes an absent key as an empty
    // list.
    if (!programs.empty()) text += "\n" + formatted(toml::table{{"program", std::move(programs)}});
    return text;
}

void write_project(const std::filesystem::path& file, const Project& project) {
    // The counterpart of read_project(): paths are taken from the current folder and rewritten
    // from the project's own, so that project and files can be moved together. Made absolute
    // first, as relative_to() compares whole paths.
    const std::filesystem::path folder = std::filesystem::absolute(file).lexically_normal().parent_path();
    // Works on a copy, so the caller's project keeps its paths.
    Project relative = project;
    for (std::filesystem::path* path : {&relative.stub, &relative.metadata, &relative.icon, &relative.output}) {
        *path = relative_to(folder, *path);
    }
    for (ProjectProgram& program : relative.programs) program.source = relative_to(folder, program.source);
    // The text is complete before the output is touched, so a project that cannot be written
    // throws without reaching the file.
    write_output_file(file, project_text(relative));
}

// Copies the paths unchanged, so a project from parse_project() alone still has them as written in
// the file. The programs keep their order.
ClientSpec project_spec(const Project& project) {
    ClientSpec spec;
    spec.stub = project.stub;
    spec.metadata = project.metadata;
    spec.icon = project.icon;
    spec.output = project.output;
    for (const ProjectProgram& program : project.programs) spec.entries.push_back({program.name, program.source});
    return spec;
}

}  // namespace tessarwick::client
