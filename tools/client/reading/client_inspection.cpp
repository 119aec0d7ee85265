/*
** The client is mapped, and the launcher's reader walks the mapping, so
** only the headers are touched; entry data is hashed through an ordinary
** buffered read, which keeps memory flat for a client of any size.
*/
#include "client/reading/client_inspection.h"

#include "client/building/input_files.h"
#include "client/checks/client_checks.h"
#include "client/checks/finding_codes.h"
#include "client/reading/client_contents.h"
#include "client/text/client_texts.h"
#include "client/text/launcher_messages.h"
#include "client/text/text_escape.h"
#include "config/runtime_config.h"
#include "package/container_format.h"
#include "package/package_reader.h"
#include "pe/launcher_marker.h"
#include "pe/pe_image.h"
#include "pe/program_head.h"
#include "platform/failure.h"
#include "platform/file_errors.h"
#include "platform/mapped_file.h"
#include "platform/sha256.h"

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <vector>

namespace tessarwick::client {
namespace {

constexpr std::size_t kReadBuffer = 1 << 20;

std::uint64_t data_length(const EntrySource& source) {
    return source.slice ? source.slice->length : input_size(source.path);
}

// Windows reads the version information and icon from the PE image, not
// the launcher: a client whose image cannot be read still passes the
// launcher's checks, so this is a warning, not a rejection.
std::optional<pe::ImageIdentity> image_identity(std::string_view image, std::vector<Finding>& findings) {
    try {
        return pe::read_identity(image);
    } catch (const std::exception& failure) {
        findings.push_back(
            make_finding(FindingId::image_unreadable, about_stub(),
                         platform::Message(Text::image_unreadable, {platform::failure_message(failure)})));
        return std::nullopt;
    }
}

// Only the image's identity was readable when this is asked.
std::optional<pe::LauncherMarker> launcher_marker(std::string_view image, std::vector<Finding>& findings) {
    const std::optional<pe::LauncherMarker> marker = pe::read_launcher_marker(image);
    if (!marker) {
        findings.push_back(
            make_finding(FindingId::launcher_marker_missing, about_stub(), Text::launcher_marker_missing));
    }
    return marker;
}

// A launcher stub given where a client belongs: it carries the launcher
// marker but ends without a package trailer (before its signature, if it
// has one).
std::optional<platform::Message> bare_stub_problem(const std::filesystem::path& path, std::string_view file) {
    // Nothing may follow the image: bytes after it, or a trailer, make it a
    // client (sound or not) for the launcher's own verdict.
    const std::string_view image = without_signature(file);
    std::optional<pe::LauncherMarker> marker;
    try {
        if (pe::parse_pe_image(image).image_end != image.size()) return std::nullopt;
        marker = pe::read_launcher_marker(image);
    } catch (const std::exception&) {
        return std::nullopt;
    }
    if (!marker) return std::nullopt;
    return platform::Message(Text::bare_stub, {platform::quoted(path), pe::launcher_build(*marker)});
}

}  // namespace

std::vector<EntryReport> hash_entries(const std::vector<EntrySource>& sources, const ProgressReport& progress) {
    std::vector<std::uint64_t> lengths;
    std::uint64_t total = 0;
    for (const EntrySource& source : sources) total += lengths.emplace_back(data_length(source));

    std::vector<char> buffer(kReadBuffer);
    std::vector<EntryReport> entries;
    std::ifstream in;
    const std::filesystem::path* open = nullptr;  // the file `in` reads: the entries of a client share one
    std::uint64_t done = 0;
    for (std::size_t i = 0; i < sources.size(); ++i) {
        const EntrySource& source = sources[i];
        if (open == nullptr || *open != source.path) {
            errno = 0;
            in = std::ifstream(source.path, std::ios::binary);
            if (!in) platform::throw_cannot_read(source.path, platform::last_stream_error());
            open = &source.path;
        }
        in.seekg(static_cast<std::streamoff>(source.slice ? source.slice->offset : 0));
        platform::Sha256 hash;
        for (std::uint64_t left = lengths[i]; left > 0;) {
            const std::size_t chunk = left < buffer.size() ? static_cast<std::size_t>(left) : buffer.size();
            if (!in.read(buffer.data(), static_cast<std::streamsize>(chunk))) {
                platform::throw_cannot_read(source.path, std::make_error_code(std::errc::io_error));
            }
            hash.update({buffer.data(), chunk});
            left -= chunk;
            done += chunk;
            if (progress) progress(done, total);
        }
        entries.push_back({source.name, lengths[i], hash.finish_hex()});
    }
    if (progress) progress(total, total);
    return entries;
}

PackagePlace package_place(std::string_view client) {
    std::uint64_t position = client.size() - kTrailerSize + kMagicSize + 4;
    PackagePlace place;
    place.offset = read_u64(client, position);
    place.length = read_u64(client, position);
    return place;
}

void throw_rejected(const std::filesystem::path& path, std::string_view file, const std::exception& failure) {
    if (std::optional<platform::Message> stub_problem = bare_stub_problem(path, file)) {
        throw platform::Failure(std::move(*stub_problem));
    }
    throw platform::Failure(Text::launcher_rejects, {platform::quoted(path), explain_launcher_message(failure.what())});
}

ClientReport inspect_client(const std::filesystem::path& path, const ProgressReport& progress) {
    const platform::MappedFile file(path);
    return inspect_client_image(path, file.bytes(), progress);
}

ClientReport inspect_client_image(const std::filesystem::path& path, std::string_view file,
                                  const ProgressReport& progress) {
    const std::string_view image = without_signature(file);
    ClientReport report;
    report.path = path;
    report.file_size = file.size();
    report.signature = find_certificate_table(file);
    std::vector<EntrySource> sources;
    try {
        const OpenedPackage package = open_package(image);
        sources = entry_slices(path, file, package);
        report.metadata_text = package.metadata_text;
    } catch (const std::exception& failure) {
        throw_rejected(path, file, failure);
    }
    const PackagePlace package = package_place(image);
    report.package_offset = package.offset;
    report.package_length = package.length;

    report.identity = image_identity(image.substr(0, report.package_offset), report.findings);
    if (report.identity) report.launcher = launcher_marker(image.substr(0, report.package_offset), report.findings);
    report.entries = hash_entries(sources, progress);
    report.metadata = parse_metadata(report.metadata_text);
    report.settings = interpret_settings(report.metadata);
    report.runtime_config = render_runtime_config(report.metadata);

    ClientDescription description{report.metadata_text, {}};
    for (const EntrySource& source : sources) {
        const FileSlice& slice = *source.slice;
        description.entries.push_back(
            {source.name, slice.length,
             std::string(image.substr(slice.offset, std::min<std::uint64_t>(slice.length, pe::kProgramHeadSize)))});
    }
    const std::vector<Finding> checked = check_client(description);
    report.findings.insert(report.findings.end(), checked.begin(), checked.end());
    return report;
}

}  // namespace tessarwick::client
