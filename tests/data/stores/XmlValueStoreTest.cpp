/*
 * Tests an XML value store against real files. Here a setter writes the whole file at once,
 * without a flush, so a test can compare the file's text right after a change, and a fresh open
 * shows what was saved. Sub-stores work on elements of the root store's document: a change made
 * through one ends up in the same file, and one whose element has gone refuses further use. Other
 * tests cover names and numbers at the edge of what is accepted, and files that are broken,
 * locked, too deep or too large.
 */
#include "core/errors/CException.h"
#include "core/errors/CObjectError.h"
#include "core/errors/CURIError.h"
#include "core/memory/CMemoryBlock.h"
#include "core/object/InterfaceCast.h"
#include "core/text/StringConversions.h"
#include "data/collections/IEnum.h"
#include "data/filesystem/FileStreams.h"
#include "data/stores/CJsonValueStore.h"
#include "data/stores/CXmlValueStore.h"
#include "tests/support/Mutation.h"
#include "tests/support/PrintableText.h"
#include "tests/support/TempFolder.h"
#include <gtest/gtest.h>
#include <limits>
#include <random>
#include <string>
#include <vector>

using namespace tavo;
using tests::printable;

namespace {

// The UTF-8 byte order mark. The store puts it in front of each file it writes, so the expected
// texts start with it.
const std::string mark = "\xEF\xBB\xBF";

class XmlStore : public ::testing::Test {
protected:
    P<CXmlValueStore> open(const wchar_t* file = L"s.xml") {
        return makeP<CXmlValueStore>(folder_.uri(file).get(), StoreFlag::ReadWrite);
    }
    tests::TempFolder folder_{L"xml"};
};

} // namespace

TEST_F(XmlStore, WritesNothingUntilTheFirstChangeThenTheWholeFile) {
    // Opening a missing file is no error, and it does not create the file either.
    P<CXmlValueStore> store = open();
    EXPECT_FALSE(folder_.exists(L"s.xml"));
    store->setInt(String("count"), 3);
    EXPECT_EQ(folder_.read(L"s.xml"), mark + "<valuestore count=\"3\" />\n");
    P<IValueStore> child = store->openSubStore(String("c"), StoreFlag::Write);
    // An XML name can neither start with a digit nor hold a space. The name is therefore stored
    // with a prefix, and the space becomes __32__, its decimal character code.
    child->setString(String("2nd value"), String("x"));
    EXPECT_EQ(folder_.read(L"s.xml"),
              mark + "<valuestore count=\"3\">\n\t<c __L__2nd__32__value=\"x\" />\n</valuestore>\n");
    // Listing the names turns the stored form back into the one the caller used.
    P<IConstEnum> names = child->getValueNames();
    EXPECT_EQ(printable(String(const_cast<IString*>(interfaceCast<const IString>(names->nextConst().get())))),
              "2nd value");
}

TEST_F(XmlStore, KeepsTheTextsOfItsOwnRules) {
    P<CXmlValueStore> store = open();
    store->setDouble(String("pi"), 3.14159265);
    store->setString(String("flag"), String("True"));
    store->setString(String("blank"), String());
    EXPECT_EQ(printable(store->getString(String("pi"), String(), nullptr)), "3.14159265");
    // "True" counts as a value that is present but not true, so the default true is not used.
    EXPECT_FALSE(store->getBool(String("flag"), true, nullptr));
    // An empty text is present as well and reads as 0, not as the default 9.
    EXPECT_EQ(store->getInt(String("blank"), 9, nullptr), 0);
    // A text that is there but is no integer raises an error. The default is not used to cover it
    // up.
    EXPECT_THROW(store->getInt(String("pi"), 0, nullptr), CParseError);
    EXPECT_EQ(store->openSubStore(String("none"), StoreFlag::Read), nullptr);
}

