#include "win32/filesystem/CFileInformation.h"
#include "core/services/IPathes.h"
#include "core/services/ISystem.h"
#include "core/services/Services.h"
#include "core/text/CStringFormat.h"
#include "core/text/StringConversions.h"
#include "win32/system/Handle.h"
#include "win32/time/FileTime.h"
#include <cstdio>
#include <new>
#include <stdexcept>
#include <vector>

namespace tavo::win32 {

namespace {

constexpr int halfBits = 16;
constexpr DWORD halfMask = 0xFFFF;

struct Translation {
    WORD language;
    WORD codePage;
};

/// The value under the sub-block when it has at least `minimum` bytes (characters, for texts).
const void* queryValue(std::span<const std::uint8_t> block, const wchar_t* subBlock, UINT minimum, UINT& length) {
    void* value = nullptr;
    length = 0;
    if (!::VerQueryValueW(block.data(), subBlock, &value, &length) || !value || length < minimum)
        return nullptr;
    return value;
}

} // namespace

CFileVersion::CFileVersion(const VS_FIXEDFILEINFO& fixed)
    : major_(static_cast<std::int32_t>(fixed.dwFileVersionMS >> halfBits)),
      minor_(static_cast<std::int32_t>(fixed.dwFileVersionMS & halfMask)),
      build_(static_cast<std::int32_t>(fixed.dwFileVersionLS >> halfBits)),
      revision_(static_cast<std::int32_t>(fixed.dwFileVersionLS & halfMask)) {}

String CFileVersion::toString() const {
    CStringFormat text(String("%d.%d.%d.%d"));
    for (std::int32_t part : {major_, minor_, build_, revision_})
        text.doInt(part);
    return text.getResult();
}

CFileTimes::CFileTimes(const IURI* uri) : CFileTimes(readTimes(uri)) {}

CFileTimes::CFileTimes(const Times& times) : tavo::CFileTimes(times.creation, times.lastAccess, times.lastWrite) {}

CFileTimes::Times CFileTimes::readTimes(const IURI* uri) {
    Times times;
    String path = getPathes()->toPlatformPath(uri, false);
    if (path->isEmpty())
        return times;
    FileHandle file(::CreateFileW(toWChar(path).wideData(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, nullptr));
    FILETIME creation{}, access{}, write{};
    if (file && ::GetFileTime(file.get(), &creation, &access, &write)) {
        times.creation = fileTimeToMilliseconds(creation);
        times.lastAccess = fileTimeToMilliseconds(access);
        times.lastWrite = fileTimeToMilliseconds(write);
    }
    return times;
}

VersionTexts readVersionBlock(std::span<const std::uint8_t> block) {
    VersionTexts result;
    UINT length = 0;
    const auto* fixed =
        static_cast<const VS_FIXEDFILEINFO*>(queryValue(block, L"\\", sizeof(VS_FIXEDFILEINFO), length));
    if (!fixed)
        return result;
    result.version = makeP<CFileVersion>(*fixed);
    const auto* translation =
        static_cast<const Translation*>(queryValue(block, L"\\VarFileInfo\\Translation", sizeof(Translation), length));
    if (!translation)
        return result;
    for (std::size_t i = 0; i < VersionTexts::names.size(); ++i) {
        wchar_t subBlock[128];
        std::swprintf(subBlock, std::size(subBlock), L"\\StringFileInfo\\%04x%04x\\%ls", translation->language,
                      translation->codePage, VersionTexts::names[i]);
        if (const auto* text = static_cast<const wchar_t*>(queryValue(block, subBlock, 1, length)))
            result.texts[i] = fromWChar(text, static_cast<int>(::wcsnlen(text, length)));
    }
    return result;
}

std::vector<std::uint8_t> versionBlockOfSize(DWORD size) {
    std::vector<std::uint8_t> block;
    try {
        block.resize(size);
    } catch (const std::bad_alloc&) {
        block.clear();
    } catch (const std::length_error&) {
        // Beyond what a vector may hold in this address space at all.
        block.clear();
    }
    return block;
}

CFileInformation::CFileInformation(const IURI* uri) {
    String path = toWChar(getPathes()->toPlatformPath(uri, false));
    DWORD unused = 0;
    if (DWORD size = ::GetFileVersionInfoSizeW(path.wideData(), &unused)) {
        // The size is what the file states: a block that cannot be had ends the reading.
        std::vector<std::uint8_t> block = versionBlockOfSize(size);
        if (!block.empty() && ::GetFileVersionInfoW(path.wideData(), 0, size, block.data()))
            version_ = readVersionBlock(block);
    }
    P<ISystem> system = getSystem();
    size_ = system->getFileSize(uri);
    times_ = system->getFileTimes(uri);
}

P<IFileInformation> makeFileInformation(const IURI* uri) {
    return makeP<CFileInformation>(uri);
}

} // namespace tavo::win32
