#include "win32/filesystem/CFileSystem.h"
#include "core/errors/CObjectError.h"
#include "core/errors/CURIError.h"
#include "core/localizer/Localized.h"
#include "core/object/InterfaceCast.h"
#include "core/services/CMutexLocker.h"
#include "core/services/IPathes.h"
#include "core/services/ISystem.h"
#include "core/services/Services.h"
#include "core/text/CStringFormat.h"
#include "core/text/StringConversions.h"
#include "core/uri/IURI.h"
#include "data/collections/CArray.h"
#include "data/collections/IArray.h"
#include "data/collections/IEnum.h"
#include "data/filesystem/IFileInformation.h"
#include "data/filesystem/IFileObjectCursor.h"
#include "data/filesystem/IProgress.h"
#include "win32/filesystem/CFileInformation.h"
#include "win32/filesystem/CFileSystemFileObject.h"
#include "win32/filesystem/CFileSystemFolderCursor.h"
#include "win32/filesystem/CFileSystemVolume.h"
#include "win32/filesystem/FileIdentity.h"
#include "win32/filesystem/FilePaths.h"
#include "win32/filesystem/TreeRemoval.h"
#include "win32/system/Handle.h"
#include "win32/system/SystemError.h"
#include "win32/system/WindowsVersion.h"
#include <dbt.h>
#include <exception>
#include <shellapi.h>

