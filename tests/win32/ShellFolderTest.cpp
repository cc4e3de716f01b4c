#include "core/errors/CException.h"
#include "core/errors/CObjectError.h"
#include "core/errors/CURIError.h"
#include "core/services/Services.h"
#include "core/text/String.h"
#include "core/uri/CURI.h"
#include "data/filesystem/WindowsPath.h"
#include "tests/support/TempFolder.h"
#include "tests/win32/FakeShellFolder.h"
#include "tests/win32/ShellFixtures.h"
#include "win32/shell/CDesktopFileObject.h"
#include "win32/shell/CReadOnlyError.h"
#include "win32/shell/CShellFileObject.h"
#include "win32/shell/CShellFolder.h"
#include "win32/shell/IIconFactory.h"
#include "win32/system/CSystem.h"
#include <cstring>
#include <gtest/gtest.h>
#include <map>
#include <string>

namespace tavo::win32 {
namespace {

using tavo::testing::onComThread;
using tavo::testing::uriText;
using tavo::testing::utf8;

/// Every entry of a cursor by name, with its URI.
std::map<std::string, std::string> entriesOf(IFileObjectCursor& cursor) {
    // A name that comes twice keeps only its last URI, so the size of the result counts distinct
    // names. The cursor is used up afterwards.
    std::map<std::string, std::string> entries;
    while (cursor.next())
        entries[utf8(cursor.getName())] = uriText(cursor.getURI().get());
    return entries;
}

/// A folder with a Unicode name holding two files, one hidden, and a sub-folder with one file.
struct ShellSample {
    // The check mark has no place in the Western Windows code page, so a detour through narrow
    // text would lose it and the paths would no longer match.
    tests::TempFolder root{L"Grüße ✓ shell"};
    ShellSample() {
        // The content is six bytes long, which is the size the item test expects from the cursor.
        root.write(L"äpfel.txt", "apples");
        root.write(L"hidden.txt", "x");
        ::SetFileAttributesW(root.path(L"hidden.txt").c_str(), FILE_ATTRIBUTE_HIDDEN);
        ::CreateDirectoryW(root.path(L"Sub").c_str(), nullptr);
        // This is the one entry of Sub; a listing of the root must not show it, a listing of Sub
        // must show nothing else.
        root.write(L"Sub\\inner.txt", "x");
    }
    String text() const { return fromWChar(root.path().c_str()); }
    String text(const wchar_t* name) const { return fromWChar(root.path(name).c_str()); }
    // Tests append entry names straight to this URI's text, so it has to end with a slash.
    P<IURI> uri() const { return fromNativePath(text()); }
};

// The listing covers one level and leaves nothing out: the hidden file is there, the content of
// Sub is not.
TEST(ShellFolders, AFileFolderListsItsEntriesWithTheirFileURIs) {
    onComThread([] {
        ShellSample sample;
        const std::string base = uriText(sample.uri().get());
        auto cursor = makeShellFolderCursor(sample.uri().get());
        const auto entries = entriesOf(*cursor);
        ASSERT_EQ(entries.size(), 3u) << base;
        EXPECT_EQ(entries.at("äpfel.txt"), base + "äpfel.txt");
        EXPECT_EQ(entries.at("hidden.txt"), base + "hidden.txt");
        // A folder's URI ends with a slash and a file's does not, so "Sub" becomes base + "Sub/".
        EXPECT_EQ(entries.at("Sub"), base + "Sub/");
        // After the last item the cursor still describes the last one it accepted.
        EXPECT_NE(cursor->getType(), -1);
    });
}

TEST(ShellFolders, ItemsDescribeThemselvesAndTheirFolders) {
    onComThread([] {
        ShellSample sample;
        auto cursor = makeShellFolderCursor(sample.uri().get());
        // The order of the entries is not assumed, so the loop picks them by name. The flags prove
        // that the branches ran; an empty listing would otherwise pass without checking anything.
        bool sawFile = false, sawFolder = false;
        while (cursor->next()) {
            const std::string name = utf8(cursor->getName());
            if (name == "äpfel.txt") {
                sawFile = true;
                EXPECT_TRUE(cursor->isFile());
                EXPECT_EQ(cursor->getSize(), 6);
                EXPECT_GT(cursor->getLastWriteTime(), 0);
                EXPECT_EQ(cursor->getAttributes(), 0);
                EXPECT_FALSE(cursor->getTypeDescription()->isNull());
                P<IURI> icon = cursor->getIcon(false);
                ASSERT_TRUE(icon);
                // This compares pointers, not texts: while the cursor stays on an item, a second
                // request must return the icon object of the first.
                EXPECT_EQ(cursor->getIcon(false).get(), icon.get());
                EXPECT_TRUE(getIconFactory()->loadIcon(icon.get()));
                cursor->setAttributes(IFileObject::Hidden);
                // The cursor has to show the new value without another next(), and the line after
                // it asks the disk, so a change that only reached the cursor's own state would be
                // noticed.
                EXPECT_EQ(cursor->getAttributes(), IFileObject::Hidden);
                EXPECT_TRUE(::GetFileAttributesW(sample.root.path(L"äpfel.txt").c_str()) & FILE_ATTRIBUTE_HIDDEN);
                // The new time is derived from the write time, so it differs from it by a known
                // amount. The comparison is exact: any conversion on the way to the disk and back
                // must not lose a unit.
                cursor->setCreationTime(cursor->getLastWriteTime() - 1000000);
                EXPECT_EQ(cursor->getCreationTime(), cursor->getLastWriteTime() - 1000000);
            } else if (name == "hidden.txt") {
                EXPECT_EQ(cursor->getAttributes(), IFileObject::Hidden);
            } else if (name == "Sub") {
                sawFolder = true;
                EXPECT_TRUE(cursor->isFolder());
                EXPECT_TRUE(cursor->isContainer());
                // The content cursor is a temporary that lives until the end of the full
                // expression, long enough for entriesOf to walk it.
                const auto inner = entriesOf(*cursor->getContentCursor());
                EXPECT_EQ(inner.size(), 1u);
                EXPECT_EQ(inner.count("inner.txt"), 1u);
            }
        }
        EXPECT_TRUE(sawFile);
        EXPECT_TRUE(sawFolder);
    });
}

TEST(ShellFolders, TheDesktopListsShellItemsWithAndWithoutPaths) {
    onComThread([] {
        // The bare root of the "shellid" scheme stands for the desktop, the same URI that
        // CDesktopFileObject reports.
        CURI desktop{String("shellid:/")};
        auto cursor = makeShellFolderCursor(&desktop);
        int shellItems = 0;
        while (cursor->next()) {
            P<IURI> uri = cursor->getURI();
            // Items with a file system path come with another scheme and have real sizes and
            // times, so the expectations below do not hold for them.
            if (!uri->isScheme(String("shellid")))
                continue;
            ++shellItems;
            // Items that are no containers still count as shell items, but only containers are
            // expected to have a folder URI and no size.
            if (!cursor->isContainer())
                continue;
            EXPECT_TRUE(uri->isFolder()) << uriText(uri.get());
            // For a container without a file, -1 stands for an unknown size or time; 0 would be a
            // valid value.
            EXPECT_EQ(cursor->getSize(), -1);
            EXPECT_EQ(cursor->getCreationTime(), -1);
            try {
                // Even a value that sets no flag is refused, because the item has no file whose
                // attributes could change.
                cursor->setAttributes(0);
                ADD_FAILURE() << "no error";
            } catch (const CReadOnlyError& error) {
                EXPECT_EQ(utf8(error.getMessage()),
                          "The object (" + uriText(uri.get()) + ") is read-only and cannot be changed.");
            }
        }
        // Without this lower bound a desktop that listed only files would pass with none of the
        // checks above having run.
        EXPECT_GE(shellItems, 1);
    });
}

// There are two different refusals: a foreign scheme is rejected by its type, while a shell item
// that is a file has the right scheme and fails only when the shell is asked to bind to it.
TEST(ShellFolders, CursorsRefuseOtherSchemesAndItemsThatAreNoFolders) {
    onComThread([] {
        CURI registry{String("registry:HKEY_CURRENT_USER/Software")};
        EXPECT_THROW(makeShellFolderCursor(&registry), CURITypeNotSupportedError);
        ShellSample sample;
        P<CItemIDList> file = pathToItemIDList(sample.text(L"äpfel.txt"));
        // With false the URI is written as that of an item and not of a folder, which fits the
        // file it names.
        P<IURI> fileItem = itemIDListToURI(*file, false);
        try {
            makeShellFolderCursor(fileItem.get());
            FAIL() << "no error for " << uriText(fileItem.get());
        } catch (const CError& error) {
            EXPECT_EQ(utf8(error.getMessage()), "Error binding to shell folder.");
        }
    });
}

// Before the first next() there is no current item. Queries then answer with neutral values (-1,
// false or null), while changes and the request for a content cursor throw, since they have
// nothing to work on.
TEST(ShellFolders, AFreshCursorDescribesNothingAndRefusesChanges) {
    onComThread([] {
        ShellSample sample;
        auto cursor = makeShellFolderCursor(sample.uri().get());
        EXPECT_EQ(cursor->getType(), -1);
        EXPECT_FALSE(cursor->isFile());
        EXPECT_FALSE(cursor->isFolder());
        EXPECT_FALSE(cursor->getURI());
        EXPECT_FALSE(cursor->getIcon(true));
        EXPECT_TRUE(cursor->getTypeDescription()->isNull());
        EXPECT_EQ(cursor->getSize(), -1);
        EXPECT_THROW(cursor->setAttributes(0), CInvalidObjectStateError);
        EXPECT_THROW(cursor->setCreationTime(0), CInvalidObjectStateError);
        EXPECT_THROW(cursor->getContentCursor(), CInvalidObjectStateError);
    });
}

// The desktop object stands for the root without a cursor. It reports no attributes and no type
// description, and its read-only error names it "desktop", where items of a cursor are named by
// their URI.
TEST(ShellFolders, TheDesktopObjectIsAReadOnlyRoot) {
    onComThread([] {
        CDesktopFileObject desktop;
        EXPECT_FALSE(desktop.getName()->isEmpty());
        EXPECT_EQ(uriText(desktop.getURI().get()), "shellid:/");
        EXPECT_EQ(desktop.getAttributes(), 0);
        EXPECT_TRUE(desktop.isFolder());
        EXPECT_TRUE(desktop.getTypeDescription()->isNull());
        try {
            desktop.setCreationTime(0);
            FAIL() << "no error";
        } catch (const CReadOnlyError& error) {
            EXPECT_EQ(utf8(error.getMessage()), "The object (desktop) is read-only and cannot be changed.");
        }
    });
}

// In the table, \\?\C:\a\b just loses its prefix, while \\?\UNC\srv\share\x has to get its two
// leading backslashes back, and "UNC" counts in either case. A path that holds the prefix a second
// time has no shell form and gives an empty text; a plain path is unchanged.
TEST(ShellFolders, TheLongPathPrefixIsDroppedForTheRetry) {
    // The retry takes the path's shell form: the prefix once, never a second one inside the path.
    for (auto [name, retried] : {std::pair{"\\\\?\\C:\\a\\b", "C:\\a\\b"},
                                 {"\\\\?\\UNC\\srv\\share\\x", "\\\\srv\\share\\x"},
                                 {"\\\\?\\unc\\srv\\share\\x", "\\\\srv\\share\\x"},
                                 {"\\\\?\\C:\\a\\\\?\\b", ""},
                                 {"C:\\plain", "C:\\plain"}})
        EXPECT_EQ(utf8(WindowsPath::parse(String(name)).shellForm()), retried) << name;
    onComThread([] {
        // An empty item list names the desktop, the root from which the shell parses full paths.
        CShellFolder desktop{CItemIDList()};
        try {
            // The path must not exist, with or without its prefix, so that the retry fails as
            // well; the test relies on there being no such folder on a drive Q:.
            desktop.parseDisplayName(nullptr, String("\\\\?\\Q:\\no\\such"));
            FAIL() << "no error";
        } catch (const CError& error) {
            // rfind with position 0 can match only at the start, so this is a prefix check. The
            // message must show the path as the caller gave it, not the shortened one of the
            // retry. The number is left open, but failing HRESULTs are negative, hence the minus
            // sign.
            EXPECT_EQ(utf8(error.getMessage())
                          .rfind("Error obtaining ITEMIDLIST from path or name:\\\\?\\Q:\\no\\such result:-", 0),
                      0u)
                << utf8(error.getMessage());
        }
    });
}

TEST(ShellFolders, IconsComeFromTheFirstSourceThatHasOne) {
    P<IURI> shell = makeP<CURI>(String("winHandle:/5"));
    // Counts the calls of the sources that use it, to show which ones were reached.
    int asked = 0;
    auto none = [&] {
        ++asked;
        return P<IURI>();
    };
    // An index of -1 means that this source has no icon and the next one is to be asked.
    auto noIndex = [&] {
        ++asked;
        return -1;
    };
    // The last source answers through its two reference parameters, which count only when it
    // returns true.
    auto location = [&](String& path, std::int32_t& index) {
        ++asked;
        path = String("C:\\icons\\x.ico");
        index = 2;
        return true;
    };
    auto noLocation = [&](String&, std::int32_t&) { return false; };
    onComThread([&] {
        // The first source has an icon, so its own object is returned and the count stays 0: later
        // sources are not asked, which matters when asking them is slow.
        EXPECT_EQ(firstIconOf([&] { return shell; }, noIndex, location).get(), shell.get());
        EXPECT_EQ(asked, 0);
        EXPECT_EQ(uriText(firstIconOf(
                              none, [] { return 7; }, location)
                              .get()),
                  "winsysicon:7");
        // The first source gives null and the second -1, so the location decides: C:\icons\x.ico
        // with index 2 becomes a URI with forward slashes and the index as its fragment.
        EXPECT_EQ(uriText(firstIconOf(none, noIndex, location).get()), "iconfile:///C:/icons/x.ico#2");
        EXPECT_FALSE(firstIconOf(none, noIndex, noLocation));
    });
}

TEST(ShellItemLists, PathsOfItemsAndSpecialFolders) {
    onComThread([] {
        auto system = makeP<CSystem>();
        ShellSample sample;
        P<CItemIDList> folder = pathToItemIDList(sample.text());
        const String path = system->getPathFromItemIDList(folder->get(), false);
        // The path of a folder ends with a backslash, which keeps it recognizable as a folder when
        // it is turned into a URI.
        EXPECT_TRUE(path->endsWith("\\")) << utf8(path);
        // The flag asks for links to be followed; a folder that is no link must come back as
        // itself.
        EXPECT_EQ(uriText(system->getURIFromItemIDList(folder->get(), true).get()), uriText(sample.uri().get()));

        // The control panel exists only in the shell. Its item list is valid, yet it has neither a
        // path nor a file URI, and both calls say so with null instead of an error.
        P<CItemIDList> controls = itemIDListOfSpecialFolder(CSIDL_CONTROLS);
        ASSERT_TRUE(controls);
        EXPECT_TRUE(system->getPathFromItemIDList(controls->get(), false)->isNull());
        EXPECT_FALSE(system->getURIFromItemIDList(controls->get(), false));

        P<IURI> desktop = system->getSpecialFolderURI(CSIDL_DESKTOPDIRECTORY);
        ASSERT_TRUE(desktop);
        EXPECT_TRUE(desktop->isScheme(String("file")));
        EXPECT_TRUE(desktop->isFolder());
        // The test system gives the printers folder a parsing name as its path; the control panel has none.
        P<IURI> panel = system->getSpecialFolderURI(CSIDL_CONTROLS);
        ASSERT_TRUE(panel);
        // A special folder gets a file URI when it has a path, as the desktop directory above, and
        // falls back to its shell item otherwise.
        EXPECT_TRUE(panel->isScheme(String("shellid")));
        EXPECT_TRUE(panel->isFolder());
        EXPECT_EQ(uriText(panel.get()), uriText(uriOfSpecialFolder(CSIDL_CONTROLS).get()));
    });
}

TEST(ShellItemLists, TheFacadeSplitsCopiesAndBindsLists) {
    onComThread([] {
        auto system = makeP<CSystem>();
        ShellSample sample;
        P<CItemIDList> file = pathToItemIDList(sample.text(L"äpfel.txt"));
        ITEMIDLIST* last = nullptr;
        // The split makes two lists of their own: everything but the last item, and the last item
        // alone. The caller has to free each with shellFree.
        ITEMIDLIST* parent = system->splitItemIDList(file->get(), &last);
        ASSERT_TRUE(parent && last);
        // The lists are freed separately further down, so the wrappers must hold copies; with true
        // they do not take over the memory.
        CItemIDList joined(parent, true);
        joined.appendList(CItemIDList(last, true));
        // Joining parent and last item must give back the full length: no item is lost or doubled
        // by the split.
        EXPECT_EQ(CItemIDList::itemBytes(joined.get()), CItemIDList::itemBytes(file->get()));
        system->shellFree(parent);
        system->shellFree(last);

        ITEMIDLIST* copy = system->copyItemIDList(file->get());
        // itemBytes leaves out the two zero bytes that end a list. Adding 2 makes the comparison
        // cover them too, because a copy without its end could not be walked.
        EXPECT_EQ(std::memcmp(copy, file->get(), CItemIDList::itemBytes(file->get()) + 2), 0);
        system->shellFree(copy);

        ITEMIDLIST* child = nullptr;
        // This returns the folder that holds the file and, through the last argument, the file's
        // list relative to that folder. The folder is a counted reference to release, the child an
        // allocation to free.
        auto* folder = static_cast<IShellFolder*>(system->bindToParent(file->get(), IID_IShellFolder, &child));
        ASSERT_TRUE(folder && child);
        STRRET name{};
        // The child list has meaning only for the folder it came with; a successful name query
        // shows that the two fit together.
        EXPECT_EQ(folder->GetDisplayNameOf(child, SHGDN_INFOLDER, &name), S_OK);
        folder->Release();
        system->shellFree(child);

        // Splitting the empty list gives two empty lists and not null, so callers can read and
        // free both parts without a special case.
        ITEMIDLIST* empty = system->splitItemIDList(makeEmptyItemIDList()->get(), &last);
        EXPECT_EQ(empty->mkid.cb, 0);
        EXPECT_EQ(last->mkid.cb, 0);
        system->shellFree(empty);
        system->shellFree(last);
        // Binding to the empty list gives the desktop folder itself.
        auto* desktop =
            static_cast<IShellFolder*>(system->bindToObject(makeEmptyItemIDList()->get(), IID_IShellFolder));
        ASSERT_TRUE(desktop);
        desktop->Release();
        // The file is no link. With true the answer is then a list equal to the one passed in,
        // which the caller frees; with false it is null, so a caller can tell that there was
        // nothing to follow.
        ITEMIDLIST* self = system->getLinkTarget(file->get(), true);
        EXPECT_EQ(CItemIDList::itemBytes(self), CItemIDList::itemBytes(file->get()));
        system->shellFree(self);
        EXPECT_EQ(system->getLinkTarget(file->get(), false), nullptr);
    });
}

TEST(ShellItemLists, LinksResolveToTheirTargetsWhenAsked) {
    onComThread([] {
        auto system = makeP<CSystem>();
        ShellSample sample;
        // The target is a file that exists, so resolving the link needs no search for a moved one.
        const std::wstring target = sample.root.path(L"äpfel.txt");
        const std::wstring link = sample.root.path(L"Verknüpfung.lnk");
        IShellLinkW* raw = nullptr;
        ASSERT_EQ(::CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                     reinterpret_cast<void**>(&raw)),
                  S_OK);
        ComPtr<IShellLinkW> shellLink{raw};
        shellLink.get()->SetPath(target.c_str());
        IPersistFile* file = nullptr;
        // A shell link is written to disk through its IPersistFile interface; SetPath changes only
        // the object in memory.
        ASSERT_EQ(shellLink.get()->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file)), S_OK);
        ComPtr<IPersistFile> persist{file};
        ASSERT_EQ(persist.get()->Save(link.c_str(), TRUE), S_OK);

