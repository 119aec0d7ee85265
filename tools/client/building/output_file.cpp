/*
** The temporary name is fixed, not random: a run that was killed outright
** (where no cleanup can run) leaves at most one OUTPUT.partial, which the
** next run names in its refusal, instead of a new stray file every time.
*/
#include "client/building/output_file.h"

#include "client/text/client_texts.h"
#include "platform/exclusive_create.h"
#include "platform/failure.h"
#include "platform/file_errors.h"
#include "platform/replace_file.h"

#include <cerrno>
#include <fstream>

namespace tessarwick::client {
namespace {

std::filesystem::path claim_temporary(const std::filesystem::path& output) {
    std::filesystem::path temporary = output;
    temporary += ".partial";
    const std::error_code error = platform::create_exclusively(temporary);
    if (error == std::errc::file_exists) {
        throw platform::Failure(Text::partial_exists, {platform::quoted(output), platform::quoted(temporary)});
    }
    if (error) platform::throw_cannot_write(output, error);
    return temporary;
}

}  // namespace

void refuse_unusable_output(const std::filesystem::path& path, const platform::Message& role) {
    platform::Message kind = platform::unusable_kind(path);
    if (kind.empty()) return;
    throw platform::Failure(Text::output_unusable, {role, platform::quoted(path), std::move(kind)});
}

void refuse_existing(const std::filesystem::path& path) {
    std::error_code error;
    if (std::filesystem::exists(std::filesystem::symlink_status(path, error))) {
        throw platform::Failure(Text::already_exists, {platform::quoted(path)});
    }
}

bool same_place(const std::filesystem::path& a, const std::filesystem::path& b) {
    std::error_code error;
    if (std::filesystem::equivalent(a, b, error)) return true;
    std::error_code error_a;
    std::error_code error_b;
    const std::filesystem::path place_a = std::filesystem::weakly_canonical(std::filesystem::absolute(a), error_a);
    const std::filesystem::path place_b = std::filesystem::weakly_canonical(std::filesystem::absolute(b), error_b);
    return !error_a && !error_b && place_a == place_b;
}

PartialOutput::PartialOutput(const std::filesystem::path& output)
    : output_(output), temporary_(claim_temporary(output)), cleanup_(temporary_) {}

PartialOutput::~PartialOutput() {
    if (committed_) return;
    std::error_code ignored;
    std::filesystem::remove(temporary_, ignored);
}

void PartialOutput::commit() {
    const std::error_code error = platform::replace_file(temporary_, output_);
    if (error) platform::throw_cannot_write(output_, error);
    committed_ = true;
}

void write_output_file(const std::filesystem::path& output, std::string_view bytes) {
    PartialOutput partial(output);
    {
        errno = 0;
        std::ofstream out(partial.temporary(), std::ios::binary | std::ios::in | std::ios::out);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out.close();
        if (!out) platform::throw_cannot_write(output, platform::last_stream_error());
    }
    partial.commit();
}

}  // namespace tessarwick::client
