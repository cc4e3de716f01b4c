#pragma once
#include "core/object/P.h"
#include "core/threading/IMutex.h"
#include "data/collections/CPartitionedBucket.h"
#include "data/collections/TFrailArray.h"
#include "win32/system/CMessageWindow.h"
#include "win32/system/CWindowTimer.h"
#include "win32/system/CWorkerManager.h"
#include "win32/system/IWin32System.h"
#include "win32/system/IWin32SystemMessageHandler.h"

namespace tavo {
class IPathes;
class IFileSystem;
class IWorkLoopListener;
} // namespace tavo

namespace tavo::win32 {

/// The work loop's timer interval for a worker period: 100 ms without a period, never below 20 ms.
std::int32_t workLoopInterval(std::int32_t period);
/// The Windows execution-state flags for ExecutionState bits; other bits are ignored.
EXECUTION_STATE executionStateFlags(std::int32_t flags);

/// The platform facade. It owns two hidden windows on the thread that made it, the second carrying
/// the work loop's timer: each tick runs the workers, dispatches the messages waiting in the thread's
/// queue, runs the queued actions and, when something was handled, the pending callbacks.
///
/// One re-entrant lock guards the facade; the loops give it back around every call out (workers,
/// message dispatch, actions) and hold it while pending callbacks and work-loop listeners run.
class CSystem : public CWorkerManager, public CWindowTimer::ITimerListener, public virtual IWin32System {
public:
    /// Posted to the first window to wake a waiting loop; it carries nothing.
    static constexpr UINT quitMessage = 0x54D;

    /// Raises the window's CError when either hidden window cannot be made.
    CSystem();
    ~CSystem() override;
    CSystem(const CSystem&) = delete;
    CSystem& operator=(const CSystem&) = delete;

    /// Offers the message to the message handlers, last first; true when one consumed it. Not locked.
    virtual bool preTranslateMessage(const MSG& message);
    /// Handlers are kept and asked on the facade's thread only.
    void addMessageHandler(IWin32SystemMessageHandler* handler);
    bool removeMessageHandler(IWin32SystemMessageHandler* handler);

    /// The timer of the work loop and the window it hangs on; null while the work loop is disabled.
    P<CWindowTimer> getWindowTimer();
    P<CMessageWindow> getMessageWindow();

    void onTimer(CWindowTimer* timer) override;

    /// The work-loop tick. A tick entered while another tick of the thread dispatches messages does
    /// not dispatch any itself and ends that outer dispatching, so slow workers cannot nest ticks
    /// without end. Outside runMessageLoop a WM_QUIT met there is left in the queue for the host.
    void run() override;
    std::int64_t getLastRunTime() override;
    std::int32_t getPeriod() override;
    void attachManager(IWorkerManager* manager) override;
    bool detachManager(IWorkerManager* manager) override;
    /// These recompute the period but leave the timer's interval alone.
    void addWorker(IWorker* worker) override;
    void addWorkerReferenced(IWorker* worker) override;
    void removeWorker(IWorker* worker) override;
    /// Recomputes the period and sets the timer's interval from it.
    void recomputePeriod(IWorker* worker) override;
    using CWorkerManager::recomputePeriod;

    // Machine and user queries.
    std::uint32_t getProcessId() override;
    String getOSName() override;
    void getOSVersion(OSVersionInfo& out) override;
    void getMemoryStatus(MemoryStatus& out) override;
    std::int32_t getProcessorCount() override;
    P<CProcessorInformation> getProcessorInformation() override;
    P<IURI> getApplicationURI() override;
    P<IURI> getLocalAppDataFolder() override;
    P<IURI> getDesktopFolder() override;
    String getUserName() override;
    P<IURI> getKnownFolder(std::int32_t kind) override;
    P<IURI> getUserFolder(std::int32_t kind) override;
    P<IURI> getWindowsFolder() override;
    P<IURI> getTempFolder() override;
    bool hasTouchInput() override;
    P<IArray> getDisplayInformation() override;
    P<IEnum> getNetworkAdapters() override;

    // Sub-systems, kept by type names that compare without regard to case.
    void addSubSystem(const String& type, IBase* object) override;
    bool removeSubSystem(const String& type, IBase* object) override;
    P<IBase> getSubSystem(const String& type) override;
    P<IBase> findSubSystem(const String& type) override;
    P<IEnum> getSubSystems(const String& type) override;
    String getLineEnd() override;

    // File services.
    void openURI(const IURI* uri) override;
    P<IURI> getAssociatedExecutable(const IURI* uri) override;
    P<IURI> getCurrentFolder() override;
    P<IURI> createTemporaryFile(const String& prefix, const String& suffix) override;
    void deleteTemporaryFiles() override;
    P<IURI> createUniqueFile(const IURI* folder, const String& prefix, const String& suffix) override;
    P<IURI> createTemporaryFolder(const String& prefix, const String& suffix) override;
    P<IURI> createUniqueFolder(const IURI* folder, const String& prefix, const String& suffix) override;
    bool fileExists(const IURI* uri) override;
    bool folderExists(const IURI* uri) override;
    std::int64_t getFileSize(const IURI* uri) override;
    P<IFileInformation> getFileInformation(const IURI* uri) override;
    void moveFile(const IURI* source, const IURI* destination, bool overwrite, IProgress* progress) override;
    void moveFileNoProgress(const IURI* source, const IURI* destination, bool overwrite) override;
    void moveFolder(const IURI* source, const IURI* destination, bool overwrite) override;
    void copyFile(const IURI* source, const IURI* destination, bool overwrite, IProgress* progress) override;
    void copyFileNoProgress(const IURI* source, const IURI* destination, bool overwrite) override;
    P<IURI> copyFileLocal(const IURI* targetFolder, const IURI* source, IProgress* progress) override;
    bool deleteFile(const IURI* uri) override;
    bool deleteFileUndoable(const IURI* uri) override;
    bool deleteFolder(const IURI* uri) override;
    bool deleteFolderRecursive(const IURI* uri) override;
    bool deleteFolderUndoable(const IURI* uri) override;
    bool createFolder(const IURI* uri, bool failIfExists) override;
    P<CFileTimes> getFileTimes(const IURI* uri) override;
    String makeValidFileName(const String& name, const String& replacement) override;
    String makeValidPath(const String& path, const String& replacement, bool allowDrive) override;
    P<IURI> mapTargetURI(const IURI* source, const IURI* sourceRoot, const IURI* targetRoot) override;

