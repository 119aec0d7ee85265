/*
** What a document has that is not saved: the metadata, compared with the
** text as last opened or saved, and the rest of the build (programs,
** icon, stub, output), compared with the form as last opened, saved as a
** project, or built. A project keeps them in its file (with the name of
** its metadata file), and Save (Ctrl+S) writes both files, each only when
** it changed; any other form keeps them only in a client built from them
** or a project, and the question before they are lost offers to save one.
** Another program's changes to these files are noticed (when the window
** is activated, and before each save) and never written over unasked.
*/
#include "builder/document_commands.h"

#include "builder/build_commands.h"
#include "builder/control_ids.h"
#include "builder/controls.h"
#include "builder/file_dialogs.h"
#include "builder/message_boxes.h"
#include "client/projects/project_file.h"
#include "form/form_project.h"
#include "form/recent_files.h"

#include <stdexcept>

namespace tessarwick::builder {
namespace {

static_assert(kRecentFiles == TWB_CMD_RECENT_COUNT, "the File menu shows every recent file remembered");

bool is_project(const BuilderWindow& builder) {
    return !builder.form.project_path.empty();
}

bool metadata_unsaved(const BuilderWindow& builder) {
    return client::document_text(builder.form.metadata) != builder.saved_text;
}

// A project names its metadata file too.
bool build_parts_unsaved(const BuilderWindow& builder) {
    return builder.parts_overridden || !form::same_build_parts(builder.form, builder.kept) ||
           (is_project(builder) && builder.form.metadata_path != builder.kept.metadata_path);
}

std::wstring document_name(const BuilderWindow& builder) {
    const form::ClientForm& form = builder.form;
    if (!form.project_path.empty()) return form.project_path.filename().wstring();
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
// UTF-16 (what PowerShell's `>` writes) is recognised before the code page
// is tried: read in a code page, every field would be empty.
void offer_utf8(BuilderWindow& builder) {
    const form::MetadataEncoding encoding = form::metadata_encoding(builder.form);
    std::optional<std::string> converted = form::metadata_from_utf16(builder.form);
    Text question = Text::convert_from_utf16;
    if (!converted) {
        if (encoding.utf8 && !encoding.byte_order_mark) return;
        converted = form::metadata_without_mark(builder.form);
        question = encoding.utf8 ? Text::drop_byte_order_mark : Text::convert_to_utf8;
    }
    if (question == Text::convert_to_utf8) {
        converted = system_code_page_to_utf8(*converted);
        if (!converted) return;  // not text of this system either: its fields stay as they are
    }
    if (ask(builder, platform::fill(builder.text(question), {document_name(builder), std::to_wstring(GetACP())}), MB_YESNO) !=
        IDYES) {
        return;
    }
    form::convert_metadata(builder.form, *converted);
    form_changed(builder);
}

void take_form(BuilderWindow& builder, form::ClientForm form) {
    builder.form = std::move(form);
    builder.saved_text = client::document_text(builder.form.metadata);
    builder.kept = builder.form;
    builder.on_disk = form::read_disk_copies(builder.form);
    builder.parts_overridden = false;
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

std::vector<std::wstring> choose_to_open(BuilderWindow& builder, FileKind kind) {
    switch (kind) {
    case FileKind::client:
        return open_file_dialog(builder, Folder::client, Text::title_open_client, {{Text::filter_clients, L"*.exe"}},
                                false);
    case FileKind::project:
        return open_file_dialog(builder, Folder::project, Text::title_open_project,
                                {{Text::filter_projects, L"*.twproj"}}, false);
    case FileKind::metadata: break;
    }
    return open_file_dialog(builder, Folder::metadata, Text::title_open_metadata, {{Text::filter_metadata, L"*.txt"}},
                            false);
}

void open_chosen(BuilderWindow& builder, FileKind kind) {
    if (!may_discard(builder)) return;
    const std::vector<std::wstring> paths = choose_to_open(builder, kind);
    if (!paths.empty()) open_file(builder, paths.front(), kind);
}

void open_recent(BuilderWindow& builder, std::size_t index) {
    if (index >= builder.settings.recent.size() || !may_discard(builder)) return;
    const std::filesystem::path path = builder.settings.recent[index];
    open_file(builder, path, file_kind(path));
}

// What a project names that could not be read, one line each.
void show_unread(BuilderWindow& builder, const std::vector<form::UnreadFile>& unread) {
    if (unread.empty()) return;
    std::wstring lines;
    for (const form::UnreadFile& file : unread) {
        const std::wstring reason = utf8_to_wide(file.reason.text(builder.language));
        switch (file.kind) {
        case form::UnreadFile::Kind::metadata: lines += platform::fill(builder.text(Text::unread_metadata), {reason}); break;
        case form::UnreadFile::Kind::stub: lines += platform::fill(builder.text(Text::unread_stub), {reason}); break;
        case form::UnreadFile::Kind::icon: lines += platform::fill(builder.text(Text::unread_icon), {reason}); break;
        case form::UnreadFile::Kind::program:
            lines += platform::fill(builder.text(Text::unread_program), {utf8_to_wide(file.name), reason});
            break;
        }
        lines += L"\n";
    }
    lines.pop_back();
    show_message(builder, platform::fill(builder.text(Text::project_files_unread), {document_name(builder), lines}),
                 MB_ICONWARNING);
}

std::wstring path_lines(const std::vector<std::filesystem::path>& paths, bool names_only) {
    std::wstring lines;
    for (const std::filesystem::path& path : paths) {
        if (path.empty()) continue;
        if (!lines.empty()) lines += L"\n";
        lines += names_only ? path.filename().wstring() : path.wstring();
    }
    return lines;
}

// A project names files only: what is inside a client is written out, and
// no file is replaced without the operator's leave.
bool may_write_project_files(BuilderWindow& builder, const form::ProjectFiles& files) {
    if (files.from_client()) {
        std::vector<std::filesystem::path> written = files.programs;
        written.push_back(files.icon);
        const std::wstring question = platform::fill(builder.text(Text::extract_for_project),
                                             {builder.form.opened_client.filename().wstring(),
                                              path_lines(written, true), files.folder.filename().wstring()});
        if (ask(builder, question, MB_YESNO) != IDYES) return false;
    }
    if (files.existing.empty()) return true;
    const std::wstring question = platform::fill(builder.text(Text::replace_files), {path_lines(files.existing, false)});
    return ask(builder, question, MB_YESNO) == IDYES;
}

// Saves the form as the project `file` (the one it is, or another): it is
// that project from now on.
bool save_project_to(BuilderWindow& builder, const std::filesystem::path& file) {
    form::ClientForm saved;
    try {
        const form::ProjectFiles files = form::project_files(builder.form, file);
        if (!may_write_project_files(builder, files)) return false;
        const form::ProjectChanges changes{metadata_unsaved(builder), build_parts_unsaved(builder)};
        saved = form::save_project(builder.form, file, files, changes);
    } catch (const std::runtime_error& failure) {
        show_failure(builder, Text::project_save_failed, failure);
        return false;
    }
    builder.form = std::move(saved);
    builder.saved_text = client::document_text(builder.form.metadata);
    builder.kept = builder.form;
    builder.on_disk = form::read_disk_copies(builder.form);
    builder.parts_overridden = false;
    remember_recent(builder, file);
    form_changed(builder);
    return true;
}

bool save_project_chosen(BuilderWindow& builder) {
    const form::ClientForm& form = builder.form;
    std::filesystem::path suggested = form.project_path;
    for (const std::filesystem::path& named : {form.metadata_path, form.opened_client}) {
        if (suggested.empty() && !named.empty()) {
            suggested =
                std::filesystem::path(named).replace_extension(std::filesystem::u8path(client::kProjectExtension));
        }
    }
    const std::wstring path = save_file_dialog(builder, Folder::project, Text::title_save_project_as,
                                               {{Text::filter_projects, L"*.twproj"}}, suggested.wstring(), L"twproj");
    return !path.empty() && save_project_to(builder, path);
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
    builder.on_disk.metadata = builder.saved_text;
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
    if (!settle_outside_changes(builder, true)) return false;
    if (is_project(builder)) return save_project_to(builder, builder.form.project_path);
    if (builder.form.metadata_path.empty()) return save_chosen(builder);
    return save_as(builder, builder.form.metadata_path);
}

std::wstring changed_files(const BuilderWindow& builder, const form::OutsideChanges& changes) {
    std::vector<std::filesystem::path> paths;
    if (changes.project) paths.push_back(builder.form.project_path);
    if (changes.metadata) paths.push_back(builder.form.metadata_path);
    return path_lines(paths, false);
}

// The files as another program left them: a changed project is opened
// again whole, a changed metadata file only replaces the metadata.
void reload(BuilderWindow& builder, const form::OutsideChanges& changes, const form::DiskCopies& now) {
    if (changes.project) {
        open_file(builder, builder.form.project_path, FileKind::project);
        return;
    }
    builder.form.metadata = client::read_metadata_document(*now.metadata);
    builder.saved_text = *now.metadata;
    builder.on_disk.metadata = now.metadata;
    form_changed(builder);
    offer_utf8(builder);
}

// What the other program wrote is what the Builder's version is unsaved against.
void keep_own_version(BuilderWindow& builder, const form::OutsideChanges& changes, const form::DiskCopies& now) {
    if (changes.metadata) {
        builder.saved_text = *now.metadata;
        builder.on_disk.metadata = now.metadata;
    }
    if (changes.project) {
        builder.parts_overridden = true;
        builder.on_disk.project = now.project;
    }
    show_title(builder);
}

// The text of a menu item for a recent file: its number as the mnemonic.
std::wstring recent_item(std::size_t index, const std::filesystem::path& path) {
    std::wstring shown;
    for (const wchar_t c : path.wstring()) shown += c == L'&' ? L"&&" : std::wstring(1, c);
    return L"&" + std::to_wstring(index + 1) + L" " + shown;
}

}  // namespace

FileKind file_kind(const std::filesystem::path& path) {
    if (client::is_project_file(path)) return FileKind::project;
    return is_client_path(path) ? FileKind::client : FileKind::metadata;
}

void open_file(BuilderWindow& builder, const std::filesystem::path& path, FileKind kind) {
    try {
        switch (kind) {
        case FileKind::metadata: take_form(builder, form::open_metadata_file(path, builder.form.stub)); break;
        case FileKind::client: {
            platform::Message icon_problem;
            take_form(builder, form::open_client_file(path, builder.form.stub, icon_problem));
            if (!icon_problem.empty()) {
                show_message(
                    builder,
                    platform::fill(builder.text(Text::icon_unreadable), {utf8_to_wide(icon_problem.text(builder.language))}),
                    MB_ICONWARNING);
            }
            break;
        }
        case FileKind::project: {
            std::vector<form::UnreadFile> unread;
            take_form(builder, form::open_project_file(path, unread));
            show_unread(builder, unread);
            break;
        }
        }
    } catch (const std::runtime_error& failure) {
        show_failure(builder, Text::open_failed, failure);
        return;
    }
    remember_recent(builder, path);
    offer_utf8(builder);
}

bool settle_outside_changes(BuilderWindow& builder, bool saving) {
    if (builder.asking_about_disk) return false;
    const form::DiskCopies now = form::read_disk_copies(builder.form);
    const form::OutsideChanges changes = form::outside_changes(builder.on_disk, now);
    if (!changes.any()) return true;
    builder.asking_about_disk = true;
    const int answer = ask(builder, platform::fill(builder.text(Text::changed_on_disk), {changed_files(builder, changes)}),
                           saving ? MB_YESNOCANCEL : MB_YESNO);
    builder.asking_about_disk = false;
    switch (answer) {
    case IDYES: reload(builder, changes, now); return false;
    case IDNO: keep_own_version(builder, changes, now); return true;
    default: return false;
    }
}

bool is_client_path(const std::filesystem::path& path) {
    return _wcsicmp(path.extension().c_str(), L".exe") == 0;
}

// Save is the default; where only a project keeps every change (programs,
// icon, stub, output, with the metadata), Save saves one.
bool may_discard(BuilderWindow& builder) {
    const bool parts = build_parts_unsaved(builder);
    if (!parts && !metadata_unsaved(builder)) return true;
    const bool as_project = parts && !is_project(builder);
    const Text question = is_project(builder) ? Text::save_project_changes
                          : as_project        ? Text::save_as_project
                                              : Text::save_changes;
    switch (ask_to_save(builder, platform::fill(builder.text(question), {document_name(builder)}))) {
    case IDYES: return as_project ? save_project_chosen(builder) : save(builder);
    case IDNO: return true;
    default: return false;
    }
}

void show_title(BuilderWindow& builder) {
    const bool unsaved = metadata_unsaved(builder) || build_parts_unsaved(builder);
    const std::wstring mark = unsaved ? builder.text(Text::modified_mark) : L"";
    set_text(builder.window, document_name(builder) + mark + L" - " + builder.text(Text::app_title));
    const Text save_item = is_project(builder) ? Text::menu_save_project : Text::menu_save;
    ModifyMenuW(GetMenu(builder.window), TWB_CMD_SAVE, MF_BYCOMMAND | MF_STRING, TWB_CMD_SAVE, builder.text(save_item));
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
    case TWB_CMD_OPEN_PROJECT: open_chosen(builder, FileKind::project); return true;
    case TWB_CMD_OPEN_METADATA: open_chosen(builder, FileKind::metadata); return true;
    case TWB_CMD_OPEN_CLIENT: open_chosen(builder, FileKind::client); return true;
    case TWB_CMD_SAVE: save(builder); return true;
    case TWB_CMD_SAVE_AS: save_chosen(builder); return true;
    case TWB_CMD_SAVE_PROJECT_AS: save_project_chosen(builder); return true;
    default: return false;
    }
}

}  // namespace tessarwick::builder
