/*
 * Describes the shell's desktop by asking the shell once, in the constructor, for its name and
 * attributes and keeping the answers for the getters. The item list is kept as well, because
 * getIcon derives the icon's URI from it on each call. Both setters throw CReadOnlyError.
 */
#include "win32/shell/CDesktopFileObject.h"
#include "core/errors/CException.h"
#include "core/text/StringConversions.h"
#include "win32/shell/CReadOnlyError.h"
#include "win32/shell/CShellFolder.h"
#include <shellapi.h>

namespace tavo::win32 {

namespace {

constexpr UINT rootInformationFlags = SHGFI_PIDL | SHGFI_DISPLAYNAME | SHGFI_ATTRIBUTES | SHGFI_ATTR_SPECIFIED;

[[noreturn]] void raiseRootError() {
    throw CError(String("Error obtaining information about the shell's root item."));
}

} // namespace

CDesktopFileObject::CDesktopFileObject() : list_(itemIDListOfSpecialFolder(CSIDL_DESKTOP)) {
    if (!list_)
        raiseRootError();
    SHFILEINFOW information{};
    // SHGFI_ATTR_SPECIFIED makes this field an input too: the shell reports on just these two
    // bits, so another attribute tested below must also be requested here.
    information.dwAttributes = SFGAO_HASSUBFOLDER | SFGAO_FILESYSANCESTOR;
    if (!::SHGetFileInfoW(reinterpret_cast<LPCWSTR>(list_->get()), 0, &information, sizeof information,
                          rootInformationFlags))
        raiseRootError();
    name_ = fromWChar(information.szDisplayName);
    container_ = (information.dwAttributes & SFGAO_HASSUBFOLDER) != 0;
    fileSystemAncestor_ = (information.dwAttributes & SFGAO_FILESYSANCESTOR) != 0;
    uri_ = itemIDListToURI(*list_, true);
}

void CDesktopFileObject::setCreationTime(std::int64_t) {
    throw CReadOnlyError(String("desktop"));
}

void CDesktopFileObject::setAttributes(std::int32_t) {
    throw CReadOnlyError(String("desktop"));
}

P<IURI> CDesktopFileObject::getIcon(bool open) {
    return shellIconURI(*list_, open);
}

} // namespace tavo::win32
