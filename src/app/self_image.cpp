/*
** The launcher reads itself in one read. A read that falls short is
** reported as unreadable rather than left as zeros for the package checks
** to misreport as a foreign file.
*/
#include "app/self_image.h"

#include "package/package_reader.h"

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include <windows.h>

namespace tessarwick {
namespace {

std::filesystem::path own_path() {
    wchar_t buffer[MAX_PATH];
    const DWORD length = GetModuleFileNameW(nullptr, buffer, MAX_PATH);
    if (length == 0 || length == MAX_PATH) throw std::runtime_error("无法定位启动器自身");
    return std::filesystem::path(std::wstring(buffer, length));
}

}  // namespace

std::string read_self_image() {
    std::ifstream file(own_path(), std::ios::binary);
    if (!file) throw std::runtime_error("无法读取启动器自身");

    file.seekg(0, std::ios::end);
    const std::streamoff size = file.tellg();
    file.seekg(0, std::ios::beg);
    require_trailer_room(size);

    std::string image(static_cast<std::size_t>(size), '\0');
    file.read(image.data(), size);
    if (file.gcount() != size) throw std::runtime_error("无法读取启动器自身");
    return image;
}

}  // namespace tessarwick
