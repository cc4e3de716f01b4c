/*
 * Checks CFileSystem where it meets the shell: shell URIs turned back into file URIs, chains of
 * ancestors, icons, and file objects for shell items. The fixture brackets each test with COM, and
 * a FileSandbox supplies real files, whose paths become item lists and then shell URIs. URIs are
 * compared as printable text, icons by object identity.
 */
#include "core/errors/CURIError.h"
#include "core/uri/CURI.h"
#include "data/collections/IEnum.h"
#include "data/filesystem/IFileObjectCursor.h"
#include "tests/support/PrintableText.h"
#include "tests/win32/FileSandbox.h"
#include "win32/filesystem/CFileSystem.h"
#include "win32/filesystem/FileIcons.h"
#include "win32/shell/CItemIDList.h"
#include "win32/shell/CShellFolder.h"
#include <gtest/gtest.h>
#include <objbase.h>
#include <vector>

namespace tavo::win32 {
namespace {

using tests::printable;

/// The shell wants COM on the calling thread.
class ShellSide : public ::testing::Test {
protected:
    // A test's locals are destroyed before TearDown runs, so shell objects they hold are released
    // while COM is still up.
    void SetUp() override { ::CoInitialize(nullptr); }
    void TearDown() override { ::CoUninitialize(); }
};

std::vector<std::string> texts(IConstEnum& uris) {
    std::vector<std::string> result;
    while (uris.hasNext())
        result.push_back(printable(interfaceCast<IURI>(uris.nextConst().get())->toString()));
    return result;
}

TEST_F(ShellSide, ShellItemsOfFoldersTurnBackIntoFileURIs) {
    tests::FileSandbox box(L"shellid");
    box.folder(L"dir");
    P<CItemIDList> list = pathToItemIDList(toPlatformPath(*box.folderURI(L"dir"), false));
    // The way there and back is path, item list, shell URI, file URI. The list is written as a
    // folder, and the result must have its closing slash again.
    P<IURI> shellURI = itemIDListToURI(*list, true);
    EXPECT_EQ(printable(CFileSystem::shellIdToFileURI(shellURI.get())->toString()),
              printable(box.folderURI(L"dir")->toString()));
    EXPECT_THROW(CFileSystem::shellIdToFileURI(makeP<CURI>(String("registry:HKCU/x")).get()),
                 CURITypeNotSupportedError);
}

TEST_F(ShellSide, AncestorsRunFromTheDesktopToTheItemAsFolders) {
    tests::FileSandbox box(L"ancestors");
    box.folder(L"dir");
    CFileSystem files;
    std::vector<std::string> ancestors = texts(*files.getAncestorURIs(box.folderURI(L"dir").get()));
    // The desktop, the folder itself and at least one level between them. The check also protects
    // front() and back(), which are undefined for an empty vector.
    ASSERT_GE(ancestors.size(), 3u);
    EXPECT_EQ(ancestors.front(), "shellid:/");
    EXPECT_EQ(ancestors.back(), printable(box.folderURI(L"dir")->toString()));
    for (const std::string& ancestor : ancestors)
        EXPECT_EQ(ancestor.back(), '/') << ancestor;
    EXPECT_EQ(texts(*files.getRootURIs()), std::vector<std::string>{"shellid:/"});
    EXPECT_THROW(files.getAncestorURIs(makeP<CURI>(String("registry:HKCU/x")).get()), CURITypeNotSupportedError);
}

TEST_F(ShellSide, TheFileSystemHasAnIconAndFilesHaveShellIcons) {
    tests::FileSandbox box(L"icons");
    box.write(L"a.txt", "x");
    CFileSystem files;
    P<IURI> own = files.getIconURI();
    ASSERT_TRUE(own);
    EXPECT_FALSE(own->isEmpty());
    // A file that does not exist yields no icon instead of a general one or an error.
    EXPECT_FALSE(iconOfURI(makeP<CURI>(String("file:///C:/no/such/thing.txt")).get(), false));
    P<IFileObject> file = files.getFileObject(box.uri(L"a.txt").get());
    P<IURI> icon = file->getIcon(false);
    EXPECT_TRUE(icon);
    EXPECT_EQ(file->getIcon(false).get(), icon.get());
    box.write(L"b.txt", "y");
    P<IFileObjectCursor> cursor = files.getFolderCursor(box.folderURI(L"").get(), String());
    // The sandbox holds just a.txt and b.txt, so next() has to succeed twice.
    ASSERT_TRUE(cursor->next());
    P<IURI> first = cursor->getIcon(true);
    EXPECT_EQ(cursor->getIcon(true).get(), first.get());
    ASSERT_TRUE(cursor->next());
    // Moving on must drop the icon kept for the previous item. The variable still holds the first
    // object, so a new one cannot get the same address by chance.
    EXPECT_NE(cursor->getIcon(true).get(), first.get());
}

TEST_F(ShellSide, ShellItemsAreFileObjectsAndTheDesktopIsTheRoot) {
    CFileSystem files;
    P<IFileObject> desktop = files.getFileObject(makeP<CURI>(String("shellid:/")).get());
    EXPECT_TRUE(desktop->isFolder());
    EXPECT_EQ(printable(desktop->getURI()->toString()), "shellid:/");
    tests::FileSandbox box(L"shellobject");
    box.write(L"a.txt", "abc");
    P<CItemIDList> list = pathToItemIDList(toPlatformPath(*box.uri(L"a.txt"), false));
    P<IFileObject> item = files.getFileObject(itemIDListToURI(*list, false).get());
    EXPECT_TRUE(item->isFile());
    // The parent of the item's shell URI is the sandbox folder, so the cursor must find the one
    // file written there.
    P<IFileObjectCursor> cursor = files.getShellFolderCursor(itemIDListToURI(*list, false)->getParentURI().get());
    int entries = 0;
    while (cursor->next())
        ++entries;
    EXPECT_EQ(entries, 1);
}

} // namespace
} // namespace tavo::win32
