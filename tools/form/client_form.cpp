/*
** The form holds each program's first bytes (for the checks, which run on
** every keystroke) and the icon's bytes (for the preview); programs are
** otherwise only measured, and streamed when the client is built.
*/
#include "form/client_form.h"

#include "client/building/client_identity.h"
#include "client/building/input_files.h"
#include "client/building/output_file.h"
#include "client/checks/client_checks.h"
#include "client/checks/finding_codes.h"
#include "client/reading/client_contents.h"
#include "client/text/client_texts.h"
#include "client/text/text_escape.h"
#include "client/text/utf16_sign.h"
#include "config/metadata_keys.h"
#include "form/form_keys.h"
#include "package/package_reader.h"
#include "package/signed_file.h"
#include "package/wide_text.h"
#include "pe/icon_file.h"
#include "pe/image_icon.h"
#include "pe/program_head.h"
#include "platform/failure.h"
#include "platform/file_errors.h"
#include "platform/mapped_file.h"
#include "platform/wide_to_utf8.h"

#include <algorithm>

namespace tessarwick::form {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The icon the stub shows of its own, when it can be read.
std::optional<std::string> stub_icon(const std::filesystem::path& stub) {
    // Any failure ends as no icon, which icon_left_to_stub treats as different from the form's
    // icon. The icon is encoded by the same function open_client_file uses, so the two byte
    // strings can be compared.
    try {
        const platform::MappedFile file(stub);
        const std::optional<pe::IconFile> icon = pe::read_image_icon(file.bytes());
        if (icon) return pe::encode_icon_file(*icon);
    } catch (const std::exception&) {
        // The build reads the stub again and says what is wrong with it.
    }
    return std::nullopt;
}

// The inputs a build reads from files that stay the operator's, and the
// project the form is: a client is not written over them. A part of a client is read before the client
// is replaced, and an icon taken from a client is held in memory.
std::vector<std::pair<std::filesystem::path, platform::Message>> protected_inputs(const ClientForm& form) {
    std::vector<std::pair<std::filesystem::path, platform::Message>> inputs = {{form.stub, client::Text::input_stub}};
    if (!form.project_path.empty()) inputs.push_back({form.project_path, client::Text::input_project});
    if (!form.metadata_path.empty()) inputs.push_back({form.metadata_path, client::Text::input_metadata});
    if (form.icon && !form.icon->from_client) inputs.push_back({form.icon->path, client::Text::input_icon});
    for (const FormProgram& program : form.programs) {
        if (!program.source.slice) {
            inputs.push_back({program.source.path, platform::Message(client::Text::entry_named,
                                                                     {client::display_quoted(program.source.name)})});
        }
    }
    return inputs;
}

// Stops at the first input that shares the output's place, so at most one finding comes back. With
// no output chosen there is nothing to compare.
std::vector<client::Finding> output_findings(const ClientForm& form) {
    if (form.output.empty()) return {};
    for (const auto& [input, role] : protected_inputs(form)) {
        // The stub's path is listed even when it is empty, hence the test before same_place.
        if (!input.empty() && client::same_place(form.output, input)) {
            client::FindingSubject subject;
            subject.kind = client::FindingSubject::Kind::output;
            return {client::make_finding(
                client::FindingId::output_is_input, subject,
                platform::Message(client::Text::output_is_input, {platform::quoted(form.output), role}))};
        }
    }
    return {};
}

// The programs and the icon its project named that could not be read: the
// build waits until they are there.
std::vector<client::Finding> unread_findings(const ClientForm& form) {
    std::vector<client::Finding> findings;
    for (std::size_t i = 0; i < form.programs.size(); ++i) {
        const FormProgram& program = form.programs[i];
        // An empty `unread` message means the program was read; otherwise the message holds the
        // reason that goes into the finding.
        if (program.unread.empty()) continue;
        findings.push_back(
            client::make_finding(client::FindingId::input_unreadable, client::about_entry(i),
                                 platform::Message(client::Text::unread_program,
                                                   {client::display_quoted(program.source.name), program.unread})));
    }
    if (form.icon && !form.icon->unread.empty()) {
        client::FindingSubject subject;
        subject.kind = client::FindingSubject::Kind::icon;
        findings.push_back(client::make_finding(client::FindingId::input_unreadable, subject,
                                                platform::Message(client::Text::unread_icon, {form.icon->unread})));
    }
    return findings;
}

// What the checks find of a program that was not read is about bytes the
// form does not have.
bool about_unread_program(const ClientForm& form, const client::Finding& finding) {
    // The kind is tested first, since `entry` is used as an index only for entry findings. That
    // index fits form.programs because form_description describes every program, in the same
    // order.
    return finding.subject.kind == client::FindingSubject::Kind::entry &&
           finding.subject.entry < form.programs.size() && !form.programs[finding.subject.entry].unread.empty();
}

// Compares where a program comes from: name, path and slice. Size, head and the unread message are
// left out.
bool same_program(const FormProgram& a, const FormProgram& b) {
    const auto slice = [](const FormProgram& program) {
        return program.source.slice ? std::make_pair(program.source.slice->offset, program.source.slice->length)
                                    : std::make_pair(std::uint64_t{0}, std::uint64_t{0});
    };
    // A missing slice is mapped to offset 0 and length 0, so has_value is compared as well;
    // without it, a real slice with those numbers would equal a whole file.
    return a.source.name == b.source.name && a.source.path == b.source.path &&
           a.source.slice.has_value() == b.source.slice.has_value() && slice(a) == slice(b);
}

bool same_icon(const std::optional<FormIcon>& a, const std::optional<FormIcon>& b) {
    // With one icon missing, the two are the same only if the other is missing too.
    if (!a || !b) return a.has_value() == b.has_value();
    return a->path == b->path && a->bytes == b->bytes && a->from_client == b->from_client;
}

}  // namespace

