/*
** The Builder's main window: its state, and the functions its pages and
** panels share. One window per process; its procedure owns everything
** here and runs on the window's thread only.
*/
#pragma once

#include "builder/texts.h"
#include "client/finding.h"
#include "form/client_form.h"
#include "platform/message.h"

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

namespace tessarwick::builder {

struct BuildJob;

// Ending a build job waits for its thread.
struct BuildJobEnd {
    void operator()(BuildJob* job) const;
};
using BuildJobHandle = std::unique_ptr<BuildJob, BuildJobEnd>;

enum class Page { identity, startup, network, programs, other, count };

struct BuilderWindow {
    HWND window = nullptr;
    HINSTANCE instance = nullptr;
    TextTable texts;
    platform::Language language = platform::Language::english;  // of the texts, findings and failures
    UINT dpi = 96;
    HFONT font = nullptr;
    HWND tabs = nullptr;
    HWND pages[static_cast<int>(Page::count)] = {};
    HICON icon_preview = nullptr;
    std::string icon_previewed;  // the .ico bytes the preview shows, so it is made again only when they change

    form::ClientForm form;
    std::string saved_text;  // the metadata as last opened or saved: changes since are unsaved
    bool filling = false;    // controls are being set from the form: their notifications are no edits
    std::vector<client::Finding> findings;
    BuildJobHandle job;  // the build running, if any
    bool close_after_build = false;

    const wchar_t* text(Text id) const { return texts[id]; }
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

// Shows the page and focuses the control with `id` on it.
void show_control(BuilderWindow& builder, Page page, int id);

// Pages: creating their controls, laying them out in the page's client
// area, showing the form, and acting on their controls' notifications.
void create_identity_page(BuilderWindow& builder, HWND page);
void create_startup_page(BuilderWindow& builder, HWND page);
void create_network_page(BuilderWindow& builder, HWND page);
void create_programs_page(BuilderWindow& builder, HWND page);
void create_other_page(BuilderWindow& builder, HWND page);

void layout_identity_page(BuilderWindow& builder, HWND page);
void layout_startup_page(BuilderWindow& builder, HWND page);
void layout_network_page(BuilderWindow& builder, HWND page);
void layout_programs_page(BuilderWindow& builder, HWND page);
void layout_other_page(BuilderWindow& builder, HWND page);

void show_identity(BuilderWindow& builder);
void show_startup(BuilderWindow& builder);
void show_network(BuilderWindow& builder);
void show_programs(BuilderWindow& builder);
void show_other(BuilderWindow& builder);

bool identity_command(BuilderWindow& builder, int id, int code);
bool startup_command(BuilderWindow& builder, int id, int code);
bool network_command(BuilderWindow& builder, int id, int code);
bool programs_command(BuilderWindow& builder, int id, int code);
bool other_command(BuilderWindow& builder, int id, int code);

// List notifications (selection, double click, Enter) of the pages.
bool network_notify(BuilderWindow& builder, const NMHDR& header);
bool programs_notify(BuilderWindow& builder, const NMHDR& header);
bool other_notify(BuilderWindow& builder, const NMHDR& header);

// Files dropped from Explorer become programs.
void add_program_files(BuilderWindow& builder, const std::vector<std::wstring>& paths);

// The findings panel below the pages.
void create_findings_panel(BuilderWindow& builder);
void layout_findings_panel(BuilderWindow& builder, int top, int width, int height);
void show_findings(BuilderWindow& builder);
bool findings_notify(BuilderWindow& builder, const NMHDR& header);
// Focuses the field the selected finding is about.
void go_to_selected_finding(BuilderWindow& builder);

}  // namespace tessarwick::builder
