/*
 * Checks a URI from parsing to printing: splitting a text into components, escaping them,
 * resolving one URI against another, making one relative, and reading query parameters. Raw
 * getters show a component in its stored, escaped form and the plain getters show it decoded, so
 * many tests compare the two. Missing and empty components are different results throughout. The
 * timed tests at large sizes guard against work that grows with the square of the input, and their
 * limits are loose enough for slow machines.
 */
#include "core/uri/CURI.h"
#include "core/errors/CException.h"
#include "core/object/InterfaceCast.h"
#include "core/uri/UriSyntax.h"
#include "data/collections/IEnum.h"
#include "tests/support/PrintableText.h"
#include <chrono>
#include <gtest/gtest.h>
#include <tuple>
#include <vector>

using tavo::CURI;
using tavo::String;
using tests::printable;

namespace {

// A missing component, which printable shows as "<null>" and so keeps apart from an empty one.
String null() {
    return String(String::null);
}

std::string text(const tavo::IURI& uri) {
    return printable(uri.toString());
}

} // namespace

TEST(URI, SplitsEveryComponentOfAFullText) {
    const CURI uri(String("s://u@h:8080/a/b/c.txt?x=1&y=2#top"));
    EXPECT_EQ(printable(uri.getScheme()), "s");
    EXPECT_EQ(printable(uri.getRawAuthority()), "u@h:8080");
    EXPECT_EQ(printable(uri.getUserInfo()), "u");
    EXPECT_EQ(printable(uri.getHost()), "h");
    EXPECT_EQ(printable(uri.getPortText()), "8080");
    EXPECT_EQ(uri.getPort(), 8080);
    EXPECT_EQ(printable(uri.getPath()), "/a/b/c.txt");
    EXPECT_EQ(printable(uri.getFileName()), "c.txt");
    // The base name of a file keeps its extension, and the parent path below keeps its closing
    // slash.
    EXPECT_EQ(printable(uri.getBaseName()), "c.txt");
    EXPECT_EQ(printable(uri.getExtension()), ".txt");
    EXPECT_EQ(printable(uri.getParentPath()), "/a/b/");
    EXPECT_EQ(printable(uri.getQuery()), "x=1&y=2");
    EXPECT_EQ(printable(uri.getFragment()), "top");
    EXPECT_EQ(printable(uri.getSchemeSpecificPart()), "//u@h:8080/a/b/c.txt?x=1&y=2#top");
    // Extensions are compared without regard to case but with their dot, so "txt" alone does not
    // match.
    EXPECT_TRUE(uri.isExtension(String(".TXT")));
    EXPECT_FALSE(uri.isExtension(String("txt")));
    EXPECT_TRUE(uri.isScheme(String("S")));
    EXPECT_FALSE(uri.isRelative());
    EXPECT_EQ(text(uri), "s://u@h:8080/a/b/c.txt?x=1&y=2#top");
}