ClientForm new_form(const std::filesystem::path& stub) {
    ClientForm form;
    form.stub = stub;
    return form;
}

// A file that cannot be mapped, or that otherwise raises a runtime_error here, counts as not being
// a client. Exceptions of other kinds pass to the caller.
bool is_client_file(const std::filesystem::path& path) {
    try {
        const platform::MappedFile file(path);
        return ends_with_trailer(without_signature(file.bytes()));  // a signed client is one too
    } catch (const std::runtime_error&) {
        return false;
    }
}

// Keeping the path makes the file a protected input, the place suggested_output works beside, and
// the metadata path build_spec passes on.
ClientForm open_metadata_file(const std::filesystem::path& path, const std::filesystem::path& stub) {
    ClientForm form = new_form(stub);
    form.metadata = client::read_metadata_document(client::read_whole(path));
    form.metadata_path = path;
    return form;
}

// Programs stay in the client: each keeps its slice as the source, and only the first bytes are
// read here. metadata_path stays empty, so opened_client is what suggested_output falls back on.
// An icon that could not be taken is reported through icon_problem.
ClientForm open_client_file(const std::filesystem::path& path, const std::filesystem::path& stub,
                            platform::Message& icon_problem) {
    const client::ClientContents contents = client::read_client_contents(path);
    ClientForm form = new_form(stub);
    form.metadata = client::read_metadata_document(contents.metadata_text);
    form.opened_client = path;
    for (const client::EntrySource& entry : contents.entries) {
        // The slice is used without a test, so every entry read from a client must carry one. The
        // head is the whole program when that is shorter than kProgramHeadSize.
        form.programs.push_back({entry, entry.slice->length,
                                 client::read_part(path, entry.slice->offset,
                                                   std::min<std::uint64_t>(entry.slice->length, pe::kProgramHeadSize)),
                                 {}});
    }
    if (contents.icon) form.icon = FormIcon{path, pe::encode_icon_file(*contents.icon), true, {}};
    icon_problem = contents.icon_problem;
    return form;
}

void save_metadata(const ClientForm& form, const std::filesystem::path& path) {
    client::write_output_file(path, client::document_text(form.metadata));
}

std::filesystem::path suggested_output(const ClientForm& form) {
    return suggested_output(form, form_metadata(form));
}

// The client goes beside the metadata file, or else beside the opened client; with neither, the
// bare name is returned. Metadata at "work/meta" and the name "app.exe" give "work/app.exe".
std::filesystem::path suggested_output(const ClientForm& form, const Metadata& metadata) {
    const std::filesystem::path& beside = form.metadata_path.empty() ? form.opened_client : form.metadata_path;
    // As the launcher reads it: text that is not UTF-8 must still make a name.
    const std::filesystem::path name(
        utf8_to_wide(read_setting(metadata, MetadataKey::output_name, ReadPlace::runtime_config)));
    return beside.empty() ? name : beside.parent_path() / name;
}

std::string field_default(const ClientForm& form, std::string_view key) {
    return field_default(form, form_metadata(form), key);
}

