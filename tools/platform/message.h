/*
** Messages for the operator, in the operator's language. A message is the
** id of a text and the parts that fill the text's numbered placeholders
** ({1}, {2}, ...): names, values and numbers already formatted, shown as
** they are in every language, or messages of their own. It becomes text
** only when it is shown, so one failure or finding reads in English in
** what() and in the tests, and in Chinese on a Chinese desktop.
**
** Each layer of the tools keeps the texts of its own messages beside its
** code: an enumeration of ids ending in `count`, and one table per
** language read by english_text(Id) and chinese_text(Id) in the layer's
** namespace, which Message finds by the type of the id. A lower layer thus
** never needs to know an upper one's messages, and a message of any layer
** can hold those of the layers below it.
*/
#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <type_traits>
#include <vector>

namespace tessarwick::platform {

enum class Language { english, chinese };

// "en" or "zh", as the command line and JSON name them.
const char* language_code(Language language);

class MessagePart;

class Message {
public:
    // The empty text, in every language: an optional part left out.
    Message() = default;

    template <typename Id, std::enable_if_t<std::is_enum_v<Id>, int> = 0>
    Message(Id id, std::initializer_list<MessagePart> parts = {});

    std::string text(Language language) const;

    bool empty() const { return lookup_ == nullptr && literal_.empty(); }

private:
    friend class MessagePart;
    friend Message verbatim(std::string text);
    using Lookup = const char* (*)(std::size_t id, Language language);

    // The texts of the layer that defines Id, found by argument-dependent lookup.
    template <typename Id>
    static const char* lookup(std::size_t id, Language language) {
        const auto typed = static_cast<Id>(id);
        return language == Language::chinese ? chinese_text(typed) : english_text(typed);
    }

    explicit Message(std::string literal) : literal_(std::move(literal)) {}

    Lookup lookup_ = nullptr;  // none: the literal
    std::size_t id_ = 0;
    std::string literal_;
    std::vector<Message> parts_;
};

// What fills a placeholder: a text shown as it is, or a message.
class MessagePart {
public:
    MessagePart(std::string text) : message_(std::move(text)) {}
    MessagePart(const char* text) : message_(std::string(text)) {}
    MessagePart(Message message) : message_(std::move(message)) {}

    template <typename Id, std::enable_if_t<std::is_enum_v<Id>, int> = 0>
    MessagePart(Id id) : message_(id) {}

private:
    friend class Message;
    Message message_;
};

template <typename Id, std::enable_if_t<std::is_enum_v<Id>, int>>
Message::Message(Id id, std::initializer_list<MessagePart> parts)
    : lookup_(&lookup<Id>), id_(static_cast<std::size_t>(id)) {
    parts_.reserve(parts.size());
    for (const MessagePart& part : parts) parts_.push_back(part.message_);
}

// A text shown as it is in every language, where a Message is asked for.
Message verbatim(std::string text);

// `pattern` with {1} to {9} replaced by the parts; other braces stay.
// Wide for a window's texts, which Windows takes as they are.
std::string fill(const char* pattern, const std::vector<std::string>& parts);
std::wstring fill(const wchar_t* pattern, const std::vector<std::wstring>& parts);

// One entry of a layer's table of texts for one language: UTF-8, or wide
// for the texts of a window.
template <typename Id, typename Char = char>
struct TextEntry {
    Id id;
    const Char* text;
};

// Whether `entries` hold one text for each id from the first to the last
// before Id::count, in that order, none of them empty: each table is
// checked with it when it is compiled, so a text cannot go missing.
template <typename Id, typename Char, std::size_t N>
constexpr bool one_text_per_id(const TextEntry<Id, Char> (&entries)[N]) {
    if (N != static_cast<std::size_t>(Id::count)) return false;
    for (std::size_t i = 0; i < N; ++i) {
        if (static_cast<std::size_t>(entries[i].id) != i) return false;
        if (entries[i].text == nullptr || entries[i].text[0] == Char()) return false;
    }
    return true;
}

}  // namespace tessarwick::platform