namespace tavo::win32 {

namespace {

constexpr DWORD copyFailIfExists = 0x1;
/// The number the copy has always passed; the system headers call it COPY_FILE_ALLOW_DECRYPTED_DESTINATION.
constexpr DWORD copyAllowDecryptedDestination = 0x8;
constexpr FILEOP_FLAGS shellDeleteFlags = FOF_SILENT | FOF_NOCONFIRMATION | FOF_ALLOWUNDO | FOF_NOERRORUI;
constexpr int driveLetterCount = 26;

bool isFileScheme(const IURI& uri) {
    return uri.isScheme(String("file"));
}

/// Whether a delete may look at the URI: not empty, and "file" or without a scheme.
bool isDeletable(const IURI* uri) {
    return uri && !uri->isEmpty() && (!uri->hasScheme() || isFileScheme(*uri));
}

[[noreturn]] void raiseCopyError(const IURI& source, const IURI& destination, DWORD code) {
    throw CFileError(localized("tavo.CFileSystem.CopyFileFailed", "Error copying file '%SRC%' to '%DEST%' (%MSG%).")
                         .replace("%SRC%", source.toString())
                         .replace("%DEST%", destination.toString())
                         .replace("%MSG%", getSystemErrorText(code)),
                     nullptr);
}

[[noreturn]] void raiseFolderError(const char* key, const IURI& folder, DWORD code) {
    throw CError(localized(key, "Error creating the folder '%DIR%' (%MSG%).")
                     .replace("%DIR%", folder.toString())
                     .replace("%MSG%", getSystemErrorText(code)));
}

[[noreturn]] void raiseFolderIsFile(const IURI& folder) {
    throw CError(localized("tavo.CFileSystem.CreateFolderFailed.FolderIsFile",
                           "Error creating the folder '%DIR%' - given uri is not a folder.")
                     .replace("%DIR%", folder.toString()));
}

[[noreturn]] void raiseRootRefused(const IURI& uri) {
    throw CFileError(localized("tavo.CFileSystem.RootRefused", "The root '%FILE%' is not deleted or moved.")
                         .replace("%FILE%", uri.toString()),
                     &uri);
}

/// What the copy's progress routine works with: the caller's progress object, and what it threw.
struct CopyProgress {
    IProgress* progress;
    std::exception_ptr error;
};

DWORD CALLBACK copyProgressRoutine(LARGE_INTEGER totalSize, LARGE_INTEGER transferred, LARGE_INTEGER, LARGE_INTEGER,
                                   DWORD, DWORD, HANDLE, HANDLE, LPVOID data) {
    auto* context = static_cast<CopyProgress*>(data);
    try {
        P<IProgress> keep(context->progress);
        return keep->reportProgress(transferred.QuadPart, totalSize.QuadPart) ? PROGRESS_CONTINUE : PROGRESS_CANCEL;
    } catch (...) {
        // Nothing may unwind through the system's frames: cancel, and throw once the copy has returned.
        context->error = std::current_exception();
        return PROGRESS_CANCEL;
    }
}

} // namespace

String volumeRootOfPath(const String& path) {
    WindowsPath place = WindowsPath::parse(path);
    if (place.kind() != WindowsPath::Kind::Drive && place.kind() != WindowsPath::Kind::UNC)
        throw CURITypeNotSupportedError(nullptr);
    return place.root();
}

std::vector<String> rootsOfUnitMask(DWORD unitMask) {
    std::vector<String> roots;
    for (int i = 0; i < driveLetterCount; ++i)
        if (unitMask & (1u << i)) {
            const wchar_t root[] = {static_cast<wchar_t>(L'A' + i), L':', L'\\', L'\0'};
            roots.push_back(fromWChar(root, 3));
        }
    return roots;
}

CFileSystem::CFileSystem() : pathes_(makePathes()) {}

CFileSystem::~CFileSystem() {
    closing_ = TRUE;
    if (messageWindow_)
        messageWindow_->removeListener(this);
    pathes_ = nullptr;
    messageWindow_ = nullptr;
}

WindowsPath CFileSystem::pathOf(const IURI* uri) {
    return WindowsPath::ofURI(uri);
}

bool CFileSystem::isSupportedURI(const IURI* uri) {
    return uri && (uri->isScheme(String("file")) || uri->isScheme(String("shellid")));
}

bool CFileSystem::isVirtualURI(const IURI* uri) {
    return !uri || !isFileScheme(*uri);
}

bool CFileSystem::isVolumeID(const String& id) {
    return id->startsWith(volumeIDPrefix);
}

// Volumes.

P<IFileSystemVolume> CFileSystem::getVolumeByID(const String& id) {
    if (!isVolumeID(id))
        throw CInvalidVolumeIDError(id);
    return makeFileSystemVolume(id);
}

P<IFileSystemVolume> CFileSystem::getVolume(const IURI* uri) {
    P<IURI> file = shellIdToFileURI(uri);
    String path = toPlatformPath(*file, false);
    String root = volumeManager_.getVolumePathName(path);
    if (root->isEmpty())
        root = volumeRootOfPath(path);
    return makeFileSystemVolume(root);
}

P<IConstEnum> CFileSystem::getVolumeIDs(const String& scheme) {
    P<IArray> ids = makeEmptyArray();
    if (scheme->isNull() || scheme == String("file")) {
        P<IEnum> names =
            volumeManager_.hasVolumeFunctions() ? volumeManager_.listVolumeNames() : volumeManager_.listLogicalDrives();
        while (names && names->hasNext())
            ids->add((String(volumeIDPrefix) + String(interfaceCast<IString>(names->next().get()))).ptr());
    }
    return ids->createConstEnum();
}

std::int64_t CFileSystem::getFreeSpace(const IURI* uri) {
    P<IFileSystemVolume> volume = getVolume(uri);
    return interfaceCastOrThrow<IWin32FileSystemVolume>(volume.get())->getFreeSpace();
}

// Volume listeners.

void CFileSystem::addListener(IFileSystemVolumeListener* listener, bool holdsReference) {
    CMutexLocker locked(lock_.getMutex());
    volumeListeners_.add(listener, holdsReference);
    if (!messageWindow_) {
        messageWindow_ = makeP<CMessageWindow>(nullptr);
        messageWindow_->addListener(this);
    }
}

void CFileSystem::addVolumeListener(IFileSystemVolumeListener* listener) {
    addListener(listener, false);
}

void CFileSystem::addVolumeListenerReferenced(IFileSystemVolumeListener* listener) {
    addListener(listener, true);
}

void CFileSystem::removeVolumeListener(IFileSystemVolumeListener* listener) {
    CMutexLocker locked(lock_.getMutex());
    volumeListeners_.remove(listener);
}

void CFileSystem::onMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != WM_DEVICECHANGE || (wParam != DBT_DEVICEARRIVAL && wParam != DBT_DEVICEREMOVECOMPLETE) || !lParam)
        return;
    {
        CMutexLocker locked(lock_.getMutex());
        if (volumeListeners_.getCount() == 0)
            return;
    }
    const auto* header = reinterpret_cast<const DEV_BROADCAST_HDR*>(lParam);
    if (header->dbch_devicetype != DBT_DEVTYP_VOLUME)
        return;
    DWORD unitMask = reinterpret_cast<const DEV_BROADCAST_VOLUME*>(lParam)->dbcv_unitmask;
    // Called from the window procedure: nothing may unwind into the system.
    try {
        for (const String& root : rootsOfUnitMask(unitMask))
            tellListeners(root, wParam == DBT_DEVICEARRIVAL);
    } catch (...) {
    }
}

