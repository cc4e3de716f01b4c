#include "win32/filesystem/CFileSystemFolderCursor.h"
#include "core/errors/CException.h"
#include "core/localizer/Localized.h"
#include "core/services/IPathes.h"
#include "core/services/Services.h"
#include "core/text/StringConversions.h"
#include "data/filesystem/WindowsPath.h"

namespace tavo::win32 {

namespace {

bool isDotEntry(const WIN32_FIND_DATAW& entry) {
    return (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) &&
           (::wcscmp(entry.cFileName, L".") == 0 || ::wcscmp(entry.cFileName, L"..") == 0);
}

bool hasSeparator(const String& pattern) {
    return !pattern->find(CodePoint('\\')).isNpos() || !pattern->find(CodePoint('/')).isNpos();
}

/// A pattern of dots and blanks alone, such as "." or "..": Windows reads it as the folder itself or
/// the one above, whose name the URIs would then place inside the folder.
bool isDotsOnly(const String& pattern) {
    if (pattern->isEmpty())
        return false;
    for (std::int32_t i = 0, length = pattern->length(); i < length; ++i)
        if (pattern->charAt(i) != '.' && pattern->charAt(i) != ' ')
            return false;
    return true;
}

} // namespace

CFileSystemFolderCursor::CFileSystemFolderCursor(const IURI* folder, const String& pattern) {
    // Entries resolve against the folder itself, also when its URI lacks the final "/".
    P<IURI> asFolder = folderURIOf(*folder);
    folder_.assign(asFolder.get());
    WindowsPath path = WindowsPath::ofURI(folder);
    // A path that is empty or holds a wildcard names no one folder: nothing to list. A pattern with a
    // separator would list another folder, whose entries the URIs would then place in this one.
    if (path.isNone() || hasSeparator(pattern) || isDotsOnly(pattern))
        return;
    WindowsPath filter = path.child(pattern->isEmpty() ? String("*") : pattern, false, true);
    if (filter.isNone())
        return;
    search_.reset(::FindFirstFileW(toWChar(filter.longForm()).wideData(), &record_));
    skipDots();
    // A listing of nothing but "." and ".." delivered nothing, so nothing is described.
    if (!search_)
        record_ = WIN32_FIND_DATAW{};
}

bool CFileSystemFolderCursor::readNext() {
    if (::FindNextFileW(search_.get(), &record_))
        return true;
    search_.reset();
    return false;
}

void CFileSystemFolderCursor::skipDots() {
    while (search_ && isDotEntry(record_)) {
        forgetIcons();
        readNext();
    }
}

bool CFileSystemFolderCursor::next() {
    if (beforeFirst_) {
        beforeFirst_ = false;
        return static_cast<bool>(search_);
    }
    if (!search_)
        return false;
    forgetIcons();
    // At the end the last entry delivered stays described, never a "." or ".." read on the way.
    WIN32_FIND_DATAW delivered = record_;
    if (readNext())
        skipDots();
    if (!search_)
        record_ = delivered;
    return static_cast<bool>(search_);
}

P<IFileObjectCursor> CFileSystemFolderCursor::getContentCursor() {
    if (!static_cast<IFileObject*>(this)->isFolder())
        throw CError(localized("tavo.win32.CFileSystemFolderCursor.notAFolder", "The file object is not a folder."));
    return makeFileSystemFolderCursor(getURI().get(), String());
}

P<IURI> CFileSystemFolderCursor::getURI() {
    String name = getName();
    if (name->isEmpty())
        return P<IURI>();
    return childURIOf(folder_, name, isFolder());
}

String CFileSystemFolderCursor::getTypeDescription() {
    return String(String::null);
}

P<IFileObjectCursor> makeFileSystemFolderCursor(const IURI* folder, const String& pattern) {
    return makeP<CFileSystemFolderCursor>(folder, pattern);
}

} // namespace tavo::win32