TEST_F(XmlStore, RefusesNamesThatAreNoXmlAndKeepsAwkwardValues) {
    P<CXmlValueStore> store = open();
    // What is no XML name, and what the XML reader would not read back: a colon or one of the
    // characters it skips as white space first, U+0000 and half surrogate pairs anywhere.
    for (const wchar_t* name : {L"", L"a=b", L"a/b", L"<x>", L"q\"", L"it's", L":", L":a", L":1",
                                L"\xFEFF"
                                L"a",
                                L"\xFFFE",
                                L"\xFFFF"
                                L"b",
                                L"a\xD800",
                                L"\xDC00"
                                L"a"}) {
        const String text = fromWChar(name);
        // Both calls that would have to create the name throw. Opening for reading merely finds
        // nothing, since no element can have such a name.
        EXPECT_THROW(store->setString(text, String("v")), CInvalidArgError) << printable(text);
        EXPECT_THROW(store->openSubStore(text, StoreFlag::Write), CInvalidArgError) << printable(text);
        EXPECT_FALSE(store->openSubStore(text, StoreFlag::Read)) << printable(text);
    }
    // The names are checked before anything is written, so the refused calls have not even created
    // the file.
    EXPECT_FALSE(folder_.exists(L"s.xml"));
    // A colon inside a name reads back, for values and sub-stores.
    store->setInt(String("a:b"), 1);
    store->openSubStore(String("c:d"), StoreFlag::Write)->setInt(String("e:"), 2);
    P<CXmlValueStore> reread = open();
    EXPECT_EQ(reread->getInt(String("a:b"), 0, nullptr), 1);
    P<IValueStore> child = reread->openSubStore(String("c:d"), StoreFlag::Read);
    ASSERT_TRUE(child);
    EXPECT_EQ(child->getInt(String("e:"), 0, nullptr), 2);
    // The first value must come back as its six characters and not as "A", so the ampersand has to
    // be escaped. The tab must not turn into a space, which is what XML's attribute normalization
    // does to a raw one.
    for (const char* value : {"&#x41;", "<&>\"'", "a\tb"}) {
        store->setString(String("v"), String(value));
        P<CXmlValueStore> again = open();
        EXPECT_EQ(printable(again->getString(String("v"), String(), nullptr)), value);
    }
    // The zero byte would end a C string and 0xFF is not valid UTF-8, so the comparison below goes
    // by the length of 4.
    const char bytes[] = {0, 1, 2, static_cast<char>(0xFF)};
    store->setBinary(String("bin"), bytes, 4);
    P<IMemoryBlock> back = open()->getBinary(String("bin"), nullptr, nullptr);
    ASSERT_TRUE(back);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(back->getData()), 4), std::string(bytes, 4));
}

TEST_F(XmlStore, AFailedParseKeepsTheStoreAndTheFile) {
    folder_.write(L"a.xml", mark + "<valuestore keep=\"1\" />\n");
    P<CXmlValueStore> store = open(L"a.xml");
    // The wrong end tag </c> stands on the fourth line, the one the message must name.
    const std::string broken = "<valuestore>\n<a>\n</a>\n<b></c>\n</valuestore>\n";
    folder_.write(L"a.xml", broken);
    try {
        store->reload();
        FAIL() << "no error";
    } catch (const CParseError& error) {
        // The message gives the bare file name, without its folder.
        EXPECT_EQ(printable(error.getMessage()), "XML Parse Error in file 'a.xml', line 4.");
    }
    // The new text is parsed before the old content is given up, so the failed reload leaves the
    // value from the first file.
    EXPECT_EQ(store->getInt(String("keep"), 0, nullptr), 1);
    EXPECT_EQ(folder_.read(L"a.xml"), broken);
    // A newly opened store has no earlier content to fall back on, so the same text makes its
    // constructor throw.
    EXPECT_THROW(open(L"a.xml"), CParseError);
}

