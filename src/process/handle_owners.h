/*
** Owners of Windows handles, so that each handle is released exactly once
** and on every path out of a function: kernel handles (CloseHandle), file
** searches (FindClose), GDI objects (DeleteObject), icons (DestroyIcon),
** and the two handles of a started process. An owner is move-only; an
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

// FindFirstFileW reports failure with INVALID_HANDLE_VALUE.
struct FindHandleTraits {
    using Handle = HANDLE;
    static Handle none() { return INVALID_HANDLE_VALUE; }
    static bool empty(Handle handle) { return handle == INVALID_HANDLE_VALUE; }
    static void release(Handle handle) { FindClose(handle); }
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
using UniqueFind = HandleOwner<FindHandleTraits>;
template <typename Object>
using GdiObject = HandleOwner<GdiObjectTraits<Object>>;  // HFONT, HBRUSH, HBITMAP, ...
using UniqueIcon = HandleOwner<IconTraits>;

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

}  // namespace tessarwick
