// The rules every layer's texts keep, checked for each layer's tables (the
// compiler has already seen to one text per id in each language, in order):
// the languages agree on the placeholders of each text, numbered from {1}
// without a gap; no English text stands under two ids (a message defined
// twice); and no Chinese text is left in English.
#pragma once

#include "platform/message.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <map>
#include <set>
#include <string>

namespace tessarwick::test {

// The numbers of the placeholders ({1}, {2}, ...) in `text`, narrow or wide.
template <typename Char>
std::set<int> placeholders(const std::basic_string<Char>& text) {
    std::set<int> found;
    for (std::size_t at = text.find('{'); at != std::basic_string<Char>::npos; at = text.find('{', at + 1)) {
        std::size_t end = at + 1;
        while (end < text.size() && text[end] >= '0' && text[end] <= '9') ++end;
        if (end > at + 1 && end < text.size() && text[end] == '}')
            found.insert(std::stoi(text.substr(at + 1, end - at - 1)));
    }
    return found;
}

// Without its placeholders: what a reader sees of the text itself.
template <typename Char>
std::basic_string<Char> without_placeholders(const std::basic_string<Char>& text) {
    std::basic_string<Char> out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '{' && i + 2 < text.size() && text[i + 1] >= '1' && text[i + 1] <= '9' && text[i + 2] == '}') {
            i += 2;
            continue;
        }
        out += text[i];
    }
    return out;
}

// A character of the CJK Unified Ideographs (U+4E00 to U+9FFF): its UTF-8
// lead byte is E4 to E9.
inline bool has_chinese(const std::string& text) {
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0xE4 && byte <= 0xE9) return true;
    }
    return false;
}

inline bool has_chinese(const std::wstring& text) {
    for (const wchar_t c : text) {
        if (c >= 0x4E00 && c <= 0x9FFF) return true;
    }
    return false;
}

template <typename Char>
bool has_ascii_letter(const std::basic_string<Char>& text) {
    for (const Char c : text) {
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) return true;
    }
    return false;
}

// Over a layer's UTF-8 tables, or a window's wide ones.
template <typename Id, typename Char>
void expect_texts_agree(const Char* (*english)(Id), const Char* (*chinese)(Id)) {
    std::map<std::basic_string<Char>, std::size_t> ids_of_english;
    for (std::size_t i = 0; i < static_cast<std::size_t>(Id::count); ++i) {
        const Id id = static_cast<Id>(i);
        const std::basic_string<Char> en = english(id), zh = chinese(id);
        SCOPED_TRACE(testing::Message() << "text " << i << ": " << en);
        const std::set<int> numbers = placeholders(en);
        EXPECT_EQ(numbers, placeholders(zh)) << zh;
        EXPECT_TRUE(numbers.empty() || (*numbers.begin() == 1 && *numbers.rbegin() == static_cast<int>(numbers.size())))
            << "placeholders numbered from {1} without a gap";
        EXPECT_TRUE(numbers.empty() || *numbers.rbegin() <= 9) << "a message fills {1} to {9}";
        const auto [other, first] = ids_of_english.emplace(en, i);
        EXPECT_TRUE(first) << "the same English text as text " << other->second;
        EXPECT_TRUE(has_chinese(zh) || !has_ascii_letter(without_placeholders(zh))) << "not Chinese: " << zh;
    }
}

}  // namespace tessarwick::test
