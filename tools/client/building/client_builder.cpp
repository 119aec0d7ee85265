/*
** Everything that can refuse a build is checked before the output is
** touched. The programs are then copied through one fixed buffer, never
** loaded whole, so building a client of any size takes the same small
** amount of memory; only the stub (about a megabyte), the icon and the
** metadata text are held. The PE checksum has to cover the package too, so
** it is summed as the bytes go out and written into the headers last.
*/
#include "client/building/client_builder.h"

#include "client/building/client_identity.h"
#include "client/building/input_files.h"
#include "client/building/output_file.h"
#include "client/building/package_layout.h"
#include "client/building/stub_image.h"
#include "client/checks/client_checks.h"
#include "client/checks/memory_warning.h"
#include "client/text/client_texts.h"
#include "client/text/text_escape.h"
#include "package/container_format.h"
#include "package/wide_text.h"
#include "pe/identity_stamp.h"
#include "pe/le_bytes.h"
#include "pe/pe_checksum.h"
#include "pe/pe_image.h"
#include "pe/program_head.h"
#include "platform/failure.h"
#include "platform/file_errors.h"
#include "platform/interrupt_cleanup.h"

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <limits>
#include <optional>
#include <vector>

namespace tessarwick::client {
namespace {

constexpr std::size_t kCopyBuffer = 1 << 20;
// Programs are read a quarter of the buffer at a time, and each piece is
// summed for the checksum while the read has just left it in the
// processor's cache: summing the whole buffer afterwards costs twice as
// much.
constexpr std::size_t kReadPiece = kCopyBuffer / 4;
// Signing tools start the certificate table at a multiple of 8, padding
// the file with zeros first. A client of such a size gets no padding, so
// the signed client is the built one with the table after it.
constexpr std::uint64_t kClientAlignment = 8;

}  // namespace

std::uint64_t entry_size(const EntrySource& entry) {
    const std::uint64_t size = input_size(entry.path);
    if (!entry.slice) return size;
    std::error_code error;
    const std::filesystem::file_time_type time = std::filesystem::last_write_time(entry.path, error);
    if (error) platform::throw_cannot_read(entry.path, error);
    if (size != entry.slice->file_size || time != entry.slice->file_time) {
        throw platform::Failure(Text::entry_changed, {platform::quoted(entry.path), display_quoted(entry.name)});
    }
    return entry.slice->length;
}

namespace {

// The limits of the package format itself; every other rule on names is a
// finding of the checks.
void refuse_unencodable_names(const ClientSpec& spec) {
    for (const EntrySource& entry : spec.entries) {
        if (entry.name.size() > std::numeric_limits<std::uint32_t>::max()) {
            throw platform::Failure(Text::entry_name_too_long, {display_quoted(entry.name.substr(0, 64))});
        }
    }
    if (spec.entries.size() > std::numeric_limits<std::uint32_t>::max())
        throw platform::Failure(Text::too_many_entries);
}

// The first bytes of a program, for the checks to tell a Windows program.
// Never more than the entry holds: a buffer of the head's full size kept
// for each of many small programs would cost 4 KiB apiece.
std::string read_head(const EntrySource& entry, std::uint64_t size) {
    return read_part(entry.path, entry.slice ? entry.slice->offset : 0,
                     std::min<std::uint64_t>(pe::kProgramHeadSize, size));
}

void refuse_output_among_inputs(const ClientSpec& spec) {
    refuse_unusable_output(spec.output, Text::role_output);
    std::error_code error;
    if (!std::filesystem::exists(spec.output, error)) return;
    const auto refuse_if_same = [&](const std::filesystem::path& input, const platform::Message& role) {
        if (std::filesystem::equivalent(spec.output, input, error)) {
            throw platform::Failure(Text::output_is_input, {platform::quoted(spec.output), role});
        }
    };
    // The project is the operator's own file, as much as what it names.
    if (!spec.project.empty()) refuse_if_same(spec.project, Text::input_project);
    refuse_if_same(spec.stub, Text::input_stub);
    // Held in memory or not, the file named is the operator's: never written over.
    refuse_if_same(spec.metadata, Text::input_metadata);
    if (!spec.icon.empty()) refuse_if_same(spec.icon, Text::input_icon);
    // A part of a client is copied into the temporary file before that
    // replaces the client: a client is rebuilt from itself in place.
    for (const EntrySource& entry : spec.entries) {
        if (!entry.slice)
            refuse_if_same(entry.path, platform::Message(Text::entry_named, {display_quoted(entry.name)}));
    }
}

// The library's messages name no file; these say which input is at fault.
[[noreturn]] void throw_about(Text role, const std::filesystem::path& path, const std::exception& failure) {
    throw platform::Failure(Text::about_file, {role, platform::quoted(path), platform::failure_message(failure)});
}

pe::IconFile parsed_icon(const std::filesystem::path& path, std::string_view bytes) {
    try {
        return pe::parse_icon_file(bytes);
    } catch (const std::exception& failure) {
        throw_about(Text::role_icon, path, failure);
    }
}

// Refused by its size before it is read; only the images are copied out,
// once checked, and they cannot add up to more than the file.
std::optional<pe::IconFile> load_icon(const ClientSpec& spec) {
    if (spec.icon_bytes) return parsed_icon(spec.icon, *spec.icon_bytes);
    if (spec.icon.empty()) return std::nullopt;
    return parsed_icon(spec.icon, read_icon_file(spec.icon));
}

// The output's file name goes into the identity (OriginalFilename and
// InternalName): one longer than Windows' file names is the output's
// fault, which the version texts' length would otherwise be blamed for.
void refuse_long_output_name(const std::filesystem::path& output) {
    constexpr std::size_t kLongestFileName = 255;
    const std::size_t units = utf8_to_wide(output.filename().u8string()).size();
    if (units > kLongestFileName) {
        throw platform::Failure(Text::output_name_too_long, {platform::quoted(output), std::to_string(units)});
    }
}

// Version texts too long for the resource are the metadata's fault, which
// a failure of the stamp as a whole would blame on the stub.
pe::VersionInfo checked_version_info(const std::filesystem::path& metadata, const ClientIdentity& identity) {
    pe::VersionInfo version = version_info_for(identity);
    try {
        pe::encode_version_info(version);
    } catch (const std::exception& failure) {
        throw_about(Text::role_metadata, metadata, failure);
    }
    return version;
}

// The one place the stub's bytes pass through on their way into the
// client: they leave it carrying the client's identity.
std::string client_stub(const ClientSpec& spec, const std::string& metadata_text, std::vector<Finding>& findings) {
    const pe::VersionInfo version =
        checked_version_info(spec.metadata, identity_from_metadata(parse_metadata(metadata_text), spec.output));
    const std::optional<pe::IconFile> icon = load_icon(spec);
    const std::string stub = load_stub(spec.stub, spec.replace_package, findings);
    try {
        return pe::stamp_identity(stub, version, icon ? &*icon : nullptr);
    } catch (const std::exception& failure) {
        throw_about(Text::role_stub, spec.stub, failure);
    }
}

struct ClientWriter {
    std::ofstream out;
    const std::filesystem::path& output;  // named in messages: the temporary file is ours, not the operator's
    const ProgressReport& progress;
    std::vector<char> buffer = std::vector<char>(kCopyBuffer);
    pe::PeChecksum checksum{};
    std::uint64_t written = 0;
    std::uint64_t total = 0;

