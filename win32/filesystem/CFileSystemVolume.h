#pragma once
#include "core/object/CObject.h"
#include "win32/filesystem/CVolumeManager.h"
#include "win32/filesystem/IWin32FileSystemVolume.h"

namespace tavo::win32 {

/// The beginning of every volume identifier of the Windows file system.
inline constexpr char volumeIDPrefix[] = "osfs:";

/// One mounted volume, known by its root: a volume GUID path or a root path ending with "\". Every
/// answer is asked of Windows afresh; the URI operations answer for the URI's drive.
class CFileSystemVolume : public CObject, public virtual IWin32FileSystemVolume {
public:
    explicit CFileSystemVolume(const String& root);

    /// "osfs:" and the GUID path, or the root when Windows gives no GUID path.
    String getID() override;
    String getLabel() override;
    P<IEnum> getMountPaths() override;
    std::int64_t getTotalFreeSpace() override;
    String getDiskDevice() override;
    /// Null when the URI has no drive letter; empty when the device reports no serial.
    String getSerialNumber(const IURI* uri) override;
    std::int64_t getFreeSpace() override;
    bool isRemovable(const IURI* uri) override;
    bool isRemote(const IURI* uri) override;
    bool isCDROM(const IURI* uri) override;
    std::int32_t getDriveType(const IURI* uri) override;

    const String& getRoot() const { return root_; }

private:
    String root_;
    CVolumeManager volumeManager_;
};

/// A volume for an identifier ("osfs:" and a name, given a final "\") or for a root path taken as it is.
P<CFileSystemVolume> makeFileSystemVolume(const String& text);

/// The drive root (such as "C:\") of the URI's drive; null when it has none. With strict, a URI that
/// cannot be turned into a "file" URI raises; otherwise it has no drive.
String driveRootOfURI(const IURI* uri, bool strict);

} // namespace tavo::win32
