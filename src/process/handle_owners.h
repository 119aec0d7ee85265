/*
** Owners of Windows handles, so that each handle is released exactly once
** and on every path out of a function: kernel handles (CloseHandle), GDI
** objects (DeleteObject) and icons (DestroyIcon). An owner is move-only; an
** empty one releases nothing. Where the order of releases matters, say it
** with explicit reset() calls.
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

template <typename Object>
struct GdiObjectTraits {
    using Handle = Object;
    static Handle none() { return nullptr; }
    static bool empty(Handle handle) { return handle == nullptr; }
    static void release(Handle handle) { DeleteObject(handle); }
};

struct IconTraits {
    using Handle = HICON;
    static Handle none() { return nullptr; }
    static bool empty(Handle handle) { return handle == nullptr; }
    static void release(Handle handle) { DestroyIcon(handle); }
};

using UniqueHandle = HandleOwner<KernelHandleTraits>;
template <typename Object>
using GdiObject = HandleOwner<GdiObjectTraits<Object>>;  // HFONT, HBRUSH, HBITMAP, ...
using UniqueIcon = HandleOwner<IconTraits>;

}  // namespace tessarwick