        P<CItemIDList> list = pathToItemIDList(fromWChar(link.c_str()));
        // The same list is read twice: without following links it names the .lnk file, with
        // following it names the file behind it.
        EXPECT_EQ(utf8(system->getPathFromItemIDList(list->get(), false)), utf8(fromWChar(link.c_str())));
        EXPECT_EQ(utf8(system->getPathFromItemIDList(list->get(), true)), utf8(fromWChar(target.c_str())));
    });
}

using tavo::testing::fakeItem;
using tavo::testing::FakeShellFolder;

/// The one-item list whose single data byte names a scripted item.
CItemIDList childList(BYTE id) {
    // An item starts with its own size in two bytes, low byte first, and that size counts itself:
    // 3 is two size bytes plus one data byte. childList(5) therefore holds 03 00 05.
    const BYTE item[] = {3, 0, id};
    CItemIDList list;
    // The array is gone when the function returns, so the list needs its own copy of the bytes.
    list.append(reinterpret_cast<const SHITEMID*>(item));
    return list;
}

TEST(ShellItems, AttributesDecideKindAndFlags) {
    onComThread([] {
        FakeShellFolder fake;
        fake.items[1] = fakeItem(SFGAO_FOLDER | SFGAO_FILESYSTEM | SFGAO_FILESYSANCESTOR, L"Ordner", L"C:\\Ordner");
        fake.items[2] = fakeItem(SFGAO_FOLDER | SFGAO_BROWSABLE | SFGAO_FILESYSTEM, L"a.zip", L"C:\\a.zip");
        fake.items[3] = fakeItem(SFGAO_HIDDEN | SFGAO_READONLY, L"virtual");
        fake.items[4] = fakeItem(0, L"nothing");
        fake.items[5] = fakeItem(SFGAO_FILESYSANCESTOR | SFGAO_BROWSABLE, L"plain");
        // This reference is meant for the CShellFolder made next. The fake is a local variable
        // declared before the folder, so it outlives it.
        fake.AddRef();
        auto folder = makeP<CShellFolder>(CItemIDList(), static_cast<IShellFolder*>(&fake));
        // One state serves all calls, so values left over from an earlier item would show up in
        // the checks of a later one.
        ShellItemState state;

        ASSERT_TRUE(describeShellItem(folder, childList(1), state));
        // Type 1 is a folder and 0 a file; a cursor without an item reports -1.
        EXPECT_EQ(state.type, 1);
        EXPECT_TRUE(state.container);
        EXPECT_TRUE(state.fileSystemAncestor);
        EXPECT_EQ(utf8(state.name), "Ordner");
        // The path C:\Ordner gets a closing slash because the item is a folder. The shell URI is
        // built from the item's bytes instead: data byte 1 is written as "01".
        EXPECT_EQ(uriText(state.uri.get()), "file:///C:/Ordner/");
        EXPECT_EQ(uriText(state.shellURI.get()), "shellid:/01/");

        // A folder browsed in place is a file.
        ASSERT_TRUE(describeShellItem(folder, childList(2), state));
        EXPECT_EQ(state.type, 0);
        EXPECT_FALSE(state.container);
        EXPECT_EQ(uriText(state.uri.get()), "file:///C:/a.zip");

        ASSERT_TRUE(describeShellItem(folder, childList(3), state));
        EXPECT_EQ(state.attributes, IFileObject::Hidden | IFileObject::ReadOnly);
        // Item 3 has no path, so uri falls back to the shell URI, which has no closing slash
        // because the item is not a folder.
        EXPECT_FALSE(state.fileURI);
        EXPECT_EQ(uriText(state.uri.get()), "shellid:/03");

        // Items without any of the attributes asked for are not accepted.
        EXPECT_FALSE(describeShellItem(folder, childList(4), state));
        ASSERT_TRUE(describeShellItem(folder, childList(5), state));
        // Item 5 does carry SFGAO_FILESYSANCESTOR, but not SFGAO_FOLDER as item 1 does; the flag
        // is not simply passed on.
        EXPECT_FALSE(state.fileSystemAncestor);
        // Nothing is scripted for 9. An item the folder cannot answer for is an error, unlike item
        // 4, which is known but not accepted.
        EXPECT_THROW(describeShellItem(folder, childList(9), state), CError);
    });
}

