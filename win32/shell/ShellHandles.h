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

/// An item identifier list in COM task memory, as the shell hands them out.
struct TaskListTraits {
    using Value = ITEMIDLIST*;
    static Value none() noexcept { return nullptr; }
    static void close(Value value) noexcept { ::CoTaskMemFree(value); }
};
using TaskList = THandle<TaskListTraits>;

/// A loaded library, freed once.
struct LibraryTraits {
    using Value = HMODULE;
    static Value none() noexcept { return nullptr; }
    static void close(Value value) noexcept { ::FreeLibrary(value); }
};
using LibraryHandle = THandle<LibraryTraits>;

} // namespace tavo::win32
