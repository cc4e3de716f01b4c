#pragma once
#include <cstdint>
#include <functional>
#include <shlobj.h>
#include <windows.h>

#include "win32/info/CNetworkAdapterInformation.h"

// The decisions behind the system facade's machine and folder queries, over plain values.

namespace tavo {
class IArray;
}

namespace tavo::win32 {

/// The CSIDL getKnownFolder asks first for a folder kind; documents for unknown kinds.
std::int32_t knownFolderCsidl(std::int32_t kind);
/// The same for getUserFolder, which knows no network or computer folder.
std::int32_t userFolderCsidl(std::int32_t kind);
/// The kinds of the folder table; others are asked as documents.
bool isKnownFolderKind(std::int32_t kind);
/// Documents and personal documents, the kinds without a fall-back of their own.
bool isDocumentsKind(std::int32_t kind);
/// A ready digitizer with integrated touch or several inputs; never on XP or Server 2003.
bool hasTouchDigitizer(bool windowsXPOrServer2003, std::int32_t digitizer);
/// (major << 16) | minor.
std::uint32_t shellLibraryVersion(DWORD major, DWORD minor);
bool isLibraryVersionAtLeast(std::uint32_t version, std::int32_t major, std::int32_t minor);
/// The description's class is the recycle bin's.
bool isRecycleBinDescription(const SHDESCRIPTIONID& description);

using AdapterFactsReader = std::function<AdapterClassFacts(const AdapterEntry&)>;
/// The Ethernet and wireless adapters of the system's list, in its order.
P<IArray> listNetworkAdapters(const AdapterEntry* first, const AdapterFactsReader& readFacts);
/// The class key's facts of the adapter in this system's registry.
AdapterClassFacts systemAdapterClassFacts(const char* adapterName);

} // namespace tavo::win32