TEST(URI, ParsesEdgeCasesOfTheGenericSyntax) {
    struct Case {
        const char* text;
        const char* scheme;
        const char* authority;
        const char* host;
        std::int32_t port;
        const char* rawPath;
        const char* path;
        const char* fragment;
        bool hierarchical;
    };
    const Case cases[] = {
        {"", nullptr, nullptr, nullptr, -1, nullptr, nullptr, nullptr, true},
        {"s://h:/x", "s", "h:", nullptr, -1, "/x", "/x", nullptr, true},
        {"s://h:8a/x", "s", "h:8a", nullptr, -1, "/x", "/x", nullptr, true},
        {"s://[::1]:80/", "s", "[::1]:80", "[::1]", 80, "/", "/", nullptr, true},
        {"s://[::1]/", "s", "[::1]", "[::1]", -1, "/", "/", nullptr, true},
        {"x:a.b", "x", nullptr, nullptr, -1, "a.b", "a.b", nullptr, false},
        {"x:y#f", "x", nullptr, nullptr, -1, "y#f", "y#f", nullptr, false},
        {"C:/data/x.txt", "C", nullptr, nullptr, -1, "/data/x.txt", "/data/x.txt", nullptr, true},
        {"/data/x.txt", nullptr, nullptr, nullptr, -1, "/data/x.txt", "/data/x.txt", nullptr, true},
        {"file:///C:/x.txt", "file", "", "", -1, "/C:/x.txt", "/C:/x.txt", nullptr, true},
        {"s://h/a/./b/../c.txt", "s", "h", "h", -1, "/a/./b/../c.txt", "/a/c.txt", nullptr, true},
        {"g?y#s", nullptr, nullptr, nullptr, -1, "g", "g", "s", true},
        {"#f", nullptr, nullptr, nullptr, -1, nullptr, nullptr, "f", true},
    };
    for (const Case& c : cases) {
        const CURI uri{String(c.text)};
        // Both sides pass through printable, so a null pointer in the table matches a null string
        // and not an empty one.
        EXPECT_EQ(printable(uri.getScheme()), printable(c.scheme)) << c.text;
        EXPECT_EQ(printable(uri.getAuthority()), printable(c.authority)) << c.text;
        EXPECT_EQ(printable(uri.getHost()), printable(c.host)) << c.text;
        EXPECT_EQ(uri.getPort(), c.port) << c.text;
        EXPECT_EQ(printable(uri.getRawPath()), printable(c.rawPath)) << c.text;
        EXPECT_EQ(printable(uri.getPath()), printable(c.path)) << c.text;
        EXPECT_EQ(printable(uri.getFragment()), printable(c.fragment)) << c.text;
        EXPECT_EQ(uri.isHierarchical(), c.hierarchical) << c.text;
        EXPECT_EQ(text(uri), c.text) << "the text form gives back the text";
    }
    // An empty text was parsed and has an empty scheme-specific part, while a default-constructed
    // URI has none.
    const CURI empty{String("")};
    EXPECT_TRUE(empty.isEmpty());
    EXPECT_TRUE(empty.isRelative());
    EXPECT_EQ(printable(empty.getRawSchemeSpecificPart()), "") << "present, only empty";
    EXPECT_EQ(printable(CURI().getRawSchemeSpecificPart()), "<null>");
    const CURI file{String("file:///C:/x.txt")};
    EXPECT_TRUE(file.hasAuthority());
    // An empty host counts as a host, because the two slashes are there.
    EXPECT_TRUE(file.hasHost());
    EXPECT_FALSE(file.hasPort());
}

TEST(URI, NamesThePiecesOfFilesAndFolders) {
    struct Case {
        const char* text;
        const char* fileName;
        const char* baseName;
        const char* extension;
        const char* parentPath;
        bool folder;
        bool root;
        bool inRoot;
    };
    // A closing slash makes a folder: it has no file name, its base name is the last segment, and
    // its parent path leaves that segment out. The extension starts at the last dot, so "a.tar.gz"
    // gives ".gz". The root is its own parent path. Without any leading slash there is no parent
    // path at all.
    const Case cases[] = {
        {"s://h/a/b/", nullptr, "b", nullptr, "/a/", true, false, false},
        {"s://h/", nullptr, nullptr, nullptr, "/", true, true, true},
        {"s://h/x.txt", "x.txt", "x.txt", ".txt", "/", false, false, true},
        {"file:///C:/", nullptr, "C:", nullptr, "/", true, false, true},
        {"s:/a.tar.gz", "a.tar.gz", "a.tar.gz", ".gz", "/", false, false, true},
        {"a/", nullptr, nullptr, nullptr, nullptr, true, false, false},
        {"name", "name", "name", nullptr, nullptr, false, false, false},
    };
    for (const Case& c : cases) {
        const CURI uri{String(c.text)};
        EXPECT_EQ(printable(uri.getFileName()), printable(c.fileName)) << c.text;
        EXPECT_EQ(printable(uri.getBaseName()), printable(c.baseName)) << c.text;
        EXPECT_EQ(printable(uri.getExtension()), printable(c.extension)) << c.text;
        EXPECT_EQ(printable(uri.getParentPath()), printable(c.parentPath)) << c.text;
        EXPECT_EQ(uri.isFolder(), c.folder) << c.text;
        EXPECT_EQ(uri.isRootFolder(), c.root) << c.text;
        EXPECT_EQ(uri.isInRootFolder(), c.inRoot) << c.text;
    }
    // The empty text asks whether there is no extension.
    EXPECT_TRUE(CURI(String("s://h/x")).isExtension(String("")));
}

