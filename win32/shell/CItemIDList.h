#pragma once
#include "core/object/CObject.h"
#include "core/object/P.h"
#include <cstdint>
#include <shlobj.h>
#include <windows.h>

namespace tavo {
class IURI;
}

namespace tavo::win32 {

/// Owns one shell item identifier list in COM task memory. A null list (none at all) and the empty
/// list (the terminator alone) differ, but both name the desktop. Every change builds a new block
/// first, so a failed allocation raises CError "could not allocate memory" and keeps the old list.
class CItemIDList : public CObject {
public:
    CItemIDList() = default;
    CItemIDList(const CItemIDList& other);
    /// With copy false the object adopts the list and frees it with itself.
    CItemIDList(ITEMIDLIST* list, bool copy);
    CItemIDList& operator=(const CItemIDList& other);
    ~CItemIDList() override;

    /// A copy of the list, or no list for null.
    void assign(const ITEMIDLIST* list);
    /// Adds one item (as many bytes as its size field says).
    void append(const SHITEMID* item);
    void appendList(const CItemIDList& other);
    /// Drops the last item; false for a null or empty list.
    bool removeLast();
    /// parent: every item but the last, last: the last one alone; for a list without items, last
    /// becomes a copy of it and there is no parent.
    void split(P<CItemIDList>& parent, P<CItemIDList>& last) const;

    /// Null for a null or empty list.
    const SHITEMID* getFirstItem() const;
    /// Null when the next one is the terminator.
    static const SHITEMID* nextItem(const SHITEMID* item);
    /// The last item of a list; null for a null or empty list.
    static const SHITEMID* lastItem(const ITEMIDLIST* list);
    bool isEmpty() const;
    bool isNull() const { return list_ == nullptr; }

    const ITEMIDLIST* get() const { return list_; }
    /// Gives the list up to the caller, who frees it with CoTaskMemFree.
    [[nodiscard]] ITEMIDLIST* detach();

    /// The bytes of the items without the terminator; 0 for null.
    static std::uint32_t itemBytes(const ITEMIDLIST* list);
    /// Writes the bytes of items and a terminator to a block of at least bytes + 2.
    static ITEMIDLIST* writeList(void* block, const void* items, std::uint32_t bytes);

private:
    void replace(ITEMIDLIST* list);

    ITEMIDLIST* list_ = nullptr;
};

P<CItemIDList> makeEmptyItemIDList();
P<CItemIDList> cloneItemIDList(const CItemIDList& other);

/// "shellid:" and "/" with the item's data bytes in lower-case hex for each item; the desktop is
/// "shellid:/". A folder ends with "/".
P<IURI> itemIDListToURI(const CItemIDList& list, bool folder);
/// The list of a "shellid" URI; the path "/" gives no list (the desktop). Raises
/// CURITypeNotSupportedError for another scheme, CURIFormatError for a path without a leading "/"
/// or an item too long for its size field, CParseError for a segment that is no hex.
P<CItemIDList> uriToItemIDList(const IURI* uri);

/// The "shellid" folder URI of a special folder (a CSIDL), with or without a Windows path; empty
/// when the shell does not know it.
P<IURI> getSpecialFolderShellURI(std::int32_t csidl);

} // namespace tavo::win32
