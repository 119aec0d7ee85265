/*
** Two readings where the text holds a character toml++ has no answer for:
** the first, of the copy, finds whatever is wrong outside strings (where
** such a character is always an error); the second, of the text itself,
** yields the strings as written. Between them, the one place left where
** toml++ tests a character inside a string for a blank (the start of a
** line after a line-ending backslash in a multi-line string) is refused.
*/
#include "client/projects/toml_reading.h"

#include "client/text/client_texts.h"

#include <string>
#include <vector>

namespace tessarwick::client {
namespace {

// A character toml++'s blank test has no answer for, where it stands.
struct Unanswered {
    std::size_t offset;  // of its first byte
    std::size_t length;  // 2 or 3 bytes
    std::uint32_t line;
    std::uint32_t column;
};

bool is_unanswered(char32_t c) {
    return (c >= 0xA1 && c <= 0x499) || (c >= 0x2C5E && c <= 0x3057 && c != 0x3000) || (c >= 0xFB26 && c <= 0xFEFE);
}

// Characters of the same UTF-8 length that toml++ answers for (neither
// blank, nor allowed in a bare key), standing in for the unanswered ones.
constexpr std::string_view kStandIn2 = "\xD4\x80";      // U+0500
constexpr std::string_view kStandIn3 = "\xE4\xB8\x80";  // U+4E00

bool is_continuation(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

// The code point of the two- or three-byte sequence at `at`, or 0.
char32_t short_sequence_at(std::string_view text, std::size_t at, std::size_t& length) {
    const auto lead = static_cast<unsigned char>(text[at]);
    length = (lead & 0xE0) == 0xC0 ? 2 : (lead & 0xF0) == 0xE0 ? 3 : 0;
    if (length == 0 || text.size() - at < length) return 0;
    char32_t value = lead & (length == 2 ? 0x1F : 0x0F);
    for (std::size_t i = 1; i < length; ++i) {
        if (!is_continuation(text[at + i])) return 0;
        value = (value << 6) | (static_cast<unsigned char>(text[at + i]) & 0x3F);
    }
    return value;
}

// Lines and columns as toml++ counts them: columns in code points.
std::vector<Unanswered> unanswered_characters(std::string_view text) {
    std::vector<Unanswered> found;
    std::uint32_t line = 1, column = 1;
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text[at] == '\n') {
            ++line;
            column = 1;
            continue;
        }
        if (is_continuation(text[at])) continue;
        std::size_t length = 0;
        if (is_unanswered(short_sequence_at(text, at, length))) found.push_back({at, length, line, column});
        ++column;
    }
    return found;
}

void refuse_deep_lines(std::string_view text) {
    std::uint32_t line = 1, column = 1;
    std::size_t dots = 0;
    for (const char c : text) {
        if (c == '\n') {
            ++line;
            column = 1;
            dots = 0;
            continue;
        }
        if (is_continuation(c)) continue;
        if (c == '.' && ++dots > kMostDotsOnALine) {
            throw TomlRefusal(line, column,
                              platform::Message(Text::toml_too_many_dots, {std::to_string(kMostDotsOnALine)}));
        }
        ++column;
    }
}

std::string with_stand_ins(std::string_view text, const std::vector<Unanswered>& unanswered) {
    std::string copy(text);
    for (const Unanswered& c : unanswered) copy.replace(c.offset, c.length, c.length == 2 ? kStandIn2 : kStandIn3);
    return copy;
}

bool is_blank(char c) {
    return c == ' ' || c == '\t';
}

// Whether a backslash, then blanks and line breaks (one at least) come
// before `offset`: the text of a line-ending backslash (or, taken for one
// to be safe, of an escaped backslash at the end of a line).
bool follows_line_ending_backslash(std::string_view text, std::size_t offset) {
    std::size_t at = offset;
    bool line_break = false;
    while (at > 0 && (is_blank(text[at - 1]) || text[at - 1] == '\n' || text[at - 1] == '\r')) {
        line_break = line_break || text[at - 1] == '\n';
        --at;
    }
    return line_break && at > 0 && text[at - 1] == '\\';
}

[[noreturn]] void refuse(const toml::parse_error& failure, std::string description) {
    const toml::source_position& at = failure.source().begin;
    const bool escape = description.find("escape sequence") != std::string::npos;
    throw TomlRefusal(
        at.line, at.column,
        platform::Message(escape ? Text::project_not_toml_escape : Text::project_not_toml, {std::move(description)}));
}

// What toml++ says of the copy, told of the text itself: the character it
// quotes where it stopped is the text's own.
[[noreturn]] void refuse_copy(const toml::parse_error& failure, std::string_view text,
                              const std::vector<Unanswered>& unanswered) {
    std::string description(failure.description());
    const toml::source_position& at = failure.source().begin;
    for (const Unanswered& c : unanswered) {
        if (c.line != at.line || c.column != at.column) continue;
        const std::string_view stand_in = c.length == 2 ? kStandIn2 : kStandIn3;
        for (std::size_t found = description.find(stand_in); found != std::string::npos;
             found = description.find(stand_in, found + c.length)) {
            description.replace(found, c.length, text.substr(c.offset, c.length));
        }
    }
    refuse(failure, std::move(description));
}

void refuse_unanswered(std::string_view text) {
    const std::vector<Unanswered> unanswered = unanswered_characters(text);
    if (unanswered.empty()) return;
    try {
        static_cast<void>(toml::parse(with_stand_ins(text, unanswered)));
    } catch (const toml::parse_error& failure) {
        refuse_copy(failure, text, unanswered);
    }
    for (const Unanswered& c : unanswered) {
        if (!follows_line_ending_backslash(text, c.offset)) continue;
        throw TomlRefusal(
            c.line, c.column,
            platform::Message(Text::toml_after_line_ending_backslash, {std::string(text.substr(c.offset, c.length))}));
    }
}

}  // namespace

TomlRefusal::TomlRefusal(std::uint32_t line, std::uint32_t column, platform::Message what)
    : std::runtime_error(what.text(platform::Language::english)),
      line_(line),
      column_(column),
      what_(std::move(what)) {}

toml::table parse_toml_text(std::string_view text) {
    refuse_deep_lines(text);
    refuse_unanswered(text);
    try {
        return toml::parse(text);
    } catch (const toml::parse_error& failure) {
        refuse(failure, std::string(failure.description()));
    }
}

}  // namespace tessarwick::client
