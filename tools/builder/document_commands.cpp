/*
** What a document has that is not saved: the metadata, compared with the
** text as last opened or saved, and the rest of the build (programs,
** icon, stub, output), compared with the form as last opened or built.
** Without a project file those are kept only in a client built from
** them, and the question before they are lost says so.
*/
#include "builder/document_commands.h"

#include "builder/build_commands.h"
#include "builder/control_ids.h"
#include "builder/controls.h"
#include "builder/file_dialogs.h"
#include "builder/message_boxes.h"
#include "form/recent_files.h"

#include <stdexcept>

namespace tessarwick::builder {
namespace {

static_assert(kRecentFiles == TWB_CMD_RECENT_COUNT, "the File menu shows every recent file remembered");

bool metadata_unsaved(const BuilderWindow& builder) {
    return client::document_text(builder.form.metadata) != builder.saved_text;
}

bool build_parts_unsaved(const BuilderWindow& builder) {
    return !form::same_build_parts(builder.form, builder.kept);
}

std::wstring document_name(const BuilderWindow& builder) {
    const form::ClientForm& form = builder.form;
    if (!form.metadata_path.empty()) return form.metadata_path.filename().wstring();
    if (!form.opened_client.empty()) return form.opened_client.filename().wstring();
    return builder.text(Text::untitled);
}

void remember_recent(BuilderWindow& builder, const std::filesystem::path& path) {
    form::remember_recent(builder.settings.recent, path, kRecentFiles);
    save_settings(builder.settings);
    show_recent_files(builder);
}

// A file that is not UTF-8, or begins with a byte-order mark, is offered
// to be converted: the form shows and edits UTF-8 only, and the launcher
// reads a mark as part of the first key.
void offer_utf8(BuilderWindow& builder) {
    const form::MetadataEncoding encoding = form::metadata_encoding(builder.form);
    if (encoding.utf8 && !encoding.byte_order_mark) return;
    std::string converted = form::metadata_without_mark(builder.form);
    if (!encoding.utf8) {
        const std::optional<std::string> decoded = system_code_page_to_utf8(converted);
        if (!decoded) return;  // not text of this system either: its fields stay as they are
        converted = *decoded;
    }
    const Text question = encoding.utf8 ? Text::drop_byte_order_mark : Text::convert_to_utf8;
    if (ask(builder, format(builder.text(question), {document_name(builder), std::to_wstring(GetACP())}), MB_YESNO) !=
        IDYES) {
        return;
    }
    form::convert_metadata(builder.form, converted);
    form_changed(builder);
}

void take_form(BuilderWindow& builder, form::ClientForm form) {
    builder.form = std::move(form);
    builder.saved_text = client::document_text(builder.form.metadata);
    builder.kept = builder.form;
    builder.replace_agreed.clear();
    for (int& scrolled : builder.scrolled) scrolled = 0;
    clear_build_status(builder);
    form_changed(builder);
    show_control(builder, Page::identity, TWB_PRODUCT_NAME);
}

void new_form(BuilderWindow& builder) {
    if (!may_discard(builder)) return;
    take_form(builder, form::new_form(builder.form.stub));
}

void open_chosen(BuilderWindow& builder, bool client) {
    if (!may_discard(builder)) return;
    const std::vector<std::wstring> paths = client
                                                ? open_file_dialog(builder, Folder::client, Text::title_open_client,
                                                                   {{Text::filter_clients, L"*.exe"}}, false)
                                                : open_file_dialog(builder, Folder::metadata, Text::title_open_metadata,
                                                                   {{Text::filter_metadata, L"*.txt"}}, false);
    if (!paths.empty()) open_file(builder, paths.front(), client);
}

void open_recent(BuilderWindow& builder, std::size_t index) {
    if (index >= builder.settings.recent.size() || !may_discard(builder)) return;
    const std::filesystem::path path = builder.settings.recent[index];
    open_file(builder, path, is_client_path(path));
}

bool save_as(BuilderWindow& builder, std::filesystem::path path) {
    try {
        form::save_metadata(builder.form, path);
    } catch (const std::runtime_error& failure) {
        show_failure(builder, Text::save_failed, failure);
        return false;
    }
    builder.form.metadata_path = std::move(path);
    builder.saved_text = client::document_text(builder.form.metadata);
    remember_recent(builder, builder.form.metadata_path);
    form_changed(builder);
    return true;
}

bool save_chosen(BuilderWindow& builder) {
    const form::ClientForm& form = builder.form;
    std::wstring suggested = form.metadata_path.wstring();
    if (suggested.empty() && !form.opened_client.empty()) {
        suggested = std::filesystem::path(form.opened_client).replace_extension(L".txt").wstring();
    }
    const std::wstring path = save_file_dialog(builder, Folder::metadata, Text::title_save_as,
                                               {{Text::filter_metadata, L"*.txt"}}, suggested, L"txt");
    return !path.empty() && save_as(builder, path);
}

bool save(BuilderWindow& builder) {
    if (builder.form.metadata_path.empty()) return save_chosen(builder);
    return save_as(builder, builder.form.metadata_path);
}

// The text of a menu item for a recent file: its number as the mnemonic.
std::wstring recent_item(std::size_t index, const std::filesystem::path& path) {
    std::wstring shown;
    for (const wchar_t c : path.wstring()) shown += c == L'&' ? L"&&" : std::wstring(1, c);
    return L"&" + std::to_wstring(index + 1) + L" " + shown;
}

}  // namespace

void open_file(BuilderWindow& builder, const std::filesystem::path& path, bool client) {
    try {
        if (!client) {
            take_form(builder, form::open_metadata_file(path, builder.form.stub));
        } else {
            platform::Message icon_problem;
            take_form(builder, form::open_client_file(path, builder.form.stub, icon_problem));
            if (!icon_problem.empty()) {
                show_message(
                    builder,
                    format(builder.text(Text::icon_unreadable), {utf8_to_wide(icon_problem.text(builder.language))}),
                    MB_ICONWARNING);
            }
        }
    } catch (const std::runtime_error& failure) {
        show_failure(builder, Text::open_failed, failure);
        return;
    }
    remember_recent(builder, path);
    offer_utf8(builder);
}

bool is_client_path(const std::filesystem::path& path) {
    return _wcsicmp(path.extension().c_str(), L".exe") == 0;
}

bool may_discard(BuilderWindow& builder) {
    const std::wstring name = document_name(builder);
    if (metadata_unsaved(builder)) {
        std::wstring question = format(builder.text(Text::save_changes), {name});
        if (build_parts_unsaved(builder)) question += L"\n\n" + std::wstring(builder.text(Text::parts_not_in_metadata));
        switch (ask(builder, question, MB_YESNOCANCEL)) {
        case IDYES: return save(builder);
        case IDNO: return true;
        default: return false;
        }
    }
    if (!build_parts_unsaved(builder)) return true;
    return ask(builder, format(builder.text(Text::discard_parts), {name}), MB_OKCANCEL) == IDOK;
}

void show_title(BuilderWindow& builder) {
    const bool unsaved = metadata_unsaved(builder) || build_parts_unsaved(builder);
    const std::wstring mark = unsaved ? builder.text(Text::modified_mark) : L"";
    set_text(builder.window, document_name(builder) + mark + L" - " + builder.text(Text::app_title));
}

void show_recent_files(BuilderWindow& builder) {
    HMENU file = GetSubMenu(GetMenu(builder.window), 0);
    for (int id = TWB_CMD_RECENT_FIRST; id <= TWB_CMD_RECENT_SEPARATOR; ++id) {
        DeleteMenu(file, static_cast<UINT>(id), MF_BYCOMMAND);
    }
    // The list and a separator of its own go before Exit, the menu's last item.
    const std::vector<std::filesystem::path>& recent = builder.settings.recent;
    if (recent.empty()) return;
    UINT at = static_cast<UINT>(GetMenuItemCount(file) - 1);
    for (std::size_t i = 0; i < recent.size(); ++i) {
        InsertMenuW(file, at++, MF_BYPOSITION | MF_STRING, TWB_CMD_RECENT_FIRST + i, recent_item(i, recent[i]).c_str());
    }
    InsertMenuW(file, at, MF_BYPOSITION | MF_SEPARATOR, TWB_CMD_RECENT_SEPARATOR, nullptr);
}

bool document_command(BuilderWindow& builder, int id) {
    if (id >= TWB_CMD_RECENT_FIRST && id < TWB_CMD_RECENT_FIRST + TWB_CMD_RECENT_COUNT) {
        open_recent(builder, static_cast<std::size_t>(id - TWB_CMD_RECENT_FIRST));
        return true;
    }
    switch (id) {
    case TWB_CMD_NEW: new_form(builder); return true;
    case TWB_CMD_OPEN_METADATA: open_chosen(builder, false); return true;
    case TWB_CMD_OPEN_CLIENT: open_chosen(builder, true); return true;
    case TWB_CMD_SAVE: save(builder); return true;
    case TWB_CMD_SAVE_AS: save_chosen(builder); return true;
    default: return false;
    }
}

}  // namespace tessarwick::builder
