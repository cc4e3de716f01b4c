#include "data/filesystem/FileReplacement.h"
#include "core/errors/CURIError.h"
#include "core/numbers/CBoxedNumbers.h"
#include "core/services/Services.h"
#include "core/text/StringConversions.h"
#include "core/uri/CURI.h"
#include "data/filesystem/FileStreams.h"
#include "win32/filesystem/FilePaths.h"
#include "win32/streams/DiskOpenFlags.h"
#include <atomic>

#include <windows.h>

namespace tavo {

namespace {

/// What the new file takes over from the one it replaces; read-only files are not replaced at all.
constexpr DWORD keptAttributes =
    FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

std::atomic<std::uint32_t> replacementsMade{0};

/// A name beside the file that no other writer uses at the same time: this process's id and a count
/// of its own.
P<IURI> replacementBeside(const IURI& uri) {
    const String name =
        String("~") + CInt64::toString(::GetCurrentProcessId()) + "-" + CInt64::toString(++replacementsMade) + ".tmp";
    const CURI reference(name);
    return makeP<CURI>(&uri, &reference);
}

String nativePath(const IURI& uri) {
    return toWChar(toNativePath(uri, true));
}

/// Removes the new file unless it has taken the old one's place.
class ReplacementFile {
public:
    explicit ReplacementFile(const String& path) : path_(path) {}
    ~ReplacementFile() {
        if (!placed_)
            ::DeleteFileW(path_.wideData());
    }
    ReplacementFile(const ReplacementFile&) = delete;
    ReplacementFile& operator=(const ReplacementFile&) = delete;
    void placed() { placed_ = true; }

private:
    String path_;
    bool placed_ = false;
};

} // namespace

void replaceFileContent(const IURI& uri, const std::function<void(IOutStream&)>& write) {
    // The rename makes the file when it is missing: the same rule as every other road to a new name.
    win32::refuseNewNameEndingInDotOrSpace(WindowsPath::ofURI(&uri), uri);
    const String file = nativePath(uri);
    const DWORD attributes = ::GetFileAttributesW(file.wideData());
    const bool exists = attributes != INVALID_FILE_ATTRIBUTES;
    if (exists && (attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY)))
        throw CFileAccessDeniedError(uri);
    const P<IURI> beside = replacementBeside(uri);
    const String replacement = nativePath(*beside);
    // Made before the stream, so that it goes after the stream has closed the file.
    ReplacementFile made(replacement);
    P<IOutStream> output = openOutStream(beside.get(), ShareMode::None, Disposition::CreateAlways, false);
    write(*output);
    output->flush();
    output->close();
    if (exists && (attributes & keptAttributes))
        ::SetFileAttributesW(replacement.wideData(), attributes & keptAttributes);
    // One rename: ReplaceFileW, which would keep more of the old file, is not one step everywhere
    // (Wine removes the old file first).
    if (!::MoveFileExW(replacement.wideData(), file.wideData(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        win32::raiseOpenError(::GetLastError(), uri);
    made.placed();
}

} // namespace tavo
