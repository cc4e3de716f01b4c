/*
 * Seeds class keys in the registry and checks that CFileTypesManager turns them into file types,
 * icons and category groups. SeededClasses writes the keys before its first test and deletes them
 * after its last, so its tests share one registry state while each builds its own manager inside
 * onComThread. The scan test passes seededPerceivedType to the manager, which fixes the extensions
 * that get a category, and a Recorder as listener, which notes what every callback received and
 * answers whether to go on.
 */
#include "core/services/Services.h"
#include "core/text/String.h"
#include "core/uri/CURI.h"
#include "data/collections/IEnum.h"
#include "tests/win32/ShellFixtures.h"
#include "win32/shell/CFileType.h"
#include "win32/shell/CFileTypesManager.h"
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace tavo::win32 {
namespace {

using tavo::testing::onComThread;
using tavo::testing::uriText;
using tavo::testing::utf8;

/// Class keys of the throwaway prefix: a text type with a quoted default icon, two picture types
/// without one, and a name that sorts before the extensions. Removed again at the end.
class SeededClasses : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Deleting first gives a known start even when an earlier run ended before its teardown.
        // For an absent key RegDeleteTreeW just returns an error code, which is ignored here.
        for (const wchar_t* key : keys)
            ::RegDeleteTreeW(HKEY_CLASSES_ROOT, key);
        set(L".rollcasttxt", L"Rollcast.TextDoc");
        set(L"Rollcast.TextDoc", L"Rollcast Text Document");
        set(L"Rollcast.TextDoc\\DefaultIcon", L"\"C:\\x\\y.dll\",-3");
        set(L".rollcastjpg", L"Rollcast.Picture");
        set(L".rollcastpng", L"Rollcast.Picture");
        set(L"Rollcast.Picture", L"Rollcast Picture");
        set(L"$rollcast", L"before the extensions");
        // The test system has the program class but no key for its extension.
        HKEY exe = nullptr;
        // createdExe remembers who made the key. Teardown may delete .exe only when this suite
        // wrote it, since removing the system's own key would break how programs are started.
        createdExe = ::RegOpenKeyExW(HKEY_CLASSES_ROOT, L".exe", 0, KEY_READ, &exe) != ERROR_SUCCESS;
        if (createdExe)
            set(L".exe", L"exefile");
        else
            ::RegCloseKey(exe);
    }
    static void TearDownTestSuite() {
        for (const wchar_t* key : keys)
            ::RegDeleteTreeW(HKEY_CLASSES_ROOT, key);
        if (createdExe)
            ::RegDeleteTreeW(HKEY_CLASSES_ROOT, L".exe");
    }
    static inline bool createdExe = false;
    // Writes the unnamed value of a class key. That value links the keys: the one of .rollcasttxt
    // names the class Rollcast.TextDoc, and the one of Rollcast.TextDoc is the description.
    static void set(const wchar_t* key, const wchar_t* value) {
        ::RegSetValueW(HKEY_CLASSES_ROOT, key, REG_SZ, value, static_cast<DWORD>(wcslen(value) * sizeof(wchar_t)));
    }
    // A top-level key added in SetUpTestSuite must be listed here too, or it stays in the registry
    // after the run. RegDeleteTreeW takes subkeys along, so DefaultIcon needs no entry.
    static constexpr const wchar_t* keys[] = {L".rollcasttxt", L"Rollcast.TextDoc", L".rollcastjpg",
                                              L".rollcastpng", L"Rollcast.Picture", L"$rollcast"};
};

HRESULT WINAPI seededPerceivedType(PCWSTR extension, PERCEIVED* type, PERCEIVEDFLAG* flags, PWSTR*) {
    *flags = 0;
    // Failing for any other name keeps the machine's registered extensions out of the categories,
    // which lets the scan test expect exact group contents.
    const std::wstring name = extension;
    if (name == L".rollcasttxt")
        *type = PERCEIVED_TYPE_TEXT;
    else if (name == L".rollcastjpg" || name == L".rollcastpng")
        *type = PERCEIVED_TYPE_IMAGE;
    else
        return E_FAIL;
    return S_OK;
}

