/*
** The form holds each program's first bytes (for the checks, which run on
** every keystroke) and the icon's bytes (for the preview); programs are
** otherwise only measured, and streamed when the client is built.
*/
#include "form/client_form.h"

#include "client/client_contents.h"
#include "client/client_texts.h"
#include "client/input_files.h"
#include "client/output_file.h"
#include "config/metadata_keys.h"
#include "form/form_keys.h"
#include "package/wide_text.h"
#include "pe/icon_file.h"
#include "pe/image_icon.h"
#include "pe/program_head.h"
#include "platform/failure.h"
#include "platform/file_errors.h"
#include "platform/mapped_file.h"

#include <algorithm>

namespace tessarwick::form {
namespace {

// The icon the stub shows of its own, when it can be read.
std::optional<std::string> stub_icon(const std::filesystem::path& stub) {
    try {
        const platform::MappedFile file(stub);
        const std::optional<pe::IconFile> icon = pe::read_image_icon(file.bytes());
        if (icon) return pe::encode_icon_file(*icon);
    } catch (const std::exception&) {
        // The build reads the stub again and says what is wrong with it.
    }
    return std::nullopt;
}

}  // namespace

ClientForm new_form(const std::filesystem::path& stub) {
    ClientForm form;
    form.stub = stub;
    return form;
}

ClientForm open_metadata_file(const std::filesystem::path& path, const std::filesystem::path& stub) {
    ClientForm form = new_form(stub);
    form.metadata = client::read_metadata_document(client::read_whole(path));
    form.metadata_path = path;
    return form;
}

ClientForm open_client_file(const std::filesystem::path& path, const std::filesystem::path& stub,
                            platform::Message& icon_problem) {
    const client::ClientContents contents = client::read_client_contents(path);
    ClientForm form = new_form(stub);
    form.metadata = client::read_metadata_document(contents.metadata_text);
    form.opened_client = path;
    for (const client::EntrySource& entry : contents.entries) {
        form.programs.push_back(
            {entry, entry.slice->length,
             client::read_part(path, entry.slice->offset,
                               std::min<std::uint64_t>(entry.slice->length, pe::kProgramHeadSize))});
    }
    if (contents.icon) form.icon = FormIcon{path, pe::encode_icon_file(*contents.icon), true};
    icon_problem = contents.icon_problem;
    return form;
}

void save_metadata(const ClientForm& form, const std::filesystem::path& path) {
    client::write_output_file(path, client::document_text(form.metadata));
}

std::filesystem::path suggested_output(const ClientForm& form) {
    const std::filesystem::path& beside = form.metadata_path.empty() ? form.opened_client : form.metadata_path;
    // As the launcher reads it: text that is not UTF-8 must still make a name.
    const std::filesystem::path name(
        utf8_to_wide(read_setting(form_metadata(form), MetadataKey::output_name, ReadPlace::runtime_config)));
    return beside.empty() ? name : beside.parent_path() / name;
}

Metadata form_metadata(const ClientForm& form) {
    return parse_metadata(client::document_text(form.metadata));
}

std::string field_text(const ClientForm& form, std::string_view key) {
    return client::document_value(form.metadata, key).value_or("");
}

bool field_present(const ClientForm& form, std::string_view key) {
    return client::document_value(form.metadata, key).has_value();
}

void set_field(ClientForm& form, std::string_view key, std::string_view text) {
    if (text.empty()) {
        client::remove_document_key(form.metadata, key);
    } else {
        client::set_document_value(form.metadata, key, text, form::form_key_order());
    }
}

void set_switch(ClientForm& form, std::string_view key, bool on) {
    client::set_document_value(form.metadata, key, on ? "true" : "false", form::form_key_order());
}

FormProgram program_from_file(const std::filesystem::path& path) {
    const std::uint64_t size = client::input_size(path);
    return {{path.filename().u8string(), path},
            size,
            client::read_part(path, 0, std::min<std::uint64_t>(size, pe::kProgramHeadSize))};
}

FormIcon icon_from_file(const std::filesystem::path& path) {
    FormIcon icon{path, client::read_whole(path), false};
    try {
        pe::parse_icon_file(icon.bytes);
    } catch (const std::exception& failure) {
        throw platform::Failure(client::Text::about_file,
                                {client::Text::role_icon, platform::quoted(path), platform::failure_message(failure)});
    }
    return icon;
}

client::ClientDescription form_description(const ClientForm& form) {
    client::ClientDescription description;
    description.metadata_text = document_text(form.metadata);
    for (const FormProgram& program : form.programs) {
        description.entries.push_back({program.source.name, program.size, program.head});
    }
    return description;
}

client::ClientSpec build_spec(const ClientForm& form) {
    client::ClientSpec spec;
    spec.stub = form.stub;
    spec.metadata = form.metadata_path.empty() ? std::filesystem::u8path("metadata") : form.metadata_path;
    spec.metadata_text = document_text(form.metadata);
    for (const FormProgram& program : form.programs) spec.entries.push_back(program.source);
    if (form.icon && !(form.icon->from_client && stub_icon(form.stub) == form.icon->bytes)) {
        spec.icon = form.icon->path;
        spec.icon_bytes = form.icon->bytes;
    }
    spec.output = form.output;
    return spec;
}

}  // namespace tessarwick::form
