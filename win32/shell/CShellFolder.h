#pragma once
#include "core/object/CObject.h"
#include "core/text/String.h"
#include "win32/shell/CItemIDList.h"
#include "win32/shell/ShellHandles.h"
#include <cstdint>
#include <functional>
#include <shlobj.h>

namespace tavo::win32 {

/// One shell folder, bound once for the item list it was made for (the desktop for a null or
/// empty list). Children are one-item lists relative to it. Failing shell calls raise CError with
/// the message of the query.
class CShellFolder : public CObject {
public:
    /// Raises "Error binding to shell folder." when the desktop or the folder cannot be bound.
    explicit CShellFolder(const CItemIDList& list);
    /// Takes over one reference on an already bound folder.
    CShellFolder(const CItemIDList& list, IShellFolder* folder);

    ComPtr<IEnumIDList> enumObjects(HWND window, std::uint32_t flags);
    std::uint32_t getAttributesOf(const CItemIDList& child, std::uint32_t mask);
    String getDisplayNameOf(const CItemIDList& child, std::uint32_t flags);
    const CItemIDList& getItemIDList() const { return list_; }
    /// Retries a name with the long-path prefix without it; raises when neither parses.
    P<CItemIDList> parseDisplayName(HWND window, const String& name);
    /// The null String when the shell gives none.
    String getTypeName(const CItemIDList& child);
    /// An index of the system image list, or -1.
    std::int32_t getIconIndex(const CItemIDList& child, bool open);
    /// True with the icon's file and index when the item names them; else path null and index -1.
    bool getIconLocation(const CItemIDList& child, bool open, String& path, std::int32_t& index);
    /// The icon URI of the child: the shell's own, an image-list index or an icon location; may be empty.
    P<IURI> getIcon(const CItemIDList& child, bool open);

    IShellFolder* get() const { return folder_.get(); }

private:
    CItemIDList absolute(const CItemIDList& child) const;

    CItemIDList list_;
    ComPtr<IShellFolder> folder_;
};

P<CShellFolder> makeShellFolder(const CItemIDList& list);

/// The shell's small icon of an absolute item list as a handle or image-list URI; empty when none.
P<IURI> shellIconURI(const CItemIDList& list, bool open);

/// The first icon of three sources asked in order: the shell's, an image-list index (-1 none),
/// an icon location.
P<IURI> firstIconOf(const std::function<P<IURI>()>& shellIcon, const std::function<std::int32_t()>& iconIndex,
                    const std::function<bool(String&, std::int32_t&)>& iconLocation);

/// The item list the desktop folder parses from a path.
P<CItemIDList> pathToItemIDList(const String& path);
/// The list of a special folder (a CSIDL); null when the shell does not know it.
P<CItemIDList> itemIDListOfSpecialFolder(std::int32_t csidl);
/// The "shellid" folder URI of a special folder; null when the shell does not know it.
P<IURI> uriOfSpecialFolder(std::int32_t csidl);

} // namespace tavo::win32