// Two keys take their default from the output's file name, the chosen one or else the suggested
// one, so they change with the output. Other keys get the launcher's default. Passing parsed
// metadata lets a caller ask for several fields after one parse.
std::string field_default(const ClientForm& form, const Metadata& metadata, std::string_view key) {
    const bool original = key == key_name(MetadataKey::original_filename);
    if (original || key == key_name(MetadataKey::internal_name)) {
        const client::ClientIdentity identity =
            client::identity_from_metadata({}, form.output.empty() ? suggested_output(form, metadata) : form.output);
        return original ? identity.original_filename : identity.internal_name;
    }
    return launcher_default(metadata, key);
}

// Parses the document's text anew on each call, so edits made by set_field show up at once.
// build_spec passes on that same text.
Metadata form_metadata(const ClientForm& form) {
    return parse_metadata(client::document_text(form.metadata));
}

// An absent key and a key with an empty value both give ""; field_present tells them apart.
std::string field_text(const ClientForm& form, std::string_view key) {
    return client::document_value(form.metadata, key).value_or("");
}

bool field_present(const ClientForm& form, std::string_view key) {
    return client::document_value(form.metadata, key).has_value();
}

// Clearing a field removes its key instead of storing an empty value, so field_present turns
// false.
void set_field(ClientForm& form, std::string_view key, std::string_view text) {
    if (text.empty()) {
        client::remove_document_key(form.metadata, key);
    } else {
        client::set_document_value(form.metadata, key, text, form::form_key_order());
    }
}

// Unlike a cleared text field, a switch turned off stays in the document as an explicit "false".
void set_switch(ClientForm& form, std::string_view key, bool on) {
    client::set_document_value(form.metadata, key, on ? "true" : "false", form::form_key_order());
}

// The source has no slice, which marks the program as a whole file of its own and so a protected
// input. Only its size and first bytes are taken here.
FormProgram program_from_file(const std::filesystem::path& path) {
    const std::uint64_t size = client::input_size(path);
    return {{path.filename().u8string(), path},
            size,
            client::read_part(path, 0, std::min<std::uint64_t>(size, pe::kProgramHeadSize)),
            {}};
}

FormIcon icon_from_file(const std::filesystem::path& path) {
    FormIcon icon{path, client::read_icon_file(path), false, {}};
    try {
        // Parsed only to reject a bad icon at once; the result is dropped and the bytes are kept
        // as read. The failure is wrapped to name the file and its role.
        pe::parse_icon_file(icon.bytes);
    } catch (const std::exception& failure) {
        throw platform::Failure(client::Text::about_file,
                                {client::Text::role_icon, platform::quoted(path), platform::failure_message(failure)});
    }
    return icon;
}

// Unread programs are described too. Skipping them would shift the entry numbers by which
// about_unread_program looks programs up.
client::ClientDescription form_description(const ClientForm& form) {
    client::ClientDescription description;
    description.metadata_text = document_text(form.metadata);
    for (const FormProgram& program : form.programs) {
        description.entries.push_back({program.source.name, program.size, program.head});
    }
    return description;
}

// Gathers the output's finding, the unread inputs and then the results of the checks. For an
// unread program the check results are dropped, and its input_unreadable finding takes their
// place.
std::vector<client::Finding> form_findings(const ClientForm& form) {
    std::vector<client::Finding> findings = output_findings(form);
    const std::vector<client::Finding> unread = unread_findings(form);
    findings.insert(findings.end(), unread.begin(), unread.end());
    for (client::Finding& finding : client::check_client(form_description(form))) {
        if (!about_unread_program(form, finding)) findings.push_back(std::move(finding));
    }
    // Moves errors to the front while keeping the order within each group: warning A, error B,
    // warning C, error D become B, D, A, C.
    std::stable_partition(findings.begin(), findings.end(),
                          [](const client::Finding& finding) { return finding.severity == client::Severity::error; });
    return findings;
}

// Metadata is not compared here. The four-iterator std::equal returns false when the program
// counts differ, and the same programs in another order count as different.
bool same_build_parts(const ClientForm& a, const ClientForm& b) {
    return std::equal(a.programs.begin(), a.programs.end(), b.programs.begin(), b.programs.end(), same_program) &&
           same_icon(a.icon, b.icon) && a.stub == b.stub && a.output == b.output;
}