TEST(URI, ParentAndFolderKeepQueryAndFragment) {
    // For a file the parent and the folder are the same. They part for a URI ending in a slash,
    // whose folder is the URI itself.
    const CURI file(String("s://h/a/b.txt?q#f"));
    EXPECT_EQ(text(*file.getParentURI()), "s://h/a/?q#f");
    EXPECT_EQ(text(*file.getFolderURI()), "s://h/a/?q#f");
    const CURI folder(String("s://h/a/b/"));
    EXPECT_EQ(text(*folder.getFolderURI()), "s://h/a/b/");
    EXPECT_EQ(text(*CURI(String("s://h/")).getParentURI()), "s://h/") << "the root is its own parent";
    // A bare name has no slash to cut at, so both calls return a null handle.
    EXPECT_FALSE(CURI(String("name")).getParentURI());
    EXPECT_FALSE(CURI(String("name")).getFolderURI());
}

TEST(URI, EscapesEachComponentWithItsOwnSet) {
    // The input counts as plain text, so a percent sign is itself escaped, to %25. A slash may
    // stay in a path, but a question mark would begin the query and must be escaped.
    EXPECT_EQ(printable(CURI::escape(String("a b%/c?d"), tavo::uri::allowed::path)), "a%20b%25/c%3Fd");
    // A colon is kept in user information, while an at sign would end it too early and is escaped.
    EXPECT_EQ(printable(CURI::escape(String("u:p@x"), tavo::uri::allowed::userInfo)), "u:p%40x");
    // Inside a query the slash and the question mark are kept, and only the hash would end it.
    EXPECT_EQ(printable(CURI::escape(String("a/b?c#d"), tavo::uri::allowed::query)), "a/b?c%23d");
    // Escapes are written per UTF-8 byte: two for U+00E9, three for U+20AC and four for U+1F600.
    EXPECT_EQ(printable(CURI::escapeCodePoint(0xE9)), "%C3%A9");
    EXPECT_EQ(printable(CURI::escapeCodePoint(0x20AC)), "%E2%82%AC");
    EXPECT_EQ(printable(CURI::escapeCodePoint(0x1F600)), "%F0%9F%98%80");
    // The wide text holds the last character as a surrogate pair, which must be joined first to
    // give one four-byte sequence.
    EXPECT_EQ(printable(CURI::escapeNonASCII(String(L"a\u00E9\U0001F600"))), "a%C3%A9%F0%9F%98%80");
}

