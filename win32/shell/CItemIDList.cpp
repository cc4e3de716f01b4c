#include "win32/shell/CItemIDList.h"
#include "core/errors/CException.h"
#include "core/errors/CURIError.h"
#include "core/memory/CMemoryBlock.h"
#include "core/numbers/HexText.h"
#include "core/text/String.h"
#include "core/uri/CURI.h"
#include "core/uri/IURI.h"
#include "win32/shell/ShellHandles.h"
#include <cstring>
#include <limits>

namespace tavo::win32 {

namespace {

constexpr std::uint32_t terminatorBytes = sizeof(USHORT);
constexpr std::uint32_t sizeFieldBytes = sizeof(USHORT);
constexpr std::uint32_t largestItemData = std::numeric_limits<USHORT>::max() - sizeFieldBytes;

/// A new task block for items of the given bytes, the terminator already in place.
ITEMIDLIST* allocateList(std::uint32_t bytes) {
    auto* block = static_cast<std::uint8_t*>(::CoTaskMemAlloc(bytes + terminatorBytes));
    if (!block)
        throw CError(String("could not allocate memory"));
    std::memset(block + bytes, 0, terminatorBytes);
    return reinterpret_cast<ITEMIDLIST*>(block);
}

} // namespace

CItemIDList::CItemIDList(const CItemIDList& other) : CObject(other) {
    assign(other.list_);
}

CItemIDList::CItemIDList(ITEMIDLIST* list, bool copy) {
    if (copy)
        assign(list);
    else
        list_ = list;
}

// assign copies the list before it frees the old one, so assigning a list to itself is safe.
CItemIDList& CItemIDList::operator=(const CItemIDList& other) { // NOLINT(bugprone-unhandled-self-assignment)
    assign(other.list_);
    return *this;
}

CItemIDList::~CItemIDList() {
    ::CoTaskMemFree(list_);
}

void CItemIDList::replace(ITEMIDLIST* list) {
    ::CoTaskMemFree(std::exchange(list_, list));
}

std::uint32_t CItemIDList::itemBytes(const ITEMIDLIST* list) {
    if (!list)
        return 0;
    std::uint32_t bytes = 0;
    for (auto* item = &list->mkid; item->cb != 0;
         item = reinterpret_cast<const SHITEMID*>(reinterpret_cast<const std::uint8_t*>(item) + item->cb))
        bytes += item->cb;
    return bytes;
}

ITEMIDLIST* CItemIDList::writeList(void* block, const void* items, std::uint32_t bytes) {
    auto* target = static_cast<std::uint8_t*>(block);
    if (bytes)
        std::memcpy(target, items, bytes);
    std::memset(target + bytes, 0, terminatorBytes);
    return static_cast<ITEMIDLIST*>(block);
}

void CItemIDList::assign(const ITEMIDLIST* list) {
    if (!list) {
        replace(nullptr);
        return;
    }
    // The copy is made before the old list goes: the argument may be that list itself.
    const std::uint32_t bytes = itemBytes(list);
    replace(writeList(allocateList(bytes), list, bytes));
}

void CItemIDList::append(const SHITEMID* item) {
    const std::uint32_t own = itemBytes(list_);
    ITEMIDLIST* grown = allocateList(own + item->cb);
    auto* bytes = reinterpret_cast<std::uint8_t*>(grown);
    // A list that counts bytes is not null.
    if (own)
        std::memcpy(bytes, list_, own); // NOLINT(clang-analyzer-unix.cstring.NullArg)
    std::memcpy(bytes + own, item, item->cb);
    replace(grown);
}

void CItemIDList::appendList(const CItemIDList& other) {
    const std::uint32_t own = itemBytes(list_);
    const std::uint32_t added = itemBytes(other.list_);
    ITEMIDLIST* grown = allocateList(own + added);
    auto* bytes = reinterpret_cast<std::uint8_t*>(grown);
    // A list that counts bytes is not null.
    if (own)
        std::memcpy(bytes, list_, own); // NOLINT(clang-analyzer-unix.cstring.NullArg)
    if (added)
        std::memcpy(bytes + own, other.list_, added); // NOLINT(clang-analyzer-unix.cstring.NullArg)
    replace(grown);
}

bool CItemIDList::removeLast() {
    const SHITEMID* last = lastItem(list_);
    if (!last)
        return false;
    const auto kept = static_cast<std::uint32_t>(reinterpret_cast<const std::uint8_t*>(last) -
                                                 reinterpret_cast<const std::uint8_t*>(list_));
    ITEMIDLIST* shorter = allocateList(kept);
    if (kept)
        std::memcpy(shorter, list_, kept);
    replace(shorter);
    return true;
}

void CItemIDList::split(P<CItemIDList>& parent, P<CItemIDList>& last) const {
    parent = makeP<CItemIDList>(*this);
    if (const SHITEMID* item = lastItem(list_)) {
        parent->removeLast();
        last = makeP<CItemIDList>();
        last->append(item);
    } else {
        last = parent;
        parent = nullptr;
    }
}

const SHITEMID* CItemIDList::getFirstItem() const {
    return list_ && list_->mkid.cb ? &list_->mkid : nullptr;
}

const SHITEMID* CItemIDList::nextItem(const SHITEMID* item) {
    auto* next = reinterpret_cast<const SHITEMID*>(reinterpret_cast<const std::uint8_t*>(item) + item->cb);
    return next->cb ? next : nullptr;
}

const SHITEMID* CItemIDList::lastItem(const ITEMIDLIST* list) {
    const SHITEMID* last = nullptr;
    for (const SHITEMID* item = list && list->mkid.cb ? &list->mkid : nullptr; item; item = nextItem(item))
        last = item;
    return last;
}

bool CItemIDList::isEmpty() const {
    return list_ && list_->mkid.cb == 0;
}

ITEMIDLIST* CItemIDList::detach() {
    return std::exchange(list_, nullptr);
}

P<CItemIDList> makeEmptyItemIDList() {
    auto list = makeP<CItemIDList>();
    list->appendList(CItemIDList());
    return list;
}

P<CItemIDList> cloneItemIDList(const CItemIDList& other) {
    return makeP<CItemIDList>(other);
}

P<IURI> itemIDListToURI(const CItemIDList& list, bool folder) {
    String text("shellid:");
    for (const SHITEMID* item = list.getFirstItem(); item; item = CItemIDList::nextItem(item))
        text += "/" + bytesToHex(item->abID, static_cast<std::int32_t>(item->cb - sizeFieldBytes));
    if (list.getFirstItem() == nullptr || (folder && !text->endsWith("/")))
        text += "/";
    return makeP<CURI>(text);
}

P<CItemIDList> uriToItemIDList(const IURI* uri) {
    if (!uri->isScheme(String("shellid")))
        throw CURITypeNotSupportedError(uri);
    String path = uri->getPath();
    if (path->length() > 1 && path->endsWith("/"))
        path = path.substring(0, path->length() - 1);
    auto result = makeP<CItemIDList>();
    if (path->isEmpty() || path->charAt(0) != '/')
        throw CURIFormatError(uri);
    const std::int32_t length = path->length();
    std::int32_t begin = 1;
    CMemoryBlock item;
    while (begin < length) {
        std::int32_t end = path->find(CodePoint('/'), begin).charIndex;
        if (end < 0)
            end = length;
        const String segment = path.substring(begin, end);
        if (static_cast<std::uint32_t>(segment->length() / 2) > largestItemData)
            throw CURIFormatError(uri);
        hexToBytes(segment, item, static_cast<std::int32_t>(sizeFieldBytes));
        const auto size = static_cast<USHORT>(item.getSize());
        std::memcpy(item.getData(), &size, sizeFieldBytes);
        result->append(reinterpret_cast<const SHITEMID*>(item.getData()));
        begin = end + 1;
    }
    return result;
}

P<IURI> getSpecialFolderShellURI(std::int32_t csidl) {
    const ComPtr<IMalloc> allocator = shellAllocator();
    if (!allocator)
        return P<IURI>();
    ITEMIDLIST* list = nullptr;
    if (FAILED(::SHGetSpecialFolderLocation(nullptr, csidl, &list)) || !list)
        return P<IURI>();
    struct ShellList {
        IMalloc* allocator;
        ITEMIDLIST* list;
        ~ShellList() { allocator->Free(list); }
    } owner{allocator.get(), list};
    return itemIDListToURI(CItemIDList(list, true), true);
}

} // namespace tavo::win32
