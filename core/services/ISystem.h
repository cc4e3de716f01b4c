#pragma once
#include "core/object/P.h"
#include "core/services/IWorkerManager.h"
#include "core/text/String.h"
#include <cstdint>

namespace tavo {

class IURI;
class IEnum;
class IArray;
class IAction;
class IFileInformation;
class IProgress;
class IWorkLoopListener;
namespace win32 {
class CFileTimes;
class CProcessorInformation;
} // namespace win32

/// The record of ISystem::getOSVersion.
struct OSVersionInfo {
    std::int32_t major = 0;
    std::int32_t minor = 0;
    std::int32_t build = 0;
    /// 2 for the Windows NT family.
    std::int32_t platformId = 0;
    std::int32_t servicePackMajor = 0;
    std::int32_t servicePackMinor = 0;
    bool isNT = false;
    /// The text of ISystem::getOSName.
    String name;
};

/// The record of ISystem::getMemoryStatus, in bytes.
struct MemoryStatus {
    std::uint64_t totalVirtual = 0;
    std::uint64_t availableVirtual = 0;
    std::uint64_t totalPhysical = 0;
    std::uint64_t availablePhysical = 0;
};

/// One node of the facade's pending-callback list. The caller allocates it with new and links it in
/// through getPendingCallbackList; the facade deletes the nodes still linked when it goes, releasing
/// the object of a node that holds a reference.
struct PendingCallback {
    IBase* object = nullptr;
    bool holdsReference = false;
    void (*callback)(void* argument) = nullptr;
    void* argument = nullptr;
    PendingCallback* next = nullptr;
};

/// Flags of ISystem::setExecutionState.
enum ExecutionState : std::int32_t {
    KeepUntilChanged = 2,
    DisplayRequired = 4,
    SystemRequired = 8,
};

/// Folder kinds of getKnownFolder and getUserFolder.
enum class FolderKind : std::int32_t {
    Documents = 0,
    Music = 1,
    Videos = 2,
    Pictures = 3,
    PersonalDocuments = 4,
    Startup = 5,
    SharedPictures = 6,
    SharedVideos = 7,
    SharedMusic = 8,
    Profile = 9,
    Network = 10,
    Computer = 11,
};

/// The platform facade: machine and user queries, file services by URI, the message and work loops
/// of the thread that created it, sub-systems by type name and the conversion between URIs and
/// platform paths. One instance per process, reached through getSystem. The facade is itself the
/// worker manager of its work loop.
class ISystem : public virtual IWorkerManager {
public:
    virtual std::uint32_t getProcessId() = 0;
    virtual String getOSName() = 0;
    virtual void getOSVersion(OSVersionInfo& out) = 0;
    virtual void getMemoryStatus(MemoryStatus& out) = 0;
    virtual std::int32_t getProcessorCount() = 0;
    virtual P<win32::CProcessorInformation> getProcessorInformation() = 0;
    /// The head of the pending-callback list, through which callers link nodes in. Not locked.
    virtual PendingCallback** getPendingCallbackList() = 0;
    /// Opens the URI with the shell's "open" verb.
    virtual void openURI(const IURI* uri) = 0;

    virtual void addSubSystem(const String& type, IBase* object) = 0;
    /// True when the object (by identity) was in the type's partition.
    virtual bool removeSubSystem(const String& type, IBase* object) = 0;
    /// The first object of the type; raises CNoSuchObjectError when there is none.
    virtual P<IBase> getSubSystem(const String& type) = 0;
    /// The first object of the type, or null.
    virtual P<IBase> findSubSystem(const String& type) = 0;
    /// The type's objects; for the null String those of every type.
    virtual P<IEnum> getSubSystems(const String& type) = 0;

