/*
** What a project names is read as the form reads any file; what cannot be
** read is kept by its path, so that saving the project again loses none
** of it. Saving writes the parts taken out of a client first and the
** project file last, so that a project never names a file not yet there.
*/
#include "form/form_project.h"

#include "client/building/input_files.h"
#include "client/building/output_file.h"
#include "client/checks/entry_checks.h"
#include "client/text/client_texts.h"
#include "client/text/text_escape.h"
#include "package/wide_text.h"
#include "platform/failure.h"
#include "platform/file_errors.h"
#include "platform/file_name_case.h"
#include "platform/mapped_file.h"

#include <algorithm>
#include <stdexcept>

namespace tessarwick::form {
namespace {

// Why `path` cannot be read as an input, or empty when it can.
platform::Message read_failure(const std::filesystem::path& path) {
    try {
        client::input_size(path);
        return {};
    } catch (const std::runtime_error& failure) {
        return platform::failure_message(failure);
    }
}

FormProgram project_program(const client::ProjectProgram& program) {
    try {
        FormProgram read = program_from_file(program.source);
        read.source.name = program.name;
        return read;
    } catch (const std::runtime_error& failure) {
        return {{program.name, program.source}, 0, "", platform::failure_message(failure)};
    }
}

std::optional<FormIcon> project_icon(const std::filesystem::path& path) {
    if (path.empty()) return std::nullopt;
    try {
        return icon_from_file(path);
    } catch (const std::runtime_error& failure) {
        return FormIcon{path, "", false, platform::failure_message(failure)};
    }
}

bool is_there(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::exists(std::filesystem::symlink_status(path, error));
}

// A program written out of a client is named as the package names it;
// a name that cannot be a file of its own there is refused with what the
// checks say of it.
void refuse_unusable_names(const ClientForm& form) {
    std::vector<std::string> names;
    for (const FormProgram& program : form.programs) names.push_back(program.source.name);
    std::vector<client::Finding> findings;
    client::check_entry_names(findings, names, form_metadata(form));
    for (const client::Finding& finding : findings) {
        if (finding.severity == client::Severity::error &&
            finding.subject.kind == client::FindingSubject::Kind::entry &&
            form.programs[finding.subject.entry].source.slice) {
            throw platform::Failure(client::Text::rename_before_writing_out, {finding.message});
        }
    }
}

bool same_file_name(const std::filesystem::path& a, const std::filesystem::path& b) {
    return platform::same_file_name(utf8_to_wide(a.filename().u8string()), utf8_to_wide(b.filename().u8string()));
}

// "<project name>.ico", or "<project name> (2).ico" and so on when a
// program written beside it has that name.
std::filesystem::path icon_file(const std::filesystem::path& project, const ProjectFiles& files) {
    const std::string stem = project.stem().u8string();
    std::filesystem::path icon = files.folder / std::filesystem::u8path(stem + ".ico");
    const auto taken = [&] {
        return std::any_of(files.programs.begin(), files.programs.end(),
                           [&](const std::filesystem::path& program) { return same_file_name(program, icon); });
    };
    for (int number = 2; taken(); ++number) {
        icon = files.folder / std::filesystem::u8path(stem + " (" + std::to_string(number) + ").ico");
    }
    return icon;
}

// A program's bytes out of the client, which must not have changed since
// it was opened.
void write_out(const client::EntrySource& entry, const std::filesystem::path& file) {
    client::entry_size(entry);
    const platform::MappedFile client(entry.path);
    client::write_output_file(file, client.bytes().substr(entry.slice->offset, entry.slice->length));
}

// The parts of `form` inside a client, written out as `files` say; the
// form then names those files.
void write_out_of_client(ClientForm& form, const ProjectFiles& files) {
    std::error_code error;
    std::filesystem::create_directories(files.folder, error);
    if (error) platform::throw_cannot_write(files.folder, error);
    for (std::size_t i = 0; i < form.programs.size(); ++i) {
        if (files.programs[i].empty()) continue;
        client::EntrySource& source = form.programs[i].source;
        write_out(source, files.programs[i]);
        source = {source.name, files.programs[i]};
    }
    if (!files.icon.empty()) {
        client::write_output_file(files.icon, form.icon->bytes);
        form.icon = FormIcon{files.icon, form.icon->bytes, false, {}};
    }
}

}  // namespace

ClientForm open_project_file(const std::filesystem::path& file, std::vector<UnreadFile>& unread) {
    // Shown and compared as the system writes paths ("bin/a.exe" is
    // "bin\a.exe" on Windows).
    client::Project project = client::read_project(file);
    for (std::filesystem::path* path : {&project.stub, &project.metadata, &project.icon, &project.output}) {
        *path = path->lexically_normal();
    }
    for (client::ProjectProgram& program : project.programs) program.source = program.source.lexically_normal();
    unread.clear();
    ClientForm form = new_form(project.stub);
    form.project_path = file;
    form.metadata_path = project.metadata;
    form.output = project.output;
    std::error_code error;
    if (std::filesystem::status(project.metadata, error).type() == std::filesystem::file_type::not_found) {
        unread.push_back({UnreadFile::Kind::metadata, "", read_failure(project.metadata)});
    } else {
        // A file that is there but cannot be read is never replaced unread.
        form.metadata = client::read_metadata_document(client::read_whole(project.metadata));
    }
    if (platform::Message reason = read_failure(project.stub); !reason.empty()) {
        unread.push_back({UnreadFile::Kind::stub, "", std::move(reason)});
    }
    form.icon = project_icon(project.icon);
    if (form.icon && !form.icon->unread.empty()) unread.push_back({UnreadFile::Kind::icon, "", form.icon->unread});
    for (const client::ProjectProgram& program : project.programs) {
        form.programs.push_back(project_program(program));
        const platform::Message& reason = form.programs.back().unread;
        if (!reason.empty()) unread.push_back({UnreadFile::Kind::program, program.name, reason});
    }
    return form;
}

client::Project form_project(const ClientForm& form) {
    if (form.metadata_path.empty()) throw std::invalid_argument("the metadata has no file");
    client::Project project;
    project.stub = form.stub;
    project.metadata = form.metadata_path;
    project.output = form.output;
    if (form.icon && !icon_left_to_stub(form)) {
        if (form.icon->from_client) throw std::invalid_argument("the icon is inside a client");
        project.icon = form.icon->path;
    }
    for (const FormProgram& program : form.programs) {
        if (program.source.slice) {
            throw std::invalid_argument("entry " + client::display_quoted(program.source.name) + " is inside a client");
        }
        project.programs.push_back({program.source.name, program.source.path});
    }
    return project;
}

bool ProjectFiles::from_client() const {
    return !icon.empty() || std::any_of(programs.begin(), programs.end(),
                                        [](const std::filesystem::path& path) { return !path.empty(); });
}

ProjectFiles project_files(const ClientForm& form, const std::filesystem::path& file) {
    ProjectFiles files;
    files.metadata =
        form.metadata_path.empty() ? std::filesystem::path(file).replace_extension(".txt") : form.metadata_path;
    files.folder = file.parent_path() / std::filesystem::u8path(file.stem().u8string() + " files");
    refuse_unusable_names(form);
    for (const FormProgram& program : form.programs) {
        files.programs.push_back(program.source.slice ? files.folder / std::filesystem::u8path(program.source.name)
                                                      : std::filesystem::path());
    }
    if (form.icon && form.icon->from_client && !icon_left_to_stub(form)) files.icon = icon_file(file, files);

    if (form.metadata_path.empty() && is_there(files.metadata)) files.existing.push_back(files.metadata);
    for (const std::filesystem::path& program : files.programs) {
        if (!program.empty() && is_there(program)) files.existing.push_back(program);
    }
    if (!files.icon.empty() && is_there(files.icon)) files.existing.push_back(files.icon);
    return files;
}

ClientForm save_project(const ClientForm& form, const std::filesystem::path& file, const ProjectFiles& files,
                        ProjectChanges changes) {
    ClientForm saved = form;
    if (files.from_client()) write_out_of_client(saved, files);
    if (icon_left_to_stub(saved)) saved.icon.reset();

    const bool same_metadata = !form.metadata_path.empty() && client::same_place(files.metadata, form.metadata_path);
    if (changes.metadata || !same_metadata || !is_there(files.metadata)) save_metadata(saved, files.metadata);
    saved.metadata_path = files.metadata;

    const bool same_project = !form.project_path.empty() && client::same_place(file, form.project_path);
    if (changes.parts || !same_project || !is_there(file)) {
        try {
            client::write_project(file, form_project(saved));
        } catch (const std::invalid_argument& failure) {
            throw platform::Failure(client::Text::project_at, {platform::quoted(file), platform::verbatim(failure.what())});
        }
    }
    saved.project_path = file;
    saved.opened_client.clear();
    return saved;
}

}  // namespace tessarwick::form
