/*
** Rendering a message: its parts first, then its text with them in place.
*/
#include "platform/message.h"

namespace tessarwick::platform {

const char* language_code(Language language) {
    return language == Language::chinese ? "zh" : "en";
}

std::string Message::text(Language language) const {
    if (lookup_ == nullptr) return literal_;
    std::vector<std::string> parts;
    parts.reserve(parts_.size());
    // Nested messages are rendered in the same language, to any depth; literals come back
    // unchanged.
    for (const Message& part : parts_) parts.push_back(part.text(language));
    return fill(lookup_(id_, language), parts);
}

Message verbatim(std::string text) {
    return Message(std::move(text));
}

namespace {

template <typename Char>
std::basic_string<Char> fill_any(const Char* pattern, const std::vector<std::basic_string<Char>>& parts) {
    std::basic_string<Char> out;
    for (const Char* p = pattern; *p != Char(); ++p) {
        // Each test runs only if the one before it held, so a pattern ending in "{" is not read
        // past its terminator.
        const bool placeholder = p[0] == '{' && p[1] >= '1' && p[1] <= '9' && p[2] == '}';
        // parts.size() stands for "no part": with two parts, "{3}" gives index 2, fails the test
        // below and is copied as it stands.
        const std::size_t index = placeholder ? static_cast<std::size_t>(p[1] - '1') : parts.size();
        if (index < parts.size()) {
            out += parts[index];
            // Skips two of the three characters; the loop's ++p takes the third. The inserted part
            // is not scanned again, so a "{1}" inside it stays.
            p += 2;
        } else {
            out += *p;
        }
    }
    return out;
}

}  // namespace

std::string fill(const char* pattern, const std::vector<std::string>& parts) {
    return fill_any(pattern, parts);
}

std::wstring fill(const wchar_t* pattern, const std::vector<std::wstring>& parts) {
    return fill_any(pattern, parts);
}

}  // namespace tessarwick::platform
