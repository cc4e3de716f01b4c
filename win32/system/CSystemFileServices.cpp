/*
 * Implements the facade's file services. The scheme decides the route: "file" URIs go to the
 * facade's own file system or straight to Windows through WindowsPath, others to the file system
 * manager. Unique files and folders come from trying random names until Windows creates one.
 * moveFile and moveFolder share movePath, which replaces an old destination by setting it aside
 * first. copyFileLocal streams a source of another scheme into a folder, and mapTargetURI carries
 * a URI over from one root to another. createTemporaryFile records its files in temporaryFiles_
 * for deleteTemporaryFiles.
 */
#include "core/errors/CObjectError.h"
#include "core/errors/CURIError.h"
#include "core/localizer/Localized.h"
#include "core/numbers/CMersenneTwisterRandomNumberGenerator.h"
#include "core/services/CGlobalObjFactory.h"
#include "core/services/IPathes.h"
#include "core/services/Services.h"
#include "core/text/CStringFormat.h"
#include "core/text/StringConversions.h"
#include "core/uri/CURI.h"
#include "core/uri/IURI.h"
#include "data/collections/IArray.h"
#include "data/filesystem/FileStreams.h"
#include "data/filesystem/IFileObject.h"
#include "data/filesystem/IFileSystemManager.h"
#include "data/filesystem/IProgress.h"
#include "data/streams/IStream.h"
#include "win32/filesystem/CFileInformation.h"
#include "win32/filesystem/FileIdentity.h"
#include "win32/filesystem/FilePaths.h"
#include "win32/system/CSystem.h"
#include "win32/system/FileNames.h"
#include "win32/system/Handle.h"
#include "win32/system/JoinDwords.h"
#include "win32/system/SystemError.h"
#include <shellapi.h>
#include <shlwapi.h>
#include <vector>

