#include "win32/filesystem/FileIcons.h"
#include "core/errors/CException.h"
#include "core/services/Services.h"
#include "core/uri/IURI.h"
#include "win32/shell/CItemIDList.h"
#include "win32/shell/CShellFolder.h"
#include "win32/shell/IFileTypes.h"

namespace tavo::win32 {

namespace {

constexpr std::int32_t driveNameLength = 2;

} // namespace

P<IURI> iconOfURI(const IURI* uri, bool open) {
    if (!uri)
        return P<IURI>();
    try {
        String path = toPlatformPath(*uri, false);
        P<CShellFolder> desktop = makeShellFolder(CItemIDList());
        P<CItemIDList> list = desktop->parseDisplayName(nullptr, path);
        if (!list || list->isEmpty())
            return shellIconURI(*makeEmptyItemIDList(), open);
        P<CItemIDList> parent, last;
        list->split(parent, last);
        P<CShellFolder> folder = makeShellFolder(*parent);
        String child = uri->getBaseName();
        // A drive is known to its folder as "C:\".
        if (child->length() == driveNameLength && !child->find(CodePoint(':')).isNpos())
            child += "\\";
        P<CItemIDList> item = folder->parseDisplayName(nullptr, child);
        return folder->getIcon(*item, open);
    } catch (const CException&) {
        return P<IURI>();
    }
}

String fileTypeDescription(const String& extension) {
    P<IFileType> type = getFileTypesManager()->getFileType(extension);
    return type ? type->getDescription() : String(String::null);
}

} // namespace tavo::win32