TEST(URI, UnescapesValidEscapesAndKeepsTheRest) {
    struct Case {
        const wchar_t* text;
        std::uint32_t threshold;
        const wchar_t* expected;
    };
    // Values below the threshold stay escaped, so with 128 the %41 is kept. Malformed escapes are
    // copied through. Bytes that do not form valid UTF-8 become one character per byte: a lead
    // byte without its continuation, the overlong C0 80, and ED A0 80, which would decode to the
    // surrogate D800.
    const Case cases[] = {
        {L"%41%2f", 0, L"A/"},
        {L"%41%C3%A9", 128, L"%41\u00E9"},
        {L"%zz%4", 0, L"%zz%4"},
        {L"%C3x", 0, L"\u00C3x"},
        {L"%C3%28", 0, L"\u00C3("},
        {L"%C0%80", 0, L"\u00C0\u0080"},
        {L"%F0%9F%98%80", 0, L"\U0001F600"},
        {L"%ED%A0%80", 0, L"\u00ED\u00A0\u0080"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(printable(CURI::unescape(String(c.text), c.threshold)), printable(String(c.expected)))
            << printable(String(c.text));
}

TEST(URI, KeepsNonASCIICharactersRawAndEncodesThemOnlyInTheASCIIText) {
    // Parsing decodes escapes of non-ASCII characters but leaves ASCII ones such as %20 alone. The
    // ASCII text encodes the accented letter again, and the UTF-8 text keeps it as a character.
    const CURI accented(String("file:/a/%C3%A9.txt"));
    EXPECT_EQ(printable(accented.getRawPath()), printable(String(L"/a/\u00E9.txt")));
    EXPECT_EQ(printable(accented.toASCIIString()), "file:/a/%C3%A9.txt");
    EXPECT_EQ(printable(accented.toUTF8String()), printable(String(L"file:/a/\u00E9.txt")));
    const CURI blank(String("file:/a/b%20c"));
    EXPECT_EQ(printable(blank.getRawPath()), "/a/b%20c");
    // The file name is decoded fully, so the space that is still escaped in the raw path appears
    // here.
    EXPECT_EQ(printable(blank.getFileName()), "b c");
}

TEST(URI, ResolvesTheReferencesOfTheGenericSyntax) {
    const CURI base(String("http://a/b/c/d;p?q"));
    // A relative path replaces the base's last segment, "d;p", so "../g" becomes /b/c/../g and
    // then /b/g. An empty reference or a lone fragment keeps the base's path and query. Steps
    // above the root are kept: after two of them have used up b and c, a third stays as "..". A
    // path that starts with a slash is taken as written, dots included, and dots in a query or
    // fragment are plain text. A reference with its own scheme stays unchanged.
    const std::pair<const char*, const char*> cases[] = {
        {"g:h", "g:h"},
        {"g", "http://a/b/c/g"},
        {"./g", "http://a/b/c/g"},
        {"g/", "http://a/b/c/g/"},
        {"/g", "http://a/g"},
        {"//g", "http://g"},
        {"?y", "http://a/b/c/?y"},
        {"g?y", "http://a/b/c/g?y"},
        {"#s", "http://a/b/c/d;p?q#s"},
        {"g#s", "http://a/b/c/g#s"},
        {"g?y#s", "http://a/b/c/g?y#s"},
        {";x", "http://a/b/c/;x"},
        {"g;x", "http://a/b/c/g;x"},
        {"g;x?y#s", "http://a/b/c/g;x?y#s"},
        {"", "http://a/b/c/d;p?q"},
        {".", "http://a/b/c/"},
        {"./", "http://a/b/c/"},
        {"..", "http://a/b/"},
        {"../", "http://a/b/"},
        {"../g", "http://a/b/g"},
        {"../..", "http://a/"},
        {"../../", "http://a/"},
        {"../../g", "http://a/g"},
        {"../../../g", "http://a/../g"},
        {"../../../../g", "http://a/../../g"},
        {"/./g", "http://a/./g"},
        {"/../g", "http://a/../g"},
        {"g.", "http://a/b/c/g."},
        {".g", "http://a/b/c/.g"},
        {"g..", "http://a/b/c/g.."},
        {"..g", "http://a/b/c/..g"},
        {"./../g", "http://a/b/g"},
        {"./g/.", "http://a/b/c/g/"},
        {"g/./h", "http://a/b/c/g/h"},
        {"g/../h", "http://a/b/c/h"},
        {"g;x=1/./y", "http://a/b/c/g;x=1/y"},
        {"g;x=1/../y", "http://a/b/c/y"},
        {"g?y/./x", "http://a/b/c/g?y/./x"},
        {"g?y/../x", "http://a/b/c/g?y/../x"},
        {"g#s/./x", "http://a/b/c/g#s/./x"},
        {"g#s/../x", "http://a/b/c/g#s/../x"},
        {"http:g", "http:g"},
    };
    for (auto [reference, expected] : cases) {
        CURI uri{String(reference)};
        uri.resolve(&base);
        EXPECT_EQ(text(uri), expected) << reference;
        // The scheme-specific part must be rebuilt by resolve, or it would still show the
        // reference as it was parsed.
        EXPECT_EQ(text(uri), printable(uri.getScheme()) + ":" + printable(uri.getRawSchemeSpecificPart())) << reference;
        EXPECT_FALSE(uri.isRelative()) << reference;
    }
}

TEST(URI, RemovesDotSegmentsInOneWalkHoweverManyThereAre) {
    // A ".." removes the nearest kept segment, even an empty one, so "a//../b" gives "a/b". With
    // nothing left to remove it stays: in "a/../../b" the first cancels a and the second remains.
    // A dot segment at the end leaves the slash before it, so "a/." gives "a/", but "a/.." leaves
    // nothing.
    for (auto [path, expected] : {std::pair{L"a/b/../c", L"a/c"},
                                  {L"/a/..", L"/"},
                                  {L"a/..", L""},
                                  {L"../x", L"../x"},
                                  {L"/../x", L"/../x"},
                                  {L"a/../../b", L"../b"},
                                  {L"./a/./", L"a/"},
                                  {L"a/.", L"a/"},
                                  {L"..//..", L"../"},
                                  {L"a//../b", L"a/b"},
                                  {L"/../../a/b/../..", L"/../../"},
                                  {L"a/.b/..c/../d..", L"a/.b/d.."}})
        EXPECT_EQ(tavo::uri::removeDotSegments(path), expected) << printable(path);
    // Erasing one segment at a time and searching again from the start would move the text once per segment.
    std::wstring dots;
    std::wstring climbs;
    // Makes 400,000 characters of "./" and, with the loop below, a million characters in which
    // 200,000 folders are entered and then left again. The two cancel exactly, so only the final
    // "x" remains.
    for (int i = 0; i < 200000; ++i) {
        dots += L"./";
        climbs += L"a/";
    }
    for (int i = 0; i < 200000; ++i)
        climbs += L"../";
    const auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(tavo::uri::removeDotSegments(dots + L"x"), L"x");
    EXPECT_EQ(tavo::uri::removeDotSegments(climbs + L"x"), L"x");
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(2));
}

TEST(URI, ResolvesBelowTheRootOfABaseWithoutPath) {
    const CURI base(String("s://h"));
    // A base with an authority but no path counts as having the root path. If the reference were
    // simply appended, "g" would run into the host and give "hg", which the host check below would
    // catch.
    for (auto [reference, expected] : {std::pair{"g", "s://h/g"}, {"../g", "s://h/../g"}, {"/g", "s://h/g"}}) {
        CURI uri{String(reference)};
        uri.resolve(&base);
        EXPECT_EQ(text(uri), expected) << reference;
        EXPECT_EQ(printable(uri.getHost()), "h") << reference;
    }
    // Combining two URIs in the constructor gives what resolve would.
    const CURI combined(&base, tavo::makeURI(CURI(String("a/b.txt"))).get());
    EXPECT_EQ(text(combined), "s://h/a/b.txt");
}

TEST(URI, MakesAURIRelativeToABaseOfTheSameSchemeAndAuthority) {
    // The common folders are dropped and one ".." is written for each base segment left over. From
    // /a/b/ to /a/x/y.txt that is one step up and then x/y.txt. A file name at the end of the base
    // costs a step as well. The target stays whole if the paths differ from their first segment
    // on, unless the base is the root itself. Schemes are compared with case and hosts without,
    // and an empty authority equals a missing one. A target without a scheme is left alone.
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"file:/a/x/y.txt", "file:/a/b/", "../x/y.txt"},
        {"file:/a/b/c.txt", "file:/a/b/", "c.txt"},
        {"file:/a/b/", "file:/a/b/", ""},
        {"file:/a/b/c.txt", "file:/a/b/d.txt", "../c.txt"},
        {"file:/a/x/y.txt?q#f", "file:/a/", "x/y.txt?q#f"},
        {"file:/a/x/y.txt", "file:/z/", "file:/a/x/y.txt"},
        {"file:/a/x/y.txt", "file:/", "a/x/y.txt"},
        {"file:/a/x/y.txt", "FILE:/a/", "file:/a/x/y.txt"},
        {"s://h1/a/b", "s://h2/a/", "s://h1/a/b"},
        {"s://H/a/b", "s://h/a/", "b"},
        {"s:///a/b", "s:/a/", "b"},
        {"x/y", "file:/x/", "x/y"},
    };
    for (auto [target, base, expected] : cases) {
        CURI uri{String(target)};
        const CURI baseURI{String(base)};
        uri.makeRelativeTo(&baseURI);
        EXPECT_EQ(text(uri), expected) << target << " against " << base;
    }
    // The parts taken from the authority must go with it. A host or port left behind would
    // contradict the text, which now starts with the path.
    CURI relative(String("s://u@h:80/a/x/y.txt"));
    const CURI base(String("s://u@h:80/a/b/"));
    relative.makeRelativeTo(&base);
    EXPECT_TRUE(relative.isRelative());
    EXPECT_FALSE(relative.hasScheme());
    EXPECT_FALSE(relative.hasAuthority());
    EXPECT_FALSE(relative.hasHost());
    EXPECT_EQ(relative.getPort(), -1);
    EXPECT_EQ(printable(relative.getFileName()), "y.txt");
}

