#include "win32/filesystem/CFileSystemFileObject.h"
#include "core/errors/CURIError.h"
#include "core/services/Services.h"
#include "core/text/StringConversions.h"
#include "core/uri/IURI.h"
#include "win32/filesystem/FileIcons.h"
#include "win32/filesystem/FilePaths.h"
#include "win32/system/Handle.h"
#include "win32/system/SystemError.h"
#include <algorithm>

namespace tavo::win32 {

namespace {

constexpr DWORD labelBufferLength = 260;
constexpr std::size_t longestName = MAX_PATH - 1;

} // namespace

CFileSystemFileObject::CFileSystemFileObject(const IURI* uri) {
    WindowsPath path = WindowsPath::ofURI(uri);
    if (path.isNone())
        throw CFileNotFoundError(*uri);
    if (path.kind() == WindowsPath::Kind::Drive && path.isRoot()) {
        describeDriveRoot(path.root(), uri);
    } else {
        if (!findEntry(path, record_))
            raiseError(::GetLastError(), String(String::null), uri);
    }
    uri_ = uri->clone();
}

void CFileSystemFileObject::describeDriveRoot(const String& path, const IURI* uri) {
    record_ = WIN32_FIND_DATAW{};
    String wide = toWChar(path);
    record_.dwFileAttributes = ::GetFileAttributesW(wide.wideData());
    if (record_.dwFileAttributes == INVALID_FILE_ATTRIBUTES)
        raiseError(::GetLastError(), String(String::null), uri);
    String drive = path.substring(0, 2);
    wchar_t label[labelBufferLength] = {};
    String name = drive;
    if (::GetVolumeInformationW(toWChar(drive + "\\").wideData(), label, labelBufferLength, nullptr, nullptr, nullptr,
                                nullptr, 0) &&
        label[0])
        name = fromWChar(label, static_cast<int>(::wcsnlen(label, labelBufferLength))) + " (" + drive + ")";
    String wideName = toWChar(name);
    // The record holds UTF-16 units: a label with characters beyond U+FFFF takes more units than characters.
    std::size_t length = std::min(::wcslen(wideName.wideData()), longestName);
    std::copy_n(wideName.wideData(), length, record_.cFileName);
    record_.cFileName[length] = L'\0';
    FileHandle volume(::CreateFileW(toWChar(String("\\\\.\\") + drive).wideData(), 0,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr));
    if (!volume)
        return;
    DWORD high = 0;
    ::SetLastError(ERROR_SUCCESS);
    DWORD low = ::GetFileSize(volume.get(), &high);
    if (low != INVALID_FILE_SIZE || ::GetLastError() == ERROR_SUCCESS) {
        record_.nFileSizeLow = low;
        record_.nFileSizeHigh = high;
    }
    FILETIME creation{}, access{}, write{};
    if (::GetFileTime(volume.get(), &creation, &access, &write)) {
        record_.ftCreationTime = creation;
        record_.ftLastAccessTime = access;
        record_.ftLastWriteTime = write;
    }
}

P<IURI> CFileSystemFileObject::getURI() {
    return uri_;
}

String CFileSystemFileObject::getTypeDescription() {
    return fileTypeDescription(uri_->getExtension());
}

P<IFileObject> makeFileSystemFileObject(const IURI* uri) {
    return makeP<CFileSystemFileObject>(uri);
}

} // namespace tavo::win32
