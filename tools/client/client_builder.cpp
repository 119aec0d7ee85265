/*
** Everything that can refuse a build is checked before the output is
** touched. The programs are then copied through one fixed buffer, never
** loaded whole, so building a client of any size takes the same small
** amount of memory; only the stub (about a megabyte), the icon and the
** metadata text are held. The PE checksum has to cover the package too, so
** it is summed as the bytes go out and written into the headers last.
*/
#include "client/client_builder.h"

#include "client/entry_checks.h"
#include "platform/file_errors.h"
#include "pe/identity_stamp.h"
#include "pe/le_bytes.h"
#include "platform/mapped_file.h"
#include "client/metadata_checks.h"
#include "package/container_format.h"
#include "client/package_layout.h"
#include "pe/pe_checksum.h"
#include "pe/pe_image.h"
#include "client/stub_image.h"
#include "client/text_escape.h"

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <limits>
#include <optional>
#include <random>
#include <stdexcept>

namespace tessarwick::pack {
namespace {

constexpr std::size_t kCopyBuffer = 1 << 20;

// The error of the last failed stream operation, as the C library left it.
std::error_code last_stream_error() {
    return std::error_code(errno != 0 ? errno : EIO, std::generic_category());
}

// The size of an input file, refusing what is missing or not a file.
std::uint64_t input_size(const std::filesystem::path& path) {
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    if (error) throw_cannot_read(path, error);
    if (std::filesystem::is_directory(status)) throw_cannot_read(path, std::make_error_code(std::errc::is_a_directory));
    const std::uint64_t size = std::filesystem::file_size(path, error);
    if (error) throw_cannot_read(path, error);
    return size;
}

std::string read_whole(const std::filesystem::path& path) {
    input_size(path);
    errno = 0;
    std::ifstream in(path, std::ios::binary);
    std::string bytes(std::istreambuf_iterator<char>(in), {});
    if (!in && !in.eof()) throw_cannot_read(path, last_stream_error());
    return bytes;
}

void refuse_unusable_names(const ClientSpec& spec) {
    std::vector<std::string> names;
    for (const EntrySource& entry : spec.entries) {
        const std::string problem = entry_name_problem(entry.name);
        if (!problem.empty()) {
            throw std::runtime_error("entry name " + display_quoted(entry.name) + " (for " + quoted(entry.path) +
                                     ") cannot be used: " + problem);
        }
        if (entry.name.size() > std::numeric_limits<std::uint32_t>::max()) {
            throw std::runtime_error("entry name " + display_quoted(entry.name.substr(0, 64)) + "... is too long");
        }
        names.push_back(entry.name);
    }
    const std::vector<std::string> clashes = entry_name_clashes(names);
    if (!clashes.empty()) throw std::runtime_error(clashes.front() + "; each entry needs a file of its own");
    if (names.size() > std::numeric_limits<std::uint32_t>::max()) throw std::runtime_error("too many entries");
}

void refuse_output_among_inputs(const ClientSpec& spec) {
    std::error_code error;
    if (!std::filesystem::exists(spec.output, error)) return;
    if (std::filesystem::is_directory(spec.output, error)) {
        throw std::runtime_error("output " + quoted(spec.output) + " is a directory");
    }
    const auto refuse_if_same = [&](const std::filesystem::path& input, const std::string& role) {
        if (std::filesystem::equivalent(spec.output, input, error)) {
            throw std::runtime_error("output " + quoted(spec.output) + " is also an input (" + role +
                                     "); write the client to another file");
        }
    };
    refuse_if_same(spec.stub, "the stub");
    refuse_if_same(spec.metadata, "the metadata");
    if (!spec.icon.empty()) refuse_if_same(spec.icon, "the icon");
    for (const EntrySource& entry : spec.entries) refuse_if_same(entry.path, "entry " + display_quoted(entry.name));
}

// The library's messages name no file; these say which input is at fault.
[[noreturn]] void throw_about(const std::string& role, const std::filesystem::path& path, const std::exception& failure) {
    throw std::runtime_error(role + " " + quoted(path) + ": " + failure_reason(failure));
}

// Mapped, not read: only the images are copied out, and they cannot add up
// to more than the file.
std::optional<IconFile> load_icon(const std::filesystem::path& path) {
    if (path.empty()) return std::nullopt;
    input_size(path);
    const MappedFile file(path);
    try {
        return parse_icon_file(file.bytes());
    } catch (const std::exception& failure) {
        throw_about("icon", path, failure);
    }
}

// Version texts too long for the resource are the metadata's fault, which
// a failure of the stamp as a whole would blame on the stub.
void refuse_long_version_texts(const std::filesystem::path& metadata, const ClientIdentity& identity) {
    try {
        encode_version_info(version_info_for(identity));
    } catch (const std::exception& failure) {
        throw_about("metadata", metadata, failure);
    }
}

// The one place the stub's bytes pass through on their way into the
// client: they leave it carrying the client's identity.
std::string client_stub(const ClientSpec& spec, const std::string& metadata_text) {
    const ClientIdentity identity = identity_from_metadata(parse_metadata(metadata_text));
    refuse_long_version_texts(spec.metadata, identity);
    const std::optional<IconFile> icon = load_icon(spec.icon);
    const std::string stub = load_stub(spec.stub, spec.replace_package);
    try {
        return stamp_identity(stub, identity, icon ? &*icon : nullptr);
    } catch (const std::exception& failure) {
        throw_about("stub", spec.stub, failure);
    }
}

std::filesystem::path temporary_beside(const std::filesystem::path& output) {
    std::random_device random;
    char suffix[16];
    std::snprintf(suffix, sizeof suffix, "%08x", static_cast<unsigned>(random()));
    std::filesystem::path temporary = output;
    temporary += std::string(".partial-") + suffix;
    return temporary;
}

struct ClientWriter {
    std::ofstream out;
    const std::filesystem::path& output;  // named in messages: the temporary file is ours, not the operator's
    const ProgressReport& progress;
    PeChecksum checksum{};
    std::uint64_t written = 0;
    std::uint64_t total = 0;