    void write(std::string_view bytes) {
        checksum.add(bytes);
        write_summed(bytes);
    }

    // `bytes`, already added to the checksum.
    void write_summed(std::string_view bytes) {
        platform::stop_if_interrupted();
        errno = 0;
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out) platform::throw_cannot_write(output, platform::last_stream_error());
        written += bytes.size();
        if (progress) progress(written, total);
    }

    // Up to `wanted` bytes (at most the buffer) read into the buffer and
    // added to the checksum; fewer only at the end of the input or on a
    // failure, which the stream's state shows.
    std::size_t read_summed(std::istream& in, std::size_t wanted) {
        std::size_t filled = 0;
        while (in && filled < wanted) {
            in.read(buffer.data() + filled, static_cast<std::streamsize>(std::min(kReadPiece, wanted - filled)));
            const auto count = static_cast<std::size_t>(in.gcount());
            checksum.add({buffer.data() + filled, count});
            filled += count;
        }
        return filled;
    }

    // Once everything is written: the checksum of the whole file into its field.
    void patch_checksum() {
        std::string field;
        pe::append_le(field, checksum.value(), 4);
        errno = 0;
        out.seekp(static_cast<std::streamoff>(checksum.field_offset));
        out.write(field.data(), static_cast<std::streamsize>(field.size()));
        if (!out) platform::throw_cannot_write(output, platform::last_stream_error());
    }