void CFileSystem::tellListeners(const String& rootPath, bool arrived) {
    if (rootPath->isEmpty())
        return;
    P<IURI> root = getPathes()->fromPlatformPath(rootPath);
    if (!root)
        return;
    // A listener may add or remove listeners: walk a snapshot, skipping those removed meanwhile.
    std::vector<P<IFileSystemVolumeListener>> snapshot;
    {
        CMutexLocker locked(lock_.getMutex());
        for (std::int32_t i = volumeListeners_.getCount() - 1; i >= 0; --i)
            snapshot.push_back(volumeListeners_.get(i));
    }
    for (const P<IFileSystemVolumeListener>& listener : snapshot) {
        bool present = false;
        {
            CMutexLocker locked(lock_.getMutex());
            for (std::int32_t i = 0; i < volumeListeners_.getCount() && !present; ++i)
                present = volumeListeners_.get(i).get() == listener.get();
        }
        if (!present)
            continue;
        if (arrived)
            listener->volumeArrived(this, root.get());
        else
            listener->volumeRemoved(this, root.get());
    }
}

// Objects.

P<IFileObjectCursor> CFileSystem::getFolderCursor(const IURI* uri, const String& pattern) {
    return makeFileSystemFolderCursor(shellIdToFileURI(uri).get(), pattern);
}

P<IFileInformation> CFileSystem::getFileInformation(const IURI* uri) {
    return makeFileInformation(uri);
}

P<IBase> CFileSystem::getReserved(IBase*) {
    return P<IBase>();
}

// Copying.

void CFileSystem::copyFile(const IURI* source, const IURI* destination, bool overwrite, IProgress* progress) {
    auto unusable = [](const IURI* uri) { return !uri || uri->isEmpty() || uri->isFolder(); };
    if (unusable(source) || unusable(destination))
        throw CInvalidArgError(String(String::null), String(String::null), this);
    if (!isFileScheme(*source) || !isFileScheme(*destination))
        throw CMethodNotImplementedError("CFileSystem::copyFile", this);
    P<IProgress> keep(progress);
    WindowsPath from = pathOf(source);
    WindowsPath to = pathOf(destination);
    if (from.isNone() || to.isNone())
        throw CInvalidArgError(String(String::null), String(String::null), this);
    refuseNewNameEndingInDotOrSpace(to, *destination);
    String wideFrom = toWChar(from.longForm());
    String wideTo = toWChar(to.longForm());
    BOOL copied = FALSE;
    DWORD code = ERROR_SUCCESS;
    if (!progress) {
        copied = ::CopyFileW(wideFrom.wideData(), wideTo.wideData(), !overwrite);
        code = copied ? ERROR_SUCCESS : ::GetLastError();
    } else {
        CopyProgress context{progress, nullptr};
        DWORD flags = copyAllowDecryptedDestination | (overwrite ? 0 : copyFailIfExists);
        copied = copyFunction_(wideFrom.wideData(), wideTo.wideData(), copyProgressRoutine, &context, &closing_, flags);
        code = copied ? ERROR_SUCCESS : ::GetLastError();
        if (context.error)
            std::rethrow_exception(context.error);
    }
    if (copied)
        return;
    if (progress && code == ERROR_REQUEST_ABORTED)
        return;
    raiseCopyError(*source, *destination, code);
}