TEST(ShellItems, IconIndexesAndLocationsOfTheFolderAreAsked) {
    onComThread([] {
        FakeShellFolder fake;
        fake.items[1] = fakeItem(SFGAO_FOLDER, L"indexed", L"", 7);
        fake.items[2] = fakeItem(SFGAO_FOLDER, L"located", L"", -1, L"C:\\icons\\set.dll", -5);
        fake.items[3] = fakeItem(SFGAO_FOLDER, L"bare");
        fake.AddRef();
        CShellFolder folder(CItemIDList(), static_cast<IShellFolder*>(&fake));
        EXPECT_EQ(folder.getIconIndex(childList(1), false), 7);
        // The request for the open icon has to reach the folder: the answer changes from 7 to 8,
        // and the fake has recorded the flag it was given.
        EXPECT_EQ(folder.getIconIndex(childList(1), true), 8);
        EXPECT_EQ(fake.lastIconFlags, static_cast<UINT>(GIL_OPENICON));
        // Item 2 has only a location, so its index is reported as missing and a caller goes on to
        // ask for the location.
        EXPECT_EQ(folder.getIconIndex(childList(2), false), -1);
        String path;
        std::int32_t index = 0;
        ASSERT_TRUE(folder.getIconLocation(childList(2), false, path, index));
        EXPECT_EQ(utf8(path), "C:\\icons\\set.dll");
        // Negative indexes are valid here, since Windows uses them for resource identifiers; only
        // the return value tells whether a location was found.
        EXPECT_EQ(index, -5);
        // Both variables still hold the values of item 2. A failed query must clear them to null
        // and -1, so that a caller cannot go on with an old location.
        EXPECT_FALSE(folder.getIconLocation(childList(3), true, path, index));
        EXPECT_TRUE(path->isNull());
        EXPECT_EQ(index, -1);
        // A folder without the icon interface has no index for any item, not even for item 1,
        // which gave 7 before.
        fake.hasShellIcon = false;
        EXPECT_EQ(folder.getIconIndex(childList(1), false), -1);
    });
}

} // namespace
} // namespace tavo::win32
