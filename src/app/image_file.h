/*
** Reading an executable image whole, the way the launcher reads itself.
*/
#pragma once

#include <filesystem>
#include <string>

namespace tessarwick {

// One read of the whole file. Throws "无法读取启动器自身" when the file cannot
// be opened or the read falls short, and "启动器 payload 不存在" when the file
// is too small to hold a package.
std::string read_image_file(const std::filesystem::path& path);

}  // namespace tessarwick
