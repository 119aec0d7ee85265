// The Builder's texts keep the rules of all texts (one per id in each
// language, seen to by the compiler; the same placeholders; no English
// text twice; the Chinese in Chinese); the two languages agree on
// shortcuts and mnemonics; and the controls shown together (the field
// table's labels among them) never share a mnemonic.
#include "builder/field_table.h"
#include "builder/texts.h"
#include "text_table_check.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cwctype>
#include <map>
#include <set>
#include <vector>

namespace tessarwick::builder {
namespace {

constexpr std::size_t kCount = static_cast<std::size_t>(Text::count);

const std::pair<const char*, platform::Language> kLanguages[] = {{"English", platform::Language::english},
                                                                 {"Chinese", platform::Language::chinese}};

// The letter after a single '&', upper-cased; 0 when there is none.
wchar_t mnemonic(const std::wstring& text) {
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] == L'&' && text[i + 1] != L'&') return static_cast<wchar_t>(std::towupper(text[i + 1]));
    }
    return 0;
}

std::wstring shortcut(const std::wstring& text) {
    const std::size_t tab = text.find(L'\t');
    return tab == std::wstring::npos ? L"" : text.substr(tab);
}

TEST(BuilderTexts, KeepTheRulesOfAllTexts) {
    test::expect_texts_agree(english_text, chinese_text);
}

TEST(BuilderTexts, TheLanguagesAgreeOnShortcutsAndMnemonics) {
    for (std::size_t id = 0; id < kCount; ++id) {
        SCOPED_TRACE("text " + std::to_string(id));
        const std::wstring en = english_text(static_cast<Text>(id)), zh = chinese_text(static_cast<Text>(id));
        EXPECT_EQ(shortcut(en), shortcut(zh));
        EXPECT_EQ(mnemonic(en), mnemonic(zh));
    }
}

// The menu bar, and the panel and build bar below the pages.
const std::vector<Text> kAroundThePages = {
    Text::menu_file,  Text::menu_build,          Text::menu_help,            Text::label_checks, Text::label_stub,
    Text::label_output, Text::button_browse_stub, Text::button_browse_output, Text::button_build, Text::button_cancel};

// What a page shows: the texts around it, the labels of its fields (from
// the field table) and its other controls' texts.
std::vector<Text> page_texts(Page page, const std::vector<Text>& others) {
    std::vector<Text> texts = kAroundThePages;
    for (const BuilderField& field : kBuilderFields) {
        if (field.page == page) texts.push_back(field.label);
    }
    texts.insert(texts.end(), others.begin(), others.end());
    return texts;
}

// Texts a person sees at one time, whose mnemonics must differ: each page
// with what surrounds it, and each dialog.
const std::vector<std::vector<Text>> kShownTogether = {
    page_texts(Page::identity, {Text::icon_choose, Text::icon_use_stub}),
    page_texts(Page::startup, {}),
    page_texts(Page::network, {Text::label_routes, Text::button_add, Text::button_edit, Text::button_remove}),
    page_texts(Page::programs, {Text::label_programs, Text::button_add, Text::button_remove, Text::button_up,
                                Text::button_down, Text::label_program_name, Text::label_role}),
    page_texts(Page::other, {Text::label_other, Text::button_add, Text::button_edit, Text::button_remove}),
    {Text::menu_new, Text::menu_open_metadata, Text::menu_open_client, Text::menu_save, Text::menu_save_as,
     Text::menu_exit},
    {Text::label_route_name, Text::label_service, Text::label_protocol, Text::label_node_port, Text::label_server_port,
     Text::route_enabled},
    {Text::label_key, Text::label_value},
    {Text::button_start_client, Text::button_open_folder, Text::button_close},
};

TEST(BuilderTexts, TextsShownTogetherHaveDifferentMnemonics) {
    for (const auto& [name, language] : kLanguages) {
        SCOPED_TRACE(name);
        for (const std::vector<Text>& group : kShownTogether) {
            std::map<wchar_t, std::wstring> taken;
            for (const Text text : group) {
                const wchar_t letter = mnemonic(builder::text(text, language));
                if (letter == 0) continue;
                const auto [other, inserted] = taken.emplace(letter, builder::text(text, language));
                EXPECT_TRUE(inserted) << "both have &" << static_cast<char>(letter) << " (text "
                                      << static_cast<int>(text) << ")";
            }
        }
    }
}

TEST(BuilderTexts, PlaceholdersAreFilledInAnyOrder) {
    EXPECT_EQ(platform::fill(L"{2} after {1}, {2} again; {3} stays", {L"a", L"b"}), L"b after a, b again; {3} stays");
    EXPECT_EQ(platform::fill(L"no placeholder {", {L"a"}), L"no placeholder {");
}

}  // namespace
}  // namespace tessarwick::builder