// Deleting.

bool CFileSystem::deleteFilePath(const String& path) {
    String wide = toWChar(path);
    DWORD attributes = ::GetFileAttributesW(wide.wideData());
    bool readOnly = attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY);
    // The attribute belongs to the file that every hard link shares: a handle kept open across the delete
    // gives it back to the links that stay.
    FileHandle links;
    if (readOnly) {
        FileHandle file(::CreateFileW(wide.wideData(), FILE_READ_ATTRIBUTES | FILE_WRITE_ATTRIBUTES,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                      FILE_FLAG_BACKUP_SEMANTICS, nullptr));
        BY_HANDLE_FILE_INFORMATION information{};
        if (file && ::GetFileInformationByHandle(file.get(), &information) && information.nNumberOfLinks > 1)
            links = std::move(file);
        ::SetFileAttributesW(wide.wideData(), attributes & ~FILE_ATTRIBUTE_READONLY);
    }
    if (::DeleteFileW(wide.wideData())) {
        if (links) {
            FILE_BASIC_INFO basic{};
            if (::GetFileInformationByHandleEx(links.get(), FileBasicInfo, &basic, sizeof basic)) {
                basic.FileAttributes = attributes;
                ::SetFileInformationByHandle(links.get(), FileBasicInfo, &basic, sizeof basic);
            }
        }
        return true;
    }
    DWORD code = ::GetLastError();
    if (readOnly)
        ::SetFileAttributesW(wide.wideData(), attributes);
    if (code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND)
        return false;
    throw CError(localized("tavo.CFileSystem.DeleteFileFailed", "Error deleting the file '%FILE%' (%MSG%).")
                     .replace("%FILE%", path)
                     .replace("%MSG%", getSystemErrorText(code)));
}

bool CFileSystem::removeFolderPath(const String& path) {
    if (::RemoveDirectoryW(toWChar(path).wideData()))
        return true;
    DWORD code = ::GetLastError();
    if (code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND)
        return false;
    throw CError(localized("tavo.CFileSystem.DeleteFolderFailed", "Error deleting the folder '%FOLDER%' (%MSG%).")
                     .replace("%FOLDER%", path)
                     .replace("%MSG%", getSystemErrorText(code)));
}

/// Tree removal through this file system's own deletes.
class CFileSystem::CTreeRemoval : public TreeRemoval {
public:
    explicit CTreeRemoval(CFileSystem& owner) : owner_(owner) {}

protected:
    DWORD attributesOf(const String& path) override { return ::GetFileAttributesW(toWChar(path).wideData()); }
    std::vector<WIN32_FIND_DATAW> list(const String& pattern) override {
        std::vector<WIN32_FIND_DATAW> entries;
        WIN32_FIND_DATAW entry{};
        FindHandle search(::FindFirstFileW(toWChar(pattern).wideData(), &entry));
        if (search)
            do
                entries.push_back(entry);
            while (::FindNextFileW(search.get(), &entry));
        return entries;
    }
    bool removeFolder(const String& path) override { return owner_.removeFolderPath(path); }
    void deleteFile(const String& path) override {
        owner_.deleteFile(owner_.pathes_->fromPlatformPath(path).get(), false);
    }
    String entryPath(const String& folder, const String& name) override {
        bool isFolder = name->endsWith("\\");
        String plain = isFolder ? name.substring(0, name->length() - 1) : name;
        return WindowsPath::parse(folder).child(plain, isFolder).longForm();
    }

private:
    CFileSystem& owner_;
};

template <class Remove>
bool CFileSystem::deleteAt(const IURI* uri, bool undoable, Kind kind, Remove remove) {
    if (!isDeletable(uri))
        return false;
    if (undoable)
        return shellDelete(uri, kind);
    WindowsPath path = pathOf(uri);
    return !path.isNone() && remove(path);
}