namespace tavo::win32 {

namespace {

constexpr std::int32_t uniqueNameAttempts = 10000;
constexpr std::int32_t asideNameAttempts = 100;
constexpr DWORD currentFolderCapacity = 520;
constexpr DWORD associationCapacity = 260;
constexpr std::int32_t localCopyBufferSize = 65535;
constexpr DWORD emptyReadPause = 250;
constexpr std::uint32_t candidateNumberRange = 100000;

// Null counts as not being a file URI, so null arguments take the manager's route and not the one
// to Windows.
bool isFileURI(const IURI* uri) {
    return uri && uri->isScheme(String("file"));
}

bool isEmptyURI(const IURI* uri) {
    return !uri || uri->isEmpty();
}

/// The file system for a URI: the facade's own for "file" URIs, the manager for the rest.
IFileSystem& fileSystemFor(const P<IFileSystem>& local, const IURI* uri) {
    if (isFileURI(uri))
        return *local;
    return *getFileSystemManager();
}

P<CMersenneTwisterRandomNumberGenerator>& sharedRandomNumbers() {
    // The address of this variable identifies the service, not its value. Being static, it is the
    // same on each call, so callers share one generator and its sequence of numbers.
    static const char key = 0;
    return getService<CMersenneTwisterRandomNumberGenerator>(&key, createRandomNumberGenerator);
}

// The calls follow the order of the placeholders in the format. With "%s%08X%s", prefix "tmp",
// number 0x1A2B and suffix ".txt" the result is tmp00001A2B.txt.
String hexName(const String& format, const String& prefix, std::uint32_t number, const String& suffix) {
    CStringFormat name(format);
    name.doString(prefix);
    name.doInt(number, false);
    name.doString(suffix);
    return name.getResult();
}

[[noreturn]] void raiseMoveError(const char* key, const char* defaultText, const IURI& source,
                                 const IURI& destination) {
    throw CFileError(
        localized(key, defaultText).replace("%SRC%", source.toString()).replace("%DEST%", destination.toString()),
        nullptr);
}

// MoveFileW does not replace another existing file or folder but fails. movePath and moveAside
// rely on this and read the reason from GetLastError.
bool moveFilePath(const String& from, const String& to) {
    return ::MoveFileW(toWChar(from).wideData(), toWChar(to).wideData()) != FALSE;
}

/// Moves what is at the path to a free name beside it; the new path, or null when no name was free.
String moveAside(const String& path) {
    P<CMersenneTwisterRandomNumberGenerator> numbers = sharedRandomNumbers();
    for (std::int32_t attempt = 0; attempt < asideNameAttempts; ++attempt) {
        // The number is appended to the full path, so the item stays in its folder and is merely
        // renamed: b.txt may become b.txt.~0000BEEF.
        String aside = hexName(String("%s.~%08X%s"), path, numbers->next(), String());
        if (moveFilePath(path, aside))
            return aside;
        // A taken name is worth another number. Other errors, such as denied access, would come
        // back with each name, so the search ends.
        if (::GetLastError() != ERROR_ALREADY_EXISTS && ::GetLastError() != ERROR_FILE_EXISTS)
            break;
    }
    return String(String::null);
}

} // namespace

void CSystem::openURI(const IURI* uri) {
    // Passing true keeps the text of other schemes, so an http URI reaches the shell as it is and
    // opens with its registered program. A null or empty URI opens nothing.
    String target = toPlatformPath(uri, true);
    if (target->isEmpty())
        return;
    target = toWChar(target);
    ::ShellExecuteW(nullptr, L"open", target.wideData(), nullptr, nullptr, SW_SHOWNORMAL);
}

P<IURI> CSystem::getAssociatedExecutable(const IURI* uri) {
    if (!uri)
        throw CInvalidArgError(String("uri"), String("CSystem::getAssociatedExecutable"), this);
    String path = toWChar(toNativePath(*uri, false));
    std::vector<wchar_t> executable(associationCapacity, 0);
    DWORD length = associationCapacity;
    // The first flag lets Windows fall back to the entry for "*" when the file type has no
    // association of its own. Any result but S_OK, a too small buffer included, gives a null URI.
    if (::AssocQueryStringW(ASSOCF_INIT_DEFAULTTOSTAR, ASSOCSTR_EXECUTABLE, path.wideData(), L"open", executable.data(),
                            &length) != S_OK)
        return P<IURI>();
    // The returned length counts the closing zero; wcsnlen stops before it.
    return fromNativePath(fromWChar(executable.data(), static_cast<int>(::wcsnlen(executable.data(), length))));
}

P<IURI> CSystem::getCurrentFolder() {
    std::vector<wchar_t> current(currentFolderCapacity, 0);
    DWORD length = ::GetCurrentDirectoryW(currentFolderCapacity, current.data());
    // Windows returns the size it needs when the buffer is too small, so 520 or more means that
    // the buffer holds no usable path.
    if (length == 0 || length >= currentFolderCapacity)
        raiseError(::GetLastError(), String(String::null));
    // If no full path comes out of the text, the folder is built from the text as Windows gave it.
    WindowsPath folder = fullPathOf(WindowsPath::parse(fromWChar(current.data(), static_cast<int>(length))));
    return fromPlatformPath(
        folderTextOf(folder.isNone() ? fromWChar(current.data(), static_cast<int>(length)) : folder.plainForm()));
}

P<IURI> CSystem::createTemporaryFile(const String& prefix, const String& suffix) {
    P<IURI> uri = createUniqueFile(getTempFolder().get(), prefix, suffix);
    // Recorded after creation succeeded, so the list holds no name that was never made.
    temporaryFiles_->add(uri);
    return uri;
}

void CSystem::deleteTemporaryFiles() {
    for (std::int32_t i = 0; i < temporaryFiles_->getCount(); ++i) {
        auto* uri = interfaceCast<IURI>(temporaryFiles_->get(i));
        if (fileExists(uri))
            deleteFile(uri);
    }
    // The list is emptied whatever deleteFile returned, so each file gets one attempt per
    // recording.
    temporaryFiles_->clear();
}

P<IURI> CSystem::createUniqueFile(const IURI* folder, const String& prefix, const String& suffix) {
    if (!folder)
        throw CInvalidArgError(String("folder"), String("CSystem::createUniqueFile"), this);
    // A missing folder is made first; passing false means that it is no error if the folder has
    // appeared in the meantime.
    if (!folderExists(folder))
        createFolder(folder, false);
    P<IURI> place = folderURIOf(*folder);
    P<CMersenneTwisterRandomNumberGenerator> numbers = sharedRandomNumbers();
    DWORD code = ERROR_SUCCESS;
    for (std::int32_t attempt = 0; attempt < uniqueNameAttempts; ++attempt) {
        P<IURI> uri = childURIOf(*place, hexName(String("%s%08X%s"), prefix, numbers->next(), suffix));
        WindowsPath path = WindowsPath::ofURI(uri.get());
        // A folder or prefix without a Windows form does not improve with another number, so the
        // search stops at once.
        if (path.isNone()) {
            code = ERROR_INVALID_NAME;
            break;
        }
        refuseNewNameEndingInDotOrSpace(path, *uri);
        // CREATE_NEW tests and creates in one step: when two callers draw the same name, one gets
        // the file and the other draws again. The file is left behind empty, which reserves the
        // name for the caller.
        FileHandle file(::CreateFileW(toWChar(path.longForm()).wideData(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                      CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
        if (file)
            return uri;
        // Every failure leads to another try, up to 10000; the code of the last one is reported.
        code = ::GetLastError();
    }
    raiseError(code,
               localized("tavo.CSystem.CreateUniqueFileFailed", "Error creating unique file name.") + " %ERRORDESC%");
}

// Unlike a temporary file, the folder is not recorded, so deleteTemporaryFiles leaves it alone and
// its removal is up to the caller.
P<IURI> CSystem::createTemporaryFolder(const String& prefix, const String& suffix) {
    return createUniqueFolder(getTempFolder().get(), prefix, suffix);
}

P<IURI> CSystem::createUniqueFolder(const IURI* folder, const String& prefix, const String& suffix) {
    if (!folder)
        throw CInvalidArgError(String("folder"), String("CSystem::createUniqueFolder"), this);
    // The parent must exist: it is not created here as in createUniqueFile, and CreateDirectoryW
    // makes one level.
    P<IURI> place = folderURIOf(*folder);
    P<CMersenneTwisterRandomNumberGenerator> numbers = sharedRandomNumbers();
    DWORD code = ERROR_SUCCESS;
    for (std::int32_t attempt = 0; attempt < uniqueNameAttempts; ++attempt) {
        // The new URI names a folder: it ends with "/".
        P<IURI> uri = childURIOf(*place, hexName(String("%s%08X%s"), prefix, numbers->next(), suffix), true);
        WindowsPath path = WindowsPath::ofURI(uri.get());
        if (path.isNone()) {
            code = ERROR_INVALID_NAME;
            break;
        }
        refuseNewNameEndingInDotOrSpace(path, *uri);
        // Fails when the name is taken by a file or folder, so success means that the folder is
        // new.
        if (::CreateDirectoryW(toWChar(path.longForm()).wideData(), nullptr))
            return uri;
        code = ::GetLastError();
    }
    raiseError(code, localized("tavo.CSystem.CreateUniqueFolderFailed", "Error creating unique folder name.") +
                         " %ERRORDESC%");
}

bool CSystem::fileExists(const IURI* uri) {
    if (!isFileURI(uri))
        return getFileSystemManager()->fileExists(uri);
    return pathes_->canOpen(uri);
}

bool CSystem::folderExists(const IURI* uri) {
    if (!isFileURI(uri))
        return getFileSystemManager()->folderExists(uri);
    WindowsPath path = WindowsPath::ofURI(uri);
    if (path.isNone())
        return false;
    // The folder's own entry "." in the plain form; the verbatim form takes no ".", so it names the
    // folder itself.
    String form = path.folderForm();
    if (!form->startsWith("\\\\?\\"))
        form += ".";
    else if (!path.isRoot())
        form = path.asObject().longForm();
    DWORD attributes = ::GetFileAttributesW(toWChar(form).wideData());
    // The failure value has all bits set, the folder bit too, so it must be ruled out first.
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

std::int64_t CSystem::getFileSize(const IURI* uri) {
    if (!isFileURI(uri))
        return getFileSystemManager()->getFileSize(uri);
    WIN32_FIND_DATAW entry{};
    WindowsPath path = WindowsPath::ofURI(uri);
    // A folder URI names no file to measure.
    if (path.isFolder() || !findEntry(path, entry))
        throw CFileNotFoundError(*uri);
    // Windows reports the size in two halves: high 1 and low 0 make 4294967296 bytes.
    return static_cast<std::int64_t>(joinDwords(entry.nFileSizeHigh, entry.nFileSizeLow));
}

P<IFileInformation> CSystem::getFileInformation(const IURI* uri) {
    return fileSystemFor(fileSystem_, uri).getFileInformation(uri);
}

void CSystem::moveFile(const IURI* source, const IURI* destination, bool overwrite, IProgress* progress) {
    if (!isFileURI(source) || !isFileURI(destination)) {
        getFileSystemManager()->moveFile(source, destination, overwrite, progress);
        return;
    }
    // Reading the size first also checks the source: a missing file or a folder URI throws here,
    // before anything moves.
    std::int64_t total = getFileSize(source);
    // A URI written as a folder names no file, whatever its name holds now.
    if (destination->isFolder())
        throw CInvalidArgError(String(String::null), String(String::null), this);
    movePath(source, destination, overwrite, false, progress, total);
    // Reached after success alone, since movePath throws on failure. It closes the report that
    // movePath opened with 0 of the same total.
    if (progress)
        progress->reportProgress(total, total);
}

void CSystem::moveFileNoProgress(const IURI* source, const IURI* destination, bool overwrite) {
    moveFile(source, destination, overwrite, nullptr);
}

void CSystem::moveFolder(const IURI* source, const IURI* destination, bool overwrite) {
    if (!isFileURI(source) || !isFileURI(destination)) {
        getFileSystemManager()->moveFolder(source, destination, overwrite);
        return;
    }
    movePath(source, destination, overwrite, true);
}

// All checks come before the first move, so a refused request leaves the disk as it was. Then a
// direct move is tried. If that fails because the destination exists and overwrite is set, the old
// destination is renamed, the source moved into its place and the old item deleted. Failures are
// raised with a text that names both URIs.
void CSystem::movePath(const IURI* source, const IURI* destination, bool overwrite, bool folders, IProgress* progress,
                       std::int64_t total) {
    const char* key = folders ? "tavo.CSystem.MoveFolderFailed" : "tavo.CSystem.MoveFileFailed";
    const char* defaultText =
        folders ? "Error moving folder '%SRC%' to '%DEST%'." : "Error moving file '%SRC%' to '%DEST%'.";
    WindowsPath from = WindowsPath::ofURI(source);
    WindowsPath to = WindowsPath::ofURI(destination);
    if (from.isNone() || to.isNone())
        throw CInvalidArgError(String(String::null), String(String::null), this);
    // Decided by what Windows reaches before anything moves: no root, and never one object onto
    // itself by another spelling or into or above itself. The same path, or one that differs only in
    // letter case, is let through: Windows renames it or leaves it.
    if (reachesRoot(from) || reachesRoot(to))
        raiseMoveError(key, defaultText, *source, *destination);
    PlaceRelation relation = relationOfPaths(from, to);
    // Two paths that each lie inside the other are the same path, as with C:\a.txt and C:\A.txt. A
    // second hard link to the file also counts as Same but has another path, so it is refused
    // below.
    bool caseChange = relation == PlaceRelation::Same &&
                      fullPathOf(from).asObject().isSameOrInside(fullPathOf(to).asObject()) &&
                      fullPathOf(to).asObject().isSameOrInside(fullPathOf(from).asObject());
    if (relation != PlaceRelation::Apart && !caseChange)
        raiseMoveError(key, defaultText, *source, *destination);
    // A file moves only as a file and a folder only as a folder, whatever the destination holds.
    std::uint32_t sourceAttributes = attributesAt(from.asObject());
    // When the attributes cannot be read the check is passed over, and the move itself decides.
    if (sourceAttributes != INVALID_FILE_ATTRIBUTES && ((sourceAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) != folders)
        raiseMoveError(key, defaultText, *source, *destination);
    // With a mere change of letter case the name exists already, so the rule for new names does
    // not apply.
    if (!caseChange)
        refuseNewNameEndingInDotOrSpace(to, *destination);
    if (progress)
        progress->reportProgress(0, total);
    String fromForm = from.asObject().longForm();
    String toForm = to.asObject().longForm();
    // Tried before anything is set aside, so a free destination needs one single step.
    if (moveFilePath(fromForm, toForm))
        return;
    DWORD code = ::GetLastError();
    // A destination in the way is the one failure that overwrite can cure; the others are final.
    if (!overwrite || (code != ERROR_FILE_EXISTS && code != ERROR_ALREADY_EXISTS))
        raiseMoveError(key, defaultText, *source, *destination);
    // Replacing a destination that holds the source would lose both; a file replaces only a file, a
    // folder only a folder.
    if (fullPathOf(from).isSameOrInside(fullPathOf(to)) || isFolderAt(to.asObject()) != folders)
        raiseMoveError(key, defaultText, *source, *destination);
    // The old destination goes only once the source has taken its place.
    String aside = moveAside(toForm);
    // Null means that the old destination was never renamed, so there is nothing to undo.
    if (aside->isNull())
        raiseMoveError(key, defaultText, *source, *destination);
    if (!moveFilePath(fromForm, toForm)) {
        // The second move failed and left the name free, so the old destination is moved back to
        // it before the error is raised.
        moveFilePath(aside, toForm);
        raiseMoveError(key, defaultText, *source, *destination);
    }
    // From here the move counts as done. If the deletion returns false, the old item stays beside
    // the new one under its aside name and no error is raised.
    if (folders)
        deleteFolderRecursive(fromPlatformPath(folderTextOf(aside)).get());
    else
        deleteFile(fromPlatformPath(aside).get());
}

void CSystem::copyFile(const IURI* source, const IURI* destination, bool overwrite, IProgress* progress) {
    if (isFileURI(source) && isFileURI(destination))
        fileSystem_->copyFile(source, destination, overwrite, progress);
    else
        getFileSystemManager()->copyFile(source, destination, overwrite, progress);
}

void CSystem::copyFileNoProgress(const IURI* source, const IURI* destination, bool overwrite) {
    copyFile(source, destination, overwrite, nullptr);
}

P<IURI> CSystem::copyFileLocal(const IURI* targetFolder, const IURI* source, IProgress* progress) {
    if (!source)
        throw CInvalidArgError(String("source"), String("CSystem::copyFileLocal"), this);
    // A local source is not copied. The result is a clone of its URI, so callers must not delete
    // the file it names as if it were a copy. The target folder is not looked at and may be null.
    if (source->getScheme() == String("file"))
        return source->clone();
    if (!targetFolder)
        throw CInvalidArgError(String("targetFolder"), String("CSystem::copyFileLocal"), this);
    CMersenneTwisterRandomNumberGenerator numbers;
    createFolder(targetFolder, false);
    P<IFileObject> object = getFileSystemManager()->getFileObject(source);
    if (!object)
        return P<IURI>();
    String name = localFileName(object->getName());
    P<IURI> folder = folderURIOf(*targetFolder);
    P<IURI> target = childURIOf(*folder, name);
    NameParts parts = splitAtLastDot(name);
    // A taken name gets a number between stem and extension: report.txt may become
    // report-48213.txt. The shift clears the top bit, so the value also fits a signed integer, and
    // the remainder keeps it between 0 and 99999.
    while (fileExists(target.get())) {
        CStringFormat candidate(String("%s-%d%s"));
        candidate.doString(parts.stem);
        candidate.doInt((numbers.next() >> 1) % candidateNumberRange);
        candidate.doString(parts.extension);
        target = childURIOf(*folder, candidate.getResult());
    }
    P<IInStream> input = openInStream(source, ShareMode::Read);
    if (!input)
        throw CError(String("could not open in stream for local filecopy: uri: ") + source->toUTF8String());
    // Opened after the input, so a source that cannot be read creates no target file.
    P<IOutStream> output = openOutStream(target.get(), ShareMode::None, Disposition::CreateAlways, false);
    if (!output)
        throw CError(String("could not open target out stream for local filecopy: uri: ") + target->toUTF8String());
    std::vector<std::uint8_t> buffer(localCopyBufferSize);
    while (!input->isEOF()) {
        std::int32_t read = input->read(buffer.data(), localCopyBufferSize);
        // Reported after reading and before writing, so the position includes the current block.
        // The answer false cancels the copy, and the caller gets null instead of a URI.
        if (read > 0 && progress && !progress->reportFileProgress(name, input->getPosition(), input->getSize()))
            return P<IURI>();
        // Reading nothing does not yet mean the end, for instance when a stream is still waiting
        // for data. The pause of 250 ms keeps the loop from spinning until more arrives or the end
        // is reported.
        if (read == 0) {
            if (!input->isEOF())
                ::Sleep(emptyReadPause);
            continue;
        }
        output->write(buffer.data(), read);
    }
    return target;
}

bool CSystem::deleteFile(const IURI* uri) {
    // Null and empty URIs give false here, in deleteFolder and in deleteFolderRecursive. The
    // undoable variants do not test for them and pass them on to the manager. The last argument
    // tells the two kinds of deletion apart.
    return !isEmptyURI(uri) && fileSystemFor(fileSystem_, uri).deleteFile(uri, false);
}

bool CSystem::deleteFileUndoable(const IURI* uri) {
    return fileSystemFor(fileSystem_, uri).deleteFile(uri, true);
}

bool CSystem::deleteFolder(const IURI* uri) {
    return !isEmptyURI(uri) && fileSystemFor(fileSystem_, uri).deleteFolder(uri, false);
}

bool CSystem::deleteFolderRecursive(const IURI* uri) {
    return !isEmptyURI(uri) && fileSystemFor(fileSystem_, uri).deleteFolderRecursive(uri, false);
}

bool CSystem::deleteFolderUndoable(const IURI* uri) {
    return fileSystemFor(fileSystem_, uri).deleteFolder(uri, true);
}

bool CSystem::createFolder(const IURI* uri, bool failIfExists) {
    return fileSystemFor(fileSystem_, uri).createFolder(uri, failIfExists);
}

P<CFileTimes> CSystem::getFileTimes(const IURI* uri) {
    return makeP<CFileTimes>(uri);
}

String CSystem::makeValidFileName(const String& name, const String& replacement) {
    return validFileName(name, replacement);
}

String CSystem::makeValidPath(const String& path, const String& replacement, bool allowDrive) {
    return validPath(path, replacement, allowDrive);
}

P<IURI> CSystem::mapTargetURI(const IURI* source, const IURI* sourceRoot, const IURI* targetRoot) {
    // A root has to be a folder because resolving replaces what follows the last slash: "a"
    // against /dst/ gives /dst/a, but against /dst it gives /a.
    auto isAbsoluteFolder = [](const IURI* uri) {
        return uri && !uri->isEmpty() && !uri->isRelative() && uri->isFolder();
    };
    if (isEmptyURI(source) || !isAbsoluteFolder(targetRoot))
        return P<IURI>();
    // A source that is already relative needs no source root, which may then be null.
    if (!source->isRelative() && !isAbsoluteFolder(sourceRoot))
        return P<IURI>();
    // Worked on as a clone, since makeRelativeTo and resolve change the object and the source
    // belongs to the caller.
    P<IURI> reference = source->clone();
    if (!reference->isRelative())
        reference->makeRelativeTo(sourceRoot);
    // What lies outside the source root must not land outside the target root.
    if (!reference->isRelative() || !staysInside(*reference))
        return P<IURI>();
    String path = reference->getPath();
    if (path->isNull())
        path = String();
    // With a leading slash the path would count as absolute, and resolving would drop the folders
    // of the target root.
    if (path->startsWith("/"))
        path = path.substring(1, -1);
    // Names from another scheme, or from an unknown root, may hold characters that Windows
    // refuses, so they are cleaned for a local target. In a URI "%" begins an escape, so it is
    // replaced too: 50%.txt becomes 50_.txt. Between two "file" roots the reference keeps its
    // spelling.
    if (targetRoot->isScheme(String("file")) && !(sourceRoot && sourceRoot->getScheme() == targetRoot->getScheme())) {
        reference = makeP<CURI>(String(String::null), validPath(path, String(String::null), false).replace("%", "_"));
    } else if ((targetRoot->isScheme(String("wpd")) || targetRoot->isScheme(String("wmd"))) &&
               targetRoot->hasFragment()) {
        // Resolving takes the fragment from the reference and not from the base, so the target
        // root's fragment has to be put into the reference to survive.
        reference = makeURI(String(String::null), path, String(String::null), String(String::null),
                            String(String::null), String(String::null), targetRoot->getFragment());
    }
    reference->resolve(targetRoot);
    return reference;
}

} // namespace tavo::win32
