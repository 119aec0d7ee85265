/*
** The texts of the platform layer's messages: files that cannot be read
** or written, what the system's errors mean for the operator and what to
** do about them, and the few failures of the layer itself. One table per
** language (platform_texts_en.cpp, platform_texts_zh.cpp), in the order of
** the ids.
*/
#pragma once

#include "platform/message.h"

namespace tessarwick::platform {

enum class Text {
    cannot_read,   // path, reason
    cannot_write,  // path, reason
    cannot_use,    // path, reason: a file-system error of the library
    // The reasons of system errors, each with what to do.
    reason_in_use,
    reason_access_denied,
    reason_disk_full,
    reason_read_only,
    reason_not_found,
    reason_name_too_long,
    reason_name_invalid,
    reason_is_folder,
    reason_not_folder,
    reason_exists,
    reason_too_many_open,
    reason_device_error,
    reason_not_ready,
    reason_network,
    reason_no_memory,
    reason_too_large,
    reason_link_loop,
    reason_other,  // the system's text, its number
    // What a path names that is no file to write, with the verb: "is a directory".
    kind_folder,
    kind_device,
    kind_pipe,
    kind_socket,
    kind_other,
    out_of_memory,
    internal_error,  // the library's text
    interrupted,
    hash_failed,  // the library, the step
    count
};

const char* english_text(Text id);
const char* chinese_text(Text id);

}  // namespace tessarwick::platform