    void copy_file(const EntrySource& entry, std::uint64_t expected) {
        const std::filesystem::path& source = entry.path;
        errno = 0;
        std::ifstream in(source, std::ios::binary);
        if (!in) platform::throw_cannot_read(source, platform::last_stream_error());
        // A whole file is read to its end, to notice one that grew; a slice
        // ends where the next part of its file begins.
        const std::uint64_t limit = entry.slice ? expected : std::numeric_limits<std::uint64_t>::max();
        if (entry.slice) in.seekg(static_cast<std::streamoff>(entry.slice->offset));
        std::uint64_t copied = 0;
        while (in && copied < limit) {
            const std::size_t count =
                read_summed(in, static_cast<std::size_t>(std::min<std::uint64_t>(buffer.size(), limit - copied)));
            copied += count;
            if (copied > expected) break;
            write_summed({buffer.data(), count});
        }
        if (in.bad()) platform::throw_cannot_read(source, platform::last_stream_error());
        if (copied != expected) throw platform::Failure(Text::changed_while_packed, {platform::quoted(source)});
    }
};

void write_package(ClientWriter& writer, const ClientSpec& spec, const PreparedClient& prepared) {
    writer.write(prepared.stub);
    const std::string header =
        encode_header(static_cast<std::uint32_t>(spec.entries.size()), prepared.metadata.size());
    writer.write(header);
    writer.write(prepared.metadata);
    for (std::size_t i = 0; i < spec.entries.size(); ++i) {
        writer.write(encode_entry_head(spec.entries[i].name, prepared.entry_sizes[i]));
        writer.copy_file(spec.entries[i], prepared.entry_sizes[i]);
    }
    // The launcher ignores bytes between the last entry and the trailer.
    writer.write(std::string(pe::align_up(writer.written, kClientAlignment) - writer.written, '\0'));
    writer.write(encode_trailer(prepared.stub.size(), writer.written - prepared.stub.size()));
}

std::uint64_t client_size(const ClientSpec& spec, const PreparedClient& prepared) {
    std::uint64_t size = prepared.stub.size() + kHeaderSize + prepared.metadata.size();
    for (std::size_t i = 0; i < spec.entries.size(); ++i) {
        size += kEntryFixedSize + spec.entries[i].name.size() + prepared.entry_sizes[i];
    }
    return pe::align_up(size, kClientAlignment) + kTrailerSize;
}

// "project "game.twproj", line 9, program 2 "extra.exe"": where a project
// names the entry, said before what is wrong with it.
platform::Message entry_origin(const ClientSpec& spec, std::size_t index) {
    const EntrySource& entry = spec.entries[index];
    return platform::Message(Text::project_program_origin,
                             {platform::quoted(spec.project), std::to_string(entry.project_line),
                              std::to_string(index + 1), display_quoted(entry.name)});
}

// What a build and preview_client prepare; `for_output` adds the
// refusals about the output.
PreparedClient prepared_client(const ClientSpec& spec, bool for_output) {
    refuse_unencodable_names(spec);
    refuse_long_output_name(spec.output);
    PreparedClient prepared;
    ClientDescription description;
    description.metadata_text = prepared.metadata = spec.metadata_text ? *spec.metadata_text : read_whole(spec.metadata);
    description.keys_set = spec.keys_set;
    for (const EntrySource& entry : spec.entries) {
        try {
            const std::uint64_t size = entry_size(entry);
            prepared.entry_sizes.push_back(size);
            description.entries.push_back({entry.name, size, read_head(entry, size)});
        } catch (const std::exception& failure) {
            if (spec.project.empty() || entry.project_line == 0) throw;
            throw platform::Failure(Text::entry_origin, {entry_origin(spec, description.entries.size()),
                                                         platform::failure_message(failure)});
        }
    }
    if (for_output) refuse_output_among_inputs(spec);
    prepared.stub = client_stub(spec, prepared.metadata, prepared.findings);
    std::vector<Finding> checked = check_client(description);
    for (Finding& finding : checked) {
        if (finding.subject.kind != FindingSubject::Kind::entry || spec.project.empty()) continue;
        finding.message = platform::Message(Text::entry_origin,
                                            {entry_origin(spec, finding.subject.entry), std::move(finding.message)});
    }
    prepared.findings.insert(prepared.findings.end(), checked.begin(), checked.end());
    prepared.size = client_size(spec, prepared);
    prepared.memory_warning = memory_warning(prepared.size);
    return prepared;
}

// Streams the client into OUTPUT.partial (see PartialOutput) and renames it
// into place, so a failure or an interruption never leaves a half-written
// client. The PE checksum in the headers is made to cover the whole file,
// package too.
void write_client(const ClientSpec& spec, const PreparedClient& prepared) {
    PartialOutput output(spec.output);
    ClientWriter writer{std::ofstream(), spec.output, spec.progress};
    writer.checksum.field_offset = pe::parse_pe_image(prepared.stub).optional_header + pe::kOptCheckSum;
    writer.total = prepared.size;
    try {
        errno = 0;
        writer.out.open(output.temporary(), std::ios::binary | std::ios::in | std::ios::out);
        if (!writer.out) platform::throw_cannot_write(spec.output, platform::last_stream_error());
        write_package(writer, spec, prepared);
        writer.patch_checksum();
        errno = 0;
        writer.out.close();
        if (!writer.out) platform::throw_cannot_write(spec.output, platform::last_stream_error());
        output.commit();
    } catch (...) {
        writer.out.close();  // before the temporary file is removed, which Windows refuses while it is open
        if (spec.progress) spec.progress(writer.total, writer.total);  // last: a progress that stops the build may throw
        throw;
    }
}

// Why the findings refuse this build ("1 error; nothing was written
// (--allow-broken-client builds it anyway)"), or empty when they do not.
platform::Message build_refusal(const ClientSpec& spec, const std::vector<Finding>& findings) {
    platform::Message refusal = findings_refusal(findings, spec.strict, spec.allow_broken);
    if (refusal.empty()) return {};
    const bool errors = !spec.allow_broken && count_of(findings, Severity::error) != 0;
    return platform::Message(
        Text::nothing_written,
        {std::move(refusal), errors ? platform::Message(Text::allow_broken_hint) : platform::Message()});
}

}  // namespace

PreparedClient preview_client(const ClientSpec& spec) {
    return prepared_client(spec, false);
}

PreparedClient build_client(const ClientSpec& spec, const PreparedReport& report) {
    const PreparedClient prepared = prepared_client(spec, true);
    if (report) report(prepared);
    platform::Message refusal = build_refusal(spec, prepared.findings);
    if (!refusal.empty()) throw platform::Failure(std::move(refusal));
    write_client(spec, prepared);
    return prepared;
}

}  // namespace tessarwick::client
