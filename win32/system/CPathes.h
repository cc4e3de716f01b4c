#pragma once
#include "core/object/CObject.h"
#include "core/services/IPathes.h"

namespace tavo::win32 {

/// URIs as Windows paths and back, through the one reading of WindowsPath.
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

} // namespace tavo::win32
