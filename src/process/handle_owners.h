/*
** Owners of Windows handles, so that each handle is released exactly once
** and on every path out of a function: kernel handles (CloseHandle), file
** searches (FindClose), GDI objects (DeleteObject), icons (DestroyIcon),
** memory the system allocated for the caller (LocalFree), registry keys
** (RegCloseKey), the two handles of a started process, a window's device
** context (ReleaseDC) and an object selected into a device context (the
** one it replaced selected back). An owner is move-only; an empty one
** releases nothing. Where the order of releases matters, say it with
** explicit reset() calls.
*/
#pragma once

#include <utility>

#include <windows.h>

namespace tessarwick {

template <typename Traits>
class HandleOwner {
public:
    using Handle = typename Traits::Handle;

    HandleOwner() = default;
    explicit HandleOwner(Handle handle) : handle_(handle) {}
    ~HandleOwner() { reset(); }

    HandleOwner(HandleOwner&& other) noexcept : handle_(other.release()) {}
    HandleOwner& operator=(HandleOwner&& other) noexcept {
        if (this != &other) reset(other.release());
        return *this;
    }
    HandleOwner(const HandleOwner&) = delete;
    HandleOwner& operator=(const HandleOwner&) = delete;

    Handle get() const { return handle_; }
    explicit operator bool() const { return !Traits::empty(handle_); }

    // Gives the handle up without releasing it.
    Handle release() { return std::exchange(handle_, Traits::none()); }

    // Releases the handle held, if any, and holds `handle` instead.
    void reset(Handle handle = Traits::none()) {
        const Handle old = std::exchange(handle_, handle);
        if (!Traits::empty(old)) Traits::release(old);
    }

private:
    Handle handle_ = Traits::none();
};

// Files, processes, threads, mappings: CreateFileW reports failure with
// INVALID_HANDLE_VALUE, the others with null, and neither is released.
struct KernelHandleTraits {
    using Handle = HANDLE;
    static Handle none() { return nullptr; }
    static bool empty(Handle handle) { return handle == nullptr || handle == INVALID_HANDLE_VALUE; }
    static void release(Handle handle) { CloseHandle(handle); }
};

// FindFirstFileW reports failure with INVALID_HANDLE_VALUE.
struct FindHandleTraits {
    using Handle = HANDLE;
    static Handle none() { return INVALID_HANDLE_VALUE; }
    static bool empty(Handle handle) { return handle == INVALID_HANDLE_VALUE; }
    static void release(Handle handle) { FindClose(handle); }
};

// GDI objects, icons, memory the system allocated, registry keys: null
// when empty, released by one call.
template <typename Type, auto Release>
struct NullHandleTraits {
    using Handle = Type;
    static Handle none() { return nullptr; }
    static bool empty(Handle handle) { return handle == nullptr; }
    static void release(Handle handle) { Release(handle); }
};

using UniqueHandle = HandleOwner<KernelHandleTraits>;
using UniqueFind = HandleOwner<FindHandleTraits>;
template <typename Object>
using GdiObject = HandleOwner<NullHandleTraits<Object, DeleteObject>>;  // HFONT, HBRUSH, HBITMAP, ...
using UniqueIcon = HandleOwner<NullHandleTraits<HICON, DestroyIcon>>;
// What CommandLineToArgvW and the like return, typed as they return it.
template <typename Pointer>
using LocalMemory = HandleOwner<NullHandleTraits<Pointer, LocalFree>>;  // wchar_t**, ...
using UniqueRegistryKey = HandleOwner<NullHandleTraits<HKEY, RegCloseKey>>;

// The process and thread handles CreateProcessW returns, closed thread
// first, then process.
class ProcessHandles {
public:
    ProcessHandles() = default;
    // Takes over both handles of `record`, whose copies of them stay usable
    // as long as this owner holds them.
    explicit ProcessHandles(const PROCESS_INFORMATION& record) : process_(record.hProcess), thread_(record.hThread) {}
    ~ProcessHandles() { reset(); }

    ProcessHandles(ProcessHandles&& other) noexcept = default;
    ProcessHandles& operator=(ProcessHandles&& other) noexcept {
        if (this == &other) return *this;
        reset();
        process_ = std::move(other.process_);
        thread_ = std::move(other.thread_);
        return *this;
    }

    HANDLE process() const { return process_.get(); }
    explicit operator bool() const { return static_cast<bool>(process_); }

    void reset() {
        thread_.reset();
        process_.reset();
    }

private:
    UniqueHandle process_;
    UniqueHandle thread_;
};

// The device context of a window (of the screen, for none), released with
// the window it came from.
class WindowDC {
public:
    explicit WindowDC(HWND window) : window_(window), dc_(GetDC(window)) {}
    ~WindowDC() {
        if (dc_ != nullptr) ReleaseDC(window_, dc_);
    }
    WindowDC(const WindowDC&) = delete;
    WindowDC& operator=(const WindowDC&) = delete;

    HDC get() const { return dc_; }

private:
    HWND window_;
    HDC dc_;
};

// `object` selected into `dc` while the owner lives; then the object it
// replaced is selected back, so that `object` can be deleted.
class SelectedObject {
public:
    SelectedObject(HDC dc, HGDIOBJ object) : dc_(dc), replaced_(SelectObject(dc, object)) {}
    ~SelectedObject() { SelectObject(dc_, replaced_); }
    SelectedObject(const SelectedObject&) = delete;
    SelectedObject& operator=(const SelectedObject&) = delete;

private:
    HDC dc_;
    HGDIOBJ replaced_;
};

}  // namespace tessarwick
