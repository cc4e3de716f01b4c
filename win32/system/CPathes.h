#pragma once
#include "core/object/CObject.h"
#include "core/services/IPathes.h"

namespace tavo::win32 {

/// URIs as Windows paths and back. Paths of 240 characters and more take the "\\?\" forms.
class CPathes : public CObject, public virtual IPathes {
public:
    String toPlatformPath(const IURI* uri, bool textForOtherSchemes) override;
    P<IURI> fromPlatformPath(const String& path) override;
    String getSeparator() override;
    bool canOpen(const IURI* uri) override;
    bool isValidFileName(const String& name, String& invalidCharacters) override;
    /// Schemes exactly, hosts and paths ignoring case.
    bool isSamePath(const IURI* uri, const IURI* other) override;
    String expandEnvironmentStrings(const String& text) override;
    /// Throws when Windows finds no folder of the environment to replace.
    String unexpandEnvironmentStrings(const String& text) override;
};

/// Whether a file URI's host and raw path can name a Windows file at all. The hosts "." and "?" lead to
/// the device namespaces; a name whose decoded text holds "/" or "\" (written %2F, %5C or as a "\")
/// would be read by Windows as separators and so reach another folder.
bool isMappableFileURI(const String& host, const String& rawPath);

/// The Windows form of a file URI's host and decoded path; "C:" becomes "C:\". A path that Windows
/// would read in its device or verbatim namespaces, cut at a NUL, or with a colon other than the drive's (a stream,
/// or "C:x" in the drive's current folder), gives the empty text. Paths of 240 UTF-16 units and more, and
/// paths with a name ending in "." or " " (which Windows would otherwise cut), take the "\\?\" forms
/// when extendedPathsAllowed (NT). Such a name in a path that cannot take them gives the empty text;
/// other long paths raise CError.
String windowsPathOf(const String& host, const String& path, bool extendedPathsAllowed);

} // namespace tavo::win32
