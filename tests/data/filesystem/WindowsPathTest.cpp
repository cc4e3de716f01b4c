/*
 * Checks how URIs and Windows texts are read into a path object and which texts that object then
 * gives. Tables hold inputs with their expected kind, root, long, shell and folder forms and
 * parent; further tests cover refused inputs, length limits, child names, nesting and the cost of
 * reading. Results are compared as printable UTF-8, whereas the length limits count UTF-16 units.
 * The tests share no state and can run in any order.
 */
#include "data/filesystem/WindowsPath.h"
#include "core/errors/CException.h"
#include "core/uri/CURI.h"
#include "tests/support/PrintableText.h"
#include "tests/support/Uris.h"
#include <chrono>
#include <gtest/gtest.h>
#include <string>

namespace tavo {
namespace {

using tests::printable;
using tests::uri;
using Kind = WindowsPath::Kind;

// Gives the kinds names so that a failed comparison shows a word instead of a number. The default
// branch takes the one kind without a case of its own, Verbatim.
const char* kindName(Kind kind) {
    switch (kind) {
    case Kind::None:
        return "none";
    case Kind::Relative:
        return "relative";
    case Kind::Drive:
        return "drive";
    case Kind::UNC:
        return "unc";
    case Kind::Device:
        return "device";
    default:
        return "verbatim";
    }
}

/// What each form of one reading must be; "" where the form is none.
struct Forms {
    const char* input;
    Kind kind;
    const char* root;
    const char* longForm;
    const char* shellForm;
    const char* folderForm;
    const char* parent;
};

// The input goes with each check because the tables run in a loop and the message would not
// otherwise tell which row failed.
void expectForms(const WindowsPath& path, const Forms& c) {
    EXPECT_STREQ(kindName(path.kind()), kindName(c.kind)) << c.input;
    EXPECT_EQ(printable(path.root()), c.root) << c.input;
    EXPECT_EQ(printable(path.longForm()), c.longForm) << c.input;
    EXPECT_EQ(printable(path.shellForm()), c.shellForm) << c.input;
    EXPECT_EQ(printable(path.folderForm()), c.folderForm) << c.input;
    // A root has a parent of kind None, whose long form is empty, so roots need no branch of their
    // own here.
    EXPECT_EQ(printable(path.parent().longForm()), c.parent) << c.input;
}

TEST(WindowsPath, EveryFormOfAFileURIComesFromOneReading) {
    // A final slash in the URI stays in the long form and is dropped in the shell form, except at
    // a root: "C:\\folder\\" becomes "C:\\folder", but "C:\\" stays. The folder form ends in a
    // backslash in any case. For a share, server and share name together are the root, so the
    // parent of "\\\\srv\\share\\x" is that root. The verbatim prefix follows the names still
    // present: the parent of "x \\y" keeps it because "x " remains, while the parent of "dotted."
    // loses it.
    const Forms cases[] = {
        {"file:///C:/a/b.txt", Kind::Drive, "C:\\", "C:\\a\\b.txt", "C:\\a\\b.txt", "C:\\a\\b.txt\\", "C:\\a\\"},
        {"file:///C:/folder/", Kind::Drive, "C:\\", "C:\\folder\\", "C:\\folder", "C:\\folder\\", "C:\\"},
        {"file:///C:", Kind::Drive, "C:\\", "C:\\", "C:\\", "C:\\", ""},
        {"file:///c:/", Kind::Drive, "c:\\", "c:\\", "c:\\", "c:\\", ""},
        {"file://srv/share/x", Kind::UNC, "\\\\srv\\share\\", "\\\\srv\\share\\x", "\\\\srv\\share\\x",
         "\\\\srv\\share\\x\\", "\\\\srv\\share\\"},
        {"file://srv/", Kind::UNC, "\\\\srv\\", "\\\\srv\\", "\\\\srv\\", "\\\\srv\\", ""},
        {"file://user@/C:/x", Kind::Drive, "C:\\", "C:\\x", "C:\\x", "C:\\x\\", "C:\\"},
        {"dir/x", Kind::Relative, "", "dir\\x", "dir\\x", "dir\\x\\", "dir\\"},
        {"../x", Kind::Relative, "", "..\\x", "..\\x", "..\\x\\", "..\\"},
        // A path from the current folder reads alike however it is written.
        {"/../x", Kind::Relative, "", "..\\x", "..\\x", "..\\x\\", "..\\"},
        {"file:///../x", Kind::Relative, "", "..\\x", "..\\x", "..\\x\\", "..\\"},
        {"file:///tmp/x", Kind::Relative, "", "tmp\\x", "tmp\\x", "tmp\\x\\", "tmp\\"},
        // Dots resolve against the root, never above it.
        {"file:///C:/a/./b/../c", Kind::Drive, "C:\\", "C:\\a\\c", "C:\\a\\c", "C:\\a\\c\\", "C:\\a\\"},
        {"file:///C:/d/..", Kind::Drive, "C:\\", "C:\\", "C:\\", "C:\\", ""},
        {"file:///C:/a/%2E%2E/x", Kind::Drive, "C:\\", "C:\\x", "C:\\x", "C:\\x\\", "C:\\"},
        {"file://srv/share/a/../x", Kind::UNC, "\\\\srv\\share\\", "\\\\srv\\share\\x", "\\\\srv\\share\\x",
         "\\\\srv\\share\\x\\", "\\\\srv\\share\\"},
        // A name Windows would cut keeps its ending through the verbatim form, which the shell can't take.
        {"file:///C:/d/dotted.", Kind::Drive, "C:\\", "\\\\?\\C:\\d\\dotted.", "", "\\\\?\\C:\\d\\dotted.\\",
         "C:\\d\\"},
        {"file:///C:/d/x%20/y", Kind::Drive, "C:\\", "\\\\?\\C:\\d\\x \\y", "", "\\\\?\\C:\\d\\x \\y\\",
         "\\\\?\\C:\\d\\x \\"},
        {"file://srv/share/x.", Kind::UNC, "\\\\srv\\share\\", "\\\\?\\UNC\\srv\\share\\x.", "",
         "\\\\?\\UNC\\srv\\share\\x.\\", "\\\\srv\\share\\"},
        {"file:///C:/d/.hidden", Kind::Drive, "C:\\", "C:\\d\\.hidden", "C:\\d\\.hidden", "C:\\d\\.hidden\\",
         "C:\\d\\"},
        {"file:///C:/%C3%A9t%C3%A9", Kind::Drive, "C:\\", "C:\\\xc3\xa9t\xc3\xa9", "C:\\\xc3\xa9t\xc3\xa9",
         "C:\\\xc3\xa9t\xc3\xa9\\", "C:\\"},
    };
    for (const Forms& c : cases)
        expectForms(WindowsPath::ofURI(uri(c.input).get()), c);
}

TEST(WindowsPath, WindowsTextsReadAsTheSameKindsAndRoots) {
    // A verbatim prefix in the input is dropped where the plain path says the same, and the kind
    // is that of the plain path. Device paths and volume names keep theirs and have no shell form.
    // "\\x" has a root but no drive, so it counts as relative. "C:" alone is read as the drive's
    // root. A bare share gets a final backslash because it is a root.
    const Forms cases[] = {
        {"C:\\a\\b", Kind::Drive, "C:\\", "C:\\a\\b", "C:\\a\\b", "C:\\a\\b\\", "C:\\a\\"},
        {"\\\\?\\C:\\a\\b", Kind::Drive, "C:\\", "C:\\a\\b", "C:\\a\\b", "C:\\a\\b\\", "C:\\a\\"},
        // "UNC" after the prefix is read in any case, as Windows does.
        {"\\\\?\\unc\\srv\\share\\x", Kind::UNC, "\\\\srv\\share\\", "\\\\srv\\share\\x", "\\\\srv\\share\\x",
         "\\\\srv\\share\\x\\", "\\\\srv\\share\\"},
        {"\\\\?\\UNC\\srv\\share\\x", Kind::UNC, "\\\\srv\\share\\", "\\\\srv\\share\\x", "\\\\srv\\share\\x",
         "\\\\srv\\share\\x\\", "\\\\srv\\share\\"},
        {"\\\\srv\\share", Kind::UNC, "\\\\srv\\share\\", "\\\\srv\\share\\", "\\\\srv\\share\\", "\\\\srv\\share\\",
         ""},
        {"\\\\srv", Kind::UNC, "\\\\srv\\", "\\\\srv\\", "\\\\srv\\", "\\\\srv\\", ""},
        {"\\\\.\\PhysicalDrive0", Kind::Device, "\\\\.\\PhysicalDrive0\\", "\\\\.\\PhysicalDrive0\\", "",
         "\\\\.\\PhysicalDrive0\\", ""},
        {"\\\\?\\Volume{0b1c}\\x", Kind::Verbatim, "\\\\?\\Volume{0b1c}\\", "\\\\?\\Volume{0b1c}\\x", "",
         "\\\\?\\Volume{0b1c}\\x\\", "\\\\?\\Volume{0b1c}\\"},
        {"\\x", Kind::Relative, "\\", "\\x", "\\x", "\\x\\", "\\"},
        {"C:", Kind::Drive, "C:\\", "C:\\", "C:\\", "C:\\", ""},
    };
    for (const Forms& c : cases)
        expectForms(WindowsPath::parse(String(c.input)), c);
}

TEST(WindowsPath, WhatNamesNoOneObjectIsNone) {
    // Dots are counted against the root: in "C:/z/../../x" the first pair of dots cancels "z" and
    // the second would leave the drive. Escaped separators are refused rather than decoded into
    // new folders. Device names count regardless of case, extension, a space before the extension,
    // or place, so a folder or a share called "nul" is refused as well.
    const char* uris[] = {
        // Dots above the root leave the drive or the share.
        "file:///C:/../x",
        "file:///C:/../../x",
        "file:///C:/z/../../x",
        "file:///C:/../work/",
        "file:///C:/../../",
        "file:///C:/a/../../D:/x",
        "file://srv/share/../other/x",
        // Separators, wildcards and NULs inside a name, streams, other colons.
        "file:///C:/d/x%2F..%2F..%2Fabove.txt",
        "file:///C:/d/x%5C..%5Cbeside.txt",
        "file:///C:/d/a\\..\\b",
        "file:///C:/d/beside.txt%00.bak",
        "file:///C:/d/*.txt",
        "file:///C:/d/%3C.txt",
        "file:///C:/d/a%22b",
        "file:///C:/d/beside.txt::$DATA",
        "file:///C:/:$I30:$INDEX_ALLOCATION/",
        "file:///C:x",
        "file:///C:..",
        "file:///C:/a/C:/b",
        "file://srv/share/x:y",
        // Device and verbatim namespaces.
        "file://./C:/x",
        "file://///%3F/C:/x",
        "file:////%3F%3F/C:/x",
        "file:////srv/share/x",
        // Device names, in any folder, with or without an extension.
        "file:///C:/work/NUL",
        "file:///C:/work/nul.txt",
        "file:///C:/work/com1",
        "file:///C:/work/Com9.log",
        "file:///C:/work/lpt1",
        "file:///C:/work/CON",
        "file:///C:/work/prn.x.y",
        "file:///C:/work/aux%20.txt",
        "file:///C:/nul/x",
        "file://srv/nul/x",
        "work/com1",
        "file:///C:/work/conin$",
        // Other schemes and nothing at all.
        "http://host/x",
        "registry:HKEY_CURRENT_USER",
        "",
    };
    for (const char* text : uris) {
        WindowsPath path = WindowsPath::ofURI(uri(text).get());
        EXPECT_TRUE(path.isNone()) << text << " -> " << printable(path.longForm());
        // A refused path must give empty texts, so that a caller who doesn't ask isNone can't open
        // something else by it.
        EXPECT_EQ(printable(path.longForm()), "") << text;
        EXPECT_EQ(printable(path.shellForm()), "") << text;
    }
    // Names that only look like devices are names.
    for (const char* text :
         {"file:///C:/work/console", "file:///C:/work/com10", "file:///C:/work/nul_", "file:///C:/work/lpt"})
        EXPECT_FALSE(WindowsPath::ofURI(uri(text).get()).isNone()) << text;
    // Here the refusals concern Windows texts. A verbatim path is not resolved by Windows, so ".."
    // in it would be a literal name. "C:x" depends on the drive's current folder, and the prefix
    // alone names nothing. The others hold a stream and a wildcard.
    for (const char* text : {"\\\\?\\C:\\a\\..\\b", "C:x", "\\\\?\\", "C:\\d\\x::$DATA", "C:\\a\\*"})
        EXPECT_TRUE(WindowsPath::parse(String(text)).isNone()) << text;
}

TEST(WindowsPath, TheLongFormStartsAt240UnitsAndNoPathExceedsTheWindowsLimit) {
    // Builds a URI whose Windows path has exactly the given number of units: three for "C:\\" and
    // the rest letters. It needs at least three.
    auto drivePath = [](std::size_t units) { return "file:///C:/" + std::string(units - 3, 'a'); };
    // 239 units stay plain and 240 get the verbatim prefix. The letters are ASCII, so the size in
    // bytes equals the number of units.
    EXPECT_EQ(printable(WindowsPath::ofURI(uri(drivePath(239).c_str()).get()).longForm()).size(), 239u);
    EXPECT_EQ(printable(WindowsPath::ofURI(uri(drivePath(240).c_str()).get()).longForm()).substr(0, 4), "\\\\?\\");
    // A character beyond U+FFFF takes two units: the drive, 117 of them and two letters are 239 units.
    std::string wide = "file:///C:/";
    // Adds up to 3 + 117 * 2 + 2 = 239 units with the letters below. In UTF-8 the same path takes
    // 3 + 117 * 4 + 2 = 473 bytes, so counting bytes would add the prefix too early.
    for (int i = 0; i < 117; ++i)
        wide += "%F0%9F%98%80";
    wide += "aa";
    // Still plain: the fourth byte is the first of the wide character's UTF-8 form.
    EXPECT_EQ(printable(WindowsPath::ofURI(uri(wide.c_str()).get()).longForm()).substr(0, 4), "C:\\\xf0");
    wide += "%F0%9F%98%80";
    // One more wide character makes 241 units, which passes the limit.
    EXPECT_EQ(printable(WindowsPath::ofURI(uri(wide.c_str()).get()).longForm()).substr(0, 4), "\\\\?\\");
    // The shell's limit is counted in units too.
    EXPECT_EQ(printable(WindowsPath::ofURI(uri(drivePath(259).c_str()).get()).shellForm()).size(), 259u);
    // The shell can't take the verbatim prefix, so from 260 units on there is no shell form at
    // all, while 259 still fit.
    EXPECT_EQ(printable(WindowsPath::ofURI(uri(drivePath(260).c_str()).get()).shellForm()), "");
    // The path has 2 + 240 = 242 units and would need the prefix, which a relative path can't
    // carry. It is an error here and not an empty text.
    EXPECT_THROW(WindowsPath::ofURI(uri(("x/" + std::string(240, 'a')).c_str()).get()).longForm(), CError);

    // With "\\?\\", a folder's final "\\" and the terminator a path stays within 32,767 units; one unit
    // more and there is no path, however far it would wrap.
    std::string beside = "file:///C:/probe/lw0/work/beside.txt/";
    // Takes off 4 units for the prefix, 29 for the folder and 2 for the final backslash and the
    // terminator. Out of 32,767 that leaves 32,732 for the name.
    std::size_t room = WindowsPath::longestPath - 4 - std::string("C:\\probe\\lw0\\work\\beside.txt\\").size() - 2;
    WindowsPath longest = WindowsPath::ofURI(uri((beside + std::string(room, 'b')).c_str()).get());
    ASSERT_FALSE(longest.isNone());
    // The full folder form has 4 + 29 + 32,732 + 1 = 32,766 units, one below the limit, because
    // length() doesn't count the terminator.
    EXPECT_EQ(longest.folderForm()->length(), static_cast<std::int32_t>(WindowsPath::longestPath - 1));
    // The first value is one unit too many. The last, 65,541, would come out as 5 if the length
    // were cut to 16 bits and would then pass for a short name.
    for (std::size_t extra : {room + 1, std::size_t{32767}, std::size_t{33000}, std::size_t{65536 + 5}}) {
        EXPECT_TRUE(WindowsPath::ofURI(uri((beside + std::string(extra, 'b')).c_str()).get()).isNone()) << extra;
        // The limit has to hold as well when a name is added to a path that was already read.
        EXPECT_TRUE(longest.parent().child(String(std::string(extra, 'b').c_str())).isNone()) << extra;
    }
}

TEST(WindowsPath, ChildrenParentsAndNestingFollowTheNames) {
    WindowsPath folder = WindowsPath::ofURI(uri("file:///C:/Work/").get());
    EXPECT_EQ(printable(folder.child(String("x.txt")).longForm()), "C:\\Work\\x.txt");
    // The second argument makes the child a folder, which shows in the final backslash.
    EXPECT_EQ(printable(folder.child(String("sub"), true).longForm()), "C:\\Work\\sub\\");
    EXPECT_EQ(printable(folder.child(String("dotted.")).longForm()), "\\\\?\\C:\\Work\\dotted.");
    // A child must be exactly one name below its folder, so empty names, dots, separators, device
    // names, streams and wildcards give none.
    for (const char* bad : {"", ".", "..", "a\\b", "a/b", "nul", "COM1.txt", "x:y", "*.txt"})
        EXPECT_TRUE(folder.child(String(bad)).isNone()) << bad;
    // The third argument admits wildcards, as a search pattern needs them.
    EXPECT_EQ(printable(folder.child(String("*.txt"), false, true).longForm()), "C:\\Work\\*.txt");

    WindowsPath inner = WindowsPath::ofURI(uri("file:///c:/work/Sub/x").get());
    EXPECT_TRUE(inner.isSameOrInside(folder));
    // Neither the case, the verbatim prefix nor the lacking final backslash makes this a different
    // folder; a folder counts as inside itself.
    EXPECT_TRUE(folder.isSameOrInside(WindowsPath::parse(String("\\\\?\\C:\\WORK"))));
    EXPECT_FALSE(folder.isSameOrInside(inner));
    // "Workx" starts with the letters of "Work" but is another name, so the comparison has to end
    // at a separator.
    EXPECT_FALSE(WindowsPath::ofURI(uri("file:///C:/Workx/").get()).isSameOrInside(folder));
    // The comparison goes by kind and root and not by what a share leads to, so a network path is
    // never inside a drive path.
    EXPECT_FALSE(WindowsPath::ofURI(uri("file://srv/C$/Work/").get()).isSameOrInside(folder));
    EXPECT_TRUE(WindowsPath::ofURI(uri("file:///C:/").get()).isRoot());
    EXPECT_TRUE(WindowsPath::ofURI(uri("file:///C:/").get()).parent().isNone());
}

TEST(WindowsPath, AFileURIOfAReferenceKeepsItsHostAndPath) {
    // Compares two ways to a path: through the file URI made from a reference, and straight from
    // the reference. An input refused by both gives two empty texts and passes.
    for (const char* reference :
         {"//srv/share/x", "/C:/x", "dir/x", "C%3A/x", "//./C:/x", "../x", "../../d/x/", "/../x"})
        EXPECT_EQ(printable(WindowsPath::ofURI(fileURIOf(uri(reference).get()).get()).longForm()),
                  printable(WindowsPath::ofURI(uri(reference).get()).longForm()))
            << reference;
    // Names the expected text outright, since the loop above would also accept two equally wrong
    // or empty results.
    EXPECT_EQ(printable(WindowsPath::ofURI(fileURIOf(uri("//srv/share/x").get()).get()).longForm()),
              "\\\\srv\\share\\x");
}

TEST(WindowsPath, AChildURIHoldsItsNameAsOneSegment) {
    P<IURI> folder = uri("file:///C:/d/");
    struct Case {
        const char* name;
        bool asFolder;
        const char* longForm;
    };
    // Characters with a meaning in URIs, such as "#", "%" and ";", have to come back as part of
    // the name. Joined as plain text, "u/../../x" would climb from "C:\\d\\" to "C:\\x"; kept as
    // one segment, it holds separators and is refused.
    for (const Case& c : {Case{"x.txt", false, "C:\\d\\x.txt"}, Case{"sub", true, "C:\\d\\sub\\"},
                          Case{"a #%;.txt", false, "C:\\d\\a #%;.txt"},
                          // A separator or colon in a name names nothing, never another folder or a scheme.
                          Case{"u/../../x", false, ""}, Case{"../x", false, ""}, Case{"c:x", false, ""}})
        EXPECT_EQ(printable(WindowsPath::ofURI(childURIOf(*folder, String(c.name), c.asFolder).get()).longForm()),
                  c.longForm)
            << c.name;
}

TEST(WindowsPath, ReadingALongURICostsInProportionToItsLength) {
    // Gives the seconds for five readings. The URI is built before the clock starts, so its own
    // parsing isn't counted, and the steady clock can't jump when the system time is set.
    auto cost = [](std::size_t units) {
        std::string text = "file:///C:/" + std::string(units, 'a');
        P<IURI> long_ = uri(text.c_str());
        auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < 5; ++i)
            WindowsPath::ofURI(long_.get()).longForm();
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    // Tens of seconds when each unit was looked for from the start; a wide bound catches only that.
    EXPECT_LT(cost(33000), 5.0);
}

} // namespace
} // namespace tavo
