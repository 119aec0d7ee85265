/*
** The command-line conventions of tessarwick-pack: long options as
** "--name VALUE" or "--name=VALUE", "-h" for "--help", "--" before operands
** that begin with a dash, and "--lang en|zh" before the command or among
** its options.
*/
#pragma once

#include "platform/failure.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tessarwick::cli {

// A command line the tool cannot make sense of: exit code 2.
struct UsageError : platform::Failure {
    using platform::Failure::Failure;
};

struct OptionRule {
    std::string_view name;  // without the dashes
    bool takes_value = false;
    bool repeatable = false;
};

struct ParsedArguments {
    // In command-line order; flags have no value. Operands appear here too,
    // with an empty name, so their order among the options is kept.
    std::vector<std::pair<std::string, std::string>> options;
    std::vector<std::string> operands;

    bool has(std::string_view name) const;
    std::optional<std::string> value(std::string_view name) const;
    std::vector<std::string> values(std::string_view name) const;
    void add_operand(const std::string& operand);
};

// Throws UsageError for an unknown option, a missing value (also one whose
// place holds another option of `rules`: "--output --strict"; write
// "--output=--strict" for that value), a value given to a flag, or an
// option repeated that may appear only once. --lang is an option of every
// command (language_option reads it).
ParsedArguments parse_arguments(const std::vector<std::string>& arguments, const std::vector<OptionRule>& rules);

// The language --lang asks for ("en" or "zh") anywhere before "--", or
// none. Throws UsageError for another value, a missing one, or --lang
// given twice.
std::optional<platform::Language> language_option(const std::vector<std::string>& arguments);

// The arguments after --lang and its value when they come first, before
// the command.
std::vector<std::string> after_leading_language(const std::vector<std::string>& arguments);

// The value of an option the command cannot do without.
std::string required_value(const ParsedArguments& parsed, std::string_view name);

}  // namespace tessarwick::cli
