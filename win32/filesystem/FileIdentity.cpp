#include "win32/filesystem/FileIdentity.h"
#include "core/text/StringConversions.h"
#include "win32/filesystem/FilePaths.h"
#include "win32/system/Handle.h"
#include "win32/system/JoinDwords.h"
#include <algorithm>
#include <windows.h>

namespace tavo::win32 {

namespace {

bool holds(const IdentityChain& chain, std::size_t from, const std::optional<FileIdentity>& identity) {
    return identity && std::find(chain.begin() + static_cast<std::ptrdiff_t>(std::min(from, chain.size())), chain.end(),
                                 identity) != chain.end();
}

} // namespace

PlaceRelation relationOf(const IdentityChain& first, const IdentityChain& second) {
    if (first.empty() || second.empty())
        return PlaceRelation::Apart;
    if (first.front() && first.front() == second.front())
        return PlaceRelation::Same;
    if (holds(second, 1, first.front()))
        return PlaceRelation::SecondInsideFirst;
    if (holds(first, 1, second.front()))
        return PlaceRelation::FirstInsideSecond;
    return PlaceRelation::Apart;
}

std::optional<FileIdentity> identityOf(const WindowsPath& path) {
    if (path.isNone())
        return std::nullopt;
    FileHandle file(::CreateFileW(toWChar(path.longForm()).wideData(), FILE_READ_ATTRIBUTES,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                  FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    BY_HANDLE_FILE_INFORMATION information{};
    if (!file || !::GetFileInformationByHandle(file.get(), &information))
        return std::nullopt;
    return FileIdentity{information.dwVolumeSerialNumber,
                        joinDwords(information.nFileIndexHigh, information.nFileIndexLow)};
}

IdentityChain identityChainOf(const WindowsPath& path) {
    IdentityChain chain;
    for (WindowsPath at = path; !at.isNone(); at = at.parent())
        chain.push_back(identityOf(at));
    return chain;
}

PlaceRelation relationOfPaths(const WindowsPath& first, const WindowsPath& second) {
    return relationOf(identityChainOf(fullPathOf(first)), identityChainOf(fullPathOf(second)));
}

} // namespace tavo::win32
