/*
** The PE layer's English texts.
*/
#include "pe/pe_texts.h"

namespace tessarwick::pe {
namespace {

// Supplies the English wording for the ids that the PE code throws or returns as messages. Code
// elsewhere names a Text id and passes arguments for the {1}, {2} slots; english_text takes the
// id's number as an index into this table. Some rows are clauses meant to sit inside others:
// replace_resources passes image_no_resource_entry as the argument of invalid_image, which gives
// "not a valid PE image: its headers have no entry for a resource directory". That is why such
// clauses start in lower case and end without a full stop.
constexpr platform::TextEntry<Text> kTexts[] = {
    {Text::invalid_image, "not a valid PE image: {1}"},
    {Text::image_too_short, "too short for a DOS header ({1} bytes)"},
    {Text::image_no_mz, "no MZ signature at the start"},
    {Text::image_pe_offset_outside, "the PE header offset {1} lies outside the file"},
    {Text::image_no_pe_signature, "no PE signature at offset {1}"},
    {Text::image_optional_past_end, "the optional header runs past the end of the file"},
    {Text::image_pe32, "it is a 32-bit (PE32) image; only 64-bit (PE32+) images are supported"},
    {Text::image_unknown_magic, "unknown optional header magic {1}"},
    {Text::image_optional_too_small, "the optional header is too small for PE32+"},
    {Text::image_directories_past_optional, "the data directories run past the optional header"},
    {Text::image_bad_alignment, "bad section alignment {1} or file alignment {2}"},
    {Text::image_headers_past_end, "the headers run past the end of the file"},
    {Text::image_section_table_past_headers, "the section table runs past the headers"},
    {Text::image_section_past_end, "the data of section {1} runs past the end of the file"},
    {Text::image_sections_overlap, "the sections overlap or are out of order"},
    {Text::image_no_resource_entry, "its headers have no entry for a resource directory"},
    {Text::section_misaligned, "section {1} starts at {2}, not a multiple of the section alignment {3}"},
    {Text::headers_into_section, "the headers (SizeOfHeaders {1}) run into section {2} at {3}"},
    {Text::image_size_too_small,
     "SizeOfImage {1} is smaller than the image, whose headers and sections end at {2}; Windows will not load it"},
    {Text::entry_point_outside, "the entry point {1} lies outside the image (SizeOfImage {2})"},
    {Text::field_past_end, "malformed input: a field at offset {1} lies past the end of the data"},
    {Text::resource_directory, "resource directory: {1}"},
    {Text::tree_name_outside, "a name lies outside the section data"},
    {Text::tree_directory_outside, "a directory lies outside the section data"},
    {Text::tree_data_entry_outside, "a data entry lies outside the section data"},
    {Text::tree_entry_list_outside, "a directory's entry list lies outside the section data"},
    {Text::tree_data_loops, "it holds more data than the image (it loops or is shared)"},
    {Text::tree_shared,
     "its subtrees are shared: counted each time the tree reaches them, its directories and data entries come to more "
     "than the image's {1} bytes"},
    {Text::tree_data_for_directory, "a data entry stands where a directory belongs"},
    {Text::tree_directory_for_data, "a directory stands where a data entry belongs (it loops)"},
    {Text::tree_language_named, "a language is given by name"},
    {Text::tree_data_outside, "resource data lies outside the section data"},
    {Text::tree_resource_twice, "it lists the same resource twice"},
    {Text::resources_crowded,
     "the resources do not fit a resource directory (more than 65535 named or numbered entries at one level)"},
    {Text::resources_too_large_bytes, "the resources are too large for a PE image ({1} bytes)"},
    {Text::resources_too_large, "the resources are too large for a PE image"},
    {Text::image_signed,
     "the image carries a digital signature, which editing it would invalidate; use an unsigned launcher executable"},
    {Text::image_followed,
     "the image is followed by {1} bytes that are not part of it (such as an appended package); use the bare launcher "
     "executable"},
    {Text::unsafe_layout, "{1}; an image laid out like this cannot be edited safely"},
    {Text::section_overlaps_section, "the file data of section {1} overlaps that of section {2}"},
    {Text::section_overlaps_headers, "the file data of section {1} overlaps the headers"},
    {Text::directory_past_image, "its {1} directory runs past the end of the image"},
    {Text::sections_full,
     "the image already has {1} sections, the most a PE image can have; there is none left for the resources"},
    {Text::no_room_for_section, "there is no room in the image's headers for another section header"},
    {Text::no_address_space, "the image has no address space left for resources"},
    {Text::image_past_4gib, "the image would grow past 4 GiB"},
    {Text::invalid_icon_file, "not a valid icon file: {1}"},
    {Text::icon_image_empty, "image {1} is empty"},
    {Text::icon_image_past_end, "image {1} runs past the end of the file"},
    {Text::icon_image_in_directory, "image {1} starts inside the directory"},
    {Text::icon_images_share, "images {1} and {2} share bytes"},
    {Text::icon_image_format, "image {1} is neither a PNG nor a bitmap"},
    {Text::icon_image_problem, "image {1} is {2}"},
    {Text::icon_pixels, "{1} by {2} pixels"},
    {Text::icon_dimensions, "{1} by {2}"},
    {Text::icon_or_more, "{1} (or more)"},
    {Text::png_no_header, "a PNG without its header chunk (IHDR) after the signature"},
    {Text::png_malformed,
     "a PNG whose header is malformed ({1}, bit depth {2}, colour type {3}, compression {4}, filter {5}, interlace "
     "{6})"},
    {Text::png_size_mismatch, "a PNG of {1}, but its directory entry says {2}"},
    {Text::bitmap_malformed,
     "a bitmap whose header is malformed (width {1}, height with the mask {2}, {3} planes, {4} bits per pixel, "
     "compression {5}, {6} colours)"},
    {Text::bitmap_size_mismatch, "a bitmap of {1}, but its directory entry says {2}"},
    {Text::bitmap_too_short, "a bitmap of {1} that needs {2} bytes, more than its {3}"},
    {Text::icon_file_too_large,
     "it is {1} bytes, more than the {2} MiB an icon file may have (an image of 256 by 256 pixels takes 256 KiB)"},
    {Text::icon_too_short, "too short for an icon header"},
    {Text::icon_no_header, "no icon header"},
    {Text::icon_cursor, "it is a cursor (.cur), not an icon"},
    {Text::icon_no_image, "it holds no image"},
    {Text::icon_directory_past_end, "its directory runs past the end of the file"},
    {Text::version_malformed, "malformed version information: {1}"},
    {Text::version_block_cut, "a block is cut off"},
    {Text::version_block_length, "a block's length is out of range"},
    {Text::version_key_unended, "a block's key has no end"},
    {Text::version_no_root, "it does not start with VS_VERSION_INFO"},
    {Text::version_no_fixed, "the fixed file information is missing"},
    {Text::version_too_long,
     "the version information is too long ({1} bytes, at most 65535): shorten the version texts in the metadata"},
    {Text::invalid_icon_resource, "not a valid icon resource: {1}"},
    {Text::group_no_header, "the group has no icon header"},
    {Text::group_cut, "the group's directory is cut short"},
    {Text::group_image_missing, "the group names icon image {1}, which the image lacks"},
    {Text::group_image_twice, "the group names icon image {1} twice"},
    {Text::program_empty, "it is empty"},
    {Text::program_no_mz, "it is not a Windows executable (no MZ header)"},
    {Text::program_pe_past_end, "it is not a Windows executable (its PE header lies past the end of the file)"},
    {Text::program_no_pe, "it is not a Windows executable (no PE signature; a DOS program?)"},
    {Text::program_dll, "it is a DLL, not a program"},
    {Text::program_not_executable, "it is not a Windows executable (not marked as executable)"},
};
// The lookup below never compares ids, so a row out of place would hand out another message's
// wording with no error at run time; this check makes it a failed build instead. It can run during
// compilation because the table is constexpr. The table is all it is given, so it cannot see which
// arguments callers pass, and the slot numbers must be kept in step with them by hand. For
// section_overlaps_section, refuse_shared_file_data passes the section whose data starts later as
// {1} and the one before it in the file as {2}.
static_assert(platform::one_text_per_id(kTexts), "one English text for each id, in the order of the ids");

}  // namespace

// Returns the pattern with its slots unfilled; putting in the arguments is left to the code that
// renders the message. For image_followed, replace_resources passes the file size less image_end,
// so 5000 bytes with an image end of 4096 put 904 in {1}. The pointer refers to static data: it
// stays valid for the whole run and the caller must not free it. The id must come before
// Text::count, which marks the end of the enum and has no row; there is no bounds check here.
const char* english_text(Text id) {
    // The enumerators have no explicit values, so they count from 0 in the order declared. The
    // cast is needed because a scoped enum does not convert to an index by itself.
    // Text::image_no_mz is the third enumerator, so its value is 2 and kTexts[2] gives "no MZ
    // signature at the start". An id inserted in the middle of the enum renumbers those after it,
    // so its row has to go in at the same place, not at the end of the table.
    return kTexts[static_cast<std::size_t>(id)].text;
}

}  // namespace tessarwick::pe
