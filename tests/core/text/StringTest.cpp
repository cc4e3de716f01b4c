/*
 * Checks what a string object holds and who owns its bytes, apart from searching. The first half
 * works through the String handle: which encoding and null state a constructor picks, when bytes
 * are borrowed or copied, and when a conversion hands back its source. The second half goes to the
 * underlying string object, with its measured or given lengths, its termination flag and the
 * limits of its positions. Object identity is compared by address in many places, because sharing
 * and copying cannot be told apart by the text alone.
 */
#include "TextTesting.h"
#include "core/errors/CException.h"
#include "core/text/CharEncodings.h"
#include "core/text/StringClasses.h"
#include "core/text/TextServices.h"
#include <gtest/gtest.h>

namespace tavo {
namespace {

using testing::codePoints;

// Reads the number's four bytes in memory order, which on little-endian Windows puts the low byte
// first. The explicit length is needed because no terminator follows them.
std::string idText(std::uint32_t id) {
    return std::string(reinterpret_cast<const char*>(&id), 4);
}

TEST(String, NullAndEmptyValuesKeepTheEncodingOfTheirSource) {
    struct Case {
        const char* name;
        String value;
        bool null;
        const char* encoding;
    };
    // The casts pick the constructor under test, since a bare nullptr would fit several. Constness
    // matters for narrow text: a null const char* gives UTF8, a null char* gives CDPG. Two rows
    // are empty without being null, the default string and utf8ToWChar of null.
    const Case cases[] = {
        {"default", String(), false, "UTF8"},
        {"null tag", String(String::null), true, "UTF8"},
        {"const char* null", String(static_cast<const char*>(nullptr)), true, "UTF8"},
        {"const wchar_t* null", String(static_cast<const wchar_t*>(nullptr)), true, "UF16"},
        {"wchar_t* null", String(static_cast<wchar_t*>(nullptr)), true, "UF16"},
        {"char* null", String(static_cast<char*>(nullptr)), true, "CDPG"},
        {"code points null", String(static_cast<const unsigned int*>(nullptr)), true, "UF32"},
        {"null IString", String(static_cast<IString*>(nullptr)), true, "UTF8"},
        {"fromCP", fromCP(nullptr), true, "CDPG"},
        {"fromUTF8", fromUTF8(nullptr), true, "UTF8"},
        {"fromUTF32", fromUTF32(nullptr), true, "UF32"},
        {"fromLatin1", fromLatin1(nullptr), true, "LAT1"},
        {"fromUTF16", fromUTF16(nullptr), true, "UF16"},
        {"fromWChar", fromWChar(nullptr), true, "UF16"},
        {"utf8ToWChar", utf8ToWChar(nullptr), false, "UF16"},
    };
    for (const auto& [name, value, null, encoding] : cases) {
        // A null string still is an object that answers calls: it reports itself empty, zero bytes
        // long and terminated, and only isNull sets it apart from an empty one.
        EXPECT_EQ(value->isNull(), null) << name;
        EXPECT_TRUE(value->isEmpty()) << name;
        EXPECT_EQ(value->byteLength(), 0) << name;
        EXPECT_TRUE(value->isTerminated()) << name;
        EXPECT_EQ(idText(value->encodingId()), encoding) << name;
    }
}

TEST(String, SharedObjectsAreMadeOnceAndTheSevenStringsAreDistinct) {
    EXPECT_EQ(getUTF8CharEncoding().get(), getUTF8CharEncoding().get());
    const IString* shared[] = {getEmptyUTF8String().get(), getNullUTF8String().get(),  getNullCPString().get(),
                               getNullWCharString().get(), getNullUTF16String().get(), getNullUTF32String().get(),
                               getNullLatin1String().get()};
    // Compares the 21 pairs of the seven objects. If two were the same object, a null string of
    // one encoding would report the encoding of the other.
    for (std::size_t i = 0; i < std::size(shared); ++i)
        for (std::size_t j = i + 1; j < std::size(shared); ++j)
            EXPECT_NE(shared[i], shared[j]) << i << " " << j;
    EXPECT_EQ(String().ptr().get(), getEmptyUTF8String().get());
}

TEST(String, NarrowConstructorsReadTheAnsiPageAndNarrowArgumentsReadLatin1) {
    // The constructor turns 0x80 into the euro sign, as Windows-1252 does, while the operators
    // below read the same byte as Latin-1 and give U+0080.
    EXPECT_EQ(codePoints(*String("\x80")), U"\u20AC");
    EXPECT_EQ(codePoints(*(String() + "\x80")), U"\u0080");
    EXPECT_EQ(codePoints(*("\x80" + String(L"x"))), U"\u0080x");
}

TEST(String, ConstPointersBorrowAndBuffersAreCopied) {
    // Static, because a string built from a const pointer keeps the pointer and the characters
    // have to outlive it.
    static const wchar_t literal[] = L"borrowed";
    const String borrowed(literal);
    EXPECT_EQ(borrowed->data(), literal);
    // A substring points into its parent's characters: index 2 of the wide text is two units on,
    // with nothing copied.
    EXPECT_EQ(borrowed.substring(2, 4)->data(), literal + 2);
    String copied;
    {
        // A writable array selects the copying constructor. Changing the buffer and then leaving
        // its scope must not show in the string.
        char buffer[] = "stack";
        copied = String(buffer);
        EXPECT_NE(copied->data(), static_cast<const void*>(buffer));
        buffer[0] = 'X';
    }
    EXPECT_TRUE(copied->equals("stack"));
}

TEST(String, AssignmentAndAppendKeepTheRightObjectsAlive) {
    String s = fromUTF8("abc");
    const IString* before = s.ptr().get();
    // Self-assignment must not release the object before taking hold of it again, as this may be
    // the last reference.
    s = s;
    EXPECT_EQ(s.ptr().get(), before);
    EXPECT_TRUE(s->equals("abc"));
    s += "";
    EXPECT_NE(s.ptr().get(), before) << "appending always builds a new string";
    EXPECT_TRUE(s->equals("abc"));
    // The operators compare text, not objects or encodings, so UTF-8 "abc" equals its UTF-16 twin.
    EXPECT_FALSE(fromUTF8("abc") != String(L"abc"));
    EXPECT_TRUE(fromUTF8("abc") != String(L"abcd"));
    EXPECT_TRUE(fromUTF8("ab") < fromUTF8("abc"));
}

TEST(String, ConversionsReturnTheSourceWhenItIsAlreadyTerminatedInTheTarget) {
    const String wide(L"text");
    EXPECT_EQ(toWChar(wide).ptr(), wide.ptr());
    // The slice "ex" is followed by another letter instead of a zero, so it cannot serve as a C
    // string and toWChar has to build a new object.
    const String slice = wide.substring(1, 3);
    const String terminated = toWChar(slice);
    EXPECT_NE(terminated.ptr(), slice.ptr());
    EXPECT_TRUE(terminated->isTerminated());
    EXPECT_STREQ(terminated.wideData(), L"ex");
    // Converting a null string of either encoding yields the one shared UTF-8 null object, whereas
    // an empty string that is not null stays that way.
    EXPECT_EQ(toUTF8(String(String::null)).ptr(), getNullUTF8String());
    EXPECT_EQ(toUTF8(String(static_cast<wchar_t*>(nullptr))).ptr(), getNullUTF8String());
    const String emptyUtf8 = toUTF8(String(L""));
    EXPECT_FALSE(emptyUtf8->isNull());
    EXPECT_EQ(idText(emptyUtf8->encodingId()), "UTF8");
    // Latin-1 puts a question mark where a character has no code. The code page conversion below
    // drops such a character, so the two results differ in length.
    EXPECT_STREQ(toLatin1(testing::fromCodePoints(U"a\u20ACb")).narrowData(), "a?b");
    EXPECT_STREQ(toWChar(fromCP("\x80")).wideData(), L"\u20AC");
    EXPECT_STREQ(toCP(testing::fromCodePoints(U"a\u0142b")).narrowData(), "ab")
        << "unencodable code points are left out";
}

TEST(String, MakersCopyAdoptOrBorrowAsTold) {
    const wchar_t text[] = L"abcdef";
    const String three = fromWChar(text, 3);
    // Byte lengths leave the terminator out: three UTF-16 units make 6, although the copy does end
    // in a zero.
    EXPECT_EQ(three->byteLength(), 6);
    EXPECT_TRUE(three->isTerminated());
    EXPECT_STREQ(three.wideData(), L"abc");
    // A borrowed part of a longer text ends where "c" follows, so it is not terminated, and
    // toWChar copies it to add the zero.
    const String two = borrowWChar(text, 2);
    EXPECT_EQ(two->byteLength(), 4);
    EXPECT_FALSE(two->isTerminated());
    EXPECT_STREQ(toWChar(two).wideData(), L"ab");
    // The string takes over the array, so the test must not delete it. The last element is the
    // zero that makes it terminated.
    char* buffer = new char[4]{'x', 'y', 'z', 0};
    const String adopted = adoptCP(buffer);
    EXPECT_EQ(adopted->data(), buffer);
    EXPECT_TRUE(adopted->isTerminated());
    // The array has no closing zero, so the count alone says where the text ends; "b" stays
    // outside.
    const unsigned int points[] = {0x1F600, 'a', 'b'};
    EXPECT_EQ(fromUTF32(points, 2)->length(), 2) << "the count is in code points";
    EXPECT_STREQ(utf8ToWChar("\xC3\xA9t\xC3\xA9").wideData(), L"\u00E9t\u00E9");
}

TEST(CString, ConstructionMeasuresCountsAndTerminatesAsTold) {
    static const wchar_t ab[] = L"ab";
    const P<ICharEncoding> utf16(getUTF16CharEncoding());
    // The two -1 values ask for the byte length and the character count to be measured up to the
    // terminator.
    const P<CString> measured = makeCString(ab, -1, -1, true, utf16, StringStorageMode::borrow);
    EXPECT_EQ(measured->byteLength(), 4);
    EXPECT_EQ(measured->length(), 2);
    EXPECT_EQ(measured->data(), ab);
    // The string goes by the flag it is given: a zero does follow these 4 bytes, but it still
    // counts as unterminated and toTerminated makes a copy.
    const P<CString> explicitLength = makeCString(ab, 4, -1, false, utf16, StringStorageMode::borrow);
    EXPECT_FALSE(explicitLength->isTerminated());
    const P<IString> copy = explicitLength->toTerminated();
    EXPECT_NE(copy->data(), ab);
    EXPECT_EQ(testing::bytesOf(*copy), (std::vector<std::uint8_t>{'a', 0, 'b', 0}));
    // A UTF-16 terminator is two zero bytes. They lie behind the 4 counted bytes, so bytesOf does
    // not show them.
    EXPECT_EQ(static_cast<const std::uint8_t*>(copy->data())[4], 0);
    EXPECT_EQ(static_cast<const std::uint8_t*>(copy->data())[5], 0);
    EXPECT_EQ(measured->toTerminated().get(), measured.get());
    EXPECT_TRUE(makeLatin1CString("abc", -1, StringStorageMode::borrow)->isTerminated());
    EXPECT_FALSE(makeLatin1CString("abc", 2, StringStorageMode::borrow)->isTerminated());
    const String withEuro = testing::fromCodePoints(U"a\u20ACb");
    EXPECT_EQ(codePoints(*makeTranscodedCString(*withEuro, P<ICharEncoding>(getLatin1CharEncoding()))), U"a?b");
    const String withAcute = testing::fromCodePoints(U"a\u00E9b");
    // Code page 1251 has no code for the accented letter, so it is left out and two characters
    // remain.
    EXPECT_EQ(makeTranscodedCString(*withAcute, P<ICharEncoding>(makeCPCharEncoding(1251)))->length(), 2);
    EXPECT_FALSE(String(L"abc").substring(1, -1)->isTerminated()) << "a slice to the parent's end";
}

TEST(CString, PositionsAndCharactersStayInsideTheString) {
    // The bytes are a, C3 A9, z, so the end is index 3 at byte 4. That is still a valid position,
    // while index 9 is not.
    const String text = fromUTF8("a\xC3\xA9z");
    EXPECT_EQ(text->positionOf(-1), StringPosition::npos);
    EXPECT_EQ(text->positionOf(3), (StringPosition{3, 4}));
    EXPECT_EQ(text->positionOf(9), StringPosition::npos);
    EXPECT_EQ(text->advance({1, 1}, 0), (StringPosition{1, 1}));
    EXPECT_EQ(text->advance({3, 4}, -2), text->positionOf(1));
    // Moving too far stops at the end instead of giving npos.
    EXPECT_EQ(text->advance({1, 1}, 10), (StringPosition{3, 4}));
    EXPECT_EQ(text->charAt(1), 0xE9u);
    for (int index : {-1, 3, 40})
        EXPECT_EQ(text->charAt(index), 0u) << index;
    // The last two positions have an index inside the text but a byte offset outside it, so
    // nextChar must check the offset too. It returns 0 and leaves the position as it was.
    for (StringPosition at :
         {StringPosition{3, 4}, StringPosition::npos, StringPosition{2, 99}, StringPosition{1, -7}}) {
        const StringPosition before = at;
        EXPECT_EQ(text->nextChar(at), 0u);
        EXPECT_EQ(at, before);
    }
    StringPosition start{0, 0};
    EXPECT_EQ(text->previousChar(start), 0u);
    // Going back from the end passes z and then the two-byte letter, which moves the offset from 3
    // to 1.
    StringPosition end{3, 4};
    EXPECT_EQ(text->previousChar(end), U'z');
    EXPECT_EQ(text->previousChar(end), 0xE9u);
    EXPECT_EQ(end, (StringPosition{1, 1}));
    // In a double-byte code page a byte's role cannot be told from behind, and previousChar throws
    // even for plain ASCII content.
    StringPosition codePageEnd{1, 1};
    EXPECT_THROW(fromCP("a")->previousChar(codePageEnd), CException);
}

TEST(CString, CompareToOrdersStringsByCodePointsAndOthersByType) {
    const String abc = fromUTF8("abc");
    EXPECT_EQ(abc->compareTo(String(L"abc").ptr().get()), 0);
    EXPECT_EQ(fromUTF8("ab")->compareTo(abc.ptr().get()), -1);
    EXPECT_EQ(abc->compareTo(fromUTF8("ab").ptr().get()), 1);
    EXPECT_EQ(abc->compareTo(nullptr), 1);
    // Against an object that is no string, only a nonzero and repeatable result is required, so
    // neither sign is written down.
    const P<CUTF8CharEncoding> other = makeUTF8CharEncoding();
    const std::int32_t order = abc->compareTo(other.get());
    EXPECT_NE(order, 0);
    EXPECT_EQ(abc->compareTo(other.get()), order);
    EXPECT_TRUE(String(L"x")->toString()->endsWith(" object")) << "a string describes its type, not its text";
}

} // namespace
} // namespace tavo