TEST_F(XmlStore, AFileNestedDeeperThanTwiceWhatTheStoreWritesIsAParseErrorNotAStackOverflow) {
    // One element per line, each level with the markup that holds no element: a comment, a CDATA
    // section, a self-closed sibling and quoted attribute values with brackets and slashes.
    auto nested = [](std::int32_t depth) {
        std::string text = mark;
        for (std::int32_t level = 0; level < depth; ++level)
            text += "<d a=\"x/>\" b='<y>'><!-- <c> --><![CDATA[<e>]]><s/>\n";
        for (std::int32_t level = 0; level < depth; ++level)
            text += "</d>";
        return text;
    };
    // The reader accepts twice the depth that the store itself may write. The root counts as level
    // 1.
    const std::int32_t deepest = 2 * maxSubStoreDepth;
    folder_.write(L"s.xml", nested(deepest));
    P<IValueStore> walk = open();
    // The root is already open, so the loop takes deepest - 1 steps down to the innermost element.
    for (std::int32_t level = 1; level < deepest && walk; ++level)
        walk = walk->openSubStore(String("d"), StoreFlag::Read);
    ASSERT_TRUE(walk);
    // The bracket and slash inside the quotes were read as text and did not end the element.
    EXPECT_EQ(printable(walk->getString(String("a"), String(), nullptr)), "x/>");
    // One level too many and a depth far beyond the limit must fail alike.
    for (std::int32_t depth : {deepest + 1, 100000}) {
        folder_.write(L"s.xml", nested(depth));
        try {
            open();
            ADD_FAILURE() << depth;
        } catch (const CParseError& error) {
            // Element n starts on line n, so line deepest + 1 shows that parsing stops at the
            // first element past the limit, even when 100,000 are nested.
            EXPECT_EQ(printable(error.getMessage()),
                      "XML Parse Error in file 's.xml', line " + std::to_string(deepest + 1) + ".");
        }
    }
}

