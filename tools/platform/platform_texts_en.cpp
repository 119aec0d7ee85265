/*
** The platform layer's English texts.
*/
#include "platform/platform_texts.h"

namespace tessarwick::platform {
namespace {

// Holds the English wording of each message id and hands it out by direct lookup: the id's numeric
// value is the index into the table, with no search. {1} and {2} stand for the message's arguments
// by position, so a sentence may use them in its own order: reason_other receives the system's
// text first and the number second, yet shows the number first. Reasons start in lower case
// because they follow the colon of a "cannot read" sentence.
constexpr TextEntry<Text> kTexts[] = {
    {Text::cannot_read, "cannot read {1}: {2}"},
    {Text::cannot_write, "cannot write {1}: {2}"},
    {Text::cannot_use, "cannot use {1}: {2}"},
    {Text::reason_in_use,
     "it is in use by another program: close that program (a client you started, say) and try again"},
    {Text::reason_access_denied,
     "access is denied: the file may be read-only or in use by a running program (close a client you started), or "
     "you may not have permission for this folder"},
    {Text::reason_disk_full, "the disk is full: free some space or choose another drive, and try again"},
    {Text::reason_read_only, "the disk is read-only: choose a folder on a disk that can be written"},
    {Text::reason_not_found, "there is no such file or directory: check the path"},
    {Text::reason_name_too_long, "the name or path is too long: choose a shorter folder or file name"},
    {Text::reason_name_invalid,
     "the name is not valid on this file system: choose one without the characters it refuses"},
    {Text::reason_is_folder, "it is a directory, not a file: name a file"},
    {Text::reason_not_folder, "a part of the path is a file, not a directory: check the path"},
    {Text::reason_exists, "something of that name is already there: remove it or choose another name"},
    {Text::reason_too_many_open, "too many files are open: close some programs and try again"},
    {Text::reason_device_error,
     "the disk reported an error: it may be failing, or a removable or network drive was disconnected; check it and "
     "try again"},
    {Text::reason_not_ready, "the drive is not ready: insert its disk or connect it, and try again"},
    {Text::reason_network, "the network location cannot be reached: check the connection and try again"},
    {Text::reason_no_memory, "the system is out of memory: close some programs and try again"},
    {Text::reason_too_large,
     "the file is larger than the file system or a limit on file sizes allows (FAT32 holds at most 4 GiB a file): "
     "choose a drive formatted as NTFS or exFAT, or raise the limit"},
    {Text::reason_link_loop, "the path runs in a circle of symbolic links: check the links"},
    {Text::reason_other, "the system reports error {2}: {1}"},
    {Text::kind_folder, "is a directory"},
    {Text::kind_device, "is a device"},
    {Text::kind_pipe, "is a FIFO (named pipe)"},
    {Text::kind_socket, "is a socket"},
    {Text::kind_other, "is not a regular file"},
    {Text::out_of_memory, "there is not enough memory to process it"},
    {Text::internal_error, "it could not be processed (internal error: {1})"},
    {Text::interrupted, "interrupted"},
    {Text::hash_failed, "SHA-256 failed in {1} ({2})"},
};
// english_text never looks at the id stored in an entry, so a row out of place would silently give
// the wrong sentence. A new id therefore needs its row at the same position here as in the enum,
// or the build stops.
static_assert(one_text_per_id(kTexts), "one English text for each id, in the order of the ids");

}  // namespace

const char* english_text(Text id) {
    // cannot_read is 0 and reason_in_use is 3, the fourth row. Text::count is no message: its
    // value is one past the last row, so it must not be passed here.
    return kTexts[static_cast<std::size_t>(id)].text;
}

}  // namespace tessarwick::platform