TEST(URI, ReadsQueryParametersFromTheDecodedQuery) {
    // The query is decoded once as a whole, so %2541 reads as %41 from getQuery. Reading the
    // parameter decodes its value again, which gives "A".
    const CURI uri(String("s:/p?a=1&B=2&c&x=%2541"));
    // Names are matched without regard to case, but the list of names further down keeps the
    // spelling of the query.
    EXPECT_EQ(printable(uri.getQueryParameter(String("b"))), "2");
    EXPECT_EQ(printable(uri.getQueryParameter(String("A"))), "1");
    // A parameter without an equals sign reads as null, just like one that is absent; only the
    // list of names tells them apart.
    EXPECT_EQ(printable(uri.getQueryParameter(String("c"))), "<null>");
    EXPECT_EQ(printable(uri.getQueryParameter(String("d"))), "<null>");
    EXPECT_EQ(printable(uri.getQueryParameter(String("x"))), "A");
    EXPECT_EQ(printable(uri.getQuery()), "a=1&B=2&c&x=%41");
    std::vector<std::string> names;
    for (const tavo::P<tavo::IEnum> all = uri.getQueryParameterNames(); all->hasNext();)
        names.push_back(printable(String(tavo::interfaceCast<tavo::IString>(all->next().get()))));
    EXPECT_EQ(names, (std::vector<std::string>{"a", "B", "c", "x"}));
    EXPECT_FALSE(CURI(String("s:/p")).getQueryParameterNames()->hasNext());
    // A name must match in full, so "a" skips "ab". The first match wins, and "k=" gives an empty
    // value, not null. A closing ampersand does no harm.
    for (auto [text, name, value] : {std::tuple{"s:/p?ab=1&a=2", "a", "2"},
                                     {"s:/p?a", "a", "<null>"},
                                     {"s:/p?x=1&", "x", "1"},
                                     {"s:/p?k=&k=2", "K", ""}})
        EXPECT_EQ(printable(CURI(String(text)).getQueryParameter(String(name))), value) << text;
    // Each parameter is tried where the walk stands, not found again from the start of the query.
    std::wstring many = L"s:/p?";
    // Puts 100,000 parameters that do not match before the wanted one, so the search has to pass
    // them one by one.
    for (int i = 0; i < 100000; ++i)
        many += L"\u00E9=1&";
    many += L"last=\u00FC";
    const CURI crowded{String(many.c_str())};
    const auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(crowded.getQueryParameter(String("LAST")), String(L"\u00FC"));
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(2));
}

