/*
 * Turns URI text or separate components into a value whose components are held raw and decoded,
 * and answers queries from those fields. Strings pass to the uri functions and back through toText
 * and asString, which pair the null String with an absent optional. Construction from text or
 * components ends in store, which derives the decoded fields and the path pieces; copies go
 * through copyFrom and derive nothing. resolve and makeRelativeTo read the fields back with
 * rawPartsOf, rework the parts and store them again, except that a reference with at most a
 * fragment copies its base.
 */
#include "core/uri/CURI.h"
#include "core/numbers/CBoxedNumbers.h"
#include "core/text/StringConversions.h"
#include "data/collections/CArray.h"
#include <vector>

namespace tavo {

namespace {

constexpr std::int32_t decimalRadix = 10;

// Null means an absent component and empty a present one, so null is tested before any conversion.
uri::Text toText(const String& text) {
    if (text->isNull())
        return std::nullopt;
    const String wide = toWChar(text);
    // The length counts wchar_t units, not characters: with a two-byte wchar_t, 6 bytes give 3
    // units.
    return std::wstring(wide.wideData(), static_cast<std::size_t>(wide->byteLength()) / sizeof(wchar_t));
}

String asString(const uri::Text& text) {
    return text ? fromWChar(text->data(), static_cast<int>(text->size())) : String(String::null);
}

String decoded(const uri::Text& raw) {
    return asString(uri::unescape(raw, uri::decodeAll));
}

} // namespace

// Sets the null String everywhere so that present() is false for each component; the other
// constructors delegate here and overwrite what they know.
CURI::CURI()
    : scheme_(String::null), rawSchemeSpecificPart_(String::null), schemeSpecificPart_(String::null),
      rawAuthority_(String::null), authority_(String::null), rawUserInfo_(String::null), userInfo_(String::null),
      host_(String::null), portText_(String::null), rawPath_(String::null), path_(String::null),
      rawFileName_(String::null), fileName_(String::null), rawBaseName_(String::null), baseName_(String::null),
      rawExtension_(String::null), extension_(String::null), rawParentPath_(String::null), parentPath_(String::null),
      rawQuery_(String::null), query_(String::null), rawFragment_(String::null), fragment_(String::null) {}

CURI::CURI(const String& text) : CURI() {
    // Only non-ASCII escapes are decoded before parsing: "%C3%A9" becomes one character, while
    // "%2F" stays escaped and cannot be taken for a separator.
    const uri::Text source = uri::unescape(toText(text), uri::decodeNonASCII);
    store(uri::parse(source.value_or(std::wstring())), true);
}

CURI::CURI(const CURI& other) : CURI() {
    copyFrom(other);
}

CURI::CURI(const IURI* other) : CURI() {
    if (other)
        copyFrom(*other);
}

CURI::CURI(const IURI* base, const IURI* reference) : CURI(reference) {
    // A null reference is the empty, relative URI by now, so it resolves to the base without the
    // base's fragment.
    CURI::resolve(base);
}

// Fills the raw parts by hand instead of parsing. Scheme, host and port text are taken as given;
// user info, path, query and fragment are escaped.
CURI::CURI(const String& scheme, const String& path, const String& host, const String& port, const String& userInfo,
           const String& query, const String& fragment)
    : CURI() {
    uri::RawParts parts;
    parts.scheme = toText(scheme);
    parts.relative = !parts.scheme;
    parts.userInfo = uri::escape(toText(userInfo), uri::allowed::userInfo);
    parts.host = toText(host);
    parts.portText = toText(port);
    if (parts.portText)
        parts.port = static_cast<std::int32_t>(CInt::parseUnsigned(port, decimalRadix));
    // Any one of the three makes an authority: "me", "h" and "80" give "me@h:80".
    if (parts.userInfo || parts.host || parts.portText) {
        std::wstring authority;
        if (parts.userInfo)
            authority += *parts.userInfo + L"@";
        authority += parts.host.value_or(L"");
        if (parts.portText)
            authority += L":" + *parts.portText;
        parts.authority = authority;
    }
    if (uri::Text rawPath = toText(path)) {
        // After a host the path has to begin with "/": host "h" and path "a" would otherwise read
        // back as host "ha". An empty path becomes "/", while a null path stays absent.
        if (parts.host && (rawPath->empty() || (*rawPath)[0] != L'/'))
            rawPath->insert(0, 1, L'/');
        // escape leaves dots alone, so dot segments are still recognisable afterwards.
        parts.path = uri::removeDotSegments(*uri::escape(rawPath, uri::allowed::path));
    }
    parts.query = uri::escape(toText(query), uri::allowed::query);
    parts.fragment = uri::escape(toText(fragment), uri::allowed::fragment);
    parts.schemeSpecificPart = uri::buildSchemeSpecificPart(parts);
    store(parts, false);
}

CURI::CURI(const String& scheme, const String& path)
    : CURI(scheme, path, String(String::null), String(String::null), String(String::null), String(String::null),
           String(String::null)) {}

CURI& CURI::assign(const IURI* other) {
    if (other && other != static_cast<const IURI*>(this))
        copyFrom(*other);
    return *this;
}

// Reads through the interface, so any IURI implementation will do. A field added to the class
// needs a line here as well as in store.
void CURI::copyFrom(const IURI& other) {
    scheme_ = other.getScheme();
    rawSchemeSpecificPart_ = other.getRawSchemeSpecificPart();
    schemeSpecificPart_ = other.getSchemeSpecificPart();
    rawAuthority_ = other.getRawAuthority();
    authority_ = other.getAuthority();
    rawUserInfo_ = other.getRawUserInfo();
    userInfo_ = other.getUserInfo();
    host_ = other.getHost();
    portText_ = other.getPortText();
    port_ = other.getPort();
    rawPath_ = other.getRawPath();
    path_ = other.getPath();
    rawFileName_ = other.getRawFileName();
    fileName_ = other.getFileName();
    rawBaseName_ = other.getRawBaseName();
    baseName_ = other.getBaseName();
    rawExtension_ = other.getRawExtension();
    extension_ = other.getExtension();
    rawParentPath_ = other.getRawParentPath();
    parentPath_ = other.getParentPath();
    rawQuery_ = other.getRawQuery();
    query_ = other.getQuery();
    rawFragment_ = other.getRawFragment();
    fragment_ = other.getFragment();
    relative_ = other.isRelative();
    hierarchical_ = other.isHierarchical();
}

// Collects raw forms only, since store derives the decoded ones and splits the path into its
// pieces again.
uri::RawParts CURI::rawPartsOf(const IURI& uri) {
    uri::RawParts parts;
    parts.scheme = toText(uri.getScheme());
    parts.schemeSpecificPart = toText(uri.getRawSchemeSpecificPart());
    parts.authority = toText(uri.getRawAuthority());
    parts.userInfo = toText(uri.getRawUserInfo());
    parts.host = toText(uri.getHost());
    parts.portText = toText(uri.getPortText());
    parts.port = uri.getPort();
    parts.path = toText(uri.getRawPath());
    parts.query = toText(uri.getRawQuery());
    parts.fragment = toText(uri.getRawFragment());
    parts.relative = uri.isRelative();
    parts.hierarchical = uri.isHierarchical();
    return parts;
}

void CURI::store(const uri::RawParts& parts, bool removeDotSegmentsFromPath) {
    scheme_ = asString(parts.scheme);
    rawSchemeSpecificPart_ = asString(parts.schemeSpecificPart);
    schemeSpecificPart_ = decoded(parts.schemeSpecificPart);
    rawAuthority_ = asString(parts.authority);
    authority_ = decoded(parts.authority);
    rawUserInfo_ = asString(parts.userInfo);
    userInfo_ = decoded(parts.userInfo);
    host_ = asString(parts.host);
    portText_ = asString(parts.portText);
    port_ = parts.port;
    rawPath_ = asString(parts.path);
    // Dot segments are removed after decoding, so an escaped "%2E%2E" counts too. Only path_ is
    // shortened: "/a/../b" stays in rawPath_ and gives "/b" in path_.
    uri::Text path = uri::unescape(parts.path, uri::decodeAll);
    if (path && removeDotSegmentsFromPath)
        path = uri::removeDotSegments(*path);
    path_ = asString(path);
    // Splits the raw path and decodes the pieces afterwards, so an escaped slash does not cut:
    // "/a%2Fb" has the file name "a/b".
    const uri::PathPieces pieces = uri::splitPath(parts.path);
    rawFileName_ = asString(pieces.fileName);
    fileName_ = decoded(pieces.fileName);
    rawBaseName_ = asString(pieces.baseName);
    baseName_ = decoded(pieces.baseName);
    rawExtension_ = asString(pieces.extension);
    extension_ = decoded(pieces.extension);
    rawParentPath_ = asString(pieces.parentPath);
    parentPath_ = decoded(pieces.parentPath);
    rawQuery_ = asString(parts.query);
    query_ = decoded(parts.query);
    rawFragment_ = asString(parts.fragment);
    fragment_ = decoded(parts.fragment);
    relative_ = parts.relative;
    hierarchical_ = parts.hierarchical;
}

// toString shows the new query because it joins the components and does not read the
// scheme-specific part.
void CURI::setQuery(const String& query) {
    query_ = query;
    rawQuery_ = asString(uri::escape(toText(query), uri::allowed::query));
}

String CURI::escape(const String& text, const wchar_t* allowedSet) {
    return asString(uri::escape(toText(text), allowedSet));
}

String CURI::escapeCodePoint(std::uint32_t codePoint) {
    return asString(uri::escapeCodePoint(codePoint));
}

String CURI::escapeNonASCII(const String& text) {
    const uri::Text source = toText(text);
    return source ? asString(uri::escapeNonASCII(*source)) : text;
}

String CURI::unescape(const String& text, std::uint32_t threshold) {
    return asString(uri::unescape(toText(text), threshold));
}

bool CURI::isEmpty() const {
    return !present(scheme_) && !present(userInfo_) && !present(host_) && !present(portText_) && !present(query_) &&
           !present(fragment_) && path_->isEmpty();
}

bool CURI::isFolder() const {
    return present(path_) && path_->endsWith("/");
}

bool CURI::isScheme(const String& name) const {
    return present(scheme_) && scheme_->equalsIgnoreCase(*name);
}

bool CURI::isExtension(const String& text) const {
    return present(extension_) ? extension_->equalsIgnoreCase(*text) : text->isEmpty();
}

bool CURI::isRootFolder() const {
    return present(path_) && path_->equals("/");
}

bool CURI::isInRootFolder() const {
    return present(parentPath_) && parentPath_->equals("/");
}

P<IURI> CURI::getParentURI() const {
    if (!present(parentPath_))
        return nullptr;
    // Hands over decoded components because the constructor escapes them itself. It also removes
    // dot segments, so the parent path "/a/../" comes out as "/".
    return makeURI(scheme_, parentPath_, host_, portText_, userInfo_, query_, fragment_);
}

P<IURI> CURI::getFolderURI() const {
    if (isFolder())
        return clone();
    return getParentURI();
}

P<IEnum> CURI::getQueryParameterNames() const {
    P<IArray> names = makeEmptyArray();
    if (const uri::Text query = toText(query_)) {
        const std::vector<std::wstring> parameters = uri::splitTokens(*query, L'&');
        // Sized once: added one by one, the array would grow by its small fixed step and copy every time.
        names->setCount(static_cast<std::int32_t>(parameters.size()));
        for (std::int32_t i = 0; i < names->getCount(); ++i) {
            const std::wstring& parameter = parameters[static_cast<std::size_t>(i)];
            // A parameter without "=" is listed whole, and a repeated name is listed each time it
            // occurs.
            names->set(i, asString(parameter.substr(0, parameter.find(L'='))).ptr());
        }
    }
    return names->createEnum();
}

String CURI::getQueryParameter(const String& name) const {
    if (!present(query_))
        return String(String::null);
    // Positions, not character indices: finding an index again from the start for every parameter would
    // make a long query cost its length once per parameter.
    for (StringPosition at{0, 0};;) {
        // A matching prefix is not enough; "=" must follow. Looking for "ab" in "abc=1" fails at
        // "c" and goes on to the next parameter. The first match wins when a name is repeated.
        if (query_->startsWithIgnoreCase(*name, at)) {
            StringPosition value = query_->advance(at, name->length());
            if (value.charIndex < query_->length() && query_->nextChar(value) == '=') {
                const StringPosition end = query_->find(static_cast<CodePoint>('&'), value);
                return unescape(query_.substring(value, end), uri::decodeAll);
            }
        }
        StringPosition next = query_->find(static_cast<CodePoint>('&'), at);
        if (next.isNpos())
            return String(String::null);
        // Steps over the "&" so that the next round starts on a parameter's first character.
        query_->nextChar(next);
        at = next;
    }
}

void CURI::resolve(const IURI* base) {
    if (!base || !relative_)
        return;
    if (!present(scheme_) && !present(authority_) && !present(path_) && !present(query_)) {
        const String rawFragment = rawFragment_;
        const String fragment = fragment_;
        copyFrom(*base);
        rawFragment_ = rawFragment;
        fragment_ = fragment;
        // The copied scheme-specific part may still hold the base's fragment, so it is built again
        // once this URI's own fragment is back.
        const uri::Text schemeSpecificPart = uri::buildSchemeSpecificPart(rawPartsOf(*this));
        rawSchemeSpecificPart_ = asString(schemeSpecificPart);
        schemeSpecificPart_ = decoded(schemeSpecificPart);
        return;
    }
    uri::RawParts parts = rawPartsOf(*this);
    uri::resolve(parts, rawPartsOf(*base));
    store(parts, false);
}

void CURI::makeRelativeTo(const IURI* base) {
    if (!base || relative_)
        return;
    const String authority = present(rawAuthority_) ? rawAuthority_ : String();
    const String baseAuthority = base->hasAuthority() ? base->getRawAuthority() : String();
    if (!authority->equalsIgnoreCase(*baseAuthority))
        return;
    uri::RawParts parts = rawPartsOf(*this);
    // On false the parts are unchanged and this URI stays as it is.
    if (uri::makeRelative(parts, rawPartsOf(*base)))
        store(parts, false);
}

P<IURI> CURI::clone() const {
    return makeURI(*this);
}

String CURI::toString() const {
    return asString(uri::buildText(rawPartsOf(*this)));
}

String CURI::toASCIIString() const {
    // Raw components can hold non-ASCII characters, because the text constructor decodes their
    // escapes.
    return escapeNonASCII(toString());
}

String CURI::toUTF8String() const {
    return toUTF8(toString());
}

P<CURI> makeURI(const IURI& uri) {
    return makeP<CURI>(&uri);
}

P<CURI> makeURI(const String& scheme, const String& path, const String& host, const String& port,
                const String& userInfo, const String& query, const String& fragment) {
    return makeP<CURI>(scheme, path, host, port, userInfo, query, fragment);
}

} // namespace tavo