    /// The process's executable file (the host program).
    virtual P<IURI> getApplicationURI() = 0;
    virtual P<IURI> getAssociatedExecutable(const IURI* uri) = 0;
    virtual P<IURI> getLocalAppDataFolder() = 0;
    virtual P<IURI> getDesktopFolder() = 0;
    virtual P<IURI> getCurrentFolder() = 0;
    virtual String getUserName() = 0;
    /// kind: a FolderKind value.
    virtual P<IURI> getKnownFolder(std::int32_t kind) = 0;
    /// kind: a FolderKind value.
    virtual P<IURI> getUserFolder(std::int32_t kind) = 0;
    virtual P<IURI> getWindowsFolder() = 0;
    virtual P<IURI> getTempFolder() = 0;
    /// A new empty file in the temporary folder, remembered for deleteTemporaryFiles.
    virtual P<IURI> createTemporaryFile(const String& prefix, const String& suffix) = 0;
    virtual void deleteTemporaryFiles() = 0;
    virtual P<IURI> createUniqueFile(const IURI* folder, const String& prefix, const String& suffix) = 0;
    virtual P<IURI> createTemporaryFolder(const String& prefix, const String& suffix) = 0;
    virtual P<IURI> createUniqueFolder(const IURI* folder, const String& prefix, const String& suffix) = 0;
    /// Carriage return and line feed.
    virtual String getLineEnd() = 0;
    virtual bool fileExists(const IURI* uri) = 0;
    virtual bool folderExists(const IURI* uri) = 0;
    virtual std::int64_t getFileSize(const IURI* uri) = 0;
    virtual P<IFileInformation> getFileInformation(const IURI* uri) = 0;
    virtual void moveFile(const IURI* source, const IURI* destination, bool overwrite, IProgress* progress) = 0;
    virtual void moveFileNoProgress(const IURI* source, const IURI* destination, bool overwrite) = 0;
    virtual void moveFolder(const IURI* source, const IURI* destination, bool overwrite) = 0;
    virtual void copyFile(const IURI* source, const IURI* destination, bool overwrite, IProgress* progress) = 0;
    virtual void copyFileNoProgress(const IURI* source, const IURI* destination, bool overwrite) = 0;
    /// A local copy of a file that may live elsewhere; a "file" URI is returned as it is.
    virtual P<IURI> copyFileLocal(const IURI* targetFolder, const IURI* source, IProgress* progress) = 0;
    virtual bool deleteFile(const IURI* uri) = 0;
    /// Through the recycle bin.
    virtual bool deleteFileUndoable(const IURI* uri) = 0;
    virtual bool deleteFolder(const IURI* uri) = 0;
    virtual bool deleteFolderRecursive(const IURI* uri) = 0;
    /// Through the recycle bin.
    virtual bool deleteFolderUndoable(const IURI* uri) = 0;
    virtual bool createFolder(const IURI* uri, bool failIfExists) = 0;

    /// Waits for and dispatches messages until a quit is requested, doing idle work whenever the
    /// queue has been emptied. For a thread that has no loop of its own.
    virtual void runMessageLoop() = 0;
    /// Waits for one message and dispatches it.
    virtual void processNextMessage() = 0;
    /// Queues an action for the next work-loop tick on the facade's thread; callable from any thread.
    virtual void postAction(IAction* action) = 0;
    /// Sets the quit flag for good and wakes the facade's thread; callable from any thread.
    virtual void requestQuit() = 0;
    virtual bool isQuitRequested() = 0;
    /// Only stored, for the application to read.
    virtual void setExitCode(std::int32_t code) = 0;
    virtual std::int32_t getExitCode() = 0;
    /// The Windows path of a "file" URI or of one without a scheme; for other schemes the URI's text
    /// when textForOtherSchemes is true, else the empty text.
    virtual String toPlatformPath(const IURI* uri, bool textForOtherSchemes) = 0;
    virtual P<IURI> fromPlatformPath(const String& path) = 0;
    virtual bool hasTouchInput() = 0;
    /// Disabling destroys the facade's windows and timer; enabling makes them anew.
    virtual void setWorkLoopEnabled(bool enable) = 0;
    /// The entry holds no reference. Not locked.
    virtual void addWorkLoopListener(IWorkLoopListener* listener) = 0;
    /// The entry holds a reference. Not locked.
    virtual void addWorkLoopListenerReferenced(IWorkLoopListener* listener) = 0;
    /// Not locked.
    virtual bool removeWorkLoopListener(IWorkLoopListener* listener) = 0;
    /// An array of win32::CDisplayInformation.
    virtual P<IArray> getDisplayInformation() = 0;
    /// An enumeration of win32::CNetworkAdapterInformation.
    virtual P<IEnum> getNetworkAdapters() = 0;
    virtual P<win32::CFileTimes> getFileTimes(const IURI* uri) = 0;
    virtual String makeValidFileName(const String& name, const String& replacement) = 0;
    virtual String makeValidPath(const String& path, const String& replacement, bool allowDrive) = 0;
    /// flags: ExecutionState bits; true when the system accepted them.
    virtual bool setExecutionState(std::int32_t flags) = 0;
    /// The place under targetRoot that corresponds to source's place under sourceRoot, or empty.
    virtual P<IURI> mapTargetURI(const IURI* source, const IURI* sourceRoot, const IURI* targetRoot) = 0;
};

} // namespace tavo
