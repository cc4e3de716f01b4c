#pragma once
#include "core/object/CObject.h"
#include "core/services/CMutexHolder.h"
#include "data/collections/TFrailArray.h"
#include "data/filesystem/IFilePlaces.h"
#include "data/filesystem/IFileSystem.h"
#include "data/filesystem/IFileSystemVolumeListener.h"
#include "data/filesystem/WindowsPath.h"
#include "win32/filesystem/CVolumeManager.h"
#include "win32/system/CMessageWindow.h"
#include <vector>
#include <windows.h>

namespace tavo {
class IPathes;
}

namespace tavo::win32 {

/// The root of a volume worked out from a path when Windows names no mount folder: "\\server\share\",
/// "\\server\" or a drive such as "C:\". Raises CURITypeNotSupportedError for any other path.
String volumeRootOfPath(const String& path);

/// The roots ("A:\" to "Z:\") of the drives set in a device-change unit mask, in letter order.
std::vector<String> rootsOfUnitMask(DWORD unitMask);

/// The Windows file system: "file" URIs, "shellid" items of the shell namespace and "osfs:" volumes.
/// Deletes never reach beyond what the URI names: an empty path, a wildcard or a NUL in a name
/// answers as not found, folder removal leaves the targets of links alone, and no root is removed.
class CFileSystem : public CObject,
                    public CMessageWindow::IMessageListener,
                    public virtual IFileSystem,
                    public virtual IFilePlaces {
public:
    /// The copy call used with a progress object: CopyFileExW unless replaced.
    using CopyFunction = BOOL(WINAPI*)(LPCWSTR, LPCWSTR, LPPROGRESS_ROUTINE, LPVOID, LPBOOL, DWORD);

    CFileSystem();
    ~CFileSystem() override;
    CFileSystem(const CFileSystem&) = delete;
    CFileSystem& operator=(const CFileSystem&) = delete;

    bool isSupportedURI(const IURI* uri) override;
    bool isVolumeID(const String& id) override;
    P<IFileSystemVolume> getVolume(const IURI* uri) override;
    P<IFileSystemVolume> getVolumeByID(const String& id) override;
    P<IConstEnum> getVolumeIDs(const String& scheme) override;
    void addVolumeListener(IFileSystemVolumeListener* listener) override;
    void addVolumeListenerReferenced(IFileSystemVolumeListener* listener) override;
    void removeVolumeListener(IFileSystemVolumeListener* listener) override;
    std::int64_t getFreeSpace(const IURI* uri) override;
    P<IConstEnum> getRootURIs() override;
    P<IConstEnum> getAncestorURIs(const IURI* uri) override;
    P<IFileObjectCursor> getFolderCursor(const IURI* uri, const String& pattern) override;
    P<IFileObjectCursor> getShellFolderCursor(const IURI* uri) override;
    bool isVirtualURI(const IURI* uri) override;
    P<IFileObject> getFileObject(const IURI* uri) override;
    P<IURI> getIconURI() override;
    P<IBase> getReserved(IBase* unused) override;
    P<IFileInformation> getFileInformation(const IURI* uri) override;
    /// A cancel through the progress object ends quietly; an exception thrown by the progress object
    /// cancels the copy and is thrown on once Windows has returned.
    void copyFile(const IURI* source, const IURI* destination, bool overwrite, IProgress* progress) override;
    bool deleteFile(const IURI* uri, bool undoable) override;
    bool deleteFolder(const IURI* uri, bool undoable) override;
    /// A URI without the final "/" is taken as the folder it names. Raises CFileError for a root.
    bool deleteFolderRecursive(const IURI* uri, bool undoable) override;
    /// Raises the FolderIsFile error when a file stands where the folder should be.
    bool createFolder(const IURI* uri, bool failIfExists) override;

    /// Drive arrival and removal, for the volume listeners.
    void onMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

    /// By the objects that Windows finds at the two URIs and above them, a shell item taken as the file
    /// or folder it stands for; Apart for other schemes and for items outside the file system.
    PlaceRelation relationOf(const IURI* first, const IURI* second) override;
    bool isRoot(const IURI* uri) override;

    /// What an undoable delete expects to find.
    enum class Kind { File, Folder };
    /// Moves the item to the recycle bin; false when it is not there. Raises CError when something
    /// of the other kind is there, when the shell cannot be given the name as written, and when the
    /// item is still there afterwards; CFileError for a root.
    bool shellDelete(const IURI* uri, Kind kind);

    /// A "file" URI as it is; a "shellid" URI as the "file" URI of its item. Raises
    /// CURITypeNotSupportedError for other schemes.
    static P<IURI> shellIdToFileURI(const IURI* uri);

    /// Replaces the copy call used with a progress object, so that its progress routine can be driven
    /// where the system does not call it.
    void setCopyFunction(CopyFunction function) { copyFunction_ = function; }
    /// The window that receives device changes; null until a volume listener was added.
    P<CMessageWindow> getMessageWindow() const { return messageWindow_; }

private:
    void addListener(IFileSystemVolumeListener* listener, bool holdsReference);
    void tellListeners(const String& rootPath, bool arrived);
    class CTreeRemoval;

    WindowsPath pathOf(const IURI* uri);
    /// The Windows path of a "file" URI, of a URI without a scheme, or of the file or folder that a shell
    /// item stands for; empty for anything else.
    WindowsPath placePathOf(const IURI* uri);
    /// The delete of a URI that may be looked at: to the recycle bin, or by the path's removal.
    template <class Remove>
    bool deleteAt(const IURI* uri, bool undoable, Kind kind, Remove remove);
    bool removeFolderPath(const String& path);
    bool deleteFilePath(const String& path);
    /// Raises before anything is deleted when the shell could not take every entry of the tree.
    void checkShellCanTakeTree(const WindowsPath& folder, const IURI* uri);

    CVolumeManager volumeManager_;
    CMutexHolder lock_;
    TFrailArray<IFileSystemVolumeListener> volumeListeners_;
    P<CMessageWindow> messageWindow_;
    P<IPathes> pathes_;
    /// The cancel flag of every running copy of this object; set when it is destroyed.
    BOOL closing_ = FALSE;
    CopyFunction copyFunction_ = ::CopyFileExW;
};

} // namespace tavo::win32
