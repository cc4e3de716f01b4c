#pragma once
#include "data/filesystem/IFilePlaces.h"
#include "data/filesystem/WindowsPath.h"
#include <cstdint>
#include <optional>
#include <vector>

namespace tavo::win32 {

/// The object a path reaches as Windows identifies it: its volume and its index there. Two paths that
/// reach one object (a short name, a link, another spelling) give equal identities.
struct FileIdentity {
    std::uint32_t volume = 0;
    std::uint64_t index = 0;
    bool operator==(const FileIdentity&) const = default;
};

/// The identities along a path: the path's own first, then each folder above it up to its root; an
/// empty entry where nothing is there.
using IdentityChain = std::vector<std::optional<FileIdentity>>;

/// Decided over the two chains alone: the same object, or one of them found above the other.
PlaceRelation relationOf(const IdentityChain& first, const IdentityChain& second);

/// The identity of what is at the path (a file or a folder, links followed); empty when nothing is there.
std::optional<FileIdentity> identityOf(const WindowsPath& path);

/// The chain of a full path, read from Windows.
IdentityChain identityChainOf(const WindowsPath& path);

/// The relation of two Windows paths, each made full first.
PlaceRelation relationOfPaths(const WindowsPath& first, const WindowsPath& second);

} // namespace tavo::win32
