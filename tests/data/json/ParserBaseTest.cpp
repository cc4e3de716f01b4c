/*
 * Checks that the character layer under the JSON parser gives the same characters, error and
 * position however its source portions out the bytes. A test encodes its text with unitsOf() and
 * offers it twice, through a CStringInStream and through a CTrickleStream that returns short
 * reads. readAll() puts a CCharReader over either one and reduces the run to a single string,
 * which is compared with an expected one.
 */
#include "core/errors/CException.h"
#include "data/json/CParserBase.h"
#include "data/streams/CStringStreams.h"
#include "data/streams/StreamErrors.h"
#include "tests/support/PrintableText.h"
#include <algorithm>
#include <gtest/gtest.h>
#include <string>

using namespace tavo;

namespace {

/// A stream over bytes that gives at most a few of them per read, as a pipe or a slow device may.
class CTrickleStream : public CObject, public virtual IInStream {
public:
    CTrickleStream(std::string bytes, std::int32_t most) : bytes_(std::move(bytes)), most_(most) {}

    std::int64_t getPosition() override { return at_; }
    std::int64_t getSize() override { return static_cast<std::int64_t>(bytes_.size()); }
    bool isClosed() override { return false; }
    void close() override {}
    P<IURI> getURI() override { return nullptr; }
    // Gives the least of the bytes asked for, the limit and what is left, so a short count does
    // not mean the end; 0 does, given a positive limit and request. With 10 bytes left, a limit of
    // 3 and a request of 8 it returns 3.
    std::int32_t read(void* buffer, std::int32_t n) override {
        const auto count =
            static_cast<std::int32_t>(std::min<std::size_t>({std::size_t(n), std::size_t(most_), left()}));
        bytes_.copy(static_cast<char*>(buffer), static_cast<std::size_t>(count), at_);
        at_ += static_cast<std::size_t>(count);
        return count;
    }
    void readFully(void* buffer, std::int32_t n) override {
        // A single read may fall short, hence the loop. If the bytes run out, those already copied
        // stay consumed when the error is thrown.
        for (auto* out = static_cast<char*>(buffer); n > 0;) {
            const std::int32_t got = read(out, n);
            if (got == 0)
                throw CEndOfStreamError();
            out += got;
            n -= got;
        }
    }
    // Not bound by the limit per read, only by the bytes left.
    std::int32_t skip(std::int32_t n) override {
        const auto count = static_cast<std::int32_t>(std::min<std::size_t>(std::size_t(n), left()));
        at_ += static_cast<std::size_t>(count);
        return count;
    }
    void skipFully(std::int32_t n) override {
        if (skip(n) < n)
            throw CEndOfStreamError();
    }
    bool isEOF() override { return left() == 0; }

private:
    // Cannot wrap below zero, because read() and skip() move at_ by no more than this amount.
    std::size_t left() const { return bytes_.size() - at_; }

    std::string bytes_;
    std::int32_t most_;
    std::size_t at_ = 0;
};

/// The parser base's character operations, open to the tests.
class CCharReader : public CParserBase {
public:
    explicit CCharReader(IInStream* source) { setStream(makeP<CPeekableInStream>(source)); }
    using CParserBase::getPosition;
    using CParserBase::hasMore;
    using CParserBase::peekChar;
    using CParserBase::readChar;
    using CParserBase::skipWhitespace;
};

// Writes UTF-16 with the low byte first, the order the reader expects: L'a' becomes 61 00. It
// relies on the 16-bit wchar_t of Windows.
std::string unitsOf(const std::wstring& text) {
    std::string bytes;
    for (wchar_t c : text) {
        bytes += static_cast<char>(c & 0xFF);
        bytes += static_cast<char>(c >> 8);
    }
    return bytes;
}

/// What the reader makes of the stream: the characters other than blanks it read, then the error
/// that stopped it and the byte position it had reached.
std::string readAll(IInStream* source) {
    // The reader is local and so is gone before the caller's stream, which lives on the caller's
    // stack.
    CCharReader reader(source);
    std::string seen;
    try {
        // An exception is the way out at the end of the stream, so the last part of the result is
        // normally its message and position. Peeking must not consume: the read that follows has
        // to return the same character.
        for (;;) {
            reader.skipWhitespace();
            const wchar_t peeked = reader.peekChar();
            if (reader.readChar() != peeked)
                return seen + " | peek and read differ";
            // Narrowing loses nothing as long as the tests use ASCII characters.
            seen += static_cast<char>(peeked);
        }
    } catch (const CException& error) {
        return seen + " | " + tests::printable(error.getMessage()) + " @" + std::to_string(reader.getPosition());
    }
}

} // namespace

TEST(ParserBase, ReadsTheSameHoweverFewBytesItsSourceGivesAtATime) {
    // Characters and blanks across several windows of the look-ahead.
    std::wstring text;
    std::string expected;
    // Zero to three blanks follow each letter, line feeds when i is a multiple of 3: i = 6 adds
    // two line feeds, i = 7 three spaces. The uneven spacing puts letters as well as blanks on the
    // window edges.
    for (int i = 0; text.size() < 9000; ++i) {
        const auto c = static_cast<wchar_t>(L'a' + i % 26);
        text += c;
        expected += static_cast<char>(c);
        text += std::wstring(static_cast<std::size_t>(i % 4), i % 3 ? L' ' : L'\n');
    }
    expected += " | end of stream found while advancing ignored chars @" + std::to_string(2 * text.size());
    const std::string bytes = unitsOf(text);
    CStringInStream whole(bytes.data(), static_cast<std::int32_t>(bytes.size()));
    EXPECT_EQ(readAll(&whole), expected);
    // 1 and 3 split characters between reads; 4095 and 4097 lie on either side of the 4096 bytes
    // that 2048 characters take.
    for (std::int32_t most : {1, 3, 4095, 4097}) {
        CTrickleStream trickle(bytes, most);
        EXPECT_EQ(readAll(&trickle), expected) << most;
    }
}

TEST(ParserBase, AStreamEndingInsideACharacterGivesEveryWholeOneThenAnError) {
    // A whole window of characters, then one byte.
    const std::string bytes = unitsOf(std::wstring(2048, L'x')) + "y";
    // The lone byte is not counted: the position stays at 2048 * 2 = 4096. The message also
    // differs from the one for a text that ends on a whole character.
    const std::string expected = std::string(2048, 'x') + " | unexpected end of stream @4096";
    CStringInStream whole(bytes.data(), static_cast<std::int32_t>(bytes.size()));
    EXPECT_EQ(readAll(&whole), expected);
    CTrickleStream trickle(bytes, 3);
    EXPECT_EQ(readAll(&trickle), expected);
}
