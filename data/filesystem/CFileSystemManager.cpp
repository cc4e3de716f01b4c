/*
 * Routes work on a URI to one registered file system, chosen by walking a snapshot of the
 * registration list from its newest or its oldest end. Volume events run the other way: the
 * manager subscribes itself to the file systems while it has listeners of its own and relays what
 * arrives. Copying is tried on the destination's file system first and falls back to streams.
 * Moves are built from copy, an existence check and a deletion of the source, in that order, so a
 * stopped or failed copy keeps the source. Public methods call one another while holding the lock,
 * which therefore has to be re-entrant.
 */
#include "data/filesystem/CFileSystemManager.h"
#include "core/errors/CObjectError.h"
#include "core/errors/CURIError.h"
#include "core/localizer/Localized.h"
#include "core/object/InterfaceCast.h"
#include "core/services/CMutexLocker.h"
#include "core/services/Services.h"
#include "core/uri/CURI.h"
#include "data/collections/CArray.h"
#include "data/collections/CConstArray.h"
#include "data/filesystem/CFileTimes.h"
#include "data/filesystem/FileStreams.h"
#include "data/filesystem/IFileInformation.h"
#include "data/filesystem/IFileObject.h"
#include "data/filesystem/IFileObjectCursor.h"
#include "data/filesystem/IFilePlaces.h"
#include "data/filesystem/IFileSystemVolume.h"
#include "data/filesystem/IProgress.h"
#include "data/filesystem/WindowsPath.h"
#include "data/streams/IStreamFactory.h"

