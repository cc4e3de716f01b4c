#pragma once
#include "win32/system/Handle.h"
#include <windows.h>

namespace tavo::win32 {

/// A GDI bitmap or other object, deleted once.
template <class T>
struct GdiObjectTraits {
    using Value = T;
    static Value none() noexcept { return nullptr; }
    static void close(Value value) noexcept { ::DeleteObject(value); }
};
using GdiObject = THandle<GdiObjectTraits<HBITMAP>>;

struct MemoryDCTraits {
    using Value = HDC;
    static Value none() noexcept { return nullptr; }
    static void close(Value value) noexcept { ::DeleteDC(value); }
};
using MemoryDC = THandle<MemoryDCTraits>;

struct IconHandleTraits {
    using Value = HICON;
    static Value none() noexcept { return nullptr; }
    static void close(Value value) noexcept { ::DestroyIcon(value); }
};
using IconHandle = THandle<IconHandleTraits>;

} // namespace tavo::win32