bool CFileSystem::deleteFile(const IURI* uri, bool undoable) {
    return deleteAt(uri, undoable, Kind::File,
                    [this](const WindowsPath& path) { return deleteFilePath(path.longForm()); });
}

bool CFileSystem::deleteFolder(const IURI* uri, bool undoable) {
    return deleteAt(uri, undoable, Kind::Folder,
                    [this](const WindowsPath& path) { return removeFolderPath(path.longForm()); });
}

bool CFileSystem::deleteFolderRecursive(const IURI* uri, bool undoable) {
    return deleteAt(uri, undoable, Kind::Folder, [this, uri](const WindowsPath& path) {
        if (reachesRoot(path))
            raiseRootRefused(*uri);
        return CTreeRemoval(*this).remove(path.folderForm());
    });
}

WindowsPath CFileSystem::placePathOf(const IURI* uri) {
    if (!uri)
        return WindowsPath();
    if (!uri->hasScheme())
        return pathOf(uri);
    if (!isSupportedURI(uri))
        return WindowsPath();
    // A shell item that stands for a file or folder is another spelling of it.
    try {
        return pathOf(shellIdToFileURI(uri).get());
    } catch (const CException&) {
        return WindowsPath();
    }
}

PlaceRelation CFileSystem::relationOf(const IURI* first, const IURI* second) {
    WindowsPath firstPath = placePathOf(first);
    WindowsPath secondPath = placePathOf(second);
    if (firstPath.isNone() || secondPath.isNone())
        return PlaceRelation::Apart;
    return relationOfPaths(firstPath, secondPath);
}

bool CFileSystem::isRoot(const IURI* uri) {
    WindowsPath path = placePathOf(uri);
    return !path.isNone() && reachesRoot(path);
}

namespace {

[[noreturn]] void raiseShellDeleteError(IPathes& pathes, const IURI* uri, const String& detail) {
    throw CError(localized("tavo.CFileSystem.shellDeleteUndoable", "Error deleting the file '%FILE%' (%MSG%).")
                     .replace("%FILE%", pathes.toPlatformPath(uri, true))
                     .replace("%MSG%", detail));
}

String shellErrorText(int result) {
    CStringFormat detail(String("shell error %d"));
    detail.doInt(result);
    return detail.getResult();
}

} // namespace

