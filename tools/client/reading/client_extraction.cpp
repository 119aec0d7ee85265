/*
** Extraction walks the mapped client with the launcher's own reader, so
** names, order and duplicates are handled exactly as at run time. Unlike
** the launcher, which only has to tell a player that something failed,
** each file is written here in pieces (for the progress line and an
** interruption), checked to the last byte, and removed when incomplete.
*/
#include "client/reading/client_extraction.h"

#include "client/building/output_file.h"
#include "client/reading/client_inspection.h"
#include "client/text/client_texts.h"
#include "client/text/text_escape.h"
#include "package/package_reader.h"
#include "package/signed_file.h"
#include "package/wide_text.h"
#include "platform/failure.h"
#include "platform/file_errors.h"
#include "platform/interrupt_cleanup.h"
#include "platform/mapped_file.h"

#include <cerrno>
#include <fstream>
#include <vector>

namespace tessarwick::client {
namespace {

// 1 MiB, the most that goes out between two looks at the interrupt: an entry of 2.5 MiB is written
// as 1 MiB, 1 MiB and 0.5 MiB.
constexpr std::size_t kWriteChunk = 1 << 20;

struct EntryFile {
    std::string name;
    // Owns nothing: it is valid only while extract_client keeps the client mapped.
    std::string_view data;  // inside the mapped client
    std::filesystem::path target;
};

// Locates the entries without copying their data. It runs inside extract_client's try block, so an
// entry that cannot be read or a name that cannot be converted rejects the client before anything
// is written.
std::vector<EntryFile> entry_files(std::string_view image, const OpenedPackage& package,
                                   const std::filesystem::path& folder) {
    std::vector<EntryFile> files;
    std::uint64_t position = package.first_entry;
    for (std::uint32_t i = 0; i < package.file_count; ++i) {
        // Moves `position` on to the next entry, so the entries can only be read in table order.
        const PackageEntry entry = read_next_entry(image, position);
        files.push_back({entry.name, entry.data, folder / utf8_to_wide(entry.name)});
    }
    return files;
}

// Looks at the places as they are before the first write. Two entries of one name therefore both
// pass, even without `overwrite`, and the later one replaces the earlier file.
void refuse_unusable_places(const ExtractRequest& request, const std::vector<EntryFile>& files) {
    for (const EntryFile& file : files) {
        if (!request.overwrite) refuse_existing(file.target);
        platform::Message kind = platform::unusable_kind(file.target);
        if (!kind.empty()) {
            throw platform::Failure(Text::entry_place_unusable,
                                    {display_quoted(file.name), platform::quoted(file.target), std::move(kind)});
        }
        // Refused even with `overwrite`: the client is the mapped source of the data, and opening
        // it for writing would truncate it.
        if (same_place(file.target, request.client)) {
            throw platform::Failure(Text::entry_over_client,
                                    {display_quoted(file.name), platform::quoted(request.client)});
        }
    }
    if (!request.metadata_out) return;
    const std::filesystem::path& metadata = *request.metadata_out;
    if (!request.overwrite) refuse_existing(metadata);
    refuse_unusable_output(metadata, platform::verbatim("--metadata"));
    if (same_place(metadata, request.client)) {
        throw platform::Failure(Text::metadata_is_client, {platform::quoted(metadata)});
    }
    // The metadata file is written first, so an entry at the same place would replace it.
    for (const EntryFile& file : files) {
        if (same_place(metadata, file.target)) {
            throw platform::Failure(Text::metadata_is_entry, {platform::quoted(metadata), display_quoted(file.name)});
        }
    }
}

// One count shared by all write_out calls, so `done` runs on from file to file. `total` must be
// complete before the first write.
struct ProgressCount {
    const ProgressReport& report;
    std::uint64_t done = 0;
    std::uint64_t total = 0;

    void add(std::uint64_t bytes) {
        done += bytes;
        if (report) report(done, total);
    }
};

// The one writer of extracted files. A path holding a NUL is refused as the
// launcher refuses it: the system would cut the name there.
void write_out(const std::filesystem::path& target, std::string_view data, ProgressCount& progress) {
    if (target.native().find(std::filesystem::path::value_type{}) != std::filesystem::path::string_type::npos) {
        platform::throw_cannot_write(target, std::make_error_code(std::errc::invalid_argument));
    }
    const platform::InterruptCleanup cleanup(target);
    std::error_code ignored;
    // symlink_status looks at the link itself, where status would follow it to its target.
    if (std::filesystem::is_symlink(std::filesystem::symlink_status(target, ignored))) {
        std::filesystem::remove(target, ignored);  // replaced, never written through
    }
    // Cleared so that a code left by an earlier call is not reported as the reason this open
    // failed.
    errno = 0;
    std::ofstream out(target, std::ios::binary | std::ios::trunc);
    if (!out) platform::throw_cannot_write(target, platform::last_stream_error());
    try {
        // Empty data skips the loop and leaves the empty file the open created.
        for (std::size_t at = 0; at < data.size(); at += kWriteChunk) {
            platform::stop_if_interrupted();
            const std::string_view chunk = data.substr(at, kWriteChunk);
            errno = 0;
            if (!out.write(chunk.data(), static_cast<std::streamsize>(chunk.size()))) {
                platform::throw_cannot_write(target, platform::last_stream_error());
            }
            progress.add(chunk.size());
        }
        errno = 0;
        // Closing flushes what the stream still buffers, so a full disk may show only here; inside
        // the try block, that failure removes the file too.
        out.close();
        if (!out) platform::throw_cannot_write(target, platform::last_stream_error());
    } catch (...) {
        // Windows does not delete a file this stream still holds open, so the close comes first. A
        // failed removal is ignored to let the original error through.
        out.close();
        std::filesystem::remove(target, ignored);
        throw;
    }
}

}  // namespace

ExtractSummary extract_client(const ExtractRequest& request) {
    // Must outlive the writing: `image` and the data of each entry point into this mapping.
    const platform::MappedFile file(request.client);
    const std::string_view image = without_signature(file.bytes());
    OpenedPackage package;
    std::vector<EntryFile> files;
    try {
        package = open_package(image);
        files = entry_files(image, package, request.folder);
    } catch (const std::exception& failure) {
        throw_rejected(request.client, file.bytes(), failure);
    }
    // Comes before the folder is created, so a refusal leaves nothing behind.
    refuse_unusable_places(request, files);

    std::error_code error;
    std::filesystem::create_directories(request.folder, error);
    if (error) platform::throw_cannot_write(request.folder, error);
    ProgressCount progress{request.progress};
    if (request.metadata_out) progress.total += package.metadata_text.size();
    for (const EntryFile& entry : files) progress.total += entry.data.size();
    // Files completed before a failure stay in the folder; write_out removes only the one it was
    // writing.
    try {
        if (request.metadata_out) write_out(*request.metadata_out, package.metadata_text, progress);
        for (const EntryFile& entry : files) write_out(entry.target, entry.data, progress);
    } catch (...) {
        if (request.progress) request.progress(progress.total, progress.total);
        throw;
    }
    // With nothing but empty files, add is never called and this is the only report, 0 of 0.
    if (request.progress) request.progress(progress.total, progress.total);
    ExtractSummary summary;
    // Counts entries, not files left: two entries of one name with 10 and 20 bytes give 2 entries
    // and 30 bytes, though one file of 20 bytes remains.
    summary.entries = files.size();
    for (const EntryFile& entry : files) summary.entry_bytes += entry.data.size();
    if (request.metadata_out) summary.metadata_bytes = package.metadata_text.size();
    return summary;
}

}  // namespace tessarwick::client
