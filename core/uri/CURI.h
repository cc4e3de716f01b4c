#pragma once
#include "core/object/CObject.h"
#include "core/uri/IURI.h"
#include "core/uri/UriSyntax.h"

namespace tavo {

/// The URI value: split once, at construction, into components kept raw and decoded. Parsing never
/// fails. Only resolve, makeRelativeTo, setQuery and assign change it afterwards, and they are not
/// synchronised: the owner must not share the object while calling them.
class CURI : public CObject, public virtual IURI {
public:
    /// The empty URI: every component absent.
    CURI();
    /// Parses a URI text; percent-encoded non-ASCII characters become characters in the raw forms.
    explicit CURI(const String& text);
    CURI(const CURI& other);
    explicit CURI(const IURI* other);
    /// A copy of the reference resolved against the base.
    CURI(const IURI* base, const IURI* reference);
    /// From unescaped components (null = absent), each escaped; raises CParseError "Error parsing
    /// integer." for a port text that is not a non-empty run of decimal digits.
    CURI(const String& scheme, const String& path, const String& host, const String& port, const String& userInfo,
         const String& query, const String& fragment);
    /// From a scheme (or the null string) and an unescaped path; a path alone makes a relative reference.
    CURI(const String& scheme, const String& path);

    CURI& assign(const CURI& other) { return assign(static_cast<const IURI*>(&other)); }
    CURI& assign(const IURI* other);
    /// Replaces the query (null removes it); the scheme-specific part stays as it was.
    void setQuery(const String& query);

    static String escape(const String& text, const wchar_t* allowedSet);
    static String escapeCodePoint(std::uint32_t codePoint);
    static String escapeNonASCII(const String& text);
    /// Threshold 0 decodes every escape, 128 only escaped non-ASCII characters.
    static String unescape(const String& text, std::uint32_t threshold);

    bool isEmpty() const override;
    bool isRelative() const override { return relative_; }
    bool isHierarchical() const override { return hierarchical_; }
    bool isFolder() const override;
    bool hasScheme() const override { return present(scheme_); }
    bool isScheme(const String& name) const override;
    String getScheme() const override { return scheme_; }
    String getSchemeSpecificPart() const override { return schemeSpecificPart_; }
    String getRawSchemeSpecificPart() const override { return rawSchemeSpecificPart_; }
    bool hasAuthority() const override { return present(authority_); }
    String getAuthority() const override { return authority_; }
    String getRawAuthority() const override { return rawAuthority_; }
    bool hasUserInfo() const override { return present(userInfo_); }
    String getUserInfo() const override { return userInfo_; }
    String getRawUserInfo() const override { return rawUserInfo_; }
    bool hasHost() const override { return present(host_); }
    String getHost() const override { return host_; }
    bool hasPort() const override { return present(portText_); }
    String getPortText() const override { return portText_; }
    std::int32_t getPort() const override { return port_; }
    bool hasPath() const override { return present(path_); }
    String getPath() const override { return path_; }
    String getRawPath() const override { return rawPath_; }
    bool hasFileName() const override { return present(fileName_); }
    String getFileName() const override { return fileName_; }
    String getRawFileName() const override { return rawFileName_; }
    bool hasBaseName() const override { return present(baseName_); }
    String getBaseName() const override { return baseName_; }
    String getRawBaseName() const override { return rawBaseName_; }
    bool isExtension(const String& text) const override;
    bool hasExtension() const override { return present(extension_); }
    String getExtension() const override { return extension_; }
    String getRawExtension() const override { return rawExtension_; }
    bool hasParentPath() const override { return present(parentPath_); }
    String getParentPath() const override { return parentPath_; }
    String getRawParentPath() const override { return rawParentPath_; }
    P<IURI> getParentURI() const override;
    P<IURI> getFolderURI() const override;
    bool hasQuery() const override { return present(query_); }
    String getQuery() const override { return query_; }
    String getRawQuery() const override { return rawQuery_; }
    P<IEnum> getQueryParameterNames() const override;
    String getQueryParameter(const String& name) const override;
    bool hasFragment() const override { return present(fragment_); }
    String getFragment() const override { return fragment_; }
    String getRawFragment() const override { return rawFragment_; }
    bool isRootFolder() const override;
    bool isInRootFolder() const override;
    void resolve(const IURI* base) override;
    void makeRelativeTo(const IURI* base) override;
    P<IURI> clone() const override;
    String toASCIIString() const override;
    String toUTF8String() const override;

    /// The URI's text: scheme and ":", "//" and the raw authority, the raw path, "?" and the raw
    /// query, "#" and the raw fragment, each when present.
    String toString() const override;

private:
    static bool present(const String& component) { return !component->isNull(); }
    static uri::RawParts rawPartsOf(const IURI& uri);

    void copyFrom(const IURI& other);
    /// Sets every field from the raw components; the decoded path of a parsed text loses its dot
    /// segments.
    void store(const uri::RawParts& parts, bool removeDotSegmentsFromPath);

    String scheme_;
    String rawSchemeSpecificPart_;
    String schemeSpecificPart_;
    String rawAuthority_;
    String authority_;
    String rawUserInfo_;
    String userInfo_;
    String host_;
    String portText_;
    std::int32_t port_ = -1;
    String rawPath_;
    String path_;
    String rawFileName_;
    String fileName_;
    String rawBaseName_;
    String baseName_;
    String rawExtension_;
    String extension_;
    String rawParentPath_;
    String parentPath_;
    String rawQuery_;
    String query_;
    String rawFragment_;
    String fragment_;
    bool relative_ = true;
    bool hierarchical_ = true;
};

/// A new URI copied from another.
P<CURI> makeURI(const IURI& uri);
/// A new URI from unescaped components, as the seven-component constructor.
P<CURI> makeURI(const String& scheme, const String& path, const String& host, const String& port,
                const String& userInfo, const String& query, const String& fragment);

} // namespace tavo
