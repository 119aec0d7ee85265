/*
** When Windows takes two file names for one file. Its file systems compare
** names without regard to letter case over all of Unicode, by upper-casing
** each UTF-16 code unit one to one (so "ß" is not "ss", and characters
** outside the Basic Multilingual Plane are compared as they are). Natively
** a table generated from the Unicode data does the upper-casing; on
** Windows the system compares.
*/
#pragma once

#include "package/wide_text.h"

namespace tessarwick::platform {

bool same_file_name(const wide_string& a, const wide_string& b);

// An order of names in which the names Windows takes for one file are
// equal and so sort side by side: negative when `a` sorts first, 0 for one
// file, positive when `b` sorts first. It lets a list of names be checked
// for clashes in N log N comparisons.
int compare_file_names(const wide_string& a, const wide_string& b);

}  // namespace tessarwick::platform
