// tw-identity: prints what Windows itself reports of an executable's
// identity, for the tests of the generator. The version information comes
// from GetFileVersionInfoW and VerQueryValueW, the icons from the resource
// functions on the file loaded as data, and the chosen icon image is
// turned into a real icon with CreateIconFromResourceEx.
//
// usage: tw-identity [--out RESULT] FILE
// output, into RESULT when given (a harness running it under Wine sees no
// standard output), else on standard output; UTF-8 "key<TAB>value" lines
// (tab, CR, LF and backslash escaped):
//   file_version, product_version  the fixed fields, as a.b.c.d
//   translation                    language and code page, as 0409 04b0
//   string.<Name>                  each of the eight version strings present
//   missing                        the name of each one absent
//   icon.groups                    the number of icon groups
//   icon.group                     the first group's name: #number or the name
//   icon.image                     per image of that group: WxH bpp=N bytes=N fnv=8 hex digits
//   icon.loaded                    WxH of the image Windows picks for 32x32, once made an icon
#include "record_line.h"

#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

#include <fcntl.h>
#include <io.h>

using namespace tw_helpers;

namespace {

// A module loaded as data, to read its resources.
using Module = tessarwick::HandleOwner<tessarwick::NullHandleTraits<HMODULE, FreeLibrary>>;

const wchar_t* const kStringNames[] = {
    L"ProductName", L"ProductVersion", L"FileVersion", L"CompanyName",
    L"FileDescription", L"LegalCopyright", L"OriginalFilename", L"InternalName",
};

void print(const std::string& key, const std::string& value) {
    const std::string line = key + "\t" + escape(value) + "\n";
    std::fwrite(line.data(), 1, line.size(), stdout);
}

std::string dotted(DWORD high, DWORD low) {
    return std::to_string(HIWORD(high)) + "." + std::to_string(LOWORD(high)) + "." + std::to_string(HIWORD(low)) +
           "." + std::to_string(LOWORD(low));
}

std::wstring hex4(unsigned value) {
    wchar_t text[8];
    swprintf(text, 8, L"%04x", value);
    return text;
}

void print_version(const std::wstring& path) {
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeW(path.c_str(), &ignored);
    std::vector<BYTE> data(size);
    if (size == 0 || !GetFileVersionInfoW(path.c_str(), 0, size, data.data())) {
        print("version", "none (error " + std::to_string(GetLastError()) + ")");
        return;
    }
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    if (VerQueryValueW(data.data(), L"\\", reinterpret_cast<void**>(&fixed), &length) && fixed) {
        print("file_version", dotted(fixed->dwFileVersionMS, fixed->dwFileVersionLS));
        print("product_version", dotted(fixed->dwProductVersionMS, fixed->dwProductVersionLS));
    }
    WORD* translation = nullptr;
    if (!VerQueryValueW(data.data(), L"\\VarFileInfo\\Translation", reinterpret_cast<void**>(&translation), &length) ||
        length < 4) {
        print("translation", "none");
        return;
    }
    const std::wstring table = hex4(translation[0]) + hex4(translation[1]);
    print("translation", to_utf8(hex4(translation[0]) + L" " + hex4(translation[1])));
    for (const wchar_t* name : kStringNames) {
        wchar_t* value = nullptr;
        const std::wstring query = L"\\StringFileInfo\\" + table + L"\\" + name;
        if (VerQueryValueW(data.data(), query.c_str(), reinterpret_cast<void**>(&value), &length) && value) {
            print("string." + to_utf8(name), to_utf8(std::wstring(value, wcsnlen(value, length))));
        } else {
            print("missing", to_utf8(name));
        }
    }
}

BOOL CALLBACK collect_name(HMODULE, LPCWSTR, LPWSTR name, LONG_PTR names) {
    auto* list = reinterpret_cast<std::vector<std::wstring>*>(names);
    list->push_back(IS_INTRESOURCE(name) ? L"#" + std::to_wstring(reinterpret_cast<ULONG_PTR>(name)) : name);
    return TRUE;
}

std::string resource_bytes(HMODULE module, LPCWSTR name, LPCWSTR type) {
    const HRSRC found = FindResourceW(module, name, type);
    const HGLOBAL loaded = found ? LoadResource(module, found) : nullptr;
    const void* data = loaded ? LockResource(loaded) : nullptr;
    return data ? std::string(static_cast<const char*>(data), SizeofResource(module, found)) : std::string();
}

std::string fnv1a(const std::string& bytes) {
    std::uint32_t hash = 2166136261u;
    for (const unsigned char byte : bytes) hash = (hash ^ byte) * 16777619u;
    char text[16];
    std::snprintf(text, sizeof text, "%08x", hash);
    return text;
}

// The size of the image Windows made of `icon`, or "no".
std::string loaded_size(HICON icon) {
    ICONINFO info{};
    if (!icon || !GetIconInfo(icon, &info)) return "no";
    const tessarwick::GdiObject<HBITMAP> color(info.hbmColor);
    const tessarwick::GdiObject<HBITMAP> mask(info.hbmMask);
    BITMAP bitmap{};
    if (!GetObjectW(color ? color.get() : mask.get(), sizeof bitmap, &bitmap)) return "no";
    return std::to_string(bitmap.bmWidth) + "x" + std::to_string(bitmap.bmHeight);
}

void print_group(HMODULE module, const std::string& group) {
    const auto count = static_cast<std::size_t>(static_cast<unsigned char>(group[4]) | static_cast<unsigned char>(group[5]) << 8);
    for (std::size_t i = 0; i < count && 6 + 14 * (i + 1) <= group.size(); ++i) {
        const auto* entry = reinterpret_cast<const unsigned char*>(group.data() + 6 + 14 * i);
        const unsigned width = entry[0] == 0 ? 256 : entry[0];
        const unsigned height = entry[1] == 0 ? 256 : entry[1];
        const unsigned bits = entry[6] | entry[7] << 8;
        const unsigned id = entry[12] | entry[13] << 8;
        const std::string image = resource_bytes(module, MAKEINTRESOURCEW(id), MAKEINTRESOURCEW(3));
        print("icon.image", std::to_string(width) + "x" + std::to_string(height) + " bpp=" + std::to_string(bits) +
                                " bytes=" + std::to_string(image.size()) + " fnv=" + fnv1a(image));
    }
    auto* directory = reinterpret_cast<PBYTE>(const_cast<char*>(group.data()));
    const int best = LookupIconIdFromDirectoryEx(directory, TRUE, 32, 32, LR_DEFAULTCOLOR);
    std::string image = resource_bytes(module, MAKEINTRESOURCEW(best), MAKEINTRESOURCEW(3));
    const tessarwick::UniqueIcon icon(image.empty() ? nullptr
                                                    : CreateIconFromResourceEx(reinterpret_cast<PBYTE>(image.data()),
                                                                               static_cast<DWORD>(image.size()), TRUE,
                                                                               0x00030000, 32, 32, LR_DEFAULTCOLOR));
    print("icon.loaded", loaded_size(icon.get()));
}

void print_icons(const std::wstring& path) {
    const Module owner(LoadLibraryExW(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE));
    const HMODULE module = owner.get();
    if (!module) {
        print("icon.groups", "unreadable (error " + std::to_string(GetLastError()) + ")");
        return;
    }
    std::vector<std::wstring> names;
    EnumResourceNamesW(module, MAKEINTRESOURCEW(14), collect_name, reinterpret_cast<LONG_PTR>(&names));
    print("icon.groups", std::to_string(names.size()));
    if (!names.empty()) {
        print("icon.group", to_utf8(names.front()));
        const std::string group = resource_bytes(module, names.front().c_str(), MAKEINTRESOURCEW(14));
        if (group.size() >= 6) print_group(module, group);
    }
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    const bool to_file = argc == 4 && std::wcscmp(argv[1], L"--out") == 0;
    if (argc != 2 && !to_file) {
        std::fputs("usage: tw-identity [--out RESULT] FILE\n", stderr);
        return 2;
    }
    if (to_file && !_wfreopen(argv[2], L"wb", stdout)) return 1;
    _setmode(_fileno(stdout), _O_BINARY);
    print_version(argv[argc - 1]);
    print_icons(argv[argc - 1]);
    return 0;
}
