/*
** The programs page: the files the package carries, in package order,
** each with its name in the package, where it comes from, its size and
** the role the launcher gives it. The selected program is renamed and
** given a role in the fields below the list.
*/
#include "builder/control_ids.h"
#include "builder/controls.h"
#include "builder/file_dialogs.h"
#include "builder/list_page.h"
#include "builder/message_boxes.h"
#include "builder/window_layout.h"
#include "form/program_roles.h"

#include <commctrl.h>
#include <shlwapi.h>

#include <algorithm>
#include <stdexcept>

namespace tessarwick::builder {
namespace {

// Manages the programs to be packaged: a list in package order, with fields below it that rename
// the selected program or change its role. The form's vector of programs holds the order, and a
// row's index is its index there. Roles are not kept with the programs but worked out from the
// metadata by name. Changes go to the form and are followed by form_changed. Filling the fields
// raises the same notifications as typing does, so page_command acts on them only while the
// builder is not filling controls.
constexpr int kFieldWidth = 240;

// The order must match the values of form::ProgramRole: a role is used as an index here and in the
// combo box, and the chosen index is cast back to a role.
constexpr Text kRoleTexts[] = {Text::role_shield, Text::role_game_launcher, Text::role_agent, Text::role_other};

void remove_program(BuilderWindow& builder, int index) {
    // The check also covers -1, since erasing at a position outside the vector is undefined.
    if (index >= 0 && index < static_cast<int>(builder.form.programs.size())) {
        builder.form.programs.erase(builder.form.programs.begin() + index);
    }
}

// There is no edit callback because a program is edited in the fields below. Up and Down are
// missing from the ids that depend on a selection, as they also depend on the row's position;
// show_selected sets them.
const ListPage kPrograms = {
    TWB_PROGRAMS,
    Text::label_programs,
    {{Text::column_package_name, 170}, {Text::column_source, 250}, {Text::column_size, 90}, {Text::column_role, 110}},
    {{TWB_PROGRAM_ADD, Text::button_add},
     {TWB_PROGRAM_REMOVE, Text::button_remove},
     {TWB_PROGRAM_UP, Text::button_up},
     {TWB_PROGRAM_DOWN, Text::button_down}},
    {TWB_PROGRAM_REMOVE, TWB_PROGRAM_NAME, TWB_PROGRAM_ROLE},
    Text::remove_program,
    remove_program,
    nullptr,
};

HWND programs_list(const BuilderWindow& builder) {
    return control(builder, TWB_PROGRAMS);
}

int selected_program(const BuilderWindow& builder) {
    const int selected = selected_row(programs_list(builder));
    // The list can still show a row that the form has already lost. With two programs left, a
    // selected row 2 counts as no selection, and -1 from the list passes through unchanged.
    return selected < static_cast<int>(builder.form.programs.size()) ? selected : -1;
}

std::wstring size_text(std::uint64_t size) {
    wchar_t text[64] = {};
    // Windows picks the unit and the rounding, so 1536 bytes read as 1.50 KB, with the decimal
    // sign of the user's locale.
    StrFormatByteSizeW(static_cast<LONGLONG>(size), text, 64);
    return text;
}

std::wstring source_text(const BuilderWindow& builder, const form::FormProgram& program) {
    const std::wstring path = program.source.path.wstring();
    // A source with a slice lies inside a client file, so the path is wrapped in a text that says
    // so; otherwise the path itself is the program.
    return program.source.slice ? platform::fill(builder.text(Text::source_in_client), {path}) : path;
}

// The selected program in the fields below the list.
void show_selected(BuilderWindow& builder) {
    const int selected = selected_program(builder);
    HWND list = programs_list(builder);
    enable_row_controls(builder, kPrograms);
    // Up needs a row above and Down one below. Of three programs, the first can only go down, the
    // last only up, and with no selection both are off.
    enable(control(builder, TWB_PROGRAM_UP), selected > 0, list);
    enable(control(builder, TWB_PROGRAM_DOWN),
           selected >= 0 && selected + 1 < static_cast<int>(builder.form.programs.size()), list);
    // Must stand before the fields are set: set_text raises EN_CHANGE, which would otherwise come
    // back as a rename by the person.
    const FillingControls filling(builder);
    HWND name = control(builder, TWB_PROGRAM_NAME);
    HWND role = control(builder, TWB_PROGRAM_ROLE);
    if (selected < 0) {
        set_text(name, L"");
        // An index of -1 clears the combo box, so no role of an earlier program stays visible.
        SendMessageW(role, CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
    } else {
        const std::string& program = builder.form.programs[static_cast<std::size_t>(selected)].source.name;
        set_text(name, utf8_to_wide(program));
        SendMessageW(role, CB_SETCURSEL,
                     static_cast<WPARAM>(form::program_role(builder.metadata, program)), 0);
    }
}

void add_programs(BuilderWindow& builder) {
    // Several files can be picked at once. A cancelled dialog gives no paths, and
    // add_program_files then returns without touching the form.
    const std::vector<std::wstring> paths = open_file_dialog(builder, Folder::programs, Text::title_add_programs,
                                                             {{Text::filter_programs, L"*.exe"}}, true);
    add_program_files(builder, paths);
}

void move_program(BuilderWindow& builder, int step) {
    const int selected = selected_program(builder);
    if (selected < 0) return;
    form::move_program(builder.form, static_cast<std::size_t>(selected), step);
    form_changed(builder);
    // The selection follows the program, so Up or Down can be pressed repeatedly. Row 1 moved down
    // becomes row 2, while row 0 moved up stays 0 through the clamp. A valid selection means at
    // least one program, so the upper bound is never below 0.
    select_row(programs_list(builder), std::clamp(selected + step, 0, static_cast<int>(builder.form.programs.size()) - 1));
}

// Runs on every change of the name field, so the form follows the typing and there is no separate
// step to confirm.
void rename_program(BuilderWindow& builder) {
    const int selected = selected_program(builder);
    if (selected < 0) return;
    // This refers to the name inside the form, which the rename replaces, so it serves only to
    // read the field before that call.
    const std::string& before = builder.form.programs[static_cast<std::size_t>(selected)].source.name;
    try {
        form::rename_program(builder.form, static_cast<std::size_t>(selected),
                             edited_text(control(builder, TWB_PROGRAM_NAME), before));
    } catch (const std::invalid_argument&) {
        return;  // a single-line field holds no line feed
    }
    form_changed(builder);
}

void assign_role(BuilderWindow& builder) {
    const int selected = selected_program(builder);
    const LRESULT role = SendMessageW(control(builder, TWB_PROGRAM_ROLE), CB_GETCURSEL, 0, 0);
    // The combo box answers -1 when nothing is chosen, which must not be cast to a role.
    if (selected < 0 || role < 0) return;
    form::assign_role(builder.form, static_cast<std::size_t>(selected), static_cast<form::ProgramRole>(role));
    form_changed(builder);
}

void create_page(BuilderWindow& builder, HWND page) {
    create_list_page(builder, page, kPrograms);
    create_field(builder, page, Text::label_program_name, TWB_PROGRAM_NAME);
    create_column_label(builder, page, Text::label_role, TWB_LABEL(TWB_PROGRAM_ROLE));
    create_combo(builder, page, TWB_PROGRAM_ROLE, {kRoleTexts[0], kRoleTexts[1], kRoleTexts[2], kRoleTexts[3]});
    create_label(builder, page, Text::drop_hint, TWB_DROP_HINT);
}

int layout_page(const PageLayout& layout) {
    // The last argument is larger than on the other list pages by three row steps, for the name,
    // the role and the hint placed under the list.
    int y = place_list_page(layout, kPrograms, kMargin, 3 * kRowStep + kMargin) + kGap;
    layout.field(TWB_PROGRAM_NAME, y, kFieldWidth);
    // The row advances inside the argument, so the combo box on the next line shares this row.
    layout.place(TWB_LABEL(TWB_PROGRAM_ROLE), kMargin, y += kRowStep, layout.builder.label_width, kRowHeight);
    // The height of a combo box includes its dropped list, so 200 is not the height of the closed
    // field.
    layout.place(TWB_PROGRAM_ROLE, layout.field_x(), y, kFieldWidth, 200);
    layout.place(TWB_DROP_HINT, kMargin, y += kRowStep, layout.width - 2 * kMargin, kRowHeight);
    return y + kRowHeight + kMargin;
}

void show_page(BuilderWindow& builder) {
    const Metadata& metadata = builder.metadata;
    Rows rows;
    for (const form::FormProgram& program : builder.form.programs) {
        // Worked out for each program at every refresh, so a role changed in the metadata shows
        // without any update of the programs.
        const auto role = static_cast<std::size_t>(form::program_role(metadata, program.source.name));
        rows.push_back({utf8_to_wide(program.source.name), source_text(builder, program), size_text(program.size),
                        builder.text(kRoleTexts[role])});
    }
    show_list_rows(builder, kPrograms, rows);
    // Comes after the rows, because the fields and the Up and Down buttons depend on the selection
    // and the number of programs.
    show_selected(builder);
}

bool page_command(BuilderWindow& builder, int id, int code) {
    if (id == TWB_PROGRAM_NAME && code == EN_CHANGE) {
        // While the page fills its own fields the notification is still reported as handled, but
        // the form is not changed.
        if (!builder.filling) rename_program(builder);
        return true;
    }
    if (id == TWB_PROGRAM_ROLE && code == CBN_SELCHANGE) {
        if (!builder.filling) assign_role(builder);
        return true;
    }
    if (code != BN_CLICKED) return false;
    switch (id) {
    case TWB_PROGRAM_ADD: add_programs(builder); return true;
    case TWB_PROGRAM_REMOVE: remove_selected_row(builder, kPrograms); return true;
    case TWB_PROGRAM_UP: move_program(builder, -1); return true;
    case TWB_PROGRAM_DOWN: move_program(builder, +1); return true;
    default: return false;
    }
}

bool page_notify(BuilderWindow& builder, const NMHDR& header) {
    if (!list_page_notify(builder, kPrograms, header)) return false;
    // Only after the shared code has accepted the notification is it known to concern this list. A
    // changed item may mean a new selection, so the fields below are filled again.
    if (header.code == LVN_ITEMCHANGED) show_selected(builder);
    return true;
}

}  // namespace

void add_program_files(BuilderWindow& builder, const std::vector<std::wstring>& paths) {
    if (paths.empty()) return;
    // Holds the index of the last program that was added. If the second of three files fails, the
    // third one's row is selected; if all fail, it stays -1.
    int added = -1;
    for (const std::wstring& path : paths) {
        try {
            // Reading the file comes first, so one that cannot be read throws before add_program
            // is reached. The failure is shown and the loop goes on with the next path.
            added = static_cast<int>(form::add_program(builder.form, form::program_from_file(path)));
        } catch (const std::runtime_error& failure) {
            show_failure(builder, Text::program_failed, failure);
        }
    }
    // Called once for the whole batch, before the selection, so that several files do not cause
    // one refresh each.
    form_changed(builder);
    select_row(programs_list(builder), added);
}

const PageOperations kProgramsPage = {Page::programs, Text::tab_programs, create_page, layout_page,
                                      show_page,      page_command,       page_notify};

}  // namespace tessarwick::builder