TEST(URI, CollectsTheNamesOfALongQueryInLinearTime) {
    // 400,000 parameters: adding the names one at a time to an array that grows by a fixed step took
    // seconds per hundred thousand and grew with the square of the count.
    constexpr int count = 400'000;
    std::wstring query = L"s:/p?";
    for (int i = 0; i < count; ++i)
        query += i % 2 ? L"k=v&" : L"\u00E9&";
    query += L"last=1";
    const CURI uri{String(query.c_str())};
    const auto started = std::chrono::steady_clock::now();
    // The timing covers this call alone and not the walk through the names further down.
    const tavo::P<tavo::IEnum> names = uri.getQueryParameterNames();
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(10));
    // The one extra name is the closing "last".
    EXPECT_EQ(names->getCount(), count + 1);
    std::vector<std::string> firstAndLast;
    for (int i = 0; names->hasNext(); ++i) {
        const String name(tavo::interfaceCast<tavo::IString>(names->next().get()));
        // Keeps the first two names and the final one, whose index equals the loop count because
        // numbering starts at 0.
        if (i < 2 || i == count)
            firstAndLast.push_back(printable(name));
    }
    EXPECT_EQ(firstAndLast, (std::vector<std::string>{"\u00E9", "k", "last"}));
}

TEST(URI, BuildsFromUnescapedComponents) {
    // The arguments after the scheme are path, host, port, user information, query and fragment,
    // in plain text. The path "a b/../c" loses its dot segments and gains a leading slash, because
    // it follows an authority, and becomes "/c".
    const CURI full(String("s"), String("a b/../c"), String("h"), String("80"), String("u:p@x"), String("q r#"),
                    String("f g"));
    EXPECT_EQ(text(full), "s://u:p%40x@h:80/c?q%20r%23#f%20g");
    EXPECT_EQ(printable(full.getUserInfo()), "u:p@x");
    EXPECT_EQ(printable(full.getQuery()), "q r#");
    EXPECT_EQ(printable(full.getRawSchemeSpecificPart()), "//u:p%40x@h:80/c?q%20r%23#f%20g");
    EXPECT_EQ(full.getPort(), 80);
    // With no scheme and no host the path stays relative, so no slash is put before it.
    const CURI pathOnly(null(), String("x y/z.txt"));
    EXPECT_TRUE(pathOnly.isRelative());
    EXPECT_FALSE(pathOnly.hasAuthority());
    EXPECT_EQ(text(pathOnly), "x%20y/z.txt");
    EXPECT_EQ(text(CURI(String("file"), String("/C:/a b.txt"))), "file:/C:/a%20b.txt");
    // A port given as a component must consist of digits, and at least one, so a sign or a letter
    // throws. The same "8a" inside a parsed text does not fail but leaves the host and port unset.
    for (const char* port : {"", "+1", "8a"})
        EXPECT_THROW(CURI(String("s"), String("/"), String("h"), String(port), null(), null(), null()),
                     tavo::CParseError)
            << port;
}