TEST_F(XmlStore, AFileTooLargeToHoldIsAnErrorAndStaysWhole) {
    // 4 GB and a few bytes, sparse: beyond what one read takes, so it was read short and the first
    // change wrote back only the few bytes read.
    const std::string head = mark + "<valuestore a=\"1\" />\n";
    // The file starts as a valid store, so reading just its beginning would succeed and hide the
    // loss.
    folder_.write(L"big.xml", head);
    HANDLE file = ::CreateFileW(folder_.path(L"big.xml").c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    LARGE_INTEGER size;
    // The size is 2^32 plus the length of the head. Cut to 32 bits, it would look like the head
    // alone.
    size.QuadPart = (std::int64_t{1} << 32) + static_cast<std::int64_t>(head.size());
    // Setting the end of the file beyond its data extends it without writing 4 GB.
    EXPECT_TRUE(::SetFilePointerEx(file, size, nullptr, FILE_BEGIN) && ::SetEndOfFile(file));
    ::CloseHandle(file);
    // The handle above allowed no sharing and has to be closed by now, or the open would fail for
    // that reason and not for the size.
    EXPECT_THROW(open(L"big.xml"), COutOfmemoryException);
    WIN32_FILE_ATTRIBUTE_DATA data;
    ASSERT_TRUE(::GetFileAttributesExW(folder_.path(L"big.xml").c_str(), GetFileExInfoStandard, &data));
    // A high part of 1 and a low part equal to the head's length give the size set above, so
    // nothing was cut off.
    EXPECT_EQ(data.nFileSizeHigh, 1u);
    EXPECT_EQ(data.nFileSizeLow, head.size());
}

TEST_F(XmlStore, AFailedWriteLeavesTheOldFileWhole) {
    P<CXmlValueStore> store = open();
    store->setInt(String("a"), 1);
    const std::string before = folder_.read(L"s.xml");
    P<IInStream> holder = openInStream(folder_.uri(L"s.xml").get(), ShareMode::None);
    // The write happens inside the setter, so the setter itself reports that the file is blocked.
    EXPECT_THROW(store->setInt(String("a"), 2), CError);
    holder->close();
    EXPECT_EQ(folder_.read(L"s.xml"), before);
    // The change is not rolled back: memory holds 2 while the file still says 1, until a later
    // write succeeds.
    EXPECT_EQ(store->getInt(String("a"), 0, nullptr), 2);
}

TEST_F(XmlStore, NumbersTheTypeCannotHoldGiveTheDefaultNotFoundAsInTheJsonStore) {
    // A number as text, and whether it fits into 32 and 64 bits.
    struct Case {
        const char* text;
        bool int32Holds;
        bool int64Holds;
    };
    // The list holds the limits of both types and their nearest neighbours outside. It also has
    // values that would wrap to something plausible: 4294967297 is 2^32 + 1 and would become 1 in
    // 32 bits, as 18446744073709551617, 2^64 + 1, would in 64. The last case shows that the number
    // of digits does not decide.
    const Case cases[] = {
        {"2147483647", true, true},
        {"-2147483648", true, true},
        {"2147483648", false, true},
        {"-2147483649", false, true},
        {"4294967297", false, true},
        {"9223372036854775807", false, true},
        {"-9223372036854775808", false, true},
        {"9223372036854775808", false, false},
        {"18446744073709551617", false, false},
        {"-99999999999999999999", false, false},
        {"00000000000000000000042", true, true},
    };
    for (const Case& c : cases) {
        folder_.write(L"n.xml", mark + "<valuestore n=\"" + c.text + "\" />\n");
        P<CXmlValueStore> xml = open(L"n.xml");
        bool xmlFound = false;
        const std::int32_t xmlInt = xml->getInt(String("n"), 7, &xmlFound);
        EXPECT_EQ(xmlFound, c.int32Holds) << c.text;
        // None of the texts stands for 7, so a result of 7 can only be the default.
        EXPECT_EQ(xmlInt == 7, !c.int32Holds) << c.text;
        // JSON has no leading zeros.
        if (c.text[0] != '0') {
            // The same number in a JSON file must give the same result and the same found flag.
            folder_.write(L"n.json", std::string("{\"n\": ") + c.text + "}");
            P<CJsonValueStore> json = makeP<CJsonValueStore>(folder_.uri(L"n.json").get(), StoreFlag::Read);
            bool jsonFound = false;
            EXPECT_EQ(json->getInt(String("n"), 7, &jsonFound), xmlInt) << c.text;
            EXPECT_EQ(jsonFound, xmlFound) << c.text;
        }
        // The found flag is used again here and must be set anew, for instance from false to true
        // for 2147483648.
        const std::int64_t xmlInt64 = xml->getInt64(String("n"), 7, &xmlFound);
        EXPECT_EQ(xmlFound, c.int64Holds) << c.text;
        // Printing the number drops leading zeros, so the expected text of the last case starts at
        // index 21, which leaves "42".
        if (c.int64Holds)
            EXPECT_EQ(std::to_string(xmlInt64), std::string(c.text).substr(c.text[0] == '0' ? 21 : 0)) << c.text;
        else
            EXPECT_EQ(xmlInt64, 7) << c.text;
    }
    // Text that is no number at all is an error, unlike a number that is merely too large.
    folder_.write(L"n.xml", mark + "<valuestore n=\"12x\" />\n");
    EXPECT_THROW(open(L"n.xml")->getInt(String("n"), 7, nullptr), CParseError);
}

TEST_F(XmlStore, ABinaryValueTooLargeForMemoryIsTheLibrarysErrorAndLeavesTheFile) {
    P<CXmlValueStore> store = open();
    store->setInt(String("a"), 1);
    const std::string before = folder_.read(L"s.xml");
    {
        // 400 MiB, or 419,430,400 bytes, still fits the 32-bit size parameter, so the call fails
        // on memory and not on the argument. The inner block frees the buffer before the file is
        // read again.
        std::vector<char> huge(400u << 20, 'x');
        EXPECT_THROW(store->setBinary(String("huge"), huge.data(), static_cast<std::int32_t>(huge.size())),
                     COutOfmemoryException);
    }
    // The error must come before the file is touched, although a setter normally rewrites it.
    EXPECT_EQ(folder_.read(L"s.xml"), before);
    EXPECT_EQ(open()->getInt(String("a"), 0, nullptr), 1);
}

TEST_F(XmlStore, SubStoresOfARemovedElementOrAReloadedFileAreRefused) {
    P<CXmlValueStore> store = open();
    P<IValueStore> child = store->openSubStore(String("c"), StoreFlag::Write);
    P<IValueStore> grandchild = child->openSubStore(String("g"), StoreFlag::Write);
    P<IValueStore> sibling = store->openSubStore(String("s"), StoreFlag::Write);
    // Removing "c" also takes away "g" inside it, so the handles to both become invalid while the
    // sibling stays usable.
    store->removeSubStore(String("c"));
    EXPECT_THROW(child->setInt(String("x"), 1), CInvalidObjectStateError);
    EXPECT_THROW(grandchild->getInt(String("x"), 0, nullptr), CInvalidObjectStateError);
    sibling->setInt(String("x"), 1);
    // A reload builds new elements, so even a handle whose element is still in the file is refused
    // afterwards.
    store->reload();
    EXPECT_THROW(sibling->hasValue(String("x")), CInvalidObjectStateError);
    // Opening the name again gives a working handle, with the value that the sibling saved before
    // the reload.
    P<IValueStore> fresh = store->openSubStore(String("s"), StoreFlag::Read);
    ASSERT_TRUE(fresh);
    EXPECT_EQ(fresh->getInt(String("x"), 0, nullptr), 1);
}

TEST_F(XmlStore, ReadsBothExponentFormsAndWritesOne) {
    // The exponent may have three digits or two.
    folder_.write(L"e.xml", mark + "<valuestore a=\"1e+006\" b=\"2.5e-07\" />\n");
    P<CXmlValueStore> store = open(L"e.xml");
    EXPECT_EQ(store->getDouble(String("a"), 0, nullptr), 1e6);
    EXPECT_EQ(store->getDouble(String("b"), 0, nullptr), 2.5e-7);
    store->setDouble(String("a"), 1e6);
    // The number is written again with a two-digit exponent, whichever form the file had.
    EXPECT_EQ(printable(store->getString(String("a"), String(), nullptr)), "1e+06");
}

TEST_F(XmlStore, WritesDoublesInTheShortestExactTextAndReadsTheNonFiniteOnes) {
    P<CXmlValueStore> store = open();
    const double infinity = std::numeric_limits<double>::infinity();
    // Sixteen digits are enough for 2/3 to read back as exactly the same double, so no seventeenth
    // is written.
    store->setDouble(String("a"), 2.0 / 3);
    store->setDouble(String("b"), infinity);
    store->setDouble(String("c"), -infinity);
    // XML attributes are plain text and can hold "inf" and "nan", for which JSON has no number
    // form.
    store->setDouble(String("d"), std::numeric_limits<double>::quiet_NaN());
    store->setDouble(String("e"), 1e22);
    EXPECT_EQ(folder_.read(L"s.xml"),
              mark + "<valuestore a=\"0.6666666666666666\" b=\"inf\" c=\"-inf\" d=\"nan\" e=\"1e+22\" />\n");
    EXPECT_EQ(open()->getDouble(String("b"), 0, nullptr), infinity);
}

TEST_F(XmlStore, ReadsAnyRootElementAndKeepsItsName) {
    folder_.write(L"r.xml", "<?xml version=\"1.0\"?>\n<settings a=\"1\"/>\n");
    P<CXmlValueStore> store = open(L"r.xml");
    EXPECT_EQ(store->getInt(String("a"), 0, nullptr), 1);
    store->setInt(String("b"), 2);
    // The root keeps its name, but the file is written in the store's own layout: the XML
    // declaration is gone and the byte order mark comes first.
    EXPECT_EQ(folder_.read(L"r.xml"), mark + "<settings a=\"1\" b=\"2\" />\n");
}

TEST_F(XmlStore, MutatedFilesGiveAParseErrorOrAStore) {
    // The fixed seed repeats the same sequence of random numbers in each run, so a failure can be
    // reproduced.
    std::mt19937 random(1229);
    const std::string sample =
        mark + "<valuestore a=\"1\" b=\"x &amp; y\">\n\t<c d=\"2\">\n\t\t<e />\n\t</c>\n</valuestore>\n";
    int stores = 0;
    for (int round = 0; round < 300; ++round) {
        folder_.write(L"m.xml", tests::mutated(sample, random, "<>/=\"&;!?- \nabc"));
        // Only a parse error is accepted. Another exception leaves the loop and fails the test.
        try {
            P<CXmlValueStore> store = open(L"m.xml");
            // Walking the names and reading a value touches the parsed content, so a store that
            // opened but is damaged inside would show up as well.
            for (P<IConstEnum> names = store->getSubStoreNames(); names->hasNext(); names->nextConst())
                ;
            store->getString(String("a"), String(), nullptr);
            ++stores;
        } catch (const CParseError&) {
        }
    }
    // Some mutations must still give a store, or the reads above would never have been tried.
    EXPECT_GT(stores, 0);
}

TEST_F(XmlStore, AFileThatCannotBeReadIsAnErrorNotAnEmptyStore) {
    folder_.write(L"s.xml", mark + "<valuestore keep=\"1\" />\n");
    P<IInStream> holder = openInStream(folder_.uri(L"s.xml").get(), ShareMode::None);
    // Opening must fail here, because an empty store would overwrite "keep" with its first change.
    EXPECT_THROW(open(), CError);
    holder->close();
    EXPECT_EQ(open()->getInt(String("keep"), 0, nullptr), 1);
}