// Rewriting a client can move its programs, so slices that point into it are taken again from the
// new file. The entries are read before any program is changed, so a failed read leaves the form
// as it was.
void follow_rebuilt_client(ClientForm& form, const std::filesystem::path& client) {
    const std::vector<client::EntrySource> entries = client::read_client_contents(client).entries;
    for (FormProgram& program : form.programs) {
        // Programs from files of their own or from another client are not affected by the rewrite.
        if (!program.source.slice || !client::same_place(program.source.path, client)) continue;
        const auto same_name = [&](const client::EntrySource& entry) { return entry.name == program.source.name; };
        // Entries are matched by name, and the first with that name wins; size and head stay as
        // they are.
        const auto found = std::find_if(entries.begin(), entries.end(), same_name);
        if (found != entries.end()) program.source = *found;
    }
}

MetadataEncoding metadata_encoding(const ClientForm& form) {
    const std::string text = client::document_text(form.metadata);
    // Text shorter than the mark compares unequal, so the substr below cuts only what is there.
    const bool mark = text.compare(0, kByteOrderMark.size(), kByteOrderMark) == 0;
    return {mark, client::is_well_formed_utf8(std::string_view(text).substr(mark ? kByteOrderMark.size() : 0))};
}

// Returns the text and leaves the form alone; convert_metadata is what puts a converted text into
// it.
std::string metadata_without_mark(const ClientForm& form) {
    const std::string text = client::document_text(form.metadata);
    return metadata_encoding(form).byte_order_mark ? text.substr(kByteOrderMark.size()) : text;
}

// Gives UTF-8 text without changing the form, or nothing when no byte order shows or an odd number
// of bytes follows the mark. FF FE 70 00 has mark 2 and one unit, 0x0070, which becomes "p".
std::optional<std::string> metadata_from_utf16(const ClientForm& form) {
    const std::string text = client::document_text(form.metadata);
    std::size_t mark = 0;
    const client::Utf16Order order = client::utf16_order(text, mark);
    if (order == client::Utf16Order::none || (text.size() - mark) % 2 != 0) return std::nullopt;
    wide_string units;
    units.reserve((text.size() - mark) / 2);
    // The even length checked above keeps at + 1 inside the text. Starting at `mark` leaves the
    // byte-order mark out of the result.
    for (std::size_t at = mark; at < text.size(); at += 2) {
        // Without the unsigned casts, a byte of 0x80 or more could be sign-extended and spoil the
        // other half. Little-endian AC 20 gives 0xAC | 0x20 << 8, which is 0x20AC.
        const auto first = static_cast<unsigned char>(text[at]), second = static_cast<unsigned char>(text[at + 1]);
        units.push_back(static_cast<wide_char>(order == client::Utf16Order::little_endian ? first | second << 8
                                                                                  : first << 8 | second));
    }
    return platform::wide_to_utf8(units);
}

// Replaces the whole document but keeps metadata_path. The new text is read before the assignment,
// so a throw there keeps the old document.
void convert_metadata(ClientForm& form, std::string_view utf8) {
    form.metadata = client::read_metadata_document(utf8);
}

// An absent field reads as "", which is well-formed, so it can be edited.
bool field_editable(const ClientForm& form, std::string_view key) {
    return client::is_well_formed_utf8(field_text(form, key));
}

bool icon_left_to_stub(const ClientForm& form) {
    // The stub is opened only for an icon taken from a client. If the stub's icon cannot be read,
    // the comparison is false and build_spec passes the form's icon on.
    return form.icon && form.icon->from_client && stub_icon(form.stub) == form.icon->bytes;
}

// Programs go in as sources, in form order, without their heads. An icon equal to the stub's own
// is left out of the spec.
client::ClientSpec build_spec(const ClientForm& form) {
    client::ClientSpec spec;
    spec.stub = form.stub;
    spec.metadata = form.metadata_path.empty() ? std::filesystem::u8path("metadata") : form.metadata_path;
    spec.metadata_text = document_text(form.metadata);
    for (const FormProgram& program : form.programs) spec.entries.push_back(program.source);
    if (form.icon && !icon_left_to_stub(form)) {
        // An icon taken from a client is in memory: no file of the
        // operator's is named, so the client may be rebuilt over itself.
        if (!form.icon->from_client) spec.icon = form.icon->path;
        // An icon that could not be read has no bytes to hand over, so only its path is set.
        if (form.icon->unread.empty()) spec.icon_bytes = form.icon->bytes;
    }
    spec.output = form.output;
    spec.project = form.project_path;
    return spec;
}

}  // namespace tessarwick::form
