/*
** The identity page: what Windows shows of the client (its version texts,
** its file name and its icon, with a preview).
*/
#include "builder/builder_window.h"
#include "builder/control_ids.h"
#include "builder/controls.h"
#include "builder/field_bindings.h"
#include "builder/file_dialogs.h"
#include "builder/message_boxes.h"
#include "builder/window_layout.h"
#include "pe/icon_file.h"

#include <stdexcept>

namespace tessarwick::builder {
namespace {

constexpr int kLabelWidth = 170;
constexpr int kPreviewSize = 48;

struct IdentityField {
    Text label;
    int id;
};

constexpr IdentityField kFields[] = {
    {Text::label_product_name, TWB_PRODUCT_NAME}, {Text::label_version, TWB_VERSION},
    {Text::label_company, TWB_COMPANY},           {Text::label_description, TWB_DESCRIPTION},
    {Text::label_copyright, TWB_COPYRIGHT},       {Text::label_original_name, TWB_ORIGINAL_NAME},
    {Text::label_internal_name, TWB_INTERNAL_NAME}, {Text::label_output_name, TWB_OUTPUT_NAME},
};

// The image of the icon that Windows picks for the preview's size.
HICON preview_icon(const std::string& ico, int size) {
    pe::IconFile icon;
    try {
        icon = pe::parse_icon_file(ico);
    } catch (const std::runtime_error&) {
        return nullptr;
    }
    std::string group = pe::encode_icon_group(icon, 1);
    const int chosen = LookupIconIdFromDirectoryEx(reinterpret_cast<PBYTE>(group.data()), TRUE, size, size, LR_DEFAULTCOLOR);
    if (chosen <= 0 || static_cast<std::size_t>(chosen) > icon.images.size()) return nullptr;
    std::string& image = icon.images[static_cast<std::size_t>(chosen - 1)].data;
    return CreateIconFromResourceEx(reinterpret_cast<PBYTE>(image.data()), static_cast<DWORD>(image.size()), TRUE,
                                    0x00030000, size, size, LR_DEFAULTCOLOR);
}

void show_icon(BuilderWindow& builder) {
    const form::ClientForm& form = builder.form;
    std::wstring source = builder.text(Text::icon_of_stub);
    if (form.icon) {
        source = form.icon->from_client ? format(builder.text(Text::icon_of_client), {form.icon->path.filename().wstring()})
                                        : form.icon->path.wstring();
    }
    set_text(control(builder, TWB_ICON_SOURCE), source);
    EnableWindow(control(builder, TWB_ICON_USE_STUB), form.icon.has_value());
    const std::string bytes = form.icon ? form.icon->bytes : std::string();
    if (bytes == builder.icon_previewed && (bytes.empty() || builder.icon_preview != nullptr)) return;
    const HICON icon = bytes.empty() ? nullptr : preview_icon(bytes, scale(builder, kPreviewSize));
    SendMessageW(control(builder, TWB_ICON_PREVIEW), STM_SETICON, reinterpret_cast<WPARAM>(icon), 0);
    if (builder.icon_preview != nullptr) DestroyIcon(builder.icon_preview);
    builder.icon_preview = icon;
    builder.icon_previewed = bytes;
}

void choose_icon(BuilderWindow& builder) {
    const std::vector<std::wstring> paths =
        open_file_dialog(builder, Text::title_choose_icon, {{Text::filter_icons, L"*.ico"}}, false);
    if (paths.empty()) return;
    try {
        builder.form.icon = form::icon_from_file(paths.front());
    } catch (const std::runtime_error& failure) {
        show_failure(builder, Text::icon_failed, failure);
        return;
    }
    form_changed(builder);
}

}  // namespace

void create_identity_page(BuilderWindow& builder, HWND page) {
    for (const IdentityField& field : kFields) create_field(builder, page, field.label, field.id);
    create_field(builder, page, Text::label_icon, TWB_ICON_SOURCE, ES_READONLY);
    CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE | SS_ICON | SS_REALSIZECONTROL | SS_CENTERIMAGE, 0, 0, 10,
                    10, page, reinterpret_cast<HMENU>(TWB_ICON_PREVIEW), builder.instance, nullptr);
    create_button(builder, page, TWB_ICON_CHOOSE, Text::icon_choose);
    create_button(builder, page, TWB_ICON_USE_STUB, Text::icon_use_stub);
}

void layout_identity_page(BuilderWindow& builder, HWND page) {
    int y = kMargin;
    for (const IdentityField& field : kFields) {
        place_field(builder, page, field.id, y, kLabelWidth);
        y += kRowStep;
    }
    place_field(builder, page, TWB_ICON_SOURCE, y, kLabelWidth);
    y += kRowStep;
    const int x = kMargin + kLabelWidth + kGap;
    place(builder, GetDlgItem(page, TWB_ICON_PREVIEW), x, y, kPreviewSize, kPreviewSize);
    place(builder, GetDlgItem(page, TWB_ICON_CHOOSE), x + kPreviewSize + kGap, y, kButtonWidth, kRowHeight);
    place(builder, GetDlgItem(page, TWB_ICON_USE_STUB), x + kPreviewSize + kButtonWidth + 2 * kGap, y, 180, kRowHeight);
}

void show_identity(BuilderWindow& builder) {
    show_fields(builder, Page::identity);
    show_icon(builder);
}

bool identity_command(BuilderWindow& builder, int id, int code) {
    if (field_command(builder, id, code)) return true;
    if (code != BN_CLICKED) return false;
    switch (id) {
    case TWB_ICON_CHOOSE:
        choose_icon(builder);
        return true;
    case TWB_ICON_USE_STUB:
        builder.form.icon.reset();
        form_changed(builder);
        return true;
    default:
        return false;
    }
}

}  // namespace tessarwick::builder
