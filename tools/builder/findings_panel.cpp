/*
** The findings panel: what the checks of tessarwick-pack find in the form
** as it stands, in their words, errors first as the checks order them.
** Activating a finding (click, double click, Enter) shows its field.
*/
#include "builder/builder_window.h"
#include "builder/control_ids.h"
#include "builder/controls.h"
#include "builder/field_bindings.h"
#include "builder/window_layout.h"
#include "form/form_keys.h"
#include "form/other_entries.h"
#include "form/route_rows.h"

#include <commctrl.h>

namespace tessarwick::builder {
namespace {

constexpr int kSeverityWidth = 80;

struct FieldOfKey {
    std::string_view key;
    Page page;
    int id;
};

// Keys shown by a control that is not a text field.
constexpr FieldOfKey kChoices[] = {
    {"native_mode", Page::startup, TWB_MODE_CLASSIC},
    {"launch_order", Page::startup, TWB_START_ORDER},
    {"agent_enabled", Page::startup, TWB_AGENT_ENABLED},
    {"cleanup", Page::startup, TWB_CLEANUP},
};

// The row of `key` in a list whose rows are `keys`, or -1.
int row_of(const std::vector<std::string>& keys, const std::string& key) {
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (keys[i] == key) return static_cast<int>(i);
    }
    return -1;
}

void show_key(BuilderWindow& builder, const std::string& key) {
    if (const FieldBinding* binding = binding_of_key(key)) {
        show_control(builder, binding->page, binding->id);
        return;
    }
    for (const FieldOfKey& choice : kChoices) {
        if (choice.key == key) {
            show_control(builder, choice.page, choice.id);
            return;
        }
    }
    if (key.compare(0, client::kRoutePrefix.size(), client::kRoutePrefix) == 0) {
        std::vector<std::string> keys;
        for (const form::RouteRow& row : form::read_routes(form::form_metadata(builder.form))) {
            keys.push_back(std::string(client::kRoutePrefix) + row.name);
        }
        show_control(builder, Page::network, TWB_ROUTES);
        select_row(control(builder, TWB_ROUTES), row_of(keys, key));
        return;
    }
    std::vector<std::string> keys;
    for (const form::OtherEntry& entry : form::other_entries(builder.form)) keys.push_back(entry.key);
    show_control(builder, Page::other, TWB_OTHERS);
    select_row(control(builder, TWB_OTHERS), row_of(keys, key));
}

void show_subject(BuilderWindow& builder, const client::FindingSubject& subject) {
    using Kind = client::FindingSubject::Kind;
    switch (subject.kind) {
    case Kind::key: show_key(builder, subject.key); return;
    case Kind::entry:
        show_control(builder, Page::programs, TWB_PROGRAMS);
        select_row(control(builder, TWB_PROGRAMS), static_cast<int>(subject.entry));
        return;
    case Kind::entries: show_control(builder, Page::programs, TWB_PROGRAMS); return;
    case Kind::icon: show_control(builder, Page::identity, TWB_ICON_CHOOSE); return;
    case Kind::stub: SetFocus(control(builder, TWB_STUB)); return;
    case Kind::output: SetFocus(control(builder, TWB_OUTPUT)); return;
    case Kind::metadata: show_control(builder, Page::other, TWB_OTHERS); return;
    }
}

}  // namespace

void create_findings_panel(BuilderWindow& builder) {
    create_label(builder, builder.window, Text::label_checks, TWB_FINDINGS_LABEL);
    create_list(builder, builder.window, TWB_FINDINGS, {{Text::column_severity, kSeverityWidth}, {Text::column_message, 600}});
}

void show_findings(BuilderWindow& builder) {
    const std::size_t errors = client::count_of(builder.findings, client::Severity::error);
    const std::size_t warnings = client::count_of(builder.findings, client::Severity::warning);
    set_text(control(builder, TWB_FINDINGS_LABEL),
             format(builder.text(Text::label_checks), {std::to_wstring(errors), std::to_wstring(warnings)}));
    Rows rows;
    for (const client::Finding& finding : builder.findings) {
        const Text severity =
            finding.severity == client::Severity::error ? Text::severity_error : Text::severity_warning;
        rows.push_back({builder.text(severity), utf8_to_wide(client::finding_line(finding, builder.language))});
    }
    fill_list(control(builder, TWB_FINDINGS), rows);
}

void layout_findings_panel(BuilderWindow& builder, int top, int width, int height) {
    place(builder, control(builder, TWB_FINDINGS_LABEL), kGap, top, width - 2 * kGap, 20);
    place(builder, control(builder, TWB_FINDINGS), kGap, top + 22, width - 2 * kGap, height - 22 - kGap);
    // The message takes the width the severity leaves (and a scroll bar
    // needs); a longer one shows whole in its tip.
    const int message_width = width - 2 * kGap - kSeverityWidth - 24;
    scale_columns(builder, control(builder, TWB_FINDINGS),
                  {{Text::column_severity, kSeverityWidth}, {Text::column_message, message_width}});
}

void go_to_selected_finding(BuilderWindow& builder) {
    const int selected = selected_row(control(builder, TWB_FINDINGS));
    if (selected < 0 || selected >= static_cast<int>(builder.findings.size())) return;
    show_subject(builder, builder.findings[static_cast<std::size_t>(selected)].subject);
}

bool findings_notify(BuilderWindow& builder, const NMHDR& header) {
    if (header.idFrom != TWB_FINDINGS) return false;
    if (header.code == NM_CLICK || header.code == LVN_ITEMACTIVATE) go_to_selected_finding(builder);
    return true;
}

}  // namespace tessarwick::builder
