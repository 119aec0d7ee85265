/*
** The metadata as last opened or saved is kept, so that a change since is
** known without a flag to keep in step: the document differs from it.
*/
#include "builder/document_commands.h"

#include "builder/control_ids.h"
#include "builder/controls.h"
#include "builder/file_dialogs.h"
#include "builder/message_boxes.h"

#include <stdexcept>

namespace tessarwick::builder {
namespace {

bool unsaved(const BuilderWindow& builder) {
    return client::document_text(builder.form.metadata) != builder.saved_text;
}

std::wstring document_name(const BuilderWindow& builder) {
    const form::ClientForm& form = builder.form;
    if (!form.metadata_path.empty()) return form.metadata_path.filename().wstring();
    if (!form.opened_client.empty()) return form.opened_client.filename().wstring();
    return builder.text(Text::untitled);
}

void take_form(BuilderWindow& builder, form::ClientForm form) {
    builder.form = std::move(form);
    builder.saved_text = client::document_text(builder.form.metadata);
    form_changed(builder);
    show_control(builder, Page::identity, TWB_PRODUCT_NAME);
}

void new_form(BuilderWindow& builder) {
    if (!may_discard(builder)) return;
    take_form(builder, form::new_form(builder.form.stub));
}

void open_chosen(BuilderWindow& builder, bool client) {
    if (!may_discard(builder)) return;
    const std::vector<std::wstring> paths =
        client ? open_file_dialog(builder, Text::title_open_client, {{Text::filter_clients, L"*.exe"}}, false)
               : open_file_dialog(builder, Text::title_open_metadata, {{Text::filter_metadata, L"*.txt"}}, false);
    if (!paths.empty()) open_file(builder, paths.front(), client);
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
    form_changed(builder);
    return true;
}

bool save_chosen(BuilderWindow& builder) {
    const form::ClientForm& form = builder.form;
    std::wstring suggested = form.metadata_path.wstring();
    if (suggested.empty() && !form.opened_client.empty()) {
        suggested = std::filesystem::path(form.opened_client).replace_extension(L".txt").wstring();
    }
    const std::wstring path =
        save_file_dialog(builder, Text::title_save_as, {{Text::filter_metadata, L"*.txt"}}, suggested, L"txt");
    return !path.empty() && save_as(builder, path);
}

bool save(BuilderWindow& builder) {
    if (builder.form.metadata_path.empty()) return save_chosen(builder);
    return save_as(builder, builder.form.metadata_path);
}

}  // namespace

void open_file(BuilderWindow& builder, const std::filesystem::path& path, bool client) {
    try {
        if (!client) {
            take_form(builder, form::open_metadata_file(path, builder.form.stub));
            return;
        }
        platform::Message icon_problem;
        take_form(builder, form::open_client_file(path, builder.form.stub, icon_problem));
        if (!icon_problem.empty()) {
            show_message(
                builder,
                format(builder.text(Text::icon_unreadable), {utf8_to_wide(icon_problem.text(builder.language))}),
                MB_ICONWARNING);
        }
    } catch (const std::runtime_error& failure) {
        show_failure(builder, Text::open_failed, failure);
    }
}

bool may_discard(BuilderWindow& builder) {
    if (!unsaved(builder)) return true;
    switch (ask(builder, format(builder.text(Text::save_changes), {document_name(builder)}), MB_YESNOCANCEL)) {
    case IDYES: return save(builder);
    case IDNO: return true;
    default: return false;
    }
}

void show_title(BuilderWindow& builder) {
    const std::wstring mark = unsaved(builder) ? builder.text(Text::modified_mark) : L"";
    set_text(builder.window, document_name(builder) + mark + L" - " + builder.text(Text::app_title));
}

bool document_command(BuilderWindow& builder, int id) {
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
