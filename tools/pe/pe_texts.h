/*
** The texts of the PE layer's messages: images, icons and version
** information that cannot be read or edited, and why a file is not a
** program Windows starts. One table per language (pe_texts_en.cpp,
** pe_texts_zh.cpp), in the order of the ids.
*/
#pragma once

#include "platform/message.h"

namespace tessarwick::pe {

enum class Text {
    invalid_image,  // the reason
    image_too_short,
    image_no_mz,
    image_pe_offset_outside,
    image_no_pe_signature,
    image_optional_past_end,
    image_pe32,
    image_unknown_magic,
    image_optional_too_small,
    image_directories_past_optional,
    image_bad_alignment,
    image_headers_past_end,
    image_section_table_past_headers,
    image_section_past_end,
    image_sections_overlap,
    image_no_resource_entry,
    section_misaligned,
    headers_into_section,
    image_size_too_small,
    entry_point_outside,
    field_past_end,
    resource_directory,  // inside invalid_image
    tree_name_outside,
    tree_directory_outside,
    tree_data_entry_outside,
    tree_entry_list_outside,
    tree_data_loops,
    tree_shared,
    tree_data_for_directory,
    tree_directory_for_data,
    tree_language_named,
    tree_data_outside,
    tree_resource_twice,
    resources_crowded,
    resources_too_large_bytes,
    resources_too_large,
    image_signed,
    image_followed,
    unsafe_layout,  // the layout's fault
    section_overlaps_section,
    section_overlaps_headers,
    directory_past_image,  // the directory's name, as the format names it
    sections_full,
    no_room_for_section,
    no_address_space,
    image_past_4gib,
    invalid_icon_file,
    icon_image_empty,
    icon_image_past_end,
    icon_image_in_directory,
    icon_images_share,
    icon_image_format,
    icon_image_problem,  // its number, what it is
    icon_pixels,
    icon_dimensions,
    icon_or_more,
    png_no_header,
    png_malformed,
    png_size_mismatch,  // its size, the entry's
    bitmap_malformed,
    bitmap_size_mismatch,
    bitmap_too_short,
    icon_file_too_large,
    icon_too_short,
    icon_no_header,
    icon_cursor,
    icon_no_image,
    icon_directory_past_end,
    version_malformed,
    version_block_cut,
    version_block_length,
    version_key_unended,
    version_no_root,
    version_no_fixed,
    version_too_long,
    invalid_icon_resource,
    group_no_header,
    group_cut,
    group_image_missing,
    group_image_twice,
    program_empty,
    program_no_mz,
    program_pe_past_end,
    program_no_pe,
    program_dll,
    program_not_executable,
    count
};

const char* english_text(Text id);
const char* chinese_text(Text id);

}  // namespace tessarwick::pe
