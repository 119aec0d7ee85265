/*
** TOML text handed to toml++ only in a shape it reads soundly. toml++ 3.3.0
** (Debian's) has two faults that a hand-edited file can reach:
**
**   - its test for non-ASCII blanks has no answer for some characters
**     (U+00A1 to U+0499, U+2C5E to U+3057 but U+3000, U+FB26 to U+FEFE)
**     and ends in __builtin_unreachable(), undefined behaviour, wherever it
**     meets one outside a string: "café = 1", "[あ]";
**   - it walks the finished tree once per part of a dotted key or table
**     name, recursively, so that a name of some ten thousand parts
**     overflows a 1 MiB stack (a Windows main thread's).
**
** The first is kept from it by a first reading of a copy in which each
** such character stands as one toml++ answers for (of the same length, so
** that lines and columns stay); the second by a bound on the dots of a
** line, since a key or table name is written on one line.
*/
#pragma once

#include "platform/message.h"

#include <toml++/toml.h>

#include <cstdint>
#include <stdexcept>
#include <string_view>

namespace tessarwick::client {

// A text refused at a line and a column (from 1), and why.
class TomlRefusal : public std::runtime_error {
public:
    TomlRefusal(std::uint32_t line, std::uint32_t column, platform::Message what);

    std::uint32_t line() const { return line_; }
    std::uint32_t column() const { return column_; }
    const platform::Message& what_is_wrong() const { return what_; }

private:
    std::uint32_t line_;
    std::uint32_t column_;
    platform::Message what_;
};

// The most dots one line may hold: keys and table names of up to this
// many parts, which keeps toml++'s recursion to a few thousand levels.
inline constexpr std::size_t kMostDotsOnALine = 256;

// The table `text` holds. Throws TomlRefusal for text that is not TOML
// (toml++'s description, with a hint where a backslash started an escape)
// or that toml++ could not be handed.
toml::table parse_toml_text(std::string_view text);

}  // namespace tessarwick::client
