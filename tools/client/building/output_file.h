/*
** The files the tool writes for the operator: where they may go, and how
** a file is written so that it is either complete or not there at all.
*/
#pragma once

#include "platform/file_kind.h"
#include "platform/interrupt_cleanup.h"
#include "platform/message.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace tessarwick::client {

// Refuses an unusable_kind (platform/file_kind.h): "<role> "<path>" is a
// directory; name a regular file or a new path".
void refuse_unusable_output(const std::filesystem::path& path, const platform::Message& role);

// Refuses a path where something already is (a dangling link too):
// ""<path>" already exists; use --force to replace it".
void refuse_existing(const std::filesystem::path& path);

// Whether the two paths name one file: the same file through links, or the
// same place once made absolute, whether or not it exists yet.
bool same_place(const std::filesystem::path& a, const std::filesystem::path& b);

// A file written under the temporary name OUTPUT.partial beside OUTPUT and
// renamed over OUTPUT once complete, so OUTPUT is either the old file or
// the whole new one. The temporary file is created exclusively (a second
// run on the same output is refused rather than mixed in) and is removed
// when the work fails or the tool is interrupted. A symbolic link at
// OUTPUT is replaced by the file, never written through.
class PartialOutput {
public:
    explicit PartialOutput(const std::filesystem::path& output);
    ~PartialOutput();
    PartialOutput(const PartialOutput&) = delete;
    PartialOutput& operator=(const PartialOutput&) = delete;

    // Where to write: made empty, so open it without truncating it (in |
    // out): ext4 writes a file truncated and then closed out to disk at
    // once, which costs a large client as much time again. The caller
    // closes it before commit() or destruction.
    const std::filesystem::path& temporary() const { return temporary_; }

    // Moves the finished file into place.
    void commit();

private:
    std::filesystem::path output_;
    std::filesystem::path temporary_;
    platform::InterruptCleanup cleanup_;
    bool committed_ = false;
};

// `bytes` written to `output` through a PartialOutput.
void write_output_file(const std::filesystem::path& output, std::string_view bytes);

}  // namespace tessarwick::client
