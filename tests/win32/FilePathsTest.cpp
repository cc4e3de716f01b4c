/*
 * Feeds tables of path texts to WindowsPath and compares what it makes of them: whether a path is
 * a root, its parent, its plain form, and none at all for names with wildcards or a NUL. The last
 * test hands relationOf chains of identities written by hand, so it needs no files. The loops
 * stream the path or the index of the case into the message, because their cases share one line of
 * code.
 */
#include "win32/filesystem/FilePaths.h"
#include "core/text/StringConversions.h"
#include "tests/support/PrintableText.h"
#include "win32/filesystem/FileIdentity.h"
#include <gtest/gtest.h>
#include <utility>

namespace tavo::win32 {
namespace {

using tests::printable;

TEST(FilePaths, RootsAreKnownInEveryForm) {
    const char* roots[] = {
        "C:",
        "C:\\",
        "c:/",
        "\\\\srv",
        "\\\\srv\\",
        "\\\\srv\\share",
        "\\\\srv\\share\\",
        "\\\\?\\C:\\",
        "\\\\?\\C:",
        "\\\\?\\UNC\\srv\\share\\",
        "\\\\?\\unc\\srv",
        "\\\\.\\C:",
        "\\\\.\\C:\\",
        "\\\\.\\PhysicalDrive0",
        "\\\\?\\Volume{26a21bda-a627-11d7-9931-806e6f6e6963}\\",
        "\\??\\C:\\",
    };
    for (const char* path : roots)
        EXPECT_TRUE(WindowsPath::parse(String(path)).isRoot()) << path;
    // "\x" counts from the root of the current drive and "x" from the current folder. Neither
    // names a root by itself.
    const char* inner[] = {
        "C:\\x", "C:\\x\\", "\\\\srv\\share\\x", "\\\\?\\C:\\x", "\\\\?\\UNC\\srv\\share\\x", "\\\\.\\C:\\x",
        "\\x",   "x"};
    for (const char* path : inner)
        EXPECT_FALSE(WindowsPath::parse(String(path)).isRoot()) << path;
}

TEST(FilePaths, TheParentKeepsTheFormAndStopsAtTheRoot) {
    struct {
        const char* path;
        const char* parent;
    } cases[] = {
        {"C:\\a\\b\\", "C:\\a\\"},
        {"C:\\a", "C:\\"},
        {"\\\\?\\C:\\a.\\b", "\\\\?\\C:\\a.\\"},
        {"\\\\?\\C:\\a", "C:\\"},
        {"\\\\srv\\share\\x", "\\\\srv\\share\\"},
        {"a\\b", "a\\"},
    };
    for (auto [path, parent] : cases)
        EXPECT_EQ(printable(WindowsPath::parse(String(path)).parent().longForm()), parent) << path;
    // Above a root there is none, not the root again, so a walk upwards comes to an end.
    for (const char* top : {"C:\\", "\\\\srv\\share"})
        EXPECT_TRUE(WindowsPath::parse(String(top)).parent().isNone()) << top;
}

TEST(FilePaths, TheExtendedFormGivesBackThePathItWraps) {
    for (auto [path, plain] : {std::pair{"\\\\?\\C:\\a.", "C:\\a."},
                               {"\\\\?\\UNC\\srv\\share\\x", "\\\\srv\\share\\x"},
                               {"\\\\?\\unc\\srv\\s", "\\\\srv\\s\\"},
                               {"\\\\.\\C:\\a", "\\\\.\\C:\\a"},
                               {"C:\\a", "C:\\a"}})
        EXPECT_EQ(printable(WindowsPath::parse(String(path)).plainForm()), plain) << path;
}

TEST(FilePaths, SearchWildcardsOfWindowsAndNulNameMoreThanOneObject) {
    // "<", ">" and '"' are the DOS forms of "*", "?" and "." that FindFirstFileW reads as wildcards.
    for (const char* path : {"C:\\d\\*", "C:\\d\\a?", "C:\\d\\<.txt", "C:\\d\\a>", "C:\\d\\a\".txt"})
        EXPECT_TRUE(WindowsPath::parse(String(path)).isNone()) << path;
    // The length is passed because the text begins with a NUL and would be empty if read up to its
    // terminator.
    EXPECT_TRUE(WindowsPath::parse(String("C:\\a") + fromWChar(L"\0b", 2)).isNone());
    EXPECT_TRUE(WindowsPath::parse(String("\\\\?\\C:\\d\\a?")).isNone()) << "past the prefix too";
    // The "?" inside the prefix is no wildcard: the same prefix with an ordinary name is accepted.
    EXPECT_FALSE(WindowsPath::parse(String("\\\\?\\C:\\d\\a.txt")).isNone());
    EXPECT_FALSE(WindowsPath::parse(String("C:\\d\\[a]{b}&c.txt")).isNone());
}

TEST(FilePaths, RelationsAreReadFromTheIdentitiesAlongBothChains) {
    // elsewhere shares its second number with target, so a comparison that left out the first
    // would take them for one folder.
    const FileIdentity root{1, 1}, d{1, 2}, target{1, 3}, other{1, 4}, elsewhere{2, 3};
    const std::optional<FileIdentity> none;
    struct {
        // A chain runs from the place itself up to its root, with none for a level that has no
        // identity. The relation comes from finding the front of one chain in the other: common
        // ancestors such as d and root are not enough, and two nones do not count as equal.
        IdentityChain first, second;
        PlaceRelation relation;
    } cases[] = {
        {{target, d, root}, {target, d, root}, PlaceRelation::Same}, // another spelling of one folder
        {{target, d, root}, {none, target, d, root}, PlaceRelation::SecondInsideFirst}, // "target./new/"
        {{target, d, root}, {d, root}, PlaceRelation::FirstInsideSecond},               // an ancestor's short name
        {{target, d, root}, {other, d, root}, PlaceRelation::Apart},
        {{target, d, root}, {none, d, root}, PlaceRelation::Apart},
        {{target, d, root}, {elsewhere}, PlaceRelation::Apart}, // another volume
        {{none, d, root}, {none, d, root}, PlaceRelation::Apart},
        {{}, {target}, PlaceRelation::Apart},
    };
    for (const auto& c : cases)
        EXPECT_EQ(relationOf(c.first, c.second), c.relation) << static_cast<int>(&c - cases);
}

} // namespace
} // namespace tavo::win32