bool CFileSystem::shellDelete(const IURI* uri, Kind kind) {
    WindowsPath written = pathOf(uri);
    if (written.isNone())
        return false;
    if (reachesRoot(written))
        raiseRootRefused(*uri);
    // The shell deletes a relative path for good: only a full path goes to the recycle bin.
    WindowsPath path = fullPathOf(written);
    std::uint32_t attributes = attributesAt(path);
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return false;
    bool folder = (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    if (folder != (kind == Kind::Folder))
        raiseShellDeleteError(*pathes_, uri, getSystemErrorText(folder ? ERROR_ACCESS_DENIED : ERROR_DIRECTORY));
    String form = path.shellForm();
    if (form->isEmpty())
        raiseShellDeleteError(*pathes_, uri, getSystemErrorText(ERROR_INVALID_NAME));
    if (folder)
        checkShellCanTakeTree(path, uri);
    int result = 0;
    if (isWindowsNT()) {
        std::wstring list(toWChar(form).wideData());
        list.push_back(L'\0');
        SHFILEOPSTRUCTW operation{};
        operation.wFunc = FO_DELETE;
        operation.pFrom = list.c_str();
        operation.fFlags = shellDeleteFlags;
        result = ::SHFileOperationW(&operation);
    } else {
        std::string list(toCP(form).narrowData());
        list.push_back('\0');
        SHFILEOPSTRUCTA operation{};
        operation.wFunc = FO_DELETE;
        operation.pFrom = list.c_str();
        operation.fFlags = shellDeleteFlags;
        result = ::SHFileOperationA(&operation);
    }
    bool gone = attributesAt(path) == INVALID_FILE_ATTRIBUTES;
    if (result == 0 && gone)
        return true;
    if (gone)
        return false;
    raiseShellDeleteError(*pathes_, uri, shellErrorText(result));
}

void CFileSystem::checkShellCanTakeTree(const WindowsPath& folder, const IURI* uri) {
    // The shell's own walk takes only paths it can name: one entry beyond them and, under Wine, it goes
    // on in the process's current folder. Every entry is looked at before anything is deleted.
    std::vector<WindowsPath> pending{folder};
    while (!pending.empty()) {
        WindowsPath at = pending.back();
        pending.pop_back();
        WIN32_FIND_DATAW entry{};
        WindowsPath pattern = at.child(String("*"), false, true);
        FindHandle search(pattern.isNone() ? INVALID_HANDLE_VALUE
                                           : ::FindFirstFileW(toWChar(pattern.longForm()).wideData(), &entry));
        if (!search)
            continue;
        do {
            String name = fromWChar(entry.cFileName, static_cast<int>(::wcsnlen(entry.cFileName, MAX_PATH)));
            TreeEntryAction action = treeEntryAction(entry);
            if (action == TreeEntryAction::Skip)
                continue;
            WindowsPath inner = at.child(name, action == TreeEntryAction::Descend);
            if (inner.isNone() || inner.shellForm()->isEmpty())
                raiseShellDeleteError(
                    *pathes_, uri,
                    localized("tavo.CFileSystem.shellDeleteUndoable.TreeTooDeep",
                              "the shell cannot take '%ENTRY%': nothing was deleted")
                        .replace("%ENTRY%", inner.isNone() ? at.plainForm() + name : inner.plainForm()));
            if (action == TreeEntryAction::Descend)
                pending.push_back(inner);
        } while (::FindNextFileW(search.get(), &entry));
    }
}

// Creating folders.

bool CFileSystem::createFolder(const IURI* uri, bool failIfExists) {
    if (!uri)
        throw CInvalidArgError(String("uri"), String("CFileSystem::createFolder"), this);
    P<ISystem> system = getSystem();
    if (system->fileExists(uri))
        raiseFolderIsFile(*uri);
    if (system->folderExists(uri)) {
        if (failIfExists)
            raiseFolderError("tavo.CFileSystem.CreateFolderFailed.FolderExists", *uri, ERROR_ALREADY_EXISTS);
        return true;
    }
    P<IURI> folder = uri->isFolder() ? uri->clone() : folderURIOf(*uri);
    WindowsPath path = pathOf(folder.get());
    const char* key = "tavo.CFileSystem.CreateFolderFailed";
    bool relative = path.kind() == WindowsPath::Kind::Relative && path.root()->isEmpty();
    if (path.isNone() || (relative && path.isRoot()))
        raiseFolderError(key, *folder, ERROR_INVALID_NAME);
    // A root, or a single name in the current folder, is made by nothing here.
    if (path.isRoot() || (relative && path.names().size() == 1)) {
        if (!system->folderExists(folder.get()))
            return false;
        if (failIfExists)
            raiseFolderError(key, *folder, ERROR_ALREADY_EXISTS);
        return true;
    }
    // Each level from the root down; only the last call tells.
    std::vector<WindowsPath> levels;
    for (WindowsPath at = path; !at.isNone() && !at.isRoot(); at = at.parent())
        levels.push_back(at);
    for (auto level = levels.rbegin(); level != levels.rend(); ++level) {
        refuseNewNameEndingInDotOrSpace(*level, *folder);
        if (level + 1 != levels.rend())
            ::CreateDirectoryW(toWChar(level->longForm()).wideData(), nullptr);
    }
    if (::CreateDirectoryW(toWChar(path.longForm()).wideData(), nullptr))
        return true;
    DWORD code = ::GetLastError();
    if (code != ERROR_ALREADY_EXISTS)
        raiseFolderError(key, *folder, code);
    // Something exists at the path: it must be a folder, not a file that the URI's "/" hid.
    if (!isFolderAt(path))
        raiseFolderIsFile(*folder);
    if (failIfExists)
        raiseFolderError(key, *folder, code);
    return true;
}

} // namespace tavo::win32
