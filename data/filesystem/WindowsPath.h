#pragma once
#include "core/object/P.h"
#include "core/text/String.h"
#include <cstddef>
#include <string>
#include <vector>

namespace tavo {

class IURI;

/// What a file URI or a Windows path text names on Windows, read once: its kind, its root and its names.
/// Every form handed to Windows, to the shell or back to URIs is made from that one reading, so that no
/// two operations can disagree on what a URI names. A reading that names no one object on Windows is
/// of kind None, and every form of it is the empty text.
class WindowsPath {
public:
    enum class Kind {
        None,
        /// Taken from the current folder; its root is empty, or "\" for the current drive's root.
        Relative,
        /// "C:\".
        Drive,
        /// "\\server\share\", or "\\server\" alone.
        UNC,
        /// "\\.\name\": a device of the machine; only ever read from a text.
        Device,
        /// "\\?\name\" before something other than a drive or a share, such as a volume.
        Verbatim,
    };

    /// The longest path Windows takes, in UTF-16 units.
    static constexpr std::size_t longestPath = 32767;
    /// From this length on the long form takes the "\\?\" prefix; room is left for a name appended later.
    static constexpr std::size_t longPathThreshold = 240;
    /// The shell's own limit: it takes paths shorter than this.
    static constexpr std::size_t shellPathLimit = 260;

    WindowsPath() = default;

    /// A "file" URI or one without a scheme. Dot segments are resolved here, with the root as their
    /// floor: a path whose dots climb above its drive, share or top names nothing. So does a name that
    /// Windows would read as more than one (a separator, wildcard or NUL in it, a colon outside the
    /// drive, a device name such as NUL or COM1), the hosts "." and "?", and a path beyond longestPath.
    static WindowsPath ofURI(const IURI* uri);
    /// A Windows path text, with or without the "\\?\", "\\?\UNC\" and "\\.\" prefixes.
    static WindowsPath parse(const String& text);

    Kind kind() const { return kind_; }
    bool isNone() const { return kind_ == Kind::None; }
    /// A drive, a server, a share, a volume or a device, or the current folder itself.
    bool isRoot() const { return kind_ != Kind::None && names_.empty(); }
    /// Written with a final separator, or a root.
    bool isFolder() const { return folder_ || isRoot(); }
    /// The root as Windows writes it, ending with "\" (empty for a relative path).
    String root() const;
    std::vector<String> names() const;
    /// The last name; empty for a root.
    String lastName() const;
    /// Whether a name ends with "." or " ", which Windows cuts from a path that is not in the "\\?\" form.
    bool hasNameEndingInDotOrSpace() const;
    bool lastNameEndsInDotOrSpace() const;

    /// Root and names as Windows reads them without a prefix; a folder keeps its final "\".
    String plainForm() const;
    /// The form for Windows calls: the plain form while it is short and keeps every name, else the
    /// "\\?\" or "\\?\UNC\" form when extendedAllowed. A relative path that needs it gives the empty
    /// text for a name it would cut, and raises CError when it is only too long.
    String longForm(bool extendedAllowed = true) const;
    /// The form the shell takes: plain, without a final separator (a root keeps it), shorter than
    /// shellPathLimit in UTF-16 units, every name kept; the empty text when there is none.
    String shellForm() const;
    /// The long form of the path as a folder, with its final "\".
    String folderForm(bool extendedAllowed = true) const;
    /// Length in UTF-16 units of the plain form.
    std::size_t plainLength() const;

    /// The folder that holds the last name; None for a root.
    WindowsPath parent() const;
    /// One name inside this folder; None when the name is not one name Windows reads as written (or,
    /// with wildcardsAllowed, a search pattern of one name).
    WindowsPath child(const String& name, bool folder = false, bool wildcardsAllowed = false) const;
    WindowsPath asFolder() const;
    /// The same place without a final separator, as Windows names the object itself.
    WindowsPath asObject() const;
    /// The same path or one inside the folder, names compared ignoring case.
    bool isSameOrInside(const WindowsPath& folder) const;

private:
    bool fits() const;
    std::wstring plain() const;

    Kind kind_ = Kind::None;
    std::wstring root_;
    std::vector<std::wstring> names_;
    bool folder_ = false;
};

/// Whether Windows reads the name as a device (CON, PRN, AUX, NUL, COM1 to COM9, LPT1 to LPT9, with or
/// without an extension, in any case).
bool isDeviceName(const std::wstring& name);

/// A Windows path text that the system gave, as a folder: its reading's plain folder form, or, for a
/// text that has no reading, the text with "\\" appended unless it ends with "\\" or "/".
String folderTextOf(const String& path);

/// The URI as a "file" URI: one without a scheme gets it, its host and path kept as components (no
/// text is parsed again); any other URI as it is.
P<IURI> fileURIOf(const IURI* uri);
/// A copy of the URI whose path ends with "/", built from its components.
P<IURI> folderURIOf(const IURI& uri);
/// The name as one path segment resolved against the folder (with a final "/" when asFolder): every
/// character of the name, "/", "#", "?" and "%" included, stays a character of that one segment.
P<IURI> childURIOf(const IURI& folder, const String& name, bool asFolder = false);

} // namespace tavo
