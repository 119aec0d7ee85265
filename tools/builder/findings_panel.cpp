/*
** The findings are the checks of tessarwick-pack, in their words, and the
** form's own check of the output. Activating a finding (click, double
** click, Enter) shows its field.
*/
#include "builder/findings_panel.h"

#include "builder/control_ids.h"
#include "builder/controls.h"
#include "builder/field_table.h"
#include "builder/window_layout.h"
#include "config/metadata_keys.h"
#include "form/form_keys.h"
#include "form/other_entries.h"
#include "form/route_rows.h"

#include <commctrl.h>

#include <algorithm>

namespace tessarwick::builder {
namespace {

constexpr int kSeverityWidth = 80;
constexpr int kLabelHeight = 22;
constexpr int kDetailHeight = 38;

// The row of `key` in a list whose rows are `keys`, or -1.
int row_of(const std::vector<std::string>& keys, const std::string& key) {
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (keys[i] == key) return static_cast<int>(i);
    }
    return -1;
}

// Tries the field table first, then the routes, and takes what is left for another key. A key with
// several rows in the table leads to its first: native_mode goes to TWB_MODE_CLASSIC, whichever
// mode is chosen.
void show_key(BuilderWindow& builder, const std::string& key) {
    if (const BuilderField* field = field_of_key(key)) {
        show_control(builder, field->page, field->id);
        return;
    }
    if (is_route_key(key)) {
        // The position in read_routes is used as the row in the list, so the list of routes must
        // show them in that same order. The prefix is put back because a row holds the bare name
        // while the finding has the whole key.
        std::vector<std::string> keys;
        for (const form::RouteRow& row : form::read_routes(form::form_metadata(builder.form))) {
            keys.push_back(std::string(kRoutePrefix) + row.name);
        }
        show_control(builder, Page::network, TWB_ROUTES);
        select_row(control(builder, TWB_ROUTES), row_of(keys, key));
        return;
    }
    // Here too the index counts on the list having the order of other_entries. A key that is not
    // among them gives -1 as its row.
    std::vector<std::string> keys;
    for (const form::OtherEntry& entry : form::other_entries(builder.form)) keys.push_back(entry.key);
    show_control(builder, Page::other, TWB_OTHERS);
    select_row(control(builder, TWB_OTHERS), row_of(keys, key));
}

void show_subject(BuilderWindow& builder, const client::FindingSubject& subject) {
    using Kind = client::FindingSubject::Kind;
    // There is no default case: a Kind added without a case here would leave the view where it is
    // when its finding is activated.
    switch (subject.kind) {
    case Kind::key: show_key(builder, subject.key); return;
    case Kind::entry:
        show_control(builder, Page::programs, TWB_PROGRAMS);
        // The entry's index serves directly as its row, so the list of programs must keep the
        // order that the checks number the entries in.
        select_row(control(builder, TWB_PROGRAMS), static_cast<int>(subject.entry));
        return;
    case Kind::entries: show_control(builder, Page::programs, TWB_PROGRAMS); return;
    case Kind::icon: show_control(builder, Page::identity, TWB_ICON_CHOOSE); return;
    // The client and the output need no page brought up first: their controls just take the focus.
    case Kind::stub: SetFocus(control(builder, TWB_STUB)); return;
    case Kind::output: SetFocus(control(builder, TWB_OUTPUT)); return;
    case Kind::metadata: show_control(builder, Page::other, TWB_OTHERS); return;
    }
}

const wchar_t* severity_text(const BuilderWindow& builder, const client::Finding& finding) {
    return builder.text(finding.severity == client::Severity::error ? Text::severity_error : Text::severity_warning);
}

// The selected finding whole, in the line below the list; the first one
// while none is selected.
void show_detail(BuilderWindow& builder) {
    // No selection comes as a negative row, which max turns into 0, the first finding.
    const int selected = std::max(selected_row(control(builder, TWB_FINDINGS)), 0);
    std::wstring detail;
    // With no findings 0 < 0 fails and the detail stays empty, which clears the text of a finding
    // that has since been settled.
    if (selected < static_cast<int>(builder.findings.size())) {
        const client::Finding& finding = builder.findings[static_cast<std::size_t>(selected)];
        detail = std::wstring(severity_text(builder, finding)) + L": " +
                 utf8_to_wide(client::finding_line(finding, builder.language));
    }
    set_text(control(builder, TWB_FINDING_DETAIL), detail);
}

}  // namespace

