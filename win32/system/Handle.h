#pragma once
#include <utility>
#include <windows.h>

namespace tavo::win32 {

/// Owns one Windows handle from the line that gets it and closes it once. Traits name the value
/// that means "none" and the close call.
template <class Traits>
class THandle {
public:
    using Value = typename Traits::Value;

    THandle() noexcept = default;
    explicit THandle(Value value) noexcept : value_(value) {}
    THandle(THandle&& other) noexcept : value_(other.detach()) {}
    THandle& operator=(THandle&& other) noexcept {
        reset(other.detach());
        return *this;
    }
    THandle(const THandle&) = delete;
    THandle& operator=(const THandle&) = delete;
    ~THandle() { reset(); }

    Value get() const noexcept { return value_; }
    explicit operator bool() const noexcept { return value_ != Traits::none(); }
    [[nodiscard]] Value detach() noexcept { return std::exchange(value_, Traits::none()); }
    void reset(Value value = Traits::none()) noexcept {
        Value old = std::exchange(value_, value);
        if (old != Traits::none())
            Traits::close(old);
    }

private:
    Value value_ = Traits::none();
};

/// Kernel objects whose failure value is null: events, mutexes, threads, processes.
struct KernelHandleTraits {
    using Value = HANDLE;
    static Value none() noexcept { return nullptr; }
    static void close(Value value) noexcept { ::CloseHandle(value); }
};
using KernelHandle = THandle<KernelHandleTraits>;

/// Handles whose failure value is INVALID_HANDLE_VALUE: files and snapshots.
struct FileHandleTraits {
    using Value = HANDLE;
    static Value none() noexcept { return INVALID_HANDLE_VALUE; }
    static void close(Value value) noexcept { ::CloseHandle(value); }
};
using FileHandle = THandle<FileHandleTraits>;

/// Searches opened by FindFirstFileW.
struct FindHandleTraits {
    using Value = HANDLE;
    static Value none() noexcept { return INVALID_HANDLE_VALUE; }
    static void close(Value value) noexcept { ::FindClose(value); }
};
using FindHandle = THandle<FindHandleTraits>;

/// A loaded library, freed once.
struct LibraryTraits {
    using Value = HMODULE;
    static Value none() noexcept { return nullptr; }
    static void close(Value value) noexcept { ::FreeLibrary(value); }
};
using LibraryHandle = THandle<LibraryTraits>;

/// Registry keys opened or created under a root key.
struct RegistryKeyTraits {
    using Value = HKEY;
    static Value none() noexcept { return nullptr; }
    static void close(Value value) noexcept { ::RegCloseKey(value); }
};
using RegistryKey = THandle<RegistryKeyTraits>;

/// Blocks that the system allocated with LocalAlloc, such as FormatMessage's text.
template <class T>
struct LocalMemoryTraits {
    using Value = T*;
    static Value none() noexcept { return nullptr; }
    static void close(Value value) noexcept { ::LocalFree(value); }
};
template <class T>
using LocalMemory = THandle<LocalMemoryTraits<T>>;

} // namespace tavo::win32
