/*
** Option parsing is strict: anything unknown is a usage error rather than a
** guess, so a typo in a build pipeline stops the build.
*/
#include "cli/cli_options.h"

#include "cli/cli_texts.h"

#include <algorithm>

namespace tessarwick::cli {
namespace {

// Options of every command.
const OptionRule kLanguageRule{"lang", true};

// --lang is matched before the table, so every command accepts it without listing it. The result
// points into `rules` or at kLanguageRule, so it must not outlive the vector passed in; nullptr
// means unknown.
const OptionRule* find_rule(const std::vector<OptionRule>& rules, std::string_view name) {
    if (name == kLanguageRule.name) return &kLanguageRule;
    const auto found = std::find_if(rules.begin(), rules.end(), [&](const OptionRule& rule) { return rule.name == name; });
    return found == rules.end() ? nullptr : &*found;
}

// Accepts both spellings; 7 is the length of "--lang=". Something longer such as "--language"
// matches neither and is left for parse_arguments to refuse.
bool is_language_option(const std::string& argument) {
    return argument == "--lang" || argument.compare(0, 7, "--lang=") == 0;
}

// Whether `argument` is one of the command's options (or "--" or "-h"): a
// value missing before it must not swallow it, as in "--output --strict".
bool is_option(const std::vector<OptionRule>& rules, const std::string& argument) {
    // These two have no entry in the rules, so they are tested by hand.
    if (argument == "--" || argument == "-h") return true;
    // A single dash is not enough, so "--output -x" takes "-x" as the value.
    if (argument.compare(0, 2, "--") != 0) return false;
    // For "--output=x" the '=' is at 8, so 6 characters after the dashes are looked up. Without
    // '=' the count is huge and substr stops at the end. An unknown name gives false and so can
    // still serve as a value.
    return find_rule(rules, std::string_view(argument).substr(2, argument.find('=') - 2)) != nullptr;
}

}  // namespace

// Also how parse_arguments detects repeats, since it sees whatever has been stored so far.
bool ParsedArguments::has(std::string_view name) const {
    return std::any_of(options.begin(), options.end(), [&](const auto& option) { return option.first == name; });
}

// The first match wins, which is enough for options that cannot repeat; repeatable ones need
// values(). A flag that was given yields an empty string, not nullopt.
std::optional<std::string> ParsedArguments::value(std::string_view name) const {
    for (const auto& option : options) {
        if (option.first == name) return option.second;
    }
    return std::nullopt;
}

// Writes both lists, so they hold the same operands in the same order. Pushing to only one would
// lose files for callers reading the other.
void ParsedArguments::add_operand(const std::string& operand) {
    options.emplace_back("", operand);
    operands.push_back(operand);
}

std::vector<std::string> ParsedArguments::values(std::string_view name) const {
    std::vector<std::string> found;
    for (const auto& option : options) {
        if (option.first == name) found.push_back(option.second);
    }
    return found;
}

// One pass from left to right: "--", "-h", operands and long options are told apart in that order,
// and each option is stored only after its checks pass.
ParsedArguments parse_arguments(const std::vector<std::string>& arguments, const std::vector<OptionRule>& rules) {
    ParsedArguments parsed;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument == "--") {
            // The first ++i steps over the "--" itself; everything after it is an operand, even
            // "--strict".
            for (++i; i < arguments.size(); ++i) parsed.add_operand(arguments[i]);
            break;
        }
        if (argument == "-h") {
            parsed.options.emplace_back("help", "");
            continue;
        }
        // An empty argument and a lone "-" count as operands. The size test comes first so that
        // argument[1] below is in range.
        if (argument.size() < 2 || argument[0] != '-') {
            parsed.add_operand(argument);
            continue;
        }
        if (argument[1] != '-') throw UsageError(Text::unknown_option, {argument});

        const std::size_t equals = argument.find('=');
        // Cut at the first '=': "--set=a=b" gives the name "set" and, further down, the value
        // "a=b".
        const std::string name = argument.substr(2, equals == std::string::npos ? std::string::npos : equals - 2);
        const OptionRule* rule = find_rule(rules, name);
        if (rule == nullptr) throw UsageError(Text::unknown_option, {"--" + name});
        if (!rule->repeatable && parsed.has(name)) throw UsageError(Text::option_twice, {name});
        if (!rule->takes_value) {
            // Tests for the '=' itself, so "--strict=" is refused although nothing follows it.
            if (equals != std::string::npos) throw UsageError(Text::option_takes_no_value, {name});
            parsed.options.emplace_back(name, "");
        } else if (equals == std::string::npos && i + 1 == arguments.size()) {
            throw UsageError(Text::option_needs_value, {name});
        } else if (equals == std::string::npos && is_option(rules, arguments[i + 1])) {
            // The branch before has ruled out the end of the list, so i + 1 is in range.
            throw UsageError(Text::option_value_is_option, {name, arguments[i + 1]});
        } else {
            // The separate form advances i past the value, or the loop would read it again as an
            // operand.
            std::string value = equals != std::string::npos ? argument.substr(equals + 1) : arguments[++i];
            // An empty value is a mistake (an unset variable), never "none".
            if (value.empty()) throw UsageError(Text::option_empty, {name});
            parsed.options.emplace_back(name, std::move(value));
        }
    }
    return parsed;
}

// Only absence needs a test: parse_arguments has already refused empty values.
std::string required_value(const ParsedArguments& parsed, std::string_view name) {
    const std::optional<std::string> value = parsed.value(name);
    if (!value) throw UsageError(Text::option_missing, {std::string(name)});
    return *value;
}

// Scans the raw arguments without any rules, so the language can be known before the command's
// options are parsed.
std::optional<platform::Language> language_option(const std::vector<std::string>& arguments) {
    std::optional<platform::Language> language;
    for (std::size_t i = 0; i < arguments.size() && arguments[i] != "--"; ++i) {
        if (!is_language_option(arguments[i])) continue;
        if (language) throw UsageError(Text::option_twice, {"lang"});
        const bool joined = arguments[i] != "--lang";
        if (!joined && i + 1 == arguments.size()) throw UsageError(Text::option_needs_value, {"lang"});
        // Advancing i keeps the value from being examined as an option: in "--lang --lang" the
        // second is the value, and is refused as an unknown language.
        const std::string value = joined ? arguments[i].substr(7) : arguments[++i];
        if (value.empty()) throw UsageError(Text::option_empty, {"lang"});
        if (value != "en" && value != "zh") throw UsageError(Text::language_unknown, {value});
        language = value == "zh" ? platform::Language::chinese : platform::Language::english;
    }
    return language;
}

std::vector<std::string> after_leading_language(const std::vector<std::string>& arguments) {
    if (arguments.empty() || !is_language_option(arguments.front())) return arguments;
    // "--lang zh build" drops two arguments, "--lang=zh build" one. Only the first --lang is
    // dropped; the bound below keeps a lone "--lang" without a value from stepping past the end.
    const std::size_t skipped = arguments.front() == "--lang" ? 2 : 1;
    return std::vector<std::string>(
        arguments.begin() + static_cast<std::ptrdiff_t>(std::min(skipped, arguments.size())), arguments.end());
}

}  // namespace tessarwick::cli
