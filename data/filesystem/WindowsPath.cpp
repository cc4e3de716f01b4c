#include "data/filesystem/WindowsPath.h"
#include "core/errors/CException.h"
#include "core/text/StringConversions.h"
#include "core/uri/CURI.h"
#include "core/uri/IURI.h"
#include "core/uri/UriSyntax.h"
#include <algorithm>
#include <cwctype>
#include <optional>

namespace tavo {

namespace {

std::wstring wideOf(const String& text) {
    if (text->isNull())
        return std::wstring();
    const String wide = toWChar(text);
    return std::wstring(wide.wideData(), static_cast<std::size_t>(wide->byteLength()) / sizeof(wchar_t));
}

String textOf(const std::wstring& text) {
    return fromWChar(text.data(), static_cast<int>(text.size()));
}

bool isSeparator(wchar_t c) {
    return c == L'\\' || c == L'/';
}

bool isLetter(wchar_t c) {
    return (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z');
}

bool isDriveName(const std::wstring& name) {
    return name.size() == 2 && isLetter(name[0]) && name[1] == L':';
}

bool endsInDotOrSpace(const std::wstring& name) {
    return !name.empty() && (name.back() == L'.' || name.back() == L' ');
}

bool startsWithIgnoringCase(const std::wstring& text, const wchar_t* prefix) {
    for (std::size_t i = 0; prefix[i]; ++i)
        if (i >= text.size() || std::towupper(text[i]) != std::towupper(prefix[i]))
            return false;
    return true;
}

bool equalIgnoringCase(const std::wstring& a, const std::wstring& b) {
    return a.size() == b.size() && textOf(a)->equalsIgnoreCase(*textOf(b));
}

/// Whether Windows reads the name as the one name it spells: no separator, NUL or colon, and no
/// wildcard ("<", ">" and '"' are the DOS forms of "*", "?" and "."), unless a search pattern is meant.
bool isOneName(const std::wstring& name, bool wildcardsAllowed) {
    if (name.empty() || name == L"." || name == L".." || isDeviceName(name))
        return false;
    for (wchar_t c : name) {
        if (c == 0 || c == L':' || isSeparator(c))
            return false;
        if (!wildcardsAllowed && (c == L'*' || c == L'?' || c == L'<' || c == L'>' || c == L'"'))
            return false;
    }
    return true;
}

/// The names between separators, empty ones (doubled separators) left out; whether a separator ends the text.
std::vector<std::wstring> splitNames(const std::wstring& text, std::size_t from, bool& endsWithSeparator) {
    std::vector<std::wstring> names;
    std::size_t start = from;
    for (std::size_t at = from; at <= text.size(); ++at)
        if (at == text.size() || isSeparator(text[at])) {
            if (at > start)
                names.push_back(text.substr(start, at - start));
            start = at + 1;
        }
    endsWithSeparator = !text.empty() && text.size() > from && isSeparator(text.back());
    return names;
}

/// Applies "." and ".." to the names; a ".." that would climb above `floor` names (the root's own,
/// such as a share) gives nothing, unless leading ones are allowed (a path relative to the current folder).
std::optional<std::vector<std::wstring>> resolveDots(const std::vector<std::wstring>& names, std::size_t floor,
                                                     bool leadingAllowed) {
    std::vector<std::wstring> resolved;
    for (const std::wstring& name : names) {
        if (name == L".")
            continue;
        if (name != L"..") {
            resolved.push_back(name);
            continue;
        }
        if (resolved.size() > floor && resolved.back() != L"..")
            resolved.pop_back();
        else if (leadingAllowed && floor == 0)
            resolved.push_back(name);
        else
            return std::nullopt;
    }
    return resolved;
}

} // namespace

bool isDeviceName(const std::wstring& name) {
    // Windows reads the part before the first dot, blanks at its end ignored.
    std::wstring stem = name.substr(0, name.find(L'.'));
    while (!stem.empty() && stem.back() == L' ')
        stem.pop_back();
    for (wchar_t& c : stem)
        c = static_cast<wchar_t>(std::towupper(c));
    if (stem == L"CON" || stem == L"PRN" || stem == L"AUX" || stem == L"NUL" || stem == L"CONIN$" || stem == L"CONOUT$")
        return true;
    if (stem.size() != 4 || (stem.compare(0, 3, L"COM") != 0 && stem.compare(0, 3, L"LPT") != 0))
        return false;
    // The superscript digits one to three count too.
    wchar_t digit = stem[3];
    return (digit >= L'1' && digit <= L'9') || digit == L'\u00B9' || digit == L'\u00B2' || digit == L'\u00B3';
}

WindowsPath WindowsPath::ofURI(const IURI* uri) {
    WindowsPath path;
    if (!uri || uri->isEmpty() || (uri->hasScheme() && !uri->isScheme(String("file"))))
        return WindowsPath();
    const std::wstring host = wideOf(uri->getHost());
    // The hosts "." and "?" are the device and verbatim namespaces.
    if (host == L"." || host == L"?" || host.find_first_of(std::wstring(L"\\/\0", 3)) != std::wstring::npos)
        return WindowsPath();
    const std::wstring raw = wideOf(uri->getRawPath());
    // "//name" with no host is read as a share by some and as the current drive's root by others.
    if (host.empty() && raw.size() > 1 && raw[0] == L'/' && raw[1] == L'/')
        return WindowsPath();
    std::vector<std::wstring> names;
    for (const std::wstring& segment : uri::splitTokens(raw, L'/')) {
        if (segment.empty())
            continue;
        const std::wstring name = uri::unescape(segment, uri::decodeAll).value_or(std::wstring());
        // A decoded "/" or "\" would be read by Windows as a separator, reaching another folder.
        if (name.find_first_of(std::wstring(L"\\/\0", 3)) != std::wstring::npos)
            return WindowsPath();
        names.push_back(name);
    }
    const bool endsWithSlash = !raw.empty() && raw.back() == L'/';
    if (!host.empty()) {
        auto resolved = resolveDots(names, 1, false);
        if (!resolved)
            return WindowsPath();
        path.kind_ = Kind::UNC;
        path.root_ = L"\\\\" + host + L"\\";
        names = *resolved;
        if (!names.empty()) {
            if (!isOneName(names.front(), false))
                return WindowsPath();
            path.root_ += names.front() + L"\\";
            names.erase(names.begin());
        }
    } else if (!names.empty() && isDriveName(names.front())) {
        path.kind_ = Kind::Drive;
        path.root_ = names.front() + L"\\";
        names.erase(names.begin());
        auto resolved = resolveDots(names, 0, false);
        if (!resolved)
            return WindowsPath();
        names = *resolved;
    } else {
        // Without drive or host the path is taken from the current folder, however it is written: "x",
        // "/x" and "file:///x" are one place, and so are "../x", "/../x" and "file:///../x". Whether
        // such a path reaches a root is Windows' answer once the current folder is known.
        auto resolved = resolveDots(names, 0, true);
        if (!resolved)
            return WindowsPath();
        // No name at all is the current folder itself, which no URI names.
        if (resolved->empty())
            return WindowsPath();
        path.kind_ = Kind::Relative;
        names = *resolved;
    }
    for (const std::wstring& name : names)
        if (name != L".." && !isOneName(name, false))
            return WindowsPath();
    path.names_ = std::move(names);
    path.folder_ = endsWithSlash && !path.names_.empty();
    return path.fits() ? path : WindowsPath();
}

WindowsPath WindowsPath::parse(const String& textIn) {
    WindowsPath path;
    const std::wstring text = wideOf(textIn);
    if (text.empty() || text.find(L'\0') != std::wstring::npos)
        return path;
    std::wstring rest = text;
    bool verbatim = false;
    bool device = false;
    if (text.size() >= 4 && isSeparator(text[0]) && isSeparator(text[1]) && (text[2] == L'?' || text[2] == L'.') &&
        isSeparator(text[3])) {
        verbatim = text[2] == L'?';
        device = text[2] == L'.';
        rest = text.substr(4);
    } else if (startsWithIgnoringCase(text, L"\\??\\")) {
        verbatim = true;
        rest = text.substr(4);
    }
    bool endsWithSeparator = false;
    std::vector<std::wstring> names;
    std::size_t floor = 0;
    if ((verbatim && startsWithIgnoringCase(rest, L"UNC\\")) ||
        (!verbatim && !device && rest.size() >= 2 && isSeparator(rest[0]) && isSeparator(rest[1]))) {
        names = splitNames(rest, verbatim ? 4 : 2, endsWithSeparator);
        if (names.empty())
            return path;
        path.kind_ = Kind::UNC;
        floor = names.size() >= 2 && names[1] != L"." && names[1] != L".." ? 2 : 1;
    } else if (device || verbatim) {
        names = splitNames(rest, 0, endsWithSeparator);
        if (names.empty())
            return path;
        path.kind_ = verbatim && isDriveName(names.front()) ? Kind::Drive : (device ? Kind::Device : Kind::Verbatim);
        floor = 1;
    } else if (rest.size() >= 2 && isLetter(rest[0]) && rest[1] == L':') {
        // "C:x" is a place in drive C's current folder: no one object.
        if (rest.size() > 2 && !isSeparator(rest[2]))
            return path;
        names = splitNames(rest, 0, endsWithSeparator);
        path.kind_ = Kind::Drive;
        floor = 1;
    } else {
        names = splitNames(rest, 0, endsWithSeparator);
        path.kind_ = Kind::Relative;
        if (isSeparator(rest[0]))
            path.root_ = L"\\";
    }
    // The verbatim form takes "." and ".." as names: such a path has no one meaning.
    if (verbatim &&
        std::any_of(names.begin(), names.end(), [](const std::wstring& n) { return n == L"." || n == L".."; }))
        return WindowsPath();
    auto resolved = resolveDots(names, floor, path.kind_ == Kind::Relative && path.root_.empty());
    if (!resolved)
        return WindowsPath();
    names = *resolved;
    if (floor >= 1) {
        if (names.empty())
            return WindowsPath();
        switch (path.kind_) {
        case Kind::UNC:
            path.root_ = L"\\\\" + names.front() + L"\\";
            if (names.size() > 1) {
                path.root_ += names[1] + L"\\";
                names.erase(names.begin());
            }
            break;
        case Kind::Drive:
            path.root_ = names.front() + L"\\";
            break;
        case Kind::Device:
            path.root_ = L"\\\\.\\" + names.front() + L"\\";
            break;
        default:
            path.root_ = L"\\\\?\\" + names.front() + L"\\";
            break;
        }
        names.erase(names.begin());
    }
    for (const std::wstring& name : names)
        if (name != L".." && !isOneName(name, false))
            return WindowsPath();
    path.names_ = std::move(names);
    path.folder_ = endsWithSeparator && !path.names_.empty();
    return path.fits() ? path : WindowsPath();
}

bool WindowsPath::fits() const {
    if (isNone())
        return false;
    // Its folder form with "\\?\\" (or "\\?\\UNC\\" for the two backslashes it replaces) and the terminator.
    std::size_t length = asFolder().plain().size() + 1;
    if (kind_ == Kind::Drive)
        length += 4;
    else if (kind_ == Kind::UNC)
        length += 6;
    return length <= longestPath;
}

std::wstring WindowsPath::plain() const {
    std::wstring text = root_;
    for (std::size_t i = 0; i < names_.size(); ++i) {
        if (i > 0)
            text += L'\\';
        text += names_[i];
    }
    if (folder_ && !names_.empty())
        text += L'\\';
    return text;
}

String WindowsPath::root() const {
    return isNone() ? String() : textOf(root_);
}

std::vector<String> WindowsPath::names() const {
    std::vector<String> result;
    for (const std::wstring& name : names_)
        result.push_back(textOf(name));
    return result;
}

String WindowsPath::lastName() const {
    return names_.empty() ? String() : textOf(names_.back());
}

bool WindowsPath::hasNameEndingInDotOrSpace() const {
    return std::any_of(names_.begin(), names_.end(),
                       [](const std::wstring& name) { return name != L".." && endsInDotOrSpace(name); });
}

bool WindowsPath::lastNameEndsInDotOrSpace() const {
    return !names_.empty() && endsInDotOrSpace(names_.back());
}

std::size_t WindowsPath::plainLength() const {
    return isNone() ? 0 : plain().size();
}

String WindowsPath::plainForm() const {
    return isNone() ? String() : textOf(plain());
}

String WindowsPath::longForm(bool extendedAllowed) const {
    if (isNone())
        return String();
    const std::wstring text = plain();
    const bool keepNames = hasNameEndingInDotOrSpace();
    if (text.size() < longPathThreshold && !keepNames)
        return textOf(text);
    if (kind_ == Kind::Device || kind_ == Kind::Verbatim)
        return textOf(text);
    if (extendedAllowed && kind_ == Kind::Drive)
        return textOf(L"\\\\?\\" + text);
    if (extendedAllowed && kind_ == Kind::UNC)
        return textOf(L"\\\\?\\UNC\\" + text.substr(2));
    if (keepNames)
        return String();
    throw CError(String("Error: Windows path is longer than MAX_PATH and the limit cannot be circumvented (path='") +
                 textOf(text) + "').");
}

String WindowsPath::shellForm() const {
    if (isNone() || hasNameEndingInDotOrSpace() || kind_ == Kind::Device || kind_ == Kind::Verbatim)
        return String();
    std::wstring text = plain();
    if (!isRoot() && folder_)
        text.pop_back();
    return text.size() < shellPathLimit ? textOf(text) : String();
}

String WindowsPath::folderForm(bool extendedAllowed) const {
    return asFolder().longForm(extendedAllowed);
}

WindowsPath WindowsPath::parent() const {
    if (isNone() || names_.empty() || names_.back() == L"..")
        return WindowsPath();
    WindowsPath up = *this;
    up.names_.pop_back();
    up.folder_ = !up.names_.empty();
    return up;
}

WindowsPath WindowsPath::child(const String& name, bool folder, bool wildcardsAllowed) const {
    const std::wstring wide = wideOf(name);
    if (isNone() || !isOneName(wide, wildcardsAllowed))
        return WindowsPath();
    WindowsPath inner = *this;
    inner.names_.push_back(wide);
    inner.folder_ = folder;
    return inner.fits() ? inner : WindowsPath();
}

WindowsPath WindowsPath::asFolder() const {
    WindowsPath folder = *this;
    folder.folder_ = !names_.empty();
    return folder;
}

WindowsPath WindowsPath::asObject() const {
    WindowsPath object = *this;
    object.folder_ = false;
    return object;
}

bool WindowsPath::isSameOrInside(const WindowsPath& folder) const {
    if (isNone() || folder.isNone() || kind_ != folder.kind_ || !equalIgnoringCase(root_, folder.root_) ||
        names_.size() < folder.names_.size())
        return false;
    for (std::size_t i = 0; i < folder.names_.size(); ++i)
        if (!equalIgnoringCase(names_[i], folder.names_[i]))
            return false;
    return true;
}

String folderTextOf(const String& text) {
    WindowsPath path = WindowsPath::parse(text);
    if (!path.isNone())
        return path.asFolder().plainForm();
    return text->endsWith("\\") || text->endsWith("/") ? text : text + "\\";
}

P<IURI> fileURIOf(const IURI* uri) {
    if (!uri || uri->hasScheme())
        return P<IURI>(const_cast<IURI*>(uri));
    String path = uri->getPath();
    if (path->isNull())
        path = String();
    // The conversion drops one leading "/": a path relative to the current folder keeps its meaning.
    if (!path->startsWith("/"))
        path = String("/") + path;
    String host = uri->getHost();
    return makeURI(String("file"), path, host->isNull() ? String() : host, uri->getPortText(), uri->getUserInfo(),
                   uri->getQuery(), uri->getFragment());
}

P<IURI> folderURIOf(const IURI& uri) {
    if (uri.isFolder())
        return uri.clone();
    String path = uri.getPath();
    return makeURI(uri.getScheme(), (path->isNull() ? String() : path) + "/", uri.getHost(), uri.getPortText(),
                   uri.getUserInfo(), uri.getQuery(), uri.getFragment());
}

P<IURI> childURIOf(const IURI& folder, const String& name, bool asFolder) {
    // Every character that would end the segment or start another component is escaped, "/" and ":"
    // included, so that no name can lead out of the folder or be read as a scheme.
    const String segment = CURI::escape(name, L";,@&=+$");
    auto child = makeP<CURI>(asFolder ? segment + "/" : segment);
    child->resolve(&folder);
    return child;
}

} // namespace tavo
