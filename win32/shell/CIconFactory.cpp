#include "win32/shell/CIconFactory.h"
#include "core/errors/CException.h"
#include "core/localizer/Localized.h"
#include "core/numbers/CBoxedNumbers.h"
#include "core/object/InterfaceCast.h"
#include "core/services/CGlobalObjFactory.h"
#include "core/services/Services.h"
#include "core/text/CStringFormat.h"
#include "core/text/StringConversions.h"
#include "core/uri/CURI.h"
#include "core/uri/IURI.h"
#include "win32/shell/CIcon.h"
#include "win32/shell/EmbeddedIcon.h"
#include "win32/shell/IconHandles.h"
#include "win32/system/WindowsVersion.h"
#include <shellapi.h>
#include <vector>

namespace tavo::win32 {

namespace {

constexpr DWORD moduleNameCapacity = 2001;
constexpr UINT systemListFlags = SHGFI_SYSICONINDEX | SHGFI_SMALLICON;

[[noreturn]] void raiseLoadingError(const IURI& uri) {
    throw CError(localized(String("tavo.gui.win32.CIconFactory.loadIcon"), String("Error loading icon '%URI%'."))
                     .replace(String("%URI%"), uri.toString()),
                 String("Error"));
}

/// The Windows path of a "file" URI on the given host and path.
String filePath(const IURI& uri, const String& path) {
    P<CURI> file = makeURI(String("file"), path, uri.getHost(), String(String::null), String(String::null),
                           String(String::null), String(String::null));
    return toPlatformPath(*file, false);
}

/// A small icon of a module or icon file by ExtractIconEx's index; null when it has none.
HICON extractSmallIcon(const String& path, std::int32_t index) {
    HICON small = nullptr;
    const UINT count = ::ExtractIconExW(toWChar(path).wideData(), index, nullptr, &small, 1);
    IconHandle icon{small};
    if (count == 0 || count == UINT_MAX)
        return nullptr;
    return icon.detach();
}

/// A copy that the caller owns of an icon the system shares, or of one owned elsewhere.
HICON ownedCopy(HICON shared) {
    return shared ? ::CopyIcon(shared) : nullptr;
}

bool isLoadedModule(HMODULE module) {
    HMODULE found = nullptr;
    return module &&
           ::GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                                reinterpret_cast<LPCWSTR>(module), &found) &&
           found == module;
}

String withoutLeadingSlash(const String& path) {
    return path->startsWith("/") ? path.substring(1, -1) : path;
}

std::int32_t indexOrZero(const String& text) {
    try {
        return CInt::parse(text, 10);
    } catch (const CException&) {
        return 0;
    }
}

} // namespace

const char* standardIconText(std::int32_t kind, bool windows6OrLater) {
    struct Row {
        const char* before;
        const char* from6;
    };
    static const Row rows[] = {
        {"winresicon:shell32.dll,-1", "winresicon:shell32.dll,-1"},
        {"winresicon:shell32.dll,-2", "winresicon:imageres.dll,-2"},
        {"winresicon:shell32.dll,-3", "winresicon:imageres.dll,-15"},
        {"winresicon:shell32.dll,-4", "winresicon:imageres.dll,-5"},
        {"winresicon:shell32.dll,-5", "winresicon:imageres.dll,-4"},
        {"winresicon:shell32.dll,-18", "winresicon:imageres.dll,-25"},
        {"winresicon:shell32.dll,-236", "winresicon:imageres.dll,-113"},
        {"winresicon:shell32.dll,-44", "winresicon:imageres.dll,-1024"},
        {"winresicon:shell32.dll,-242", "winresicon:shell32.dll,-242"},
        {"winresicon:shell32.dll,-299", "winresicon:shell32.dll,-299"},
        {"winresicon:shell32.dll,-302", "winresicon:imageres.dll,-61"},
        {"winresicon:shell32.dll,-319", "winresicon:shell32.dll,-319"},
        {"winresicon:explorer.exe,-101", "winresicon:explorer.exe,-101"},
    };
    if (kind < 0 || kind >= static_cast<std::int32_t>(std::size(rows)))
        return "winresicon:shell32,-1";
    return windows6OrLater ? rows[kind].from6 : rows[kind].before;
}

ModuleIconLocation splitModuleIconPath(const String& path) {
    const std::int32_t lastSlash = path->findLast(CodePoint('/')).charIndex;
    const std::int32_t comma = path->findLast(CodePoint(',')).charIndex;
    if (comma < 0 || comma < lastSlash)
        return ModuleIconLocation{path, 0};
    return ModuleIconLocation{path.substring(0, comma), indexOrZero(path.substring(comma + 1, -1))};
}

P<IURI> makeSystemIconURI(std::int32_t index) {
    CStringFormat text(String("winsysicon:%d"));
    text.doInt(index);
    return makeP<CURI>(text.getResult());
}

P<IURI> makeIconFileURI(const String& windowsPath, std::int32_t index) {
    P<IURI> file = tavo::fromPlatformPath(windowsPath);
    return makeURI(String("iconfile"), file->getPath(), file->getHost(), String(String::null), String(String::null),
                   String(String::null), CInt::toString(index));
}

P<IURI> makeIconHandleURI(HICON handle) {
    return makeP<CWin32IconHandleURI>(handle);
}

CIconFactory::CIconFactory() : isWindows6OrLater_(isWindowsVersionAtLeast(6, 0, noVersion, noVersion)) {
    std::vector<wchar_t> name(moduleNameCapacity, L'\0');
    ::GetModuleFileNameW(nullptr, name.data(), moduleNameCapacity - 1);
    SHFILEINFOW info{};
    systemImageList_ =
        reinterpret_cast<HIMAGELIST>(::SHGetFileInfoW(name.data(), 0, &info, sizeof info, systemListFlags));
}

