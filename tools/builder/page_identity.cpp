/*
** The identity page: what Windows shows of the client (its version texts,
** its file name and its icon, with a preview).
*/
#include "builder/control_ids.h"
#include "builder/controls.h"
#include "builder/field_bindings.h"
#include "builder/file_dialogs.h"
#include "builder/message_boxes.h"
#include "builder/pages.h"
#include "builder/window_layout.h"
#include "pe/icon_file.h"

#include <stdexcept>

namespace tessarwick::builder {
namespace {

// Shows and changes the client's texts and icon. The text fields go through the shared field
// bindings, while the icon is kept in the form as bytes with the path they came from. Choosing or
// dropping an icon changes the form and then reports it with form_changed; show_page draws the
// outcome from the form. The decoded picture is cached in the builder with the bytes it was made
// from, so redrawing the page does not decode the same icon again.
constexpr int kPreviewSize = 48;
constexpr int kUseStubWidth = 180;

// The image of the icon that Windows picks for the preview's size.
UniqueIcon preview_icon(const std::string& ico, int size) {
    pe::IconFile icon;
    try {
        icon = pe::parse_icon_file(ico);
    } catch (const std::runtime_error&) {
        // Bytes that do not parse as an icon file give an empty handle, so the preview stays blank
        // and the page still shows.
        return {};
    }
    // The group directory numbers the images from 1, and the lookup answers with such a number.
    // Number 3 therefore means images[2], hence the subtraction below.
    std::string group = pe::encode_icon_group(icon, 1);
    const int chosen = LookupIconIdFromDirectoryEx(reinterpret_cast<PBYTE>(group.data()), TRUE, size, size, LR_DEFAULTCOLOR);
    // Zero means that the lookup found nothing. The upper bound keeps the index inside the images
    // that were parsed.
    if (chosen <= 0 || static_cast<std::size_t>(chosen) > icon.images.size()) return {};
    std::string& image = icon.images[static_cast<std::size_t>(chosen - 1)].data;
    // The handle is created without LR_SHARED, so it has to be destroyed by its owner; the wrapper
    // takes it at once.
    return UniqueIcon(CreateIconFromResourceEx(reinterpret_cast<PBYTE>(image.data()), static_cast<DWORD>(image.size()),
                                               TRUE, 0x00030000, size, size, LR_DEFAULTCOLOR));
}

void show_icon(BuilderWindow& builder) {
    const form::ClientForm& form = builder.form;
    std::wstring source = builder.text(Text::icon_of_stub);
    if (form.icon) {
        source = form.icon->from_client ? platform::fill(builder.text(Text::icon_of_client), {form.icon->path.filename().wstring()})
                                        : form.icon->path.wstring();
    }
    set_text(control(builder, TWB_ICON_SOURCE), source);
    enable(control(builder, TWB_ICON_USE_STUB), form.icon.has_value(), control(builder, TWB_ICON_CHOOSE));
    const std::string bytes = form.icon ? form.icon->bytes : std::string();
    // Equal bytes are enough to skip the work when there is no icon. With an icon, a handle must
    // exist too, so bytes that gave no picture last time are tried again.
    if (bytes == builder.icon_previewed && (bytes.empty() || builder.icon_preview)) return;
    UniqueIcon icon = bytes.empty() ? UniqueIcon() : preview_icon(bytes, scale(builder, kPreviewSize));
    SendMessageW(control(builder, TWB_ICON_PREVIEW), STM_SETICON, reinterpret_cast<WPARAM>(icon.get()), 0);
    builder.icon_preview = std::move(icon);  // the control no longer shows the old one
    builder.icon_previewed = bytes;
}

void choose_icon(BuilderWindow& builder) {
    const std::vector<std::wstring> paths =
        open_file_dialog(builder, Folder::icon, Text::title_choose_icon, {{Text::filter_icons, L"*.ico"}}, false);
    if (paths.empty()) return;
    try {
        // A file that cannot be read throws before the assignment, so the icon chosen earlier
        // stays in the form.
        builder.form.icon = form::icon_from_file(paths.front());
    } catch (const std::runtime_error& failure) {
        show_failure(builder, Text::icon_failed, failure);
        return;
    }
    form_changed(builder);
}

void create_page(BuilderWindow& builder, HWND page) {
    create_fields(builder, page, Page::identity);
    create_field(builder, page, Text::label_icon, TWB_ICON_SOURCE, ES_READONLY);
    // The position and the size of 10 are placeholders until layout_page places the control. For a
    // child window the menu argument carries the control's id.
    CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE | SS_ICON | SS_REALSIZECONTROL | SS_CENTERIMAGE, 0, 0, 10,
                    10, page, reinterpret_cast<HMENU>(TWB_ICON_PREVIEW), builder.instance, nullptr);
    create_button(builder, page, TWB_ICON_CHOOSE, Text::icon_choose);
    create_button(builder, page, TWB_ICON_USE_STUB, Text::icon_use_stub);
}

int layout_page(const PageLayout& layout) {
    int y = place_fields(layout, Page::identity, kMargin);
    layout.field(TWB_ICON_SOURCE, y);
    y += kRowStep;
    const int x = layout.field_x();
    layout.place(TWB_ICON_PREVIEW, x, y, kPreviewSize, kPreviewSize);
    layout.place(TWB_ICON_CHOOSE, x + kPreviewSize + kGap, y, kButtonWidth, kRowHeight);
    // The second button starts after the preview, the first button and a gap behind each of them.
    layout.place(TWB_ICON_USE_STUB, x + kPreviewSize + kButtonWidth + 2 * kGap, y, kUseStubWidth, kRowHeight);
    return y + kPreviewSize + kMargin;
}

void show_page(BuilderWindow& builder) {
    show_fields(builder, Page::identity);
    show_icon(builder);
}

bool page_command(BuilderWindow& builder, int id, int code) {
    // The bound fields get every command first; only what they decline is looked at as a button
    // click.
    if (field_command(builder, id, code)) return true;
    if (code != BN_CLICKED) return false;
    switch (id) {
    case TWB_ICON_CHOOSE:
        choose_icon(builder);
        return true;
    case TWB_ICON_USE_STUB:
        // Having no icon in the form is what stands for the stub's own icon; show_icon then names
        // the stub as the source.
        builder.form.icon.reset();
        form_changed(builder);
        return true;
    default:
        return false;
    }
}

}  // namespace

// The last slot is the handler for notifications, which this page leaves empty because it has no
// list.
const PageOperations kIdentityPage = {Page::identity, Text::tab_identity, create_page, layout_page,
                                      show_page,      page_command,       nullptr};

}  // namespace tessarwick::builder
