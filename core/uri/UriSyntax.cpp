/*
 * Parses, joins, escapes, resolves and relativises URI text on plain wide strings, with an
 * optional telling an absent component from a present empty one. parse fills a RawParts and
 * buildText joins one back into text. resolve and makeRelative rework a RawParts in place and
 * rebuild its scheme-specific part, and applyAuthorityRule derives user info, host and port from
 * the authority. The path functions work on whole segments, and nothing here keeps state between
 * calls.
 */
#include "core/uri/UriSyntax.h"
#include "core/numbers/HexText.h"
#include "core/text/CharEncodings.h"
#include "core/text/TextServices.h"
#include <algorithm>
#include <cwchar>
#include <string_view>

namespace tavo::uri {

namespace {

// escape leaves these as they are, whatever set it is given.
constexpr const wchar_t* unreservedMarks = L"-_.!~*'()";
constexpr const wchar_t* upperHexDigits = L"0123456789ABCDEF";
constexpr std::uint32_t firstNonASCII = 0x80;
constexpr std::uint32_t firstSupplementary = 0x10000;
constexpr std::uint32_t firstSurrogate = 0xD800;
constexpr std::uint32_t firstLowSurrogate = 0xDC00;
constexpr std::uint32_t lastSurrogate = 0xDFFF;
// Each half of a surrogate pair carries 10 of the 20 bits left once 0x10000 has been subtracted.
constexpr std::uint32_t surrogateBits = 10;
constexpr std::uint32_t surrogateMask = 0x3FF;
constexpr std::int32_t maxUTF8Length = 4;
constexpr int hexRadix = 16;

bool isASCIIAlphanumeric(wchar_t c) {
    return (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z') || (c >= L'0' && c <= L'9');
}

bool contains(const wchar_t* set, wchar_t c) {
    // wcschr also finds the terminating null, so a null character would otherwise count as a
    // member of every set.
    return c != 0 && std::wcschr(set, c) != nullptr;
}

/// The byte of a "%XX" escape at the position, or -1 when none stands there.
int escapedByte(const std::wstring& text, std::size_t at) {
    // Two characters must follow the "%"; a cut-off "%4" at the end counts as plain text.
    if (at + 2 >= text.size() || text[at] != L'%')
        return -1;
    const int high = hexDigitValue(text[at + 1]);
    const int low = hexDigitValue(text[at + 2]);
    return high < 0 || low < 0 ? -1 : high * hexRadix + low;
}

/// The code point of exactly these UTF-8 bytes by the system's codec; a surrogate code point, which
/// UTF-16 text cannot hold alone, counts as undecodable.
std::optional<std::uint32_t> decodeUTF8(const std::uint8_t* bytes, int length) {
    CodePoint codePoint = 0;
    if (getUTF8CharEncoding()->decode(codePoint, bytes, length, 0) != length)
        return std::nullopt;
    if (codePoint >= firstSurrogate && codePoint <= lastSurrogate)
        return std::nullopt;
    return codePoint;
}

void appendCodePoint(std::wstring& text, std::uint32_t codePoint) {
    if (codePoint < firstSupplementary) {
        text += static_cast<wchar_t>(codePoint);
        return;
    }
    // U+1F600 leaves 0xF600: the upper bits 0x3D give 0xD83D and the lower bits 0x200 give 0xDE00.
    codePoint -= firstSupplementary;
    text += static_cast<wchar_t>(firstSurrogate + (codePoint >> surrogateBits));
    text += static_cast<wchar_t>(firstLowSurrogate + (codePoint & surrogateMask));
}

/// A non-empty run of decimal digits as an unsigned number that wraps on overflow.
std::optional<std::uint32_t> decimalValue(const std::wstring& text) {
    if (text.empty())
        return std::nullopt;
    std::uint32_t value = 0;
    for (wchar_t c : text) {
        if (c < L'0' || c > L'9')
            return std::nullopt;
        value = value * 10 + static_cast<std::uint32_t>(c - L'0');
    }
    return value;
}

// npos as the end means the end of the text. from must not lie beyond to, since the length is an
// unsigned difference.
std::wstring slice(const std::wstring& text, std::size_t from, std::size_t to) {
    return text.substr(from, (to == std::wstring::npos ? text.size() : to) - from);
}

} // namespace

Text escape(const Text& text, const wchar_t* allowedSet) {
    if (!text)
        return std::nullopt;
    std::wstring result;
    result.reserve(text->size());
    for (wchar_t c : *text) {
        // Characters from U+0080 up stay as they are, which is why two hex digits are enough for
        // the rest. A space becomes "%20".
        if (static_cast<std::uint32_t>(c) >= firstNonASCII || isASCIIAlphanumeric(c) || contains(unreservedMarks, c) ||
            contains(allowedSet, c)) {
            result += c;
        } else {
            result += L'%';
            result += upperHexDigits[(c >> 4) & 0xF];
            result += upperHexDigits[c & 0xF];
        }
    }
    return result;
}

std::wstring escapeCodePoint(std::uint32_t codePoint) {
    std::uint8_t bytes[maxUTF8Length];
    // Each byte written becomes one "%XX": U+00E9 gives "%C3%A9".
    const std::int32_t length = getUTF8CharEncoding()->encode(codePoint, bytes, maxUTF8Length, 0);
    std::wstring result;
    for (std::int32_t i = 0; i < length; ++i) {
        result += L'%';
        result += upperHexDigits[bytes[i] >> 4];
        result += upperHexDigits[bytes[i] & 0xF];
    }
    return result;
}

std::wstring escapeNonASCII(const std::wstring& text) {
    std::wstring result;
    for (std::size_t i = 0; i < text.size(); ++i) {
        std::uint32_t c = text[i];
        if (c < firstNonASCII) {
            result += text[i];
            continue;
        }
        // A high surrogate followed by a low one is joined into one code point, and ++i consumes
        // the second unit. UTF-8 encodes the whole code point, not its halves.
        if (c >= firstSurrogate && c < firstLowSurrogate && i + 1 < text.size() && text[i + 1] >= firstLowSurrogate &&
            text[i + 1] <= lastSurrogate)
            c = firstSupplementary + ((c - firstSurrogate) << surrogateBits) +
                (static_cast<std::uint32_t>(text[++i]) - firstLowSurrogate);
        result += escapeCodePoint(c);
    }
    return result;
}

// Decodes one level in a single pass: with threshold 0, "%2541" gives "%41", because decoded
// characters are not looked at again.
Text unescape(const Text& text, std::uint32_t threshold) {
    if (!text)
        return std::nullopt;
    const std::wstring& source = *text;
    std::wstring result;
    result.reserve(source.size());
    constexpr std::size_t escapeLength = 3;
    for (std::size_t at = 0; at < source.size();) {
        const int lead = escapedByte(source, at);
        if (lead < 0) {
            result += source[at++];
            continue;
        }
        // The single byte stands as the code point unless a whole sequence decodes below, so a
        // lone "%E9" becomes U+00E9 and the escapes after it are read on their own.
        std::uint32_t codePoint = static_cast<std::uint32_t>(lead);
        std::size_t consumed = escapeLength;
        if (const int length = utf8SequenceLength(static_cast<std::uint8_t>(lead)); length >= 2) {
            std::uint8_t bytes[maxUTF8Length] = {static_cast<std::uint8_t>(lead)};
            bool complete = true;
            for (int i = 1; i < length && complete; ++i) {
                // The following bytes must be escapes too, three characters apart; the first one
                // missing ends the loop.
                const int next = escapedByte(source, at + escapeLength * static_cast<std::size_t>(i));
                complete = next >= 0;
                bytes[i] = static_cast<std::uint8_t>(next);
            }
            if (complete)
                if (const auto decoded = decodeUTF8(bytes, length)) {
                    codePoint = *decoded;
                    consumed = escapeLength * static_cast<std::size_t>(length);
                }
        }
        if (codePoint >= threshold) {
            appendCodePoint(result, codePoint);
            at += consumed;
        } else {
            // Copies just the "%"; the two digits follow as plain characters in the next rounds,
            // so the escape stays as written.
            result += source[at++];
        }
    }
    return result;
}

std::wstring removeDotSegments(std::wstring path) {
    // One walk over the segments, with the same outcome as removing the leftmost dot segment again and again:
    // dropping a segment never makes a new one, so each is decided once, against the text kept before it.
    // The kept text ends at a segment's start. "scan" is the end of the leading ".." segments that stay.
    std::wstring kept;
    kept.reserve(path.size());
    std::size_t scan = 0;
    for (std::size_t start = 0;;) {
        const std::size_t slash = path.find(L'/', start);
        const std::size_t end = slash == std::wstring::npos ? path.size() : slash;
        const std::wstring_view segment = std::wstring_view(path).substr(start, end - start);
        const bool last = slash == std::wstring::npos;
        if (segment == L"..") {
            const std::size_t at = kept.size();
            // No ordinary segment is left to remove, so the ".." stays: "../a" and "/../a" come
            // out unchanged. Moving scan past it keeps a later ".." from removing it.
            if (at == scan || (at == scan + 1 && kept[scan] == L'/')) {
                kept += segment;
                scan = at + 2;
                if (!last)
                    kept += L'/';
            } else {
                // The segment before goes with the ".." and the "/" after it.
                const std::size_t previousSlash = at >= 2 ? kept.rfind(L'/', at - 2) : std::wstring::npos;
                // In "a/b/../c" the kept text is "a/b/" and the earlier slash is at 1, so cutting
                // to length 2 leaves "a/". Without an earlier slash the cut goes back to scan:
                // "a/.." gives an empty text.
                const std::size_t from = previousSlash == std::wstring::npos ? scan : previousSlash + 1;
                kept.resize(std::max(from, scan));
            }
        } else if (segment != L".") {
            // An empty segment is kept, which preserves a leading "/". A "." never gets here and
            // goes with its slash: "a/./b" gives "a/b".
            kept += segment;
            if (!last)
                kept += L'/';
        }
        if (last)
            return kept;
        start = slash + 1;
    }
}

Text mergePaths(const Text& basePath, const Text& referencePath, bool baseHasAuthority) {
    if (baseHasAuthority && (!basePath || basePath->empty()))
        return removeDotSegments(L"/" + referencePath.value_or(L""));
    if (!basePath)
        return referencePath;
    // The reference replaces what follows the base's last slash: "/a/b" and "c" give "/a/c".
    const std::size_t lastSlash = basePath->rfind(L'/');
    std::wstring merged = lastSlash == std::wstring::npos ? std::wstring() : basePath->substr(0, lastSlash + 1);
    merged += referencePath.value_or(L"");
    return removeDotSegments(merged);
}

// A separator at the end opens no further token: "a&" gives one token, "a&&b" gives three with an
// empty one in the middle, and an empty text gives none.
std::vector<std::wstring> splitTokens(const std::wstring& text, wchar_t separator) {
    std::vector<std::wstring> tokens;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = text.find(separator, at);
        tokens.push_back(slice(text, at, end));
        at = end == std::wstring::npos ? text.size() : end + 1;
    }
    return tokens;
}

std::vector<std::wstring> splitPathSegments(const Text& path) {
    if (!path)
        return {};
    // A leading slash would give an empty first segment. A trailing one leaves no trace, so
    // makeRelative tests the path itself for it.
    return splitTokens(!path->empty() && (*path)[0] == L'/' ? path->substr(1) : *path, L'/');
}

PathPieces splitPath(const Text& path) {
    PathPieces pieces;
    if (!path)
        return pieces;
    const std::wstring& p = *path;
    if (p.empty() || p.back() != L'/') {
        const std::size_t lastSlash = p.rfind(L'/');
        pieces.fileName = lastSlash == std::wstring::npos ? p : p.substr(lastSlash + 1);
        pieces.baseName = pieces.fileName;
        // The last dot decides: "b.tar.gz" has the extension ".gz", and ".profile" is all
        // extension. The base name keeps the extension.
        if (const std::size_t dot = pieces.fileName->rfind(L'.'); dot != std::wstring::npos)
            pieces.extension = pieces.fileName->substr(dot);
        if (lastSlash != std::wstring::npos)
            pieces.parentPath = p.substr(0, lastSlash + 1);
        return pieces;
    }
    // The root is its own parent and has no name. The search below also needs two characters for
    // size() - 2.
    if (p.size() == 1) {
        pieces.parentPath = p;
        return pieces;
    }
    if (const std::size_t previousSlash = p.rfind(L'/', p.size() - 2); previousSlash != std::wstring::npos) {
        // For "/a/b/" the slash at 2 gives the base name "b" and the parent "/a/".
        pieces.baseName = slice(p, previousSlash + 1, p.size() - 1);
        pieces.parentPath = p.substr(0, previousSlash + 1);
    }
    return pieces;
}

// Clears the old values first and reads nothing but the authority, so it must run after the
// authority has changed.
void applyAuthorityRule(RawParts& parts) {
    parts.userInfo = parts.host = parts.portText = std::nullopt;
    parts.port = -1;
    if (!parts.authority)
        return;
    const std::wstring& authority = *parts.authority;
    std::size_t hostStart = 0;
    if (const std::size_t at = authority.find(L'@'); at != std::wstring::npos) {
        parts.userInfo = authority.substr(0, at);
        hostStart = at + 1;
    }
    // In "[::1]" the last match is the bracket, so there is no port; in "[::1]:80" it is the
    // port's colon. A colon before hostStart, as in "a:b@h", belongs to the user info.
    const std::size_t last = authority.find_last_of(L":]");
    if (last != std::wstring::npos && authority[last] == L':' && last >= hostStart) {
        parts.host = slice(authority, hostStart, last);
        parts.portText = authority.substr(last + 1);
    } else {
        parts.host = authority.substr(hostStart);
    }
    if (!parts.portText)
        return;
    if (const auto port = decimalValue(*parts.portText)) {
        parts.port = static_cast<std::int32_t>(*port);
        return;
    }
    // A port text that is not a decimal number leaves all three absent and the port at -1, while
    // the authority text stays.
    parts.userInfo = parts.host = parts.portText = std::nullopt;
}

RawParts parse(const std::wstring& text) {
    RawParts parts;
    // A colon ends a scheme only when no "/", "?" or "#" comes before it: "C:/x" has the scheme
    // "C", while "a/b:c" is a relative path.
    const std::size_t first = text.find_first_of(L":/?#");
    if (first != std::wstring::npos && text[first] == L':') {
        parts.scheme = text.substr(0, first);
        parts.schemeSpecificPart = text.substr(first + 1);
        parts.relative = false;
    } else {
        parts.schemeSpecificPart = text;
    }
    const std::wstring& part = *parts.schemeSpecificPart;
    // An opaque rest stays whole in the path: "mailto:a@b?x" has the path "a@b?x" and no query.
    if (!parts.relative && (part.empty() || part[0] != L'/')) {
        parts.hierarchical = false;
        parts.path = part;
        return parts;
    }
    std::size_t cursor = 0;
    const bool hasAuthority = part.compare(0, 2, L"//") == 0;
    if (hasAuthority) {
        // The search starts behind the two slashes, so "///x" gives a present, empty authority and
        // the path "/x".
        const std::size_t end = part.find_first_of(L"/?#", 2);
        parts.authority = slice(part, 2, end);
        applyAuthorityRule(parts);
        cursor = end == std::wstring::npos ? part.size() : end;
    }
    const auto at = [&](wchar_t c) { return cursor < part.size() && part[cursor] == c; };
    if (at(L'/') || (parts.relative && !hasAuthority)) {
        const std::size_t end = part.find_first_of(L"?#", cursor);
        // An empty path is left absent; resolve relies on that to recognise a reference with only
        // a fragment.
        if (std::wstring path = slice(part, cursor, end); !path.empty())
            parts.path = std::move(path);
        cursor = end == std::wstring::npos ? part.size() : end;
    }
    if (at(L'?')) {
        // Only "#" ends a query: "a?b?c" has the query "b?c", and "a?" a present, empty one.
        const std::size_t end = part.find(L'#', cursor + 1);
        parts.query = slice(part, cursor + 1, end);
        cursor = end == std::wstring::npos ? part.size() : end;
    }
    if (at(L'#'))
        parts.fragment = part.substr(cursor + 1);
    return parts;
}

std::wstring buildSchemeSpecificPart(const RawParts& parts) {
    std::wstring result;
    if (parts.authority)
        result += L"//" + *parts.authority;
    if (parts.path)
        result += *parts.path;
    if (parts.query)
        result += L"?" + *parts.query;
    if (parts.fragment)
        result += L"#" + *parts.fragment;
    return result;
}

std::wstring buildText(const RawParts& parts) {
    std::wstring result;
    if (parts.scheme)
        result += *parts.scheme + L":";
    return result + buildSchemeSpecificPart(parts);
}

void resolve(RawParts& reference, const RawParts& base) {
    if (!reference.relative)
        return;
    if (!reference.scheme && !reference.authority && !reference.path && !reference.query) {
        const Text fragment = reference.fragment;
        reference = base;
        reference.fragment = fragment;
        reference.schemeSpecificPart = buildSchemeSpecificPart(reference);
        return;
    }
    if (base.scheme)
        reference.scheme = base.scheme;
    if (!reference.authority) {
        reference.authority = base.authority;
        if (!reference.path || reference.path->empty() || (*reference.path)[0] != L'/')
            reference.path = mergePaths(base.path, reference.path, base.authority.has_value());
    }
    reference.schemeSpecificPart = buildSchemeSpecificPart(reference);
    applyAuthorityRule(reference);
    // A base without a scheme leaves the result relative.
    reference.relative = !reference.scheme;
}

bool makeRelative(RawParts& parts, const RawParts& base) {
    // Schemes are compared with their case. Authorities are not compared here, so the caller must
    // have matched them.
    if (parts.relative || parts.scheme != base.scheme)
        return false;
    const std::vector<std::wstring> segments = splitPathSegments(parts.path);
    const std::vector<std::wstring> baseSegments = splitPathSegments(base.path);
    std::size_t common = 0;
    while (common < segments.size() && common < baseSegments.size() && segments[common] == baseSegments[common])
        ++common;
    const Text decodedBasePath = unescape(base.path, decodeAll);
    // Without a shared leading segment only the root qualifies as base: "/x/y" against "/" gives
    // "x/y".
    if (common == 0 && decodedBasePath != L"/")
        return false;
    std::wstring path;
    // Each base segment beyond the shared ones costs one "../": "/a/b/d" against "/a/b/c/" gives
    // "../d".
    for (std::size_t i = common; i < baseSegments.size(); ++i)
        path += L"../";
    for (std::size_t i = common; i < segments.size(); ++i)
        path += segments[i] + L"/";
    const Text decodedPath = unescape(parts.path, decodeAll);
    const bool folder = decodedPath && !decodedPath->empty() && decodedPath->back() == L'/';
    // The loops end each segment with a slash, which only a folder may keep at the end.
    if (!folder && !path.empty() && path.back() == L'/')
        path.pop_back();
    parts.path = std::move(path);
    // With the authority gone, applyAuthorityRule clears user info, host and port; query and
    // fragment stay and go into the rebuilt scheme-specific part.
    parts.scheme = parts.authority = std::nullopt;
    parts.relative = true;
    applyAuthorityRule(parts);
    parts.schemeSpecificPart = buildSchemeSpecificPart(parts);
    return true;
}

} // namespace tavo::uri