/// Records the extensions of each type it sees and answers as told.
class Recorder : public CObject, public virtual IFileTypeListener {
public:
    explicit Recorder(std::function<bool(IFileType&)> answer = {}) : answer_(std::move(answer)) {}
    bool onFileType(IFileType* type, std::int32_t userValue) override {
        EXPECT_EQ(userValue, 42);
        // Joins the extensions with a space after each, so a picture group reads ".rollcastjpg
        // .rollcastpng " and expected strings need that last space too.
        std::string extensions;
        P<IConstEnum> each = type->getExtensions();
        while (each->hasNext())
            extensions += utf8(String(dynamic_cast<IString*>(const_cast<IBase*>(each->nextConst().get())))) + " ";
        seen.push_back(extensions);
        descriptions.push_back(utf8(type->getDescription()));
        categories.push_back(dynamic_cast<IWin32FileType&>(*type).isCategory());
        // Without an answer function the listener returns true and the enumeration goes on; false
        // asks it to stop.
        return answer_ ? answer_(*type) : true;
    }
    // The three vectors grow together, one entry per callback, so the same index describes the
    // same type in each.
    std::vector<std::string> seen;
    std::vector<std::string> descriptions;
    std::vector<bool> categories;

private:
    std::function<bool(IFileType&)> answer_;
};

// The result is signed so that -1 for a missing item fails a check for at least 0.
std::ptrdiff_t indexOf(const std::vector<std::string>& list, const std::string& item) {
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i] == item)
            return static_cast<std::ptrdiff_t>(i);
    return -1;
}

TEST(FileTypes, KeysBeforeTheExtensionsAreSkippedAndLaterOnesEndTheScan) {
    // Character codes explain the cases: '$' (0x24) and '*' (0x2A) sort below '.' (0x2E) and are
    // skipped, while 'A' (0x41) and 't' (0x74) sort above it and end the scan. A dot alone names
    // no extension and is skipped as well.
    for (auto [name, place] : {std::pair{"$x", ClassKeyPlace::Skip},
                               {"*", ClassKeyPlace::Skip},
                               {".", ClassKeyPlace::Skip},
                               {".txt", ClassKeyPlace::Include},
                               {"AppID", ClassKeyPlace::End},
                               {"txtfile", ClassKeyPlace::End}})
        EXPECT_EQ(classKeyPlace(String(name)), place) << name;
}

TEST(FileTypes, CategoryNamesExistForSixPerceivedTypes) {
    EXPECT_EQ(utf8(CFileTypesManager::getCategoryName(PERCEIVED_TYPE_IMAGE)), "Image Files");
    EXPECT_EQ(utf8(CFileTypesManager::getCategoryName(PERCEIVED_TYPE_SYSTEM)), "System Files");
    // A perceived type without a category name yields a null string, and so does 0, the value a
    // new CFileType reports.
    EXPECT_TRUE(CFileTypesManager::getCategoryName(PERCEIVED_TYPE_DOCUMENT)->isNull());
    EXPECT_TRUE(CFileTypesManager::getCategoryName(0)->isNull());
}

TEST(FileTypes, AnIconIndexMakesTheIconURI) {
    CFileType type;
    EXPECT_EQ(type.getPerceivedType(), 0);
    EXPECT_FALSE(type.getIconURI());
    CURI icon{String("winresicon:x.dll,-3")};
    type.setIconURI(&icon);
    EXPECT_EQ(uriText(type.getIconURI().get()), "winresicon:x.dll,-3");
    // Index 0 is a real index, not "no icon", and setting it replaces the URI set before.
    type.setIconIndex(0);
    EXPECT_EQ(uriText(type.getIconURI().get()), "winsysicon:0");
}