TEST(URI, SetQueryReplacesOnlyTheQuery) {
    CURI uri(String("s://h/p?old#f"));
    // The new query is plain text and gets escaped here.
    uri.setQuery(String("a b"));
    EXPECT_EQ(text(uri), "s://h/p?a%20b#f");
    EXPECT_EQ(printable(uri.getRawSchemeSpecificPart()), "//h/p?old#f");
    // Null removes the query together with its question mark, and the fragment moves up to the
    // path.
    uri.setQuery(null());
    EXPECT_EQ(text(uri), "s://h/p#f");
}

TEST(URI, CopiesAreIndependent) {
    CURI original(String("s://h/a/./b.txt"));
    // The clone is taken before the change, so a query that showed up in it would mean shared
    // state.
    const tavo::P<tavo::IURI> copy = original.clone();
    original.setQuery(String("q"));
    EXPECT_EQ(text(*copy), "s://h/a/./b.txt");
    // Reading the path drops the "./" from the result only; the text of the URI keeps it.
    EXPECT_EQ(printable(copy->getPath()), "/a/b.txt");
    CURI assigned;
    assigned.assign(original);
    EXPECT_EQ(text(assigned), "s://h/a/./b.txt?q");
    // Assigning a URI to itself must not clear the components before they are copied.
    assigned.assign(assigned);
    EXPECT_EQ(text(assigned), "s://h/a/./b.txt?q");
}
