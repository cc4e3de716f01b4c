#pragma once
#include "core/object/IBase.h"
#include "core/object/P.h"
#include "core/text/String.h"
#include <cstdint>

namespace tavo {

class IEnum;

/// A URI in the generic syntax (scheme, authority with user info, host and port, path, query,
/// fragment), split once into components that are kept escaped (raw) and decoded. An absent component
/// is the null String, a present empty one the empty String. The scheme-specific part includes the
/// query and fragment; an extension includes its dot.
class IURI : public virtual IBase {
public:
    /// No scheme, user info, host, port, query or fragment, and a null or empty path.
    virtual bool isEmpty() const = 0;
    virtual bool isRelative() const = 0;
    /// False only for an opaque URI: a scheme whose scheme-specific part does not begin with "/".
    virtual bool isHierarchical() const = 0;
    /// The decoded path ends with "/".
    virtual bool isFolder() const = 0;
    virtual bool hasScheme() const = 0;
    /// There is a scheme and it equals the name, ignoring case.
    virtual bool isScheme(const String& name) const = 0;
    virtual String getScheme() const = 0;
    virtual String getSchemeSpecificPart() const = 0;
    virtual String getRawSchemeSpecificPart() const = 0;
    virtual bool hasAuthority() const = 0;
    virtual String getAuthority() const = 0;
    virtual String getRawAuthority() const = 0;
    virtual bool hasUserInfo() const = 0;
    virtual String getUserInfo() const = 0;
    virtual String getRawUserInfo() const = 0;
    virtual bool hasHost() const = 0;
    /// The host as written, never decoded; a bracketed literal keeps its brackets.
    virtual String getHost() const = 0;
    virtual bool hasPort() const = 0;
    virtual String getPortText() const = 0;
    /// -1 when there is none.
    virtual std::int32_t getPort() const = 0;
    virtual bool hasPath() const = 0;
    virtual String getPath() const = 0;
    virtual String getRawPath() const = 0;
    /// The last path segment, absent for a folder.
    virtual bool hasFileName() const = 0;
    virtual String getFileName() const = 0;
    virtual String getRawFileName() const = 0;
    /// The file name, or for a folder the last folder's name.
    virtual bool hasBaseName() const = 0;
    virtual String getBaseName() const = 0;
    virtual String getRawBaseName() const = 0;
    /// Without an extension: whether the text is empty; else whether it equals the extension
    /// (dot included) ignoring case.
    virtual bool isExtension(const String& text) const = 0;
    virtual bool hasExtension() const = 0;
    virtual String getExtension() const = 0;
    virtual String getRawExtension() const = 0;
    /// The path up to and including the "/" before the last segment.
    virtual bool hasParentPath() const = 0;
    virtual String getParentPath() const = 0;
    virtual String getRawParentPath() const = 0;
    /// The containing folder, keeping this URI's query and fragment; null without a parent path.
    virtual P<IURI> getParentURI() const = 0;
    /// A copy of this URI when it is a folder, else its parent; null without either.
    virtual P<IURI> getFolderURI() const = 0;
    virtual bool hasQuery() const = 0;
    virtual String getQuery() const = 0;
    virtual String getRawQuery() const = 0;
    /// The names of the decoded query's "&"-separated parameters, in query order.
    virtual P<IEnum> getQueryParameterNames() const = 0;
    /// The value after "name=" (name compared ignoring case), decoded once more; null when absent.
    virtual String getQueryParameter(const String& name) const = 0;
    virtual bool hasFragment() const = 0;
    virtual String getFragment() const = 0;
    virtual String getRawFragment() const = 0;
    virtual bool isRootFolder() const = 0;
    virtual bool isInRootFolder() const = 0;
    /// Resolves this relative reference in place against the base; an absolute URI stays.
    virtual void resolve(const IURI* base) = 0;
    /// Turns this URI in place into a reference relative to a base of the same scheme and
    /// authority, when they share leading segments or the base is the root folder.
    virtual void makeRelativeTo(const IURI* base) = 0;
    virtual P<IURI> clone() const = 0;
    /// The text with every character at or above U+0080 percent-encoded as UTF-8.
    virtual String toASCIIString() const = 0;
    virtual String toUTF8String() const = 0;
};

} // namespace tavo
