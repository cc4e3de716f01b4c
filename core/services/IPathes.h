#pragma once
#include "core/object/IBase.h"
#include "core/object/P.h"
#include "core/text/String.h"

namespace tavo {

class IURI;

/// Converts between URIs and the platform's paths.
class IPathes : public virtual IBase {
public:
    /// A "file" URI or one without a scheme as a platform path; another scheme gives its own text
    /// when textForOtherSchemes is set, else the empty text.
    virtual String toPlatformPath(const IURI* uri, bool textForOtherSchemes) = 0;
    virtual P<IURI> fromPlatformPath(const String& path) = 0;
    virtual String getSeparator() = 0;
    /// True when the file or folder exists and can be opened.
    virtual bool canOpen(const IURI* uri) = 0;
    /// Appends each character that may not appear in a file name to invalidCharacters, ", " between.
    virtual bool isValidFileName(const String& name, String& invalidCharacters) = 0;
    /// Whether uri is other or, when other is a folder, lies inside it; cases and queries are ignored.
    virtual bool isSamePath(const IURI* uri, const IURI* other) = 0;
    virtual String expandEnvironmentStrings(const String& text) = 0;
    virtual String unexpandEnvironmentStrings(const String& text) = 0;
};

} // namespace tavo
