#include "win32/shell/CShellFileObject.h"
#include "core/errors/CException.h"
#include "core/errors/CObjectError.h"
#include "core/errors/CURIError.h"
#include "core/services/Services.h"
#include "core/uri/IURI.h"
#include "data/filesystem/WindowsPath.h"
#include "win32/filesystem/CFindRecordFileObject.h"
#include "win32/shell/CReadOnlyError.h"
#include "win32/shell/ShellItemFiles.h"

namespace tavo::win32 {

namespace {

constexpr std::uint32_t describedAttributes =
    SFGAO_FILESYSTEM | SFGAO_FOLDER | SFGAO_FILESYSANCESTOR | SFGAO_BROWSABLE | SFGAO_HIDDEN | SFGAO_READONLY;
constexpr std::uint32_t everyItem = SHCONTF_FOLDERS | SHCONTF_NONFOLDERS | SHCONTF_INCLUDEHIDDEN;

} // namespace

bool describeShellItem(const P<CShellFolder>& folder, const CItemIDList& item, ShellItemState& state) {
    state = ShellItemState{};
    state.folder = folder;
    const std::uint32_t attributes = folder->getAttributesOf(item, describedAttributes);
    state.container = (attributes & SFGAO_FOLDER) && !(attributes & SFGAO_BROWSABLE);
    state.fileSystemAncestor = state.container && (attributes & SFGAO_FILESYSANCESTOR);
    state.attributes = ((attributes & SFGAO_HIDDEN) ? IFileObject::Hidden : 0) |
                       ((attributes & SFGAO_READONLY) ? IFileObject::ReadOnly : 0);
    state.name = folder->getDisplayNameOf(item, SHGDN_INFOLDER);
    String path(String::null);
    if (attributes & SFGAO_FILESYSTEM) {
        path = folder->getDisplayNameOf(item, SHGDN_FORPARSING);
        if (!path->isNull() && state.container)
            path = folderTextOf(path);
    }
    state.item = makeP<CItemIDList>(item);
    state.absoluteList = makeP<CItemIDList>(folder->getItemIDList());
    state.absoluteList->appendList(item);
    state.shellURI = itemIDListToURI(*state.absoluteList, state.container);
    if (!path->isNull())
        state.fileURI = fromPlatformPath(path);
    state.uri = state.fileURI ? state.fileURI : state.shellURI;
    state.type = state.container ? 1 : 0;
    return (attributes & describedAttributes) != 0;
}

CShellFileObject::CShellFileObject(CShellFolder* folder, const CItemIDList* item) {
    if (folder && item)
        update(folder, *item);
}

bool CShellFileObject::update(CShellFolder* folder, const CItemIDList& item) {
    ShellItemState next;
    const bool described = describeShellItem(P<CShellFolder>(folder), item, next);
    state_ = std::move(next);
    return described;
}

void CShellFileObject::requireItem(const char* operation) const {
    if (!state_.folder)
        throw CInvalidObjectStateError(String(operation) + " needs a current item", this);
}

void CShellFileObject::loadTimes() {
    if (state_.timesLoaded)
        return;
    state_.timesLoaded = true;
    if (!state_.fileURI)
        return;
    try {
        const ShellItemTimes times = readShellItemTimes(state_.fileURI.get());
        state_.size = times.size;
        state_.lastAccessTime = times.lastAccessTime;
        state_.lastWriteTime = times.lastWriteTime;
        state_.creationTime = times.creationTime;
    } catch (const CException&) {
        state_.size = state_.lastAccessTime = state_.lastWriteTime = state_.creationTime = -1;
    }
}

std::int64_t CShellFileObject::getSize() {
    loadTimes();
    return state_.size;
}

std::int64_t CShellFileObject::getLastAccessTime() {
    loadTimes();
    return state_.lastAccessTime;
}

std::int64_t CShellFileObject::getLastWriteTime() {
    loadTimes();
    return state_.lastWriteTime;
}

std::int64_t CShellFileObject::getCreationTime() {
    loadTimes();
    return state_.creationTime;
}

void CShellFileObject::setAttributes(std::int32_t attributes) {
    requireItem("setAttributes");
    if (!state_.fileURI)
        throw CReadOnlyError(state_.uri->toString());
    setAttributesOfURI(state_.fileURI.get(), attributes);
    state_.attributes = attributes;
}

void CShellFileObject::setCreationTime(std::int64_t microseconds) {
    requireItem("setCreationTime");
    if (!state_.fileURI)
        throw CReadOnlyError(state_.uri->toString());
    setCreationTimeOfURI(state_.fileURI.get(), microseconds);
    if (state_.timesLoaded)
        state_.creationTime = microseconds;
}

P<IURI> CShellFileObject::getIcon(bool open) {
    if (!state_.folder)
        return P<IURI>();
    bool& loaded = open ? state_.openIconLoaded : state_.iconLoaded;
    P<IURI>& icon = open ? state_.openIcon : state_.icon;
    if (!loaded) {
        icon = state_.folder->getIcon(*state_.item, open);
        loaded = true;
    }
    return icon;
}

String CShellFileObject::getTypeDescription() {
    return state_.folder ? state_.folder->getTypeName(*state_.item) : String(String::null);
}

CShellFolderCursor::CShellFolderCursor(const IURI* uri) : CShellFileObject(nullptr, nullptr) {
    P<CItemIDList> list;
    if (uri->isScheme(String("file")))
        list = pathToItemIDList(toPlatformPath(*uri, false));
    else if (uri->isScheme(String("shellid")))
        list = uriToItemIDList(uri);
    else
        throw CURITypeNotSupportedError(uri);
    folder_ = makeShellFolder(*list);
    try {
        enumerator_ = folder_->enumObjects(nullptr, everyItem);
    } catch (const CException&) {
        // A folder that cannot be listed simply has no items.
    }
}

CShellFolderCursor::~CShellFolderCursor() {
    enumerator_.reset();
}

bool CShellFolderCursor::next() {
    if (!enumerator_)
        return false;
    for (;;) {
        ITEMIDLIST* raw = nullptr;
        ULONG fetched = 0;
        if (enumerator_.get()->Next(1, &raw, &fetched) != S_OK || !raw)
            return false;
        const CItemIDList item(raw, false);
        ShellItemState next;
        try {
            if (!describeShellItem(folder_, item, next))
                continue;
        } catch (const CError&) {
            continue;
        }
        state_ = std::move(next);
        return true;
    }
}

P<IFileObjectCursor> CShellFolderCursor::getContentCursor() {
    requireItem("getContentCursor");
    return makeP<CShellFolderCursor>(state_.uri.get());
}

P<IFileObjectCursor> makeShellFolderCursor(const IURI* uri) {
    return makeP<CShellFolderCursor>(uri);
}

} // namespace tavo::win32
