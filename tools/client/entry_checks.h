/*
** What makes an entry name unusable in a client, and which entries would
** land on one file in the launcher's workspace.
*/
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tessarwick::pack {

// Why the launcher could not extract an entry of this name, or empty when
// it can: the launcher's own name test first, then the names Windows
// refuses to create (the launcher would stop with "无法释放 payload 文件").
std::string entry_name_problem(std::string_view name);

// One description per entry that shares its file with an earlier one: the
// same name, or a name that differs only in ASCII letter case (Windows
// file names ignore case, so the later file replaces the earlier one).
std::vector<std::string> entry_name_clashes(const std::vector<std::string>& names);

// True when the names are equal up to ASCII letter case.
bool same_ignoring_case(std::string_view a, std::string_view b);

}  // namespace tessarwick::pack