TEST_F(SeededClasses, AnExtensionsTypeIsCachedUnderItsLowerCaseName) {
    onComThread([] {
        CFileTypesManager manager(nullptr);
        P<IFileType> upper = manager.getFileType(String(".ROLLCASTTXT"));
        ASSERT_TRUE(upper);
        EXPECT_EQ(manager.getFileType(String(".rollcasttxt")).get(), upper.get());
        EXPECT_EQ(utf8(upper->getDescription()), "Rollcast Text Document");
        // The registry text "C:\x\y.dll",-3 loses its quotes, its backslashes become slashes and
        // the drive gets a leading slash; the icon index stays behind the comma.
        EXPECT_EQ(uriText(upper->getIconURI().get()), "winresicon:/C:/x/y.dll,-3");
        // The cache key is lower case, but the type keeps the spelling it was first asked for.
        P<IConstEnum> extensions = upper->getExtensions();
        EXPECT_EQ(utf8(String(dynamic_cast<IString*>(const_cast<IBase*>(extensions->nextConst().get())))),
                  ".ROLLCASTTXT");
        EXPECT_FALSE(manager.getFileType(String(".rollcastnothing")));
        EXPECT_FALSE(manager.getFileType(String(".rollcastnothing")));

        CURI file{String("file:///C:/some/Notes.RollcastTxt")};
        EXPECT_EQ(manager.getFileTypeOfFile(&file).get(), upper.get());
        CURI folder{String("file:///C:/windows/")};
        P<IFileType> folderType = manager.getFileTypeOfFile(&folder);
        ASSERT_TRUE(folderType);
        EXPECT_EQ(manager.getFileTypeOfFile(&folder).get(), folderType.get());
        // Shortcuts get a type per file although they share an extension. Both temporaries live
        // until the comparison ends, so different addresses do mean different objects.
        CURI first{String("file:///C:/a/one.lnk")}, second{String("file:///C:/a/two.lnk")};
        EXPECT_NE(manager.getFileTypeOfFile(&first).get(), manager.getFileTypeOfFile(&second).get());
    });
}

TEST_F(SeededClasses, ProgramsHaveTheStandardProgramIcon) {
    onComThread([] {
        CFileTypesManager manager(nullptr);
        P<IFileType> program = manager.getFileType(String(".exe"));
        ASSERT_TRUE(program);
        EXPECT_EQ(uriText(program->getIconURI().get()), "winresicon:imageres.dll,-15");
    });
}

TEST_F(SeededClasses, AScanListsExtensionsThenTheirCategoryGroups) {
    onComThread([] {
        CFileTypesManager manager(seededPerceivedType);
        auto stopping = makeP<Recorder>([](IFileType&) { return false; });
        EXPECT_FALSE(manager.enumerateFileTypes(stopping.get(), 42));
        ASSERT_EQ(stopping->seen.size(), 1u);
        // A stopped scan must not count as complete: the next call starts again at the same first
        // type.
        auto again = makeP<Recorder>([](IFileType&) { return false; });
        EXPECT_FALSE(manager.enumerateFileTypes(again.get(), 42));
        EXPECT_EQ(again->seen, stopping->seen);

        // The first complete scan does not ask the groups' answers.
        auto first = makeP<Recorder>([](IFileType& type) { return !dynamic_cast<IWin32FileType&>(type).isCategory(); });
        EXPECT_TRUE(manager.enumerateFileTypes(first.get(), 42));
        ASSERT_GE(first->seen.size(), 3u);
        EXPECT_GE(indexOf(first->seen, ".rollcasttxt "), 0);
        // The seeded lookup yields two categories, so the last two entries are the groups. The
        // size check above keeps this unsigned subtraction, and groups - 1 below, from wrapping.
        const std::size_t groups = first->seen.size() - 2;
        EXPECT_EQ(first->seen[groups], ".rollcastjpg .rollcastpng ");
        EXPECT_EQ(first->descriptions[groups], "Image Files");
        EXPECT_EQ(first->seen[groups + 1], ".rollcasttxt ");
        EXPECT_EQ(first->descriptions[groups + 1], "Text Files");
        EXPECT_FALSE(first->categories[groups - 1]);

        // Later calls hand the same types again and stop at a group's false.
        auto later = makeP<Recorder>([](IFileType& type) { return !dynamic_cast<IWin32FileType&>(type).isCategory(); });
        EXPECT_FALSE(manager.enumerateFileTypes(later.get(), 42));
        // Every single extension plus the first group was seen. With 3 extensions and 2 groups,
        // the full scan records 5, groups is 3 and this one stops after 4.
        EXPECT_EQ(later->seen.size(), groups + 1);
        EXPECT_TRUE(manager.enumerateFileTypes(nullptr, 42));
    });
}

TEST(FileTypesService, IsSharedAndMadeOnce) {
    EXPECT_TRUE(getFileTypesManager());
    EXPECT_EQ(getFileTypesManager().get(), getFileTypesManager().get());
}

} // namespace
} // namespace tavo::win32
