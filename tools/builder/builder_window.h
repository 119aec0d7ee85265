/*
** The Builder's main window: its state, and the functions its pages and
** panels share. One window per process; its procedure owns everything
** here and runs on the window's thread only.
*/
#pragma once

#include "builder/field_table.h"
#include "builder/settings.h"
#include "builder/texts.h"
#include "client/checks/finding.h"
#include "form/client_form.h"
#include "form/outside_changes.h"
#include "platform/message.h"
#include "process/handle_owners.h"

#include <windows.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tessarwick::builder {

struct BuildJob;

// Ending a build job waits for its thread.
struct BuildJobEnd {
    void operator()(BuildJob* job) const;
};
using BuildJobHandle = std::unique_ptr<BuildJob, BuildJobEnd>;

struct BuilderWindow {
    HWND window = nullptr;
    HINSTANCE instance = nullptr;
    platform::Language language = platform::Language::english;  // of the texts, findings and failures
    UINT dpi = 96;
    GdiObject<HFONT> font;
    std::vector<Text> column_labels;  // the labels of the label column, on every page
    int label_width = 0;  // of the label column: its widest label in the UI language, in device-independent units
    HWND tabs = nullptr;
    HWND pages[kPageCount] = {};
    int scrolled[kPageCount] = {};  // how far each page is scrolled, in device-independent units
    UniqueIcon icon_preview;
    std::string icon_previewed;  // the .ico bytes the preview shows, so it is made again only when they change
    std::map<int, std::vector<std::vector<std::wstring>>> list_rows;  // of the list pages' lists, by id: they ask as they paint
    HWND last_focus = nullptr;   // the control the operator was using: it gets the focus back after a dialog

    form::ClientForm form;
    Metadata metadata;  // the form's metadata as the launcher reads it: read again after each edit
    std::string saved_text;  // the metadata as last opened or saved: changes since are unsaved
    // The form as last opened, saved as a project or (unless it is a project)
    // built: changes of its programs, icon, stub, output (or a project's
    // metadata file) since are unsaved.
    form::ClientForm kept;
    form::DiskCopies on_disk;  // the document's files as last read or written, or as the operator chose to write over
    bool parts_overridden = false;  // the operator kept the form's parts over a project file another program changed
    bool asking_about_disk = false;  // the question about another program's changes is up
    std::filesystem::path replace_agreed;  // an existing output the operator agreed to replace
    bool filling = false;                  // controls are being set from the form: their notifications are no edits
    std::vector<client::Finding> findings;
    bool checks_due = false;  // the findings are of the form before its last edit; a pause in typing runs the checks
    BuildJobHandle job;  // the build running, if any
    std::optional<form::ClientForm> building;  // the form the running build was started from
    Settings settings;                         // what the Builder remembers between sessions

    const wchar_t* text(Text id) const { return builder::text(id, language); }
    HWND page(Page which) const { return pages[static_cast<int>(which)]; }
};

// While it lives, the controls are being set from the form (`filling`),
// and it is cleared again even when setting them throws.
class FillingControls {
public:
    explicit FillingControls(BuilderWindow& builder) : builder_(builder), was_(builder.filling) { builder.filling = true; }
    ~FillingControls() { builder_.filling = was_; }
    FillingControls(const FillingControls&) = delete;
    FillingControls& operator=(const FillingControls&) = delete;

private:
    BuilderWindow& builder_;
    bool was_;
};

// The control with `id`, wherever it sits in the window.
HWND control(const BuilderWindow& builder, int id);

// After any edit of the form: the checks run again, and every control that
// shows something of the form is brought up to date.
void form_changed(BuilderWindow& builder);

// A field's edit, as typed: `key` now holds `text` (empty: removed). What
// the window shows of the form is brought up to date without reading the
// whole metadata again, so a keystroke costs as much in a long file as in
// a short one; the checks of a long file run after a pause in typing.
void field_changed(BuilderWindow& builder, const std::string& key, const std::string& text);

// Runs the checks now when an edit is waiting for them (before a build).
void run_due_checks(BuilderWindow& builder);

// Shows the page and focuses the control with `id` on it.
void show_control(BuilderWindow& builder, Page page, int id);

// The page shown, and showing another one; `focus_page` moves the focus to
// the page's first control (it moves there anyway when it was on the page
// hidden).
Page current_page(const BuilderWindow& builder);
void select_page(BuilderWindow& builder, Page page, bool focus_page);

// Files dropped from Explorer become programs.
void add_program_files(BuilderWindow& builder, const std::vector<std::wstring>& paths);

}  // namespace tessarwick::builder