    // Loops, actions, quit and exit code.
    PendingCallback** getPendingCallbackList() override;
    void runMessageLoop() override;
    /// Waits without holding the facade's lock.
    void processNextMessage() override;
    /// A null action raises CInvalidArgError.
    void postAction(IAction* action) override;
    /// Without the work loop's windows the facade's thread is woken by a thread message.
    void requestQuit() override;
    bool isQuitRequested() override;
    void setExitCode(std::int32_t code) override;
    std::int32_t getExitCode() override;
    void setWorkLoopEnabled(bool enable) override;
    void addWorkLoopListener(IWorkLoopListener* listener) override;
    void addWorkLoopListenerReferenced(IWorkLoopListener* listener) override;
    bool removeWorkLoopListener(IWorkLoopListener* listener) override;
    bool setExecutionState(std::int32_t flags) override;

    // Paths, through the path service; not locked.
    String toPlatformPath(const IURI* uri, bool textForOtherSchemes) override;
    P<IURI> fromPlatformPath(const String& path) override;

    // Shell library versions and Windows releases.
    std::uint32_t getDllVersion(const String& fileName) override;
    std::uint32_t getShell32Version() override;
    std::uint32_t getShlwapiVersion() override;
    std::uint32_t getComctl32Version() override;
    bool isShell32VersionAtLeast(std::int32_t major, std::int32_t minor) override;
    bool isShlwapiVersionAtLeast(std::int32_t major, std::int32_t minor) override;
    bool isComctl32VersionAtLeast(std::int32_t major, std::int32_t minor) override;
    bool isNT() override;
    bool isWindows98Or2000OrLater() override;
    bool isWindowsMEOr2000OrLater() override;
    bool isWindows2000OrLater() override;
    bool isWindowsXPOrServer2003() override;
    bool isWindowsXPOrLater() override;
    bool isWindowsVistaOrLater() override;
    bool isWindows7OrLater() override;
    bool isWindows8OrLater() override;
    bool isRecycleBin(const IURI* uri) override;

    // Shell item identifier lists.
    ITEMIDLIST* splitItemIDList(const ITEMIDLIST* list, ITEMIDLIST** last) override;
    void* bindToParent(const ITEMIDLIST* list, const GUID& interfaceId, ITEMIDLIST** child) override;
    void* bindToObject(const ITEMIDLIST* list, const GUID& interfaceId) override;
    void* getContextMenu(const ITEMIDLIST* list, const GUID& interfaceId, HWND window) override;
    ITEMIDLIST* getLinkTarget(const ITEMIDLIST* list, bool orSelf) override;
    IShellFolder* getDesktopShellFolder() override;
    String getPathFromItemIDList(const ITEMIDLIST* list, bool resolveLinks) override;
    P<IURI> getURIFromItemIDList(const ITEMIDLIST* list, bool resolveLinks) override;
    ITEMIDLIST* copyItemIDList(const ITEMIDLIST* list) override;
    void shellFree(void* memory) override;
    void* shellAlloc(std::uint32_t size) override;
    P<IURI> getSpecialFolderURI(std::int32_t csidl) override;

private:
    using GetUserNameExFunction = BOOLEAN(WINAPI*)(int nameFormat, LPWSTR name, PULONG size);

    void createWindows();
    void destroyWindows();
    void runPendingCallbacks();
    void freePendingCallbacks();
    /// Dispatches the queued messages of the thread; the number handled.
    std::int32_t pumpMessages();
    void initApplicationURI();
    /// Moves a file or folder by its Windows path. An existing destination is replaced only with
    /// overwrite, never when it holds the source, and is discarded only once the move succeeded.
    void movePath(const IURI* source, const IURI* destination, bool overwrite, bool folders,
                  IProgress* progress = nullptr, std::int64_t total = 0);

    P<IPathes> pathes_;
    bool workLoopEnabled_ = false;
    P<CWindowTimer> windowTimer_;
    TFrailArray<IWin32SystemMessageHandler> messageHandlers_;
    TFrailArray<IWorkLoopListener> workLoopListeners_;
    P<CMessageWindow> messageWindow_;
    GetUserNameExFunction userNameExFunction_ = nullptr;
    std::int32_t shell32Version_ = -1;
    std::int32_t shlwapiVersion_ = -1;
    std::int32_t comctl32Version_ = -1;
    P<IMutex> mutex_;
    CPartitionedBucket subSystems_;
    bool quitRequested_ = false;
    std::int32_t exitCode_ = 0;
    P<IArray> actions_;
    P<IArray> temporaryFiles_;
    P<IURI> applicationURI_;
    String lineEnd_;
    PendingCallback* pendingCallbacks_ = nullptr;
    /// The local file system for "file" URIs; made here once that file system exists.
    P<IFileSystem> fileSystem_;
    DWORD threadId_ = 0;
    std::int32_t messageLoopDepth_ = 0;
};

} // namespace tavo::win32
