#include "win32/shell/CShellFolder.h"
#include "core/errors/CException.h"
#include "core/text/CStringFormat.h"
#include "core/text/StringConversions.h"
#include "core/uri/IURI.h"
#include "data/filesystem/WindowsPath.h"
#include "win32/shell/CIconFactory.h"
#include <shellapi.h>
#include <shlwapi.h>
#include <vector>

namespace tavo::win32 {

namespace {

constexpr std::size_t iconLocationCapacity = 2000;
constexpr UINT typeNameFlags = SHGFI_TYPENAME | SHGFI_PIDL;
constexpr UINT shellIconFlagSets[] = {
    SHGFI_PIDL | SHGFI_SMALLICON | SHGFI_SYSICONINDEX | SHGFI_LINKOVERLAY | SHGFI_ADDOVERLAYS,
    SHGFI_PIDL | SHGFI_SMALLICON | SHGFI_SYSICONINDEX,
    SHGFI_PIDL | SHGFI_SMALLICON | SHGFI_ICON | SHGFI_LINKOVERLAY | SHGFI_ADDOVERLAYS,
};

[[noreturn]] void raiseShellError(const char* message) {
    throw CError(String(message));
}

const wchar_t* longPathPrefix = L"\\\\?\\";

} // namespace

CShellFolder::CShellFolder(const CItemIDList& list) : list_(list) {
    IShellFolder* desktop = nullptr;
    if (FAILED(::SHGetDesktopFolder(&desktop)) || !desktop)
        raiseShellError("Error binding to shell folder.");
    ComPtr<IShellFolder> desktopFolder{desktop};
    if (list.getFirstItem() == nullptr) {
        folder_ = std::move(desktopFolder);
        return;
    }
    IShellFolder* bound = nullptr;
    if (FAILED(desktopFolder.get()->BindToObject(list.get(), nullptr, IID_IShellFolder,
                                                 reinterpret_cast<void**>(&bound))) ||
        !bound)
        raiseShellError("Error binding to shell folder.");
    folder_ = ComPtr<IShellFolder>{bound};
}

CShellFolder::CShellFolder(const CItemIDList& list, IShellFolder* folder) : list_(list), folder_(folder) {}

P<CShellFolder> makeShellFolder(const CItemIDList& list) {
    return makeP<CShellFolder>(list);
}

CItemIDList CShellFolder::absolute(const CItemIDList& child) const {
    CItemIDList list(list_);
    list.appendList(child);
    return list;
}

ComPtr<IEnumIDList> CShellFolder::enumObjects(HWND window, std::uint32_t flags) {
    IEnumIDList* enumerator = nullptr;
    if (FAILED(folder_.get()->EnumObjects(window, flags, &enumerator)) || !enumerator)
        raiseShellError("Error enumerating shell folder contents.");
    return ComPtr<IEnumIDList>{enumerator};
}

std::uint32_t CShellFolder::getAttributesOf(const CItemIDList& child, std::uint32_t mask) {
    SFGAOF attributes = mask;
    LPCITEMIDLIST children[] = {child.get()};
    if (FAILED(folder_.get()->GetAttributesOf(1, children, &attributes)))
        raiseShellError("Error obtaining shell folder item information.");
    return attributes;
}

String CShellFolder::getDisplayNameOf(const CItemIDList& child, std::uint32_t flags) {
    STRRET name{};
    if (FAILED(folder_.get()->GetDisplayNameOf(child.get(), flags, &name)))
        raiseShellError("Error obtaining shell folder item information.");
    wchar_t* text = nullptr;
    const HRESULT converted = ::StrRetToStrW(&name, child.get(), &text);
    const TaskMemory<wchar_t> owner{text};
    if (FAILED(converted) || !owner)
        raiseShellError("Error obtaining shell folder item information.");
    return fromWChar(owner.get());
}

P<CItemIDList> CShellFolder::parseDisplayName(HWND window, const String& name) {
    auto parse = [&](const String& text, ITEMIDLIST*& list) {
        String wide = toWChar(text);
        return folder_.get()->ParseDisplayName(window, nullptr, const_cast<wchar_t*>(wide.wideData()), nullptr, &list,
                                               nullptr);
    };
    ITEMIDLIST* list = nullptr;
    HRESULT result = parse(name, list);
    // The shell may not know the long-path prefix: it is given the same path in its own form, when it has one.
    if (FAILED(result) && name->startsWith(longPathPrefix)) {
        String plain = WindowsPath::parse(name).shellForm();
        if (!plain->isEmpty())
            result = parse(plain, list);
    }
    if (FAILED(result) || !list) {
        CStringFormat code(String("%d"));
        code.doInt(static_cast<std::int32_t>(result));
        throw CError(String("Error obtaining ITEMIDLIST from path or name:") + name + " result:" + code.getResult());
    }
    return makeP<CItemIDList>(list, false);
}

String CShellFolder::getTypeName(const CItemIDList& child) {
    const CItemIDList list = absolute(child);
    SHFILEINFOW information{};
    if (!::SHGetFileInfoW(reinterpret_cast<LPCWSTR>(list.get()), 0, &information, sizeof information, typeNameFlags))
        return String(String::null);
    return fromWChar(information.szTypeName);
}

std::int32_t CShellFolder::getIconIndex(const CItemIDList& child, bool open) {
    IShellIcon* raw = nullptr;
    if (FAILED(folder_.get()->QueryInterface(IID_IShellIcon, reinterpret_cast<void**>(&raw))) || !raw)
        return -1;
    ComPtr<IShellIcon> shellIcon{raw};
    int index = -1;
    if (shellIcon.get()->GetIconOf(child.get(), open ? GIL_OPENICON : 0, &index) != S_OK)
        return -1;
    return index;
}

bool CShellFolder::getIconLocation(const CItemIDList& child, bool open, String& path, std::int32_t& index) {
    path = String(String::null);
    index = -1;
    IExtractIconW* raw = nullptr;
    LPCITEMIDLIST children[] = {child.get()};
    if (FAILED(folder_.get()->GetUIObjectOf(nullptr, 1, children, IID_IExtractIconW, nullptr,
                                            reinterpret_cast<void**>(&raw))) ||
        !raw)
        return false;
    ComPtr<IExtractIconW> extract{raw};
    std::vector<wchar_t> buffer(iconLocationCapacity + 1, L'\0');
    int found = -1;
    UINT flags = 0;
    if (extract.get()->GetIconLocation(open ? GIL_OPENICON : 0, buffer.data(), iconLocationCapacity, &found, &flags) !=
        S_OK)
        return false;
    path = fromWChar(buffer.data());
    index = found;
    return true;
}

P<IURI> firstIconOf(const std::function<P<IURI>()>& shellIcon, const std::function<std::int32_t()>& iconIndex,
                    const std::function<bool(String&, std::int32_t&)>& iconLocation) {
    if (P<IURI> icon = shellIcon())
        return icon;
    if (const std::int32_t index = iconIndex(); index != -1)
        return makeSystemIconURI(index);
    String path;
    std::int32_t index = -1;
    if (iconLocation(path, index))
        return makeIconFileURI(path, index);
    return P<IURI>();
}

P<IURI> CShellFolder::getIcon(const CItemIDList& child, bool open) {
    return firstIconOf([&] { return shellIconURI(absolute(child), open); }, [&] { return getIconIndex(child, open); },
                       [&](String& path, std::int32_t& index) { return getIconLocation(child, open, path, index); });
}

P<IURI> shellIconURI(const CItemIDList& list, bool open) {
    for (UINT flags : shellIconFlagSets) {
        SHFILEINFOW information{};
        information.iIcon = -1;
        if (open)
            flags |= SHGFI_OPENICON;
        if (!::SHGetFileInfoW(reinterpret_cast<LPCWSTR>(list.get()), 0, &information, sizeof information, flags))
            continue;
        if (information.hIcon)
            return makeIconHandleURI(information.hIcon);
        if (information.iIcon != -1)
            return makeSystemIconURI(information.iIcon);
        return P<IURI>();
    }
    return P<IURI>();
}

P<CItemIDList> pathToItemIDList(const String& path) {
    return CShellFolder(CItemIDList()).parseDisplayName(nullptr, path);
}

P<CItemIDList> itemIDListOfSpecialFolder(std::int32_t csidl) {
    ITEMIDLIST* list = nullptr;
    if (FAILED(::SHGetSpecialFolderLocation(nullptr, csidl, &list)) || !list)
        return P<CItemIDList>();
    return makeP<CItemIDList>(list, false);
}

P<IURI> uriOfSpecialFolder(std::int32_t csidl) {
    P<CItemIDList> list = itemIDListOfSpecialFolder(csidl);
    return list ? itemIDListToURI(*list, true) : P<IURI>();
}

} // namespace tavo::win32
