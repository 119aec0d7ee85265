/*
** The texts of the command line's own messages: usage errors, the line
** that says what was written, the progress line. The help texts stay in
** English: they are the reference the documentation quotes. One table per
** language (cli_texts_en.cpp, cli_texts_zh.cpp), in the order of the ids.
*/
#pragma once

#include "platform/message.h"

namespace tessarwick::cli {

enum class Text {
    unknown_option,
    option_twice,  // the option's name
    option_takes_no_value,
    option_needs_value,
    option_value_is_option,
    option_empty,
    option_missing,
    language_unknown,
    entry_needs_pair,
    one_client,  // the command
    no_command_named,
    no_command,
    version_alone,
    init_no_operands,
    force_needs_output,
    try_help,  // the command and a space, or nothing
    inspect_fails,
    wrote_client,  // the client, its size
    wrote_file,
    extracted_one,  // the count, their size, the folder
    extracted_many,
    extracted_metadata,
    progress,  // what is done, the percentage, the size
    progress_building,
    progress_hashing,
    progress_extracting,
    set_needs_pair,
    set_line_feed,  // the key
    set_twice,
    set_needs_project,
    project_with_input,  // the option's name
    project_alone,
    project_no_output,
    project_output_name,
    metadata_output_name,
    project_metadata_missing,
    diff_two_operands,
    count
};

const char* english_text(Text id);
const char* chinese_text(Text id);

}  // namespace tessarwick::cli
