#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The syntax rules behind CURI as pure functions over UTF-16 text. An absent component is nullopt,
// a present empty one the empty text.
namespace tavo::uri {

using Text = std::optional<std::wstring>;

/// The characters that each component keeps unescaped beyond letters, digits and "-_.!~*'()".
namespace allowed {
inline constexpr const wchar_t* userInfo = L";:,&=+$";
inline constexpr const wchar_t* path = L";:,/@&=+$";
inline constexpr const wchar_t* query = L";:,/?@&=+$";
inline constexpr const wchar_t* fragment = L";:,/?@&=+$";
} // namespace allowed

/// Decodes every escape (all components' decoded forms).
inline constexpr std::uint32_t decodeAll = 0;
/// Decodes only escaped non-ASCII characters (a text before it is parsed).
inline constexpr std::uint32_t decodeNonASCII = 128;

/// Every character outside the allowed set and below U+0080 as "%" and two upper-case hex digits.
Text escape(const Text& text, const wchar_t* allowedSet);
/// Each UTF-8 byte of the code point as "%" and two upper-case hex digits.
std::wstring escapeCodePoint(std::uint32_t codePoint);
/// Every character at or above U+0080 percent-encoded, the others as they are.
std::wstring escapeNonASCII(const std::wstring& text);
/// Replaces each escape (or escaped UTF-8 sequence) whose character is at or above the threshold; an
/// escape that is not valid stays, an undecodable sequence gives the character of its first byte.
Text unescape(const Text& text, std::uint32_t threshold);
/// Removes "." segments, then each ".." with the segment before it; leading ".." segments stay.
std::wstring removeDotSegments(std::wstring path);
/// The base path cut after its last "/" with the reference appended, dot segments removed. Without
/// a base path: the reference itself, or under a base authority the reference below "/".
Text mergePaths(const Text& basePath, const Text& referencePath, bool baseHasAuthority);
/// The text cut at every separator; a trailing separator gives no empty last part.
std::vector<std::wstring> splitTokens(const std::wstring& text, wchar_t separator);
/// The path's segments, a leading "/" dropped.
std::vector<std::wstring> splitPathSegments(const Text& path);

/// The pieces of a path: last segment, its name (for a folder the last folder's), extension with its
/// dot, and the parent path up to and including the "/" before the last segment.
struct PathPieces {
    Text fileName;
    Text baseName;
    Text extension;
    Text parentPath;
};
PathPieces splitPath(const Text& path);

/// The components as they stand in the text, escaped (the host and port as written).
struct RawParts {
    Text scheme;
    Text schemeSpecificPart;
    Text authority;
    Text userInfo;
    Text host;
    Text portText;
    std::int32_t port = -1;
    Text path;
    Text query;
    Text fragment;
    bool relative = true;
    bool hierarchical = true;
};

/// Splits a URI text (escaped non-ASCII characters already decoded); never fails.
RawParts parse(const std::wstring& text);
/// Derives user info, host, port text and port from the authority; a port that is not a non-empty
/// run of decimal digits drops host, user info and port.
void applyAuthorityRule(RawParts& parts);
/// "//" and the authority, the path, "?" and the query, "#" and the fragment, each when present.
std::wstring buildSchemeSpecificPart(const RawParts& parts);
/// The whole text: the scheme and ":" before the scheme-specific part.
std::wstring buildText(const RawParts& parts);
/// Resolves a relative reference in place against a base; an absolute reference stays.
void resolve(RawParts& reference, const RawParts& base);
/// Turns an absolute URI in place into a reference relative to a base of the same scheme (the caller
/// compares the authorities); false when it cannot and nothing changed.
bool makeRelative(RawParts& parts, const RawParts& base);

} // namespace tavo::uri
