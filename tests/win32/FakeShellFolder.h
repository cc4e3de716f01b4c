#pragma once
#include <cstring>
#include <map>
#include <objbase.h>
#include <shlobj.h>
#include <string>
#include <utility>

namespace tavo::testing {

/// One scripted item of a FakeShellFolder, named by the single data byte of its item.
struct FakeShellItem {
    ULONG attributes = 0;
    std::wstring name;
    /// Empty: the item has no parsing name.
    std::wstring path;
    /// -1: the folder's IShellIcon has no index for it.
    int iconIndex = -1;
    /// Empty: the item offers no icon location.
    std::wstring iconFile;
    int iconFileIndex = 0;
};

inline FakeShellItem fakeItem(ULONG attributes, std::wstring name, std::wstring path = {}, int iconIndex = -1,
                              std::wstring iconFile = {}, int iconFileIndex = 0) {
    FakeShellItem item;
    item.attributes = attributes;
    item.name = std::move(name);
    item.path = std::move(path);
    item.iconIndex = iconIndex;
    item.iconFile = std::move(iconFile);
    item.iconFileIndex = iconFileIndex;
    return item;
}

/// A shell folder that answers from a table, for the cases the test system cannot show: browsable
/// folders, items without attributes, image-list indexes and icon locations. It also serves as the
/// items' IExtractIconW. Lives on the stack; its reference count is not used.
class FakeShellFolder : public IShellFolder, public IShellIcon, public IExtractIconW {
public:
    std::map<BYTE, FakeShellItem> items;
    bool hasShellIcon = true;
    UINT lastIconFlags = 0;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
        if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IShellFolder))
            *object = static_cast<IShellFolder*>(this);
        else if (IsEqualIID(iid, IID_IShellIcon) && hasShellIcon)
            *object = static_cast<IShellIcon*>(this);
        else {
            *object = nullptr;
            return E_NOINTERFACE;
        }
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }

    HRESULT STDMETHODCALLTYPE ParseDisplayName(HWND, IBindCtx*, LPWSTR, ULONG*, PIDLIST_RELATIVE*, ULONG*) override {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE EnumObjects(HWND, SHCONTF, IEnumIDList**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE BindToObject(PCUIDLIST_RELATIVE, IBindCtx*, REFIID, void**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE BindToStorage(PCUIDLIST_RELATIVE, IBindCtx*, REFIID, void**) override {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE CompareIDs(LPARAM, PCUIDLIST_RELATIVE, PCUIDLIST_RELATIVE) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE CreateViewObject(HWND, REFIID, void**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetAttributesOf(UINT count, PCUITEMID_CHILD_ARRAY children, SFGAOF* attributes) override {
        const FakeShellItem* item = count == 1 ? find(children[0]) : nullptr;
        if (!item)
            return E_INVALIDARG;
        *attributes &= item->attributes;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetUIObjectOf(HWND, UINT count, PCUITEMID_CHILD_ARRAY children, REFIID iid, UINT*,
                                            void** object) override {
        current_ = count == 1 ? find(children[0]) : nullptr;
        if (!current_ || current_->iconFile.empty() || !IsEqualIID(iid, IID_IExtractIconW))
            return E_NOINTERFACE;
        *object = static_cast<IExtractIconW*>(this);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetDisplayNameOf(PCUITEMID_CHILD child, SHGDNF flags, STRRET* name) override {
        const FakeShellItem* item = find(child);
        if (!item)
            return E_INVALIDARG;
        const std::wstring& text = (flags & SHGDN_FORPARSING) ? item->path : item->name;
        if (text.empty())
            return E_FAIL;
        name->uType = STRRET_WSTR;
        name->pOleStr = static_cast<LPWSTR>(::CoTaskMemAlloc((text.size() + 1) * sizeof(wchar_t)));
        std::memcpy(name->pOleStr, text.c_str(), (text.size() + 1) * sizeof(wchar_t));
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE SetNameOf(HWND, PCUITEMID_CHILD, LPCWSTR, SHGDNF, PITEMID_CHILD*) override {
        return E_NOTIMPL;
    }

    HRESULT STDMETHODCALLTYPE GetIconOf(PCUITEMID_CHILD child, UINT flags, int* index) override {
        lastIconFlags = flags;
        const FakeShellItem* item = find(child);
        if (!item || item->iconIndex < 0)
            return S_FALSE;
        *index = item->iconIndex + ((flags & GIL_OPENICON) ? 1 : 0);
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE GetIconLocation(UINT flags, LPWSTR file, UINT capacity, int* index,
                                              UINT* outFlags) override {
        lastIconFlags = flags;
        if (!current_ || current_->iconFile.size() >= capacity)
            return E_FAIL;
        std::memcpy(file, current_->iconFile.c_str(), (current_->iconFile.size() + 1) * sizeof(wchar_t));
        *index = current_->iconFileIndex;
        *outFlags = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Extract(LPCWSTR, UINT, HICON*, HICON*, UINT) override { return E_NOTIMPL; }

private:
    const FakeShellItem* find(PCUITEMID_CHILD child) const {
        if (!child || child->mkid.cb < 3)
            return nullptr;
        auto found = items.find(child->mkid.abID[0]);
        return found == items.end() ? nullptr : &found->second;
    }

    const FakeShellItem* current_ = nullptr;
};

} // namespace tavo::testing
