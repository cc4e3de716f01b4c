#include "core/errors/CURIError.h"
#include "core/services/IPathes.h"
#include "core/services/Services.h"
#include "core/text/StringConversions.h"
#include "core/uri/CURI.h"
#include "data/filesystem/WindowsPath.h"
#include "tests/support/PrintableText.h"
#include "win32/system/CPathes.h"

#include <windows.h>

#include "tests/support/Uris.h"
#include <gtest/gtest.h>

#include <string>

namespace tavo {
namespace {

using tests::printable;
using tests::uri;

std::string platformPath(const char* text, bool textForOtherSchemes = true) {
    return printable(getPathes()->toPlatformPath(uri(text).get(), textForOtherSchemes));
}

TEST(Pathes, FileURIsBecomeWindowsPaths) {
    struct {
        const char* uri;
        const char* path;
    } cases[] = {
        {"file:///C:/a/b.txt", "C:\\a\\b.txt"},
        {"file://srv/share/x", "\\\\srv\\share\\x"},
        {"dir/x", "dir\\x"},
        {"file:///C:/folder/", "C:\\folder\\"},
        {"file:///tmp/x", "tmp\\x"},
        {"http://host/page", "http://host/page"},
        {"file:///C:/%C3%A9t%C3%A9", "C:\\\xc3\xa9t\xc3\xa9"},
    };
    for (auto [text, path] : cases)
        EXPECT_EQ(platformPath(text), path) << text;
    EXPECT_EQ(platformPath("http://host/page", false), "");
    EXPECT_EQ(printable(getPathes()->toPlatformPath(makeP<CURI>().get(), true)), "");
}

TEST(Pathes, LongPathsTakeTheExtendedFormsOrFail) {
    std::string drive240 = "file:///C:/" + std::string(237, 'a');
    EXPECT_EQ(platformPath(drive240.c_str()), "\\\\?\\C:\\" + std::string(237, 'a'));
    std::string share = "file://srv/share/" + std::string(240, 's');
    EXPECT_EQ(platformPath(share.c_str()), "\\\\?\\UNC\\srv\\share\\" + std::string(240, 's'));
    EXPECT_THROW(getPathes()->toPlatformPath(uri(std::string(240, 'r').c_str()).get(), false), CError);
    EXPECT_THROW(WindowsPath::ofURI(uri(drive240.c_str()).get()).longForm(false), CError) << "no prefix before NT";
}

TEST(Pathes, WindowsPathsBecomeURIs) {
    struct {
        const char* path;
        const char* uri;
        const char* host;
    } cases[] = {
        {"\\\\?\\UNC\\srv\\share\\f", "file://srv/share/f", "srv"},
        {"\\\\srv", "file://srv", "srv"},
        {"C:\\a b\\c.txt", "file:///C:/a%20b/c.txt", ""},
        {"\\\\?\\C:\\x", "file:///C:/x", ""},
        {"", "", nullptr},
        {"rel\\x", "rel/x", nullptr},
    };
    for (auto [path, text, host] : cases) {
        P<IURI> made = getPathes()->fromPlatformPath(String(path));
        EXPECT_EQ(printable(made->toString()), text) << path;
        if (host)
            EXPECT_EQ(printable(made->getHost()), host) << path;
        else
            EXPECT_TRUE(made->isRelative()) << path;
    }
    EXPECT_FALSE(getPathes()->fromPlatformPath(String("\\\\srv"))->hasPath());
}

TEST(Pathes, SamePathComparesHostsAndFolderPrefixesIgnoringCase) {
    struct {
        const char* uri;
        const char* other;
        bool same;
    } cases[] = {
        {"file:///c:/dir/x.txt", "file:///C:/Dir/", true},
        {"file:///c:/dir/x.txt", "file:///C:/Dir", false},
        {"file:///c:/dir/x.txt?a=1", "file:///C:/DIR/X.TXT", true},
        {"file://one/share/x", "file://two/share/x", false},
        {"file://ONE/share/x", "file://one/share/", true},
        {"file:///share/x", "file://one/share/x", false},
        {"dir/x", "dir/x", false},
        {"FILE:///c:/x", "file:///c:/x", false},
    };
    for (auto [first, second, same] : cases)
        EXPECT_EQ(getPathes()->isSamePath(uri(first).get(), uri(second).get()), same) << first << " / " << second;
}

TEST(Pathes, InvalidFileNameCharactersAreListed) {
    String listed;
    EXPECT_FALSE(getPathes()->isValidFileName(String("a<b>c"), listed));
    EXPECT_EQ(printable(listed), "<, >");
    String continued("*");
    EXPECT_FALSE(getPathes()->isValidFileName(String("x||"), continued));
    EXPECT_EQ(printable(continued), "*, |, |");
    String none;
    EXPECT_TRUE(getPathes()->isValidFileName(String("plain name.txt"), none));
    EXPECT_EQ(printable(none), "");
    EXPECT_EQ(printable(getPathes()->getSeparator()), "\\");
}

TEST(Pathes, EnvironmentStringsExpandAndUnexpand) {
    ::SetEnvironmentVariableW(L"ROLLCAST_TEST_DIR", L"C:\\roll");
    EXPECT_EQ(printable(getPathes()->expandEnvironmentStrings(String("%ROLLCAST_TEST_DIR%\\x"))), "C:\\roll\\x");
    std::wstring huge(20000, L'h');
    ::SetEnvironmentVariableW(L"ROLLCAST_TEST_HUGE", huge.c_str());
    EXPECT_THROW(getPathes()->expandEnvironmentStrings(String("%ROLLCAST_TEST_HUGE%%ROLLCAST_TEST_HUGE%")), CError);
    ::SetEnvironmentVariableW(L"ROLLCAST_TEST_HUGE", nullptr);

    String systemFolder = getPathes()->expandEnvironmentStrings(String("%SystemRoot%\\fonts"));
    EXPECT_EQ(printable(getPathes()->unexpandEnvironmentStrings(systemFolder)), "%SystemRoot%\\fonts");
    EXPECT_THROW(getPathes()->unexpandEnvironmentStrings(String("Q:\\nowhere")), CError) << "nothing to replace";
}

TEST(Pathes, CanOpenOnlyExistingFiles) {
    wchar_t folder[MAX_PATH], file[MAX_PATH];
    ASSERT_GT(::GetTempPathW(MAX_PATH, folder), 0u);
    ASSERT_NE(::GetTempFileNameW(folder, L"rct", 0, file), 0u);
    P<IURI> existing = getPathes()->fromPlatformPath(String(file));
    EXPECT_TRUE(getPathes()->canOpen(existing.get()));
    ::DeleteFileW(file);
    EXPECT_FALSE(getPathes()->canOpen(existing.get()));
    EXPECT_FALSE(getPathes()->canOpen(uri("http://host/x").get()));
}

TEST(Pathes, ConvenienceFunctionsAskThePathService) {
    EXPECT_EQ(printable(toNativePath(*uri("file:///C:/x"), false)), "C:\\x");
    EXPECT_EQ(printable(toPlatformPath(*uri("mailto:a@b"), true)), "mailto:a@b");
}

TEST(Pathes, URIsThatNameNoOneWindowsFileGiveNoPath) {
    const char* refused[] = {
        "file://./C:/x",
        "file://./PhysicalDrive0",
        "file:///C:/d/x%2F..%2F..%2Fabove.txt",
        "file:///C:/d/x%5C..%5Cbeside.txt",
        "file:///C:/d/x%5c..%5cbeside.txt",
        "file:///C:/d/x%2fy",
        "file:///C:/d/a\\..\\b",
        "dir/x%2F..%2F..%2Fy",
        "rel/dotted.",
    };
    for (const char* text : refused)
        EXPECT_EQ(platformPath(text), "") << text;
    EXPECT_EQ(platformPath("file://srv/share/%25x"), "\\\\srv\\share\\%x");
    // An empty user info or host names the local machine's path, not a device.
    EXPECT_EQ(platformPath("file://user@/C:/x"), "C:\\x");
}

TEST(Pathes, PathsThatWindowsReadsAsDevicesStreamsOrACurrentFolderGiveNoPath) {
    const char* refused[] = {
        // The verbatim and device namespaces written into the path: "\\?\" reaches, under Wine, "\\?\unix\".
        "file://///%3F/C:/x",
        "file://///%3f/unix/tmp/",
        "/////%3F/unix/tmp",
        "file:////%3F%3F/C:/x",
        // Streams: the file itself, the drive's own index, a stream of a folder or of a share's file.
        "file:///C:/d/beside.txt::$DATA",
        "file:///C:/:$I30:$INDEX_ALLOCATION/",
        "file:///C:/d:stream",
        "file://srv/share/x:y",
        "file:///C:/a/C:/b",
        // A place in drive C's current folder.
        "file:///C:x",
        "file:///C:..",
    };
    for (const char* text : refused)
        EXPECT_EQ(platformPath(text, false), "") << text;
    // A dot segment that resolving leaves in the decoded path cannot open the device namespace either.
    P<IURI> device = uri("%2E/PhysicalDrive0");
    device->resolve(uri("file://///").get());
    EXPECT_EQ(printable(getPathes()->toPlatformPath(device.get(), false)), "") << printable(device->toString());
    // A NUL would end the path early: Windows would open the file named before it.
    EXPECT_EQ(platformPath("file:///C:/d/beside.txt%00.bak", false), "");
    P<IURI> withNul = makeURI(String("file"), String("/C:/d/a") + fromWChar(L"\0b", 2), String(), String(String::null),
                              String(String::null), String(String::null), String(String::null));
    EXPECT_EQ(printable(getPathes()->toPlatformPath(withNul.get(), false)), "");
    EXPECT_EQ(platformPath("file:///C:"), "C:\\");
    EXPECT_EQ(platformPath("file:///c:/x"), "c:\\x");
    EXPECT_EQ(platformPath("file:///ab"), "ab");
    EXPECT_EQ(platformPath("file://srv/share/x"), "\\\\srv\\share\\x");
}

TEST(Pathes, NamesEndingInADotOrABlankKeepTheirEndThroughTheVerbatimForm) {
    EXPECT_EQ(platformPath("file:///C:/d/dotted."), "\\\\?\\C:\\d\\dotted.");
    EXPECT_EQ(platformPath("file:///C:/d/beside.txt%20"), "\\\\?\\C:\\d\\beside.txt ");
    EXPECT_EQ(platformPath("file:///C:/d/x./y"), "\\\\?\\C:\\d\\x.\\y");
    EXPECT_EQ(platformPath("file://srv/share/x."), "\\\\?\\UNC\\srv\\share\\x.");
    EXPECT_EQ(platformPath("file:///C:/d/.hidden"), "C:\\d\\.hidden");
    // Without the verbatim form (before NT) such a name cannot be reached as written.
    EXPECT_EQ(printable(WindowsPath::ofURI(uri("file:///C:/d/dotted.").get()).longForm(false)), "");
}

} // namespace
} // namespace tavo
