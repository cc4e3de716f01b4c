#pragma once
#include "win32/system/Handle.h"
#include <objbase.h>
#include <shlobj.h>

namespace tavo::win32 {

/// One reference on a COM interface, released once.
template <class T>
struct ComTraits {
    using Value = T*;
    static Value none() noexcept { return nullptr; }
    static void close(Value value) noexcept { value->Release(); }
};
template <class T>
using ComPtr = THandle<ComTraits<T>>;

/// A block in COM task memory, as the shell hands out item identifier lists and names.
template <class T>
struct TaskMemoryTraits {
    using Value = T*;
    static Value none() noexcept { return nullptr; }
    static void close(Value value) noexcept { ::CoTaskMemFree(value); }
};
template <class T>
using TaskMemory = THandle<TaskMemoryTraits<T>>;
using TaskList = TaskMemory<ITEMIDLIST>;

/// The shell's allocator; none when the shell gives none.
inline ComPtr<IMalloc> shellAllocator() {
    IMalloc* allocator = nullptr;
    if (FAILED(::SHGetMalloc(&allocator)))
        return ComPtr<IMalloc>{};
    return ComPtr<IMalloc>{allocator};
}

} // namespace tavo::win32