void create_findings_panel(BuilderWindow& builder) {
    // The label has an id of its own, derived from the list's, because show_findings rewrites it
    // with the counts.
    create_label(builder, builder.window, Text::label_checks, TWB_LABEL(TWB_FINDINGS));
    // The message column's 600 holds only until layout_findings_panel fits it to the window's
    // width.
    create_list(builder, builder.window, TWB_FINDINGS, {{Text::column_severity, kSeverityWidth}, {Text::column_message, 600}});
    create_edit(builder, builder.window, TWB_FINDING_DETAIL, ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL);
}

// Call it whenever builder.findings or the language changes: the label, the rows and the detail
// are all made anew from them. The rows keep the order of builder.findings, since show_detail and
// go_to_finding use a row's number as the index into it.
void show_findings(BuilderWindow& builder) {
    const std::size_t errors = client::count_of(builder.findings, client::Severity::error);
    const std::size_t warnings = client::count_of(builder.findings, client::Severity::warning);
    set_text(control(builder, TWB_LABEL(TWB_FINDINGS)),
             platform::fill(builder.text(Text::label_checks), {std::to_wstring(errors), std::to_wstring(warnings)}));
    Rows rows;
    for (const client::Finding& finding : builder.findings) {
        rows.push_back(
            {severity_text(builder, finding), utf8_to_wide(client::finding_line(finding, builder.language))});
    }
    fill_list(control(builder, TWB_FINDINGS), rows);
    // Called outright, not left to LVN_ITEMCHANGED, which need not come when the list is filled
    // and no row is selected.
    show_detail(builder);
}

void layout_findings_panel(BuilderWindow& builder, int top, int width, int height) {
    // The list gets what the label, the detail and one gap leave. The detail then starts 2 below
    // the list and is 34 high, so it ends kGap + 2 above the panel's lower edge.
    const int list_height = height - kLabelHeight - kDetailHeight - kGap;
    place(builder, control(builder, TWB_LABEL(TWB_FINDINGS)), kGap, top, width - 2 * kGap, kLabelHeight - 2);
    place(builder, control(builder, TWB_FINDINGS), kGap, top + kLabelHeight, width - 2 * kGap, list_height);
    place(builder, control(builder, TWB_FINDING_DETAIL), kGap, top + kLabelHeight + list_height + 2, width - 2 * kGap,
          kDetailHeight - 4);
    // The message takes the width the severity leaves (and a scroll bar
    // needs); a longer one shows whole in its tip and in the line below.
    const int message_width = width - 2 * kGap - kSeverityWidth - 24;
    scale_columns(builder, control(builder, TWB_FINDINGS),
                  {{Text::column_severity, kSeverityWidth}, {Text::column_message, message_width}});
}

void go_to_finding(BuilderWindow& builder, std::size_t index) {
    // An index past the end is ignored, so a caller may ask for a finding that the latest checks
    // no longer report.
    if (index >= builder.findings.size()) return;
    // Selected before the subject is shown, because show_subject may move the focus away to the
    // field; the row stays marked as the one being worked on.
    select_row(control(builder, TWB_FINDINGS), static_cast<int>(index));
    show_subject(builder, builder.findings[index].subject);
}

bool findings_notify(BuilderWindow& builder, const NMHDR& header) {
    // False leaves the notification to the other handlers; every notification of this list counts
    // as handled, acted on or not.
    if (header.idFrom != TWB_FINDINGS) return false;
    const int selected = selected_row(header.hwndFrom);
    // Moving the selection can send this for the row that loses it and again for the one that
    // gains it. show_detail reads the selection afresh each time, so the last call leaves the
    // right text.
    if (header.code == LVN_ITEMCHANGED) show_detail(builder);
    // Double click and Enter both arrive as LVN_ITEMACTIVATE. A click beside the rows leaves none
    // selected, and a negative row must not be cast to an index.
    if ((header.code == NM_CLICK || header.code == LVN_ITEMACTIVATE) && selected >= 0) {
        go_to_finding(builder, static_cast<std::size_t>(selected));
    }
    return true;
}

}  // namespace tessarwick::builder
