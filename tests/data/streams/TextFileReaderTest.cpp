/*
 * Feeds byte strings to the text reader and checks the decoded text, the detection of byte order
 * marks and the walk over lines. The helpers put a reader over a string stream with a caller's
 * encoding, which applies when no mark is found; a mark wins over it and is left out of the text.
 */
#include "core/errors/CException.h"
#include "data/streams/CStringStreams.h"
#include "data/streams/CTextFileReader.h"
#include "tests/support/PrintableText.h"
#include <gtest/gtest.h>
#include <string>

using namespace tavo;

namespace {

// The byte count is passed along so that zero bytes in UTF-16 and UTF-32 input reach the reader.
P<CTextFileReader> readerOf(const std::string& bytes, std::int32_t encoding) {
    P<CStringInStream> source = makeP<CStringInStream>(bytes.data(), static_cast<std::int32_t>(bytes.size()));
    return makeP<CTextFileReader>(source.get(), encoding);
}

std::string textOf(const std::string& bytes, std::int32_t encoding = TextEncoding::UTF8) {
    return tests::printable(readerOf(bytes, encoding)->getText());
}

} // namespace

TEST(TextFileReader, DecodesByTheMarkOrElseByTheCallersEncoding) {
    struct Case {
        std::string bytes;
        std::int32_t encoding;
        std::string text;
    };
    // Input with zero bytes needs an explicit length, and some literals are split so that a
    // following "a" or "b" is not read as part of the hex escape. "+/v8" is a complete UTF-7 mark
    // and goes, leaving "x", while "+/vx" is plain text.
    const Case cases[] = {
        {"\xEF\xBB\xBF"
         "a",
         TextEncoding::Latin1, "a"},
        {std::string("\xFF\xFE"
                     "a\0",
                     4),
         TextEncoding::Latin1, "a"},
        {std::string("\xFE\xFF\0a", 4), TextEncoding::Latin1, "a"},
        {std::string("\xFF\xFE\0\0"
                     "a\0\0\0"
                     "b\0\0\0",
                     12),
         TextEncoding::Latin1, "ab"},
        {std::string("\0\0\xFE\xFF\0\0\0a", 8), TextEncoding::Latin1, "a"},
        {"\xFF\xFE", TextEncoding::Latin1, ""},
        {"\xE9", TextEncoding::Latin1, "\xC3\xA9"},
        {std::string("a\0\0\0\xE9\0\0\0", 8), TextEncoding::UTF32, "a\xC3\xA9"},
        // Text that merely starts like a UTF-7 or BOCU-1 mark keeps every character.
        {"+/vx", TextEncoding::UTF8, "+/vx"},
        {"\xFB\xEE"
         "a",
         TextEncoding::Latin1,
         "\xC3\xBB\xC3\xAE"
         "a"},
        {"+/v8x", TextEncoding::UTF8, "x"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(textOf(c.bytes, c.encoding), c.text)
            << tests::printable(fromLatin1(c.bytes.data(), static_cast<int>(c.bytes.size())));
}

TEST(TextFileReader, DetectsOnlyTheMarksThatFitTheBytesGiven) {
    // FF FE also begins the longer UTF-32 mark, so the length decides: four bytes match the longer
    // mark, two fit only the UTF-16 one.
    const std::uint8_t utf32le[] = {0xFF, 0xFE, 0x00, 0x00};
    EXPECT_EQ(detectByteOrderMark(utf32le, 4), ByteOrderMark::UTF32LittleEndian);
    EXPECT_EQ(detectByteOrderMark(utf32le, 2), ByteOrderMark::UTF16LittleEndian);
    const std::uint8_t utf8[] = {0xEF, 0xBB, 0xBF};
    EXPECT_EQ(detectByteOrderMark(utf8, 2), ByteOrderMark::None);
    EXPECT_EQ(byteOrderMarkLength(12), -1);
}

TEST(TextFileReader, LinesSkipBlankRunsAndEndWithAnError) {
    P<CTextFileReader> reader = readerOf("a\r\n\r\nb", TextEncoding::UTF8);
    // The run of breaks between the letters counts as one, which gives 2 lines and not 3; readAll
    // later joins them with a single line feed.
    EXPECT_EQ(reader->getLineCount(), 2);
    EXPECT_EQ(tests::printable(reader->readLine()), "a");
    EXPECT_EQ(tests::printable(reader->readLine()), "b");
    EXPECT_FALSE(reader->hasNextLine());
    EXPECT_THROW(reader->readLine(), CException);
    reader->rewind();
    EXPECT_EQ(tests::printable(reader->readAll()), "a\nb");

    P<CTextFileReader> leading = readerOf("\nx", TextEncoding::UTF8);
    // A break at the very start is not swallowed like this: it yields a first line, a null string,
    // and is counted.
    EXPECT_TRUE(leading->readLine()->isNull());
    EXPECT_EQ(leading->getLineCount(), 2);
}
