#include "core/errors/CURIError.h"
#include "core/services/Services.h"
#include "core/uri/IURI.h"
#include "data/collections/CArray.h"
#include "data/collections/IArray.h"
#include "data/collections/IEnum.h"
#include "data/filesystem/IFileObjectCursor.h"
#include "win32/filesystem/CFileSystem.h"
#include "win32/filesystem/CFileSystemFileObject.h"
#include "win32/filesystem/ShellItems.h"
#include "win32/shell/CDesktopFileObject.h"
#include "win32/shell/CItemIDList.h"
#include "win32/shell/CShellFileObject.h"
#include "win32/shell/CShellFolder.h"
#include "win32/shell/IIconFactory.h"
#include <array>
#include <shlobj.h>
#include <utility>

namespace tavo::win32 {

namespace {

constexpr int iconSide = 16;
constexpr int bytesPerPixel = 4;
constexpr std::int32_t iconStride = iconSide * bytesPerPixel;

/// A rectangle of the picture, its edges included.
struct PixelBox {
    int left, top, right, bottom;
    constexpr bool contains(int x, int y) const { return x >= left && x <= right && y >= top && y <= bottom; }
    constexpr bool onEdge(int x, int y) const {
        return contains(x, y) && (x == left || x == right || y == top || y == bottom);
    }
};

constexpr PixelBox driveBody{1, 4, 14, 11};
constexpr PixelBox driveLight{11, 8, 12, 9};
constexpr std::uint8_t edgeGrey = 0x50;
constexpr std::uint8_t bodyGrey = 0xB0;
constexpr std::array<std::uint8_t, 3> lightGreen{0x20, 0xD0, 0x20};
constexpr std::uint8_t opaque = 0xFF;
constexpr std::uint8_t transparent = 0x00;
constexpr std::size_t alphaChannel = 3;

/// The file system's own picture, in red, green, blue, alpha order: a grey drive with a green light.
constexpr std::array<std::uint8_t, iconSide* iconStride> fileSystemPicture = [] {
    std::array<std::uint8_t, iconSide * iconStride> pixels{};
    for (int y = 0; y < iconSide; ++y)
        for (int x = 0; x < iconSide; ++x) {
            std::uint8_t* pixel = pixels.data() + y * iconStride + x * bytesPerPixel;
            const bool light = driveLight.contains(x, y);
            const std::uint8_t grey = driveBody.onEdge(x, y) ? edgeGrey : bodyGrey;
            for (std::size_t channel = 0; channel < lightGreen.size(); ++channel)
                pixel[channel] = light ? lightGreen[channel] : grey;
            pixel[alphaChannel] = driveBody.contains(x, y) ? opaque : transparent;
        }
    return pixels;
}();

} // namespace

// The shell namespace side of the file system ("shellid" URIs).

P<IURI> CFileSystem::shellIdToFileURI(const IURI* uri) {
    if (uri && uri->isScheme(String("file")))
        return uri->clone();
    if (!uri || !uri->isScheme(String("shellid")))
        throw CURITypeNotSupportedError(nullptr);
    P<CItemIDList> list = uriToItemIDList(uri);
    if (list && !list->isNull() && !list->isEmpty())
        return fileURIFromItemIDList(*list, uri->isFolder());
    P<CItemIDList> desktop = itemIDListOfSpecialFolder(CSIDL_DESKTOP);
    return fileURIFromItemIDList(desktop ? *desktop : CItemIDList(), true);
}

P<IConstEnum> CFileSystem::getRootURIs() {
    P<IArray> roots = makeEmptyArray();
    if (P<IURI> desktop = uriOfSpecialFolder(CSIDL_DESKTOP))
        roots->add(desktop);
    return roots->createConstEnum();
}

P<IConstEnum> CFileSystem::getAncestorURIs(const IURI* uri) {
    P<CItemIDList> list;
    if (uri && uri->isScheme(String("file")))
        list = pathToItemIDList(toPlatformPath(*uri, false));
    else if (uri && uri->isScheme(String("shellid")))
        list = uriToItemIDList(uri);
    else
        throw CURITypeNotSupportedError(nullptr);
    P<IArray> ancestors = makeEmptyArray();
    if (P<IURI> desktop = uriOfSpecialFolder(CSIDL_DESKTOP))
        ancestors->add(desktop);
    CItemIDList working(*makeEmptyItemIDList());
    for (const SHITEMID* item = list ? list->getFirstItem() : nullptr; item; item = CItemIDList::nextItem(item)) {
        working.append(item);
        P<IURI> shellURI = itemIDListToURI(working, true);
        try {
            ancestors->add(shellIdToFileURI(shellURI.get()));
        } catch (const CException&) {
            ancestors->add(shellURI);
        }
    }
    return ancestors->createConstEnum();
}

P<IURI> CFileSystem::getIconURI() {
    std::array<std::uint8_t, fileSystemPicture.size()> pixels = fileSystemPicture;
    for (std::size_t at = 0; at < pixels.size(); at += bytesPerPixel)
        std::swap(pixels[at], pixels[at + 2]);
    return getIconFactory()->createIconURI(pixels.data(), iconStride, iconSide);
}

P<IFileObject> CFileSystem::getFileObject(const IURI* uri) {
    if (!uri)
        throw CURITypeNotSupportedError(nullptr);
    if (uri->isScheme(String("file")))
        return makeFileSystemFileObject(uri);
    P<CItemIDList> list = uriToItemIDList(uri);
    if (!list || list->isNull() || list->isEmpty())
        return makeP<CDesktopFileObject>();
    P<CItemIDList> parent, last;
    list->split(parent, last);
    P<CShellFolder> folder = makeShellFolder(*parent);
    return makeP<CShellFileObject>(folder.get(), last.get());
}

P<IFileObjectCursor> CFileSystem::getShellFolderCursor(const IURI* uri) {
    return makeShellFolderCursor(uri);
}

} // namespace tavo::win32