P<IURI> CIconFactory::getStandardIconURI(std::int32_t kind) {
    return makeP<CURI>(String(standardIconText(kind, isWindows6OrLater_)));
}

HICON CIconFactory::loadFromSystemList(const IURI& uri) {
    const std::int32_t index = CInt::parse(uri.getSchemeSpecificPart(), 10);
    return systemImageList_ ? ::ImageList_GetIcon(systemImageList_, index, ILD_TRANSPARENT) : nullptr;
}

HICON CIconFactory::loadFromIconFile(const IURI& uri) {
    const String path = filePath(uri, uri.getPath());
    const String fragment = uri.getFragment();
    if (fragment->isEmpty() || fragment == String("-1"))
        return ownedCopy(static_cast<HICON>(
            ::LoadImageW(nullptr, toWChar(path).wideData(), IMAGE_ICON, ::GetSystemMetrics(SM_CXSMICON),
                         ::GetSystemMetrics(SM_CYSMICON), LR_LOADFROMFILE | LR_SHARED)));
    return extractSmallIcon(path, indexOrZero(fragment));
}

HICON CIconFactory::loadFromModuleResource(const IURI& uri) {
    const ModuleIconLocation location = splitModuleIconPath(uri.getPath());
    if (HICON icon = extractSmallIcon(filePath(uri, location.module), location.index))
        return icon;
    CStringFormat message(String("CIconFactory::loadIcon: ResourceIcon with URI: %s could not be loaded"));
    message.doString(uri.toString());
    throw CError(message.getResult(), String("Error"));
}

HICON CIconFactory::loadFromLoadedModule(const IURI& uri, int width, int height) {
    HMODULE module = ::GetModuleHandleW(nullptr);
    const String authority = uri.getAuthority();
    if (!authority->isEmpty()) {
        module = reinterpret_cast<HMODULE>(static_cast<std::uintptr_t>(CInt64::parse(authority, 10)));
        if (!isLoadedModule(module))
            raiseLoadingError(uri);
    }
    if (!uri.hasPath())
        return nullptr;
    const String name = withoutLeadingSlash(uri.getPath()).replace("*", "#");
    return ownedCopy(
        static_cast<HICON>(::LoadImageW(module, toWChar(name).wideData(), IMAGE_ICON, width, height, LR_SHARED)));
}

HICON CIconFactory::loadFromHandle(const IURI& uri) {
    if (auto* owner = interfaceCast<CWin32IconHandleURI>(&uri))
        if (HICON handle = owner->takeHandle())
            return handle;
    if (!uri.hasPath())
        return nullptr;
    const std::uint64_t value = CInt64::parseUnsigned(withoutLeadingSlash(uri.getPath()), 10);
    return ownedCopy(reinterpret_cast<HICON>(static_cast<std::uintptr_t>(static_cast<std::uint32_t>(value))));
}

P<IIcon> CIconFactory::loadIcon(const IURI* uri) {
    HICON handle = nullptr;
    const int width = ::GetSystemMetrics(SM_CXSMICON);
    const int height = ::GetSystemMetrics(SM_CYSMICON);
    if (uri->isScheme(String("winsysicon"))) {
        handle = loadFromSystemList(*uri);
    } else if (uri->isScheme(String("iconfile"))) {
        handle = loadFromIconFile(*uri);
    } else if (uri->isScheme(String("winresicon"))) {
        handle = loadFromModuleResource(*uri);
    } else if (uri->isScheme(String("embeddedresourceicon"))) {
        return loadEmbedded(*uri);
    } else if (uri->isScheme(String("winModRes"))) {
        handle = loadFromLoadedModule(*uri, width, height);
    } else if (uri->isScheme(String("winHandle"))) {
        handle = loadFromHandle(*uri);
    } else {
        const String path = toPlatformPath(*uri, false);
        if (!path->isNull())
            handle = ownedCopy(static_cast<HICON>(::LoadImageW(nullptr, toWChar(path).wideData(), IMAGE_ICON, width,
                                                               height, LR_SHARED | LR_LOADFROMFILE)));
    }
    if (!handle)
        raiseLoadingError(*uri);
    return makeP<CIcon>(handle, true);
}

P<IIcon> CIconFactory::loadEmbedded(const IURI& uri) {
    const EmbeddedIconRecord record = readEmbeddedIconRecord(decodeEmbeddedIconText(uri.getPath()));
    if (!record.valid)
        raiseLoadingError(uri);
    // A record of no pixels gives an icon without a handle, as it always has.
    if (record.width == 0 || record.height == 0)
        return makeP<CIcon>(nullptr, true);
    const PixelIcon icon = createIconFromPixels(record);
    if (!icon.allocated)
        raiseLoadingError(uri);
    return makeP<CIcon>(icon.handle, true);
}

P<IURI> CIconFactory::createIconURI(const void* pixels, std::int32_t stride, std::int32_t rows) {
    return makeURI(String("embeddedresourceicon"), encodeEmbeddedIconText(packEmbeddedIconRecord(pixels, stride, rows)),
                   String(String::null), String(String::null), String(String::null), String(String::null),
                   String(String::null));
}

} // namespace tavo::win32

namespace tavo {

P<IIconFactory> makeIconFactory() {
    return makeP<win32::CIconFactory>();
}

P<IIconFactory>& createIconFactoryService(P<IIconFactory>& service) {
    service = makeIconFactory();
    return service;
}

P<IIconFactory>& getIconFactory() {
    static const char key = 0;
    return getService<IIconFactory>(&key, createIconFactoryService);
}

} // namespace tavo