namespace tavo {

namespace {

// The chunk size handed to copyStreamWithProgress, 65536, used when a copy goes through streams.
constexpr std::int32_t streamCopyChunk = 0x10000;
// File objects give times in microseconds and CFileTimes takes milliseconds. The integer division
// drops the rest: 5999 becomes 5.
constexpr std::int64_t microsecondsPerMillisecond = 1000;

// Tests for null first, so callers can pass an unchecked URI. File operations use it to turn away
// URIs that cannot name a file.
bool isEmptyOrFolder(const IURI* uri) {
    return !uri || uri->isEmpty() || uri->isFolder();
}

// Both URIs are dereferenced, so callers must have ruled out null. A translated text has to keep
// %SRC% and %DEST% for the two URIs to appear in the message.
[[noreturn]] void raiseFileError(const char* key, const char* defaultText, const IURI* source,
                                 const IURI* destination) {
    String message = localized(String(key), String(defaultText));
    message = message.replace(String("%SRC%"), source->toString());
    message = message.replace(String("%DEST%"), destination->toString());
    throw CFileError(message, nullptr);
}

/// Passes progress on and remembers whether it asked to stop.
class CProgressRecorder : public CObject, public virtual IProgress {
public:
    // Must be given a target, since both report methods dereference it; copy makes a recorder only
    // when it has a progress object. The recorder is needed because IFileSystem::copyFile is
    // called for its effect alone, and a stop has to be learned from the progress answers.
    explicit CProgressRecorder(IProgress* target) : target_(target) {}
    bool reportProgress(std::int64_t done, std::int64_t total) override {
        return keep(target_->reportProgress(done, total));
    }
    bool reportFileProgress(const String& name, std::int64_t done, std::int64_t total) override {
        return keep(target_->reportFileProgress(name, done, total));
    }
    bool stopped() const { return stopped_; }

private:
    // The flag is only ever set, so a later true does not undo an earlier request to stop. The
    // answer itself is passed back unchanged to whoever is copying.
    bool keep(bool goOn) {
        if (!goOn)
            stopped_ = true;
        return goOn;
    }
    P<IProgress> target_;
    bool stopped_ = false;
};

String lowerPath(const IURI& uri) {
    String path = uri.getPath();
    return path->isNull() ? String() : path.toLower();
}

// Null matches only null, so a URI without an authority differs from one whose authority is
// present but empty. The test also keeps null out of equalsIgnoreCase.
bool sameText(const String& a, const String& b) {
    if (a->isNull() || b->isNull())
        return a->isNull() == b->isNull();
    return a->equalsIgnoreCase(*b);
}

// Callers pass the URI they were given, which may be null; the error without a URI covers that
// case.
[[noreturn]] void raiseNotFound(const IURI* uri) {
    if (uri)
        throw CFileNotFoundError(*uri);
    throw CFileNotFoundError();
}

} // namespace

bool isInFolder(const IURI& inner, const IURI& folder) {
    if (!sameText(inner.getScheme(), folder.getScheme()))
        return false;
    // Two file URIs are compared by the places they name, however they are written.
    WindowsPath innerPath = WindowsPath::ofURI(&inner);
    WindowsPath folderPath = WindowsPath::ofURI(&folder);
    // When only one of the two has a Windows reading, the comparison falls through to scheme,
    // authority and path text.
    if (!innerPath.isNone() && !folderPath.isNone())
        return innerPath.isSameOrInside(folderPath);
    if (!sameText(inner.getAuthority(), folder.getAuthority()))
        return false;
    String outer = lowerPath(folder);
    // The closing slash makes the prefix test stop at whole names: folder "/Data" becomes
    // "/data/", which begins "/data/a.txt/" but not "/database/". Giving the inner path a slash
    // too lets the folder match itself, with or without its own slash.
    if (!outer->endsWith("/"))
        outer += "/";
    String path = lowerPath(inner);
    if (!path->endsWith("/"))
        path += "/";
    return path->startsWith(*outer);
}

CFileSystemManager::CFileSystemManager() : fileSystems_(makeEmptyArray()) {}

// The file systems were given this object as their listener, so it withdraws while its members
// still exist. With no listeners left, removeVolumeListener has already done so.
CFileSystemManager::~CFileSystemManager() {
    if (volumeListeners_.getCount() > 0)
        unsubscribeFromAll();
}

// Copying the list lets a file system call back and register or unregister another on the same
// thread without disturbing a walk in progress. An element that is not an IFileSystem becomes a
// null entry, which is why the walks test each pointer.
std::vector<P<IFileSystem>> CFileSystemManager::snapshot() const {
    std::vector<P<IFileSystem>> list;
    list.reserve(static_cast<std::size_t>(fileSystems_->getCount()));
    for (std::int32_t i = 0; i < fileSystems_->getCount(); ++i)
        list.emplace_back(dynamic_cast<IFileSystem*>(fileSystems_->get(i)));
    return list;
}

// With A registered before B and both accepting a URI, this returns B and firstAccepting returns
// A. Volume queries, free space, cursors, file objects and copies use this order; deletions,
// folder creation, file information and areApart use the other. Changing the order of one method
// can send it to a different file system.
P<IFileSystem> CFileSystemManager::lastAccepting(const IURI* uri) const {
    const std::vector<P<IFileSystem>> list = snapshot();
    for (auto it = list.rbegin(); it != list.rend(); ++it)
        if (*it && (*it)->isSupportedURI(uri))
            return *it;
    return nullptr;
}

P<IFileSystem> CFileSystemManager::firstAccepting(const IURI* uri) const {
    for (const P<IFileSystem>& fileSystem : snapshot())
        if (fileSystem && fileSystem->isSupportedURI(uri))
            return fileSystem;
    return nullptr;
}

// Turns "none accepts" into an error, so callers can dereference the result without a test.
P<IFileSystem> CFileSystemManager::servingLast(const IURI* uri) const {
    P<IFileSystem> fileSystem = lastAccepting(uri);
    if (!fileSystem)
        throw CURITypeNotSupportedError(uri);
    return fileSystem;
}

P<IFileSystem> CFileSystemManager::servingFirst(const IURI* uri) const {
    P<IFileSystem> fileSystem = firstAccepting(uri);
    if (!fileSystem)
        throw CURITypeNotSupportedError(uri);
    return fileSystem;
}

bool CFileSystemManager::isSupportedURI(const IURI* uri) {
    CMutexLocker locked(lock_);
    return bool(lastAccepting(uri));
}

bool CFileSystemManager::isVolumeID(const String& id) {
    CMutexLocker locked(lock_);
    const std::vector<P<IFileSystem>> list = snapshot();
    for (auto it = list.rbegin(); it != list.rend(); ++it)
        if (*it && (*it)->isVolumeID(id))
            return true;
    return false;
}

P<IFileSystemVolume> CFileSystemManager::getVolume(const IURI* uri) {
    CMutexLocker locked(lock_);
    return servingLast(uri)->getVolume(uri);
}

// An id carries no URI to route by, so each file system is asked whether it knows the id, newest
// first. The first that does gives the answer, whatever it is, and no other is tried.
P<IFileSystemVolume> CFileSystemManager::getVolumeByID(const String& id) {
    CMutexLocker locked(lock_);
    const std::vector<P<IFileSystem>> list = snapshot();
    for (auto it = list.rbegin(); it != list.rend(); ++it)
        if (*it && (*it)->isVolumeID(id))
            return (*it)->getVolumeByID(id);
    throw CInvalidVolumeIDError(id);
}

// Collects in registration order and skips file systems that return no enumeration. The result
// runs over a new array, so with no file systems it is an empty enumeration and not null.
P<IConstEnum> CFileSystemManager::getVolumeIDs(const String& scheme) {
    CMutexLocker locked(lock_);
    P<IConstArray> all = newArray();
    for (const P<IFileSystem>& fileSystem : snapshot())
        if (fileSystem)
            if (P<IConstEnum> ids = fileSystem->getVolumeIDs(scheme))
                all->addAll(*ids);
    return enumerateArray(all);
}

P<IConstEnum> CFileSystemManager::getRootURIs() {
    CMutexLocker locked(lock_);
    P<IConstArray> all = newArray();
    for (const P<IFileSystem>& fileSystem : snapshot())
        if (fileSystem)
            if (P<IConstEnum> roots = fileSystem->getRootURIs())
                all->addAll(*roots);
    return enumerateArray(all);
}

void CFileSystemManager::subscribeToAll() {
    const std::vector<P<IFileSystem>> list = snapshot();
    for (auto it = list.rbegin(); it != list.rend(); ++it)
        if (*it)
            (*it)->addVolumeListener(this);
}

void CFileSystemManager::unsubscribeFromAll() {
    const std::vector<P<IFileSystem>> list = snapshot();
    for (auto it = list.rbegin(); it != list.rend(); ++it)
        if (*it)
            (*it)->removeVolumeListener(this);
}

// The listener is added before counting, so a count of 1 means the list was empty until now and
// the manager must subscribe. A second listener brings the count to 2 and causes no second
// subscription.
void CFileSystemManager::addVolumeListener(IFileSystemVolumeListener* listener) {
    CMutexLocker locked(lock_);
    volumeListeners_.add(listener, false);
    if (volumeListeners_.getCount() == 1)
        subscribeToAll();
}

void CFileSystemManager::addVolumeListenerReferenced(IFileSystemVolumeListener* listener) {
    CMutexLocker locked(lock_);
    volumeListeners_.add(listener, true);
    if (volumeListeners_.getCount() == 1)
        subscribeToAll();
}

// The reverse of adding: when the last listener goes, the manager withdraws from the file systems
// and gets no more events to relay.
void CFileSystemManager::removeVolumeListener(IFileSystemVolumeListener* listener) {
    CMutexLocker locked(lock_);
    volumeListeners_.remove(listener);
    if (volumeListeners_.getCount() == 0)
        unsubscribeFromAll();
}

// Collects the listeners first, newest first, so one that removes itself during the call does not
// shift the list being walked. A listener removed by an earlier one in the same round is still
// called. The lock stays held throughout: a listener may call the manager on this thread, while
// other threads wait until all have returned.
template <class Relay>
void CFileSystemManager::relay(Relay call) {
    CMutexLocker locked(lock_);
    std::vector<P<IFileSystemVolumeListener>> listeners;
    for (std::int32_t i = volumeListeners_.getCount() - 1; i >= 0; --i)
        listeners.push_back(volumeListeners_.get(i));
    for (const P<IFileSystemVolumeListener>& listener : listeners)
        if (listener)
            call(*listener);
}

// The reporting file system is dropped and the manager put in its place, so listeners see one
// source for all volumes.
void CFileSystemManager::volumeArrived(IFileSystem*, const IURI* rootURI) {
    relay([&](IFileSystemVolumeListener& listener) { listener.volumeArrived(this, rootURI); });
}

void CFileSystemManager::volumeRemoved(IFileSystem*, const IURI* rootURI) {
    relay([&](IFileSystemVolumeListener& listener) { listener.volumeRemoved(this, rootURI); });
}

std::int64_t CFileSystemManager::getFreeSpace(const IURI* uri) {
    CMutexLocker locked(lock_);
    return servingLast(uri)->getFreeSpace(uri);
}

P<IConstEnum> CFileSystemManager::getAncestorURIs(const IURI* uri) {
    CMutexLocker locked(lock_);
    return servingLast(uri)->getAncestorURIs(uri);
}

P<IFileObjectCursor> CFileSystemManager::getFolderCursor(const IURI* uri, const String& pattern) {
    CMutexLocker locked(lock_);
    return servingLast(uri)->getFolderCursor(uri, pattern);
}

P<IFileObjectCursor> CFileSystemManager::getShellFolderCursor(const IURI* uri) {
    CMutexLocker locked(lock_);
    return servingLast(uri)->getShellFolderCursor(uri);
}

bool CFileSystemManager::isVirtualURI(const IURI* uri) {
    return servingFirst(uri)->isVirtualURI(uri);
}

P<IFileObject> CFileSystemManager::getFileObject(const IURI* uri) {
    CMutexLocker locked(lock_);
    return servingLast(uri)->getFileObject(uri);
}

P<IFileInformation> CFileSystemManager::getFileInformation(const IURI* uri) {
    CMutexLocker locked(lock_);
    return servingFirst(uri)->getFileInformation(uri);
}

// With no file system for the URI the deletions return false, whereas createFolder raises an
// error. The move methods ignore this result and look whether the source still exists.
bool CFileSystemManager::deleteFile(const IURI* uri, bool undoable) {
    CMutexLocker locked(lock_);
    P<IFileSystem> fileSystem = firstAccepting(uri);
    return fileSystem ? fileSystem->deleteFile(uri, undoable) : false;
}

bool CFileSystemManager::deleteFolder(const IURI* uri, bool undoable) {
    CMutexLocker locked(lock_);
    P<IFileSystem> fileSystem = firstAccepting(uri);
    return fileSystem ? fileSystem->deleteFolder(uri, undoable) : false;
}

bool CFileSystemManager::deleteFolderRecursive(const IURI* uri, bool undoable) {
    CMutexLocker locked(lock_);
    P<IFileSystem> fileSystem = firstAccepting(uri);
    return fileSystem ? fileSystem->deleteFolderRecursive(uri, undoable) : false;
}

bool CFileSystemManager::createFolder(const IURI* uri, bool failIfExists) {
    CMutexLocker locked(lock_);
    return servingFirst(uri)->createFolder(uri, failIfExists);
}

void CFileSystemManager::copyFile(const IURI* source, const IURI* destination, bool overwrite, IProgress* progress) {
    copy(source, destination, overwrite, progress);
}

// Returns false for a stop and raises an error for a failure; moveFile relies on that difference.
bool CFileSystemManager::copy(const IURI* source, const IURI* destination, bool overwrite, IProgress* progress) {
    if (isEmptyOrFolder(source) || isEmptyOrFolder(destination))
        throw CInvalidArgError(String(String::null), String(String::null));
    // Without a progress object the recorder stays null, recorder.get() passes null on, and the
    // copy counts as not stopped.
    P<CProgressRecorder> recorder = progress ? makeP<CProgressRecorder>(progress) : nullptr;
    const P<IURI> destinationFile = fileURIOf(destination);
    bool completed = true;
    {
        CMutexLocker locked(lock_);
        // The destination decides who copies, so this file system may be handed a source that
        // belongs to another one. Its way to decline is CMethodNotImplementedError; any other
        // error leaves copy and no streams are opened.
        if (P<IFileSystem> fileSystem = lastAccepting(destination)) {
            try {
                fileSystem->copyFile(source, destination, overwrite, recorder.get());
                return !(recorder && recorder->stopped());
            } catch (const CMethodNotImplementedError&) {
                // A refusal: the manager copies through streams.
            }
        }
        // Needed only on the stream route, since a file system receives overwrite itself. It has
        // to come before openOutStream, because CreateAlways would replace an existing file.
        if (!overwrite && fileExists(destinationFile.get()))
            raiseFileError("tavo.CFileSystemManager.CopyFile.Error.FileExists",
                           "Error copying file '%SRC%' to '%DEST%'. The file already exists.", source, destination);
        // The source is opened first, so an error in opening it leaves the destination untouched.
        P<IInStream> input = openInStream(source, ShareMode::Read);
        P<IOutStream> output = openOutStream(destination, ShareMode::None, Disposition::CreateAlways, false);
        // Takes the caller's progress object directly, because the return value already tells
        // whether the copy ran to its end.
        completed = copyStreamWithProgress(input.get(), output.get(), progress, streamCopyChunk);
        // Both streams are closed before the deletion below; the output was opened with
        // ShareMode::None, and an open handle could block it.
        input->close();
        output->close();
    }
    // A stopped stream copy leaves a partial file, which is removed for good and not undoably. A
    // copy stopped inside a file system has returned earlier and does not come here.
    if (!completed)
        deleteFile(destinationFile.get(), false);
    return completed;
}

// Turns every CError, including the one for an unsupported URI, into null. The existence tests
// thus answer false where getFileObject would raise an error.
P<IFileObject> CFileSystemManager::tryGetFileObject(const IURI* uri) {
    try {
        return getFileObject(uri);
    } catch (const CError&) {
        return nullptr;
    }
}

// The URI's form and the object found must both say "file". A folder reached through a URI without
// folder form is reported as not found.
std::int64_t CFileSystemManager::getFileSize(const IURI* uri) {
    if (isEmptyOrFolder(uri))
        raiseNotFound(uri);
    P<IFileObject> file = tryGetFileObject(uri);
    if (!file || file->isFolder())
        raiseNotFound(uri);
    return file->getSize();
}

P<IFileTimes> CFileSystemManager::getFileTimes(const IURI* uri) {
    if (isEmptyOrFolder(uri))
        raiseNotFound(uri);
    P<IFileObject> file = tryGetFileObject(uri);
    if (!file || file->isFolder())
        raiseNotFound(uri);
    return makeP<CFileTimes>(file->getCreationTime() / microsecondsPerMillisecond,
                             file->getLastAccessTime() / microsecondsPerMillisecond,
                             file->getLastWriteTime() / microsecondsPerMillisecond);
}

bool CFileSystemManager::fileExists(const IURI* uri) {
    if (isEmptyOrFolder(uri))
        return false;
    P<IFileObject> file = tryGetFileObject(uri);
    return file && file->isFile();
}

// Only a URI in folder form can succeed: the same folder written as a file URI gives false without
// the file system being asked.
bool CFileSystemManager::folderExists(const IURI* uri) {
    if (!uri || uri->isEmpty() || !uri->isFolder())
        return false;
    P<IFileObject> folder = tryGetFileObject(uri);
    return folder && folder->isFolder();
}

void CFileSystemManager::moveFile(const IURI* source, const IURI* destination, bool overwrite, IProgress* progress) {
    if (isEmptyOrFolder(source) || isEmptyOrFolder(destination))
        throw CInvalidArgError(String(String::null), String(String::null));
    // A copy onto the source itself, by any spelling, would empty it before the source is deleted.
    if (!areApart(fileURIOf(source).get(), fileURIOf(destination).get()))
        raiseFileError("tavo.CFileSystemManager.MoveFileFailed", "Error moving file '%SRC%' to '%DEST%'.", source,
                       destination);
    // A failure leaves as an error and a stop as false, so either way the deletion below is not
    // reached. The destination is also looked up before the source is given up.
    const bool completed = copy(source, destination, overwrite, progress);
    if (!completed || !fileExists(fileURIOf(destination).get()))
        return;
    deleteFile(fileURIOf(source).get(), true);
    // A file system that keeps the source (one that deletes none of its scheme) moved nothing.
    if (fileExists(fileURIOf(source).get()))
        raiseFileError("tavo.CFileSystemManager.MoveFileFailed", "Error moving file '%SRC%' to '%DEST%'.", source,
                       destination);
}

void CFileSystemManager::moveFileNoProgress(const IURI* source, const IURI* destination, bool overwrite) {
    moveFile(source, destination, overwrite, nullptr);
}

void CFileSystemManager::moveFolder(const IURI* source, const IURI* destination, bool overwrite) {
    if (!source || !destination || source->isEmpty() || destination->isEmpty() || !source->isFolder() ||
        !destination->isFolder())
        throw CInvalidArgError(String(String::null), String(String::null));
    // Each direction guards against a different loss. A destination inside the source would make
    // the walk copy into the tree it is reading. A destination containing the source, such as
    // moving C:/a/b/ to C:/a/ with overwrite, would delete the source together with the old
    // destination. areApart adds what only the file system can resolve.
    if (isInFolder(*destination, *source) || isInFolder(*source, *destination) || !areApart(source, destination))
        raiseFileError("tavo.CFileSystemManager.MoveFolderFailed", "Error moving folder '%SRC%' to '%DEST%'.", source,
                       destination);
    // Has to come before moveFolderTree, which with overwrite deletes the existing destination
    // before it reads the source.
    if (!folderExists(source))
        throw CFileNotFoundError(*source);
    // Trouble in the tree copy arrives as an error and so skips the deletion. The source is
    // removed once, after the whole tree has been copied.
    if (!moveFolderTree(source, destination, overwrite) || !folderExists(destination))
        return;
    deleteFolderRecursive(source, true);
    if (folderExists(source))
        raiseFileError("tavo.CFileSystemManager.MoveFolderFailed", "Error moving folder '%SRC%' to '%DEST%'.", source,
                       destination);
}

// True also means "no objection known": no file system serves the source, two different ones serve
// the pair, or the one serving both offers no IFilePlaces.
bool CFileSystemManager::areApart(const IURI* source, const IURI* destination) {
    P<IFileSystem> serving;
    {
        // The lock covers only the lookup; serving keeps the file system alive for the questions
        // asked after it is released.
        CMutexLocker locked(lock_);
        serving = firstAccepting(source);
        if (!serving || serving != firstAccepting(destination))
            return true;
    }
    // Only the file system knows which texts lead to one object: the manager cannot tell by the URIs.
    auto* places = dynamic_cast<IFilePlaces*>(serving.get());
    if (!places)
        return true;
    // A root on either side gives false even when the two places are apart, so moves from or onto
    // a root are refused.
    return !places->isRoot(source) && !places->isRoot(destination) &&
           places->relationOf(source, destination) == PlaceRelation::Apart;
}

// Copies one folder level and calls itself for subfolders; despite its name it deletes nothing
// from the source. After an error, what was already copied stays at the destination.
bool CFileSystemManager::moveFolderTree(const IURI* source, const IURI* destination, bool overwrite) {
    if (!source || !destination || source->isEmpty() || destination->isEmpty() || !source->isFolder() ||
        !destination->isFolder())
        throw CInvalidArgError(String(String::null), String(String::null));
    if (folderExists(destination) && overwrite)
        deleteFolderRecursive(destination, false);
    // Asked again after the deletion, so this catches both an existing folder without overwrite
    // and one that could not be deleted.
    if (folderExists(destination))
        raiseFileError("tavo.CFileSystemManager.MoveFolderFailed.FolderExists",
                       "Error moving folder '%SRC%' to '%DEST%'. The folder already exists.", source, destination);
    // The result is not used; the lookup that follows decides whether the folder is there.
    createFolder(destination, false);
    if (!folderExists(destination))
        raiseFileError("tavo.CFileSystemManager.MoveFolderFailed.CreateFolder",
                       "Error moving folder '%SRC%' to '%DEST%'. Could not create the folder.", source, destination);
    P<IFileObjectCursor> cursor = getFolderCursor(source, String());
    bool failed = false;
    // The flag is tested first, so after one failed file the cursor is not advanced and no further
    // entry is copied.
    while (!failed && cursor->next()) {
        P<IURI> entry = cursor->getURI();
        // The clone is rewritten into the target while entry stays intact as the source of the
        // copy. With source C:/a/ and destination D:/c/, the entry C:/a/x.txt becomes "x.txt" and
        // then D:/c/x.txt.
        P<IURI> target = entry->clone();
        target->makeRelativeTo(source);
        // An entry that does not lie under the source's own text (listed for a shell item of it, say)
        // would stay absolute and be copied onto itself: the walk ends before that.
        String relative = target->getRawPath();
        // An empty path would stand for the source folder itself, and one starting with "../"
        // would resolve to a place outside the destination.
        if (!target->isRelative() || relative->isNull() || relative->isEmpty() || relative->startsWith("../"))
            raiseFileError("tavo.CFileSystemManager.MoveFolderFailed", "Error moving folder '%SRC%' to '%DEST%'.",
                           source, destination);
        target->resolve(destination);
        if (cursor->isFolder()) {
            // An error from a subfolder is not caught here: it ends the whole move and names the
            // subfolder's URIs.
            moveFolderTree(entry.get(), target.get(), overwrite);
        } else {
            try {
                copy(entry.get(), target.get(), overwrite, nullptr);
            } catch (const CError&) {
                // The file's own error is replaced after the loop by one that names the two
                // folders of this level.
                failed = true;
            }
        }
    }
    if (failed)
        raiseFileError("tavo.CFileSystemManager.MoveFolderFailed", "Error moving folder '%SRC%' to '%DEST%'.", source,
                       destination);
    return true;
}

void CFileSystemManager::registerFileSystem(IFileSystem* fileSystem) {
    if (!fileSystem)
        return;
    CMutexLocker locked(lock_);
    // Appended at the end, so the new file system is asked first by lastAccepting and last by
    // firstAccepting.
    fileSystems_->add(P<IBase>(fileSystem));
    // The manager subscribes everywhere only when its first listener comes, so a file system
    // registered later has to be joined here.
    if (volumeListeners_.getCount() > 0)
        fileSystem->addVolumeListener(this);
}

void CFileSystemManager::unregisterFileSystem(IFileSystem* fileSystem) {
    CMutexLocker locked(lock_);
    // The list may hold the last reference, and removal would then destroy the file system before
    // removeVolumeListener is called on it.
    P<IFileSystem> keep(fileSystem);
    if (fileSystems_->remove(P<IBase>(fileSystem)))
        fileSystem->removeVolumeListener(this);
}

// The new manager has no file systems, so until one is registered isSupportedURI returns false.
P<IFileSystemManager> makeFileSystemManager() {
    return makeP<CFileSystemManager>();
}

} // namespace tavo