    void write(std::string_view bytes) {
        errno = 0;
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out) throw_cannot_write(output, last_stream_error());
        checksum.add(bytes);
        written += bytes.size();
        if (progress) progress(written, total);
    }

    // Once everything is written: the checksum of the whole file into its field.
    void patch_checksum() {
        std::string field;
        append_le(field, checksum.value(), 4);
        errno = 0;
        out.seekp(static_cast<std::streamoff>(checksum.field_offset));
        out.write(field.data(), static_cast<std::streamsize>(field.size()));
        if (!out) throw_cannot_write(output, last_stream_error());
    }

    void copy_file(const std::filesystem::path& source, std::uint64_t expected, std::vector<char>& buffer) {
        errno = 0;
        std::ifstream in(source, std::ios::binary);
        if (!in) throw_cannot_read(source, last_stream_error());
        std::uint64_t copied = 0;
        while (in) {
            in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
            const auto count = static_cast<std::size_t>(in.gcount());
            copied += count;
            if (copied > expected) break;
            write({buffer.data(), count});
        }
        if (in.bad()) throw_cannot_read(source, last_stream_error());
        if (copied != expected) throw std::runtime_error(quoted(source) + " changed while it was being packed");
    }
};

void write_package(ClientWriter& writer, const ClientSpec& spec, const PreparedClient& prepared) {
    std::vector<char> buffer(kCopyBuffer);
    writer.write(prepared.stub);
    const std::string header =
        encode_header(static_cast<std::uint32_t>(spec.entries.size()), prepared.metadata.size());
    writer.write(header);
    writer.write(prepared.metadata);
    for (std::size_t i = 0; i < spec.entries.size(); ++i) {
        writer.write(encode_entry_head(spec.entries[i].name, prepared.entry_sizes[i]));
        writer.copy_file(spec.entries[i].path, prepared.entry_sizes[i], buffer);
    }
    writer.write(encode_trailer(prepared.stub.size(), writer.written - prepared.stub.size()));
}

std::uint64_t client_size(const ClientSpec& spec, const PreparedClient& prepared) {
    std::uint64_t size = prepared.stub.size() + kHeaderSize + prepared.metadata.size() + kTrailerSize;
    for (std::size_t i = 0; i < spec.entries.size(); ++i) {
        size += kEntryFixedSize + spec.entries[i].name.size() + prepared.entry_sizes[i];
    }
    return size;
}

}  // namespace

PreparedClient prepare_client(const ClientSpec& spec) {
    refuse_unusable_names(spec);
    PreparedClient prepared;
    prepared.metadata = read_whole(spec.metadata);
    std::vector<std::string> names;
    for (const EntrySource& entry : spec.entries) {
        prepared.entry_sizes.push_back(input_size(entry.path));
        names.push_back(entry.name);
    }
    refuse_output_among_inputs(spec);
    prepared.stub = client_stub(spec, prepared.metadata);
    prepared.warnings = check_metadata(prepared.metadata, names);
    return prepared;
}

void write_client(const ClientSpec& spec, const PreparedClient& prepared) {
    const std::filesystem::path temporary = temporary_beside(spec.output);
    ClientWriter writer{std::ofstream(), spec.output, spec.progress};
    writer.checksum.field_offset = parse_pe_image(prepared.stub).optional_header + kOptCheckSum;
    writer.total = client_size(spec, prepared);
    try {
        errno = 0;
        writer.out.open(temporary, std::ios::binary | std::ios::trunc);
        if (!writer.out) throw_cannot_write(spec.output, last_stream_error());
        write_package(writer, spec, prepared);
        writer.patch_checksum();
        errno = 0;
        writer.out.close();
        if (!writer.out) throw_cannot_write(spec.output, last_stream_error());
        std::error_code error;
        std::filesystem::rename(temporary, spec.output, error);
        if (error) throw_cannot_write(spec.output, error);
    } catch (...) {
        if (spec.progress) spec.progress(writer.total, writer.total);
        writer.out.close();
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        throw;
    }
}

std::string strict_refusal(std::size_t warning_count) {
    return std::to_string(warning_count) + (warning_count == 1 ? " warning" : " warnings") +
           " under --strict";
}

std::vector<std::string> build_client(const ClientSpec& spec) {
    const PreparedClient prepared = prepare_client(spec);
    if (spec.strict && !prepared.warnings.empty()) {
        std::string message = strict_refusal(prepared.warnings.size()) + "; nothing was written";
        for (const std::string& warning : prepared.warnings) message += "\n  " + warning;
        throw std::runtime_error(message);
    }
    write_client(spec, prepared);
    return prepared.warnings;
}

}  // namespace tessarwick::pack
