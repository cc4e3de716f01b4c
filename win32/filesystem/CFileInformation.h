#pragma once
#include "core/object/CObject.h"
#include "core/text/String.h"
#include "core/uri/IURI.h"
#include "data/filesystem/CFileTimes.h"
#include "data/filesystem/IFileInformation.h"
#include "data/filesystem/IVersion.h"
#include <array>
#include <span>
#include <vector>
#include <windows.h>

namespace tavo::win32 {

/// The four numbers of a fixed version record; kind 5.
class CFileVersion : public CObject, public virtual IVersion {
public:
    explicit CFileVersion(const VS_FIXEDFILEINFO& fixed);

    std::int32_t getMajor() override { return major_; }
    std::int32_t getMinor() override { return minor_; }
    std::int32_t getRevision() override { return revision_; }
    std::int32_t getBuild() override { return build_; }
    std::int32_t getExtraPart() override { return 0; }
    std::int32_t getVersionKind() override { return kind_; }
    /// Major, minor, build and revision, dotted.
    String toString() const override;

private:
    std::int32_t major_;
    std::int32_t minor_;
    std::int32_t build_;
    std::int32_t revision_;
    std::int32_t kind_ = 5;
};

/// A file's three times in milliseconds, read when it is made; zero when the file cannot be opened
/// for reading (missing, or held open for writing elsewhere).
class CFileTimes : public tavo::CFileTimes {
public:
    explicit CFileTimes(const IURI* uri);

private:
    struct Times {
        std::int64_t creation = 0;
        std::int64_t lastAccess = 0;
        std::int64_t lastWrite = 0;
    };
    explicit CFileTimes(const Times& times);
    static Times readTimes(const IURI* uri);
};

/// The texts and numbers of a version resource; what the resource lacks stays empty.
struct VersionTexts {
    static constexpr std::array<const wchar_t*, 8> names = {L"CompanyName",      L"LegalCopyright", L"LegalTrademarks",
                                                            L"OriginalFilename", L"ProductName",    L"ProductVersion",
                                                            L"FileDescription",  L"InternalName"};
    std::array<String, 8> texts;
    P<IVersion> version;
};

/// Reads a version block as GetFileVersionInfoW fills it. Entries shorter than their record are taken as
/// absent, and texts never run past their stated length.
VersionTexts readVersionBlock(std::span<const std::uint8_t> block);

/// A zeroed block of the size a file states for its version resource; empty when it cannot be had.
std::vector<std::uint8_t> versionBlockOfSize(DWORD size);

/// A file's version resource with its size and times.
class CFileInformation : public CObject, public virtual IFileInformation {
public:
    /// Raises what the size and time queries raise for a missing file.
    explicit CFileInformation(const IURI* uri);

    String getCompanyName() override { return version_.texts[0]; }
    String getLegalCopyright() override { return version_.texts[1]; }
    String getLegalTrademarks() override { return version_.texts[2]; }
    String getOriginalFilename() override { return version_.texts[3]; }
    String getProductName() override { return version_.texts[4]; }
    String getProductVersion() override { return version_.texts[5]; }
    String getFileDescription() override { return version_.texts[6]; }
    String getInternalName() override { return version_.texts[7]; }
    bool hasVersion() override { return static_cast<bool>(version_.version); }
    P<IVersion> getVersion() override { return version_.version; }
    std::int64_t getSize() override { return size_; }
    P<IFileTimes> getFileTimes() override { return times_; }

private:
    VersionTexts version_;
    std::int64_t size_ = 0;
    P<IFileTimes> times_;
};

P<IFileInformation> makeFileInformation(const IURI* uri);

} // namespace tavo::win32
