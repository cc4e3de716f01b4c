/*
 * Tests the memory stream, the string streams and the peeking wrapper through their public calls.
 * Many cases start from a stream that streamOf has filled and rewound, and some drain it with
 * readAll, which leaves the position at the end. After a refused seek or write the size or
 * position is read again, because the error must leave both as they were. The last case gives two
 * streams one block, so that a cut made through one of them shows in the position of the other.
 */
#include "core/errors/CObjectError.h"
#include "core/memory/CMemoryBlock.h"
#include "data/streams/CMemoryIOStream.h"
#include "data/streams/CPeekableInStream.h"
#include "data/streams/CStringStreams.h"
#include "data/streams/StreamErrors.h"
#include "tests/support/PrintableText.h"
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <new>
#include <string>
#include <vector>

using namespace tavo;

namespace {

// Writing leaves the position behind the last byte, so the seek to 0 is what lets a caller read
// from the start. The length comes from the string and not from a terminator, which keeps zero
// bytes inside the text.
P<CMemoryIOStream> streamOf(const std::string& bytes) {
    P<CMemoryIOStream> stream = makeP<CMemoryIOStream>();
    stream->write(bytes.data(), static_cast<std::int32_t>(bytes.size()));
    stream->seek(0);
    return stream;
}

std::string readAll(IInStream& stream) {
    std::string text;
    char chunk[7];
    // A read of 0 bytes ends the loop. A short read, say 4 bytes into the 7 of chunk, is appended
    // by its count n because the rest of chunk holds nothing valid. A negative n would become a
    // huge size in the cast, so the loop relies on read never returning one.
    while (std::int32_t n = stream.read(chunk, sizeof chunk))
        text.append(chunk, static_cast<std::size_t>(n));
    return text;
}

// Answers false to the first stopAfter questions and true from then on. With 3, the fourth
// question cancels.
struct CountingCancel : CObject, ICancel {
    int asked = 0;
    int stopAfter;
    explicit CountingCancel(int stop) : stopAfter(stop) {}
    bool isCancelled() override { return ++asked > stopAfter; }
};

/// A block that cannot grow: it raises as the heap does, or quietly keeps its capacity.
struct StuckBlock : CMemoryBlock {
    bool raises;
    explicit StuckBlock(bool raise) : CMemoryBlock(2, "ab"), raises(raise) {}
    void ensureCapacity(std::int32_t n) override {
        // A request within the present capacity returns in both modes. A larger one throws only
        // when raises is set; otherwise it returns with the capacity unchanged, so a caller has to
        // look at the capacity again before it copies.
        if (n > getCapacity() && raises)
            throw std::bad_alloc();
    }
};

} // namespace

TEST(MemoryStream, SeeksWithinTheBlockAndRefusesOutside) {
    P<CMemoryIOStream> stream = streamOf("abcdef");
    // Position 6 equals the size: one past the last byte is still a legal place to stand, and it
    // counts as the end.
    stream->seek(6);
    EXPECT_TRUE(stream->isEOF());
    for (std::int64_t outside : {std::int64_t{7}, std::int64_t{-1}}) {
        EXPECT_THROW(stream->seek(outside), CInvalidArgError) << outside;
        EXPECT_EQ(stream->getPosition(), 6);
    }
    // Counted from the end this is 6 - 2 = 4, and the step of -4 then lands on 0, the lowest legal
    // position.
    stream->seekFromEnd(-2);
    EXPECT_EQ(stream->getPosition(), 4);
    stream->seekRelative(-4);
    EXPECT_EQ(stream->getPosition(), 0);
}

TEST(MemoryStream, WriteInTheMiddleOverwritesThenAppends) {
    P<CMemoryIOStream> stream = streamOf("ab");
    stream->seek(1);
    // From position 1 the 'x' replaces 'b' and the other two bytes extend the block, so the size
    // becomes 1 + 3 = 4.
    stream->write("xyz", 3);
    EXPECT_EQ(stream->getSize(), 4);
    EXPECT_EQ(stream->getPosition(), 4);
    stream->seek(0);
    EXPECT_EQ(readAll(*stream), "axyz");
}

TEST(MemoryStream, ShortReadFullyConsumesWhatThereWasThenRaises) {
    P<CMemoryIOStream> stream = streamOf("abc");
    char buffer[8];
    // Three of the five bytes exist. The call raises, yet those three are consumed, so the plain
    // read that follows answers 0 instead of raising.
    EXPECT_THROW(stream->readFully(buffer, 5), CEndOfStreamError);
    EXPECT_TRUE(stream->isEOF());
    EXPECT_EQ(stream->read(buffer, 1), 0);
    P<CMemoryIOStream> empty = makeP<CMemoryIOStream>();
    EXPECT_TRUE(empty->isEOF());
    EXPECT_THROW(empty->skipFully(1), CEndOfStreamError);
}

TEST(MemoryStream, RejectsNegativeCountsNullMarkersAndForeignMarkers) {
    P<CMemoryIOStream> stream = streamOf("abc");
    char buffer[4];
    EXPECT_THROW(stream->read(buffer, -1), CInvalidArgError);
    EXPECT_THROW(stream->write(buffer, -1), CInvalidArgError);
    EXPECT_THROW(stream->skip(-2), CInvalidArgError);
    EXPECT_THROW(stream->reset(nullptr), CInvalidArgError);
    // Implements the marker interface, so it passes the compiler, and reset has to tell it from
    // the stream's own marker at run time.
    struct Foreign : CObject, IStreamMarker {
        void touch() const override {}
    };
    P<Foreign> foreign = makeP<Foreign>();
    EXPECT_THROW(stream->reset(foreign.get()), CCastError);
    stream->seek(2);
    P<IStreamMarker> mark = stream->mark();
    stream->seek(0);
    // A mark taken at 2 in one stream also moves another stream with its own block to 2: the
    // marker is not tied to the stream that made it.
    P<CMemoryIOStream> other = streamOf("zzzz");
    other->reset(mark.get());
    EXPECT_EQ(other->getPosition(), 2);
}

TEST(MemoryStream, WritesBeyondTheLargestBlockAreRefused) {
    P<CMemoryIOStream> stream = streamOf("abc");
    stream->seekFromEnd(0);
    // An empty write at the end is legal and adds nothing.
    stream->write("", 0);
    // Position 3 plus the largest count passes the 32-bit size of a block.
    EXPECT_THROW(stream->write("x", std::numeric_limits<std::int32_t>::max()), CInvalidArgError);
    EXPECT_EQ(stream->getSize(), 3);
}

TEST(MemoryStream, AWriteThatFindsNoMemoryRaisesAndKeepsTheBytes) {
    for (bool raises : {true, false}) {
        P<StuckBlock> block = makeP<StuckBlock>(raises);
        P<CMemoryIOStream> stream = makeP<CMemoryIOStream>(P<IMemoryBlock>(block));
        stream->seekFromEnd(0);
        // Standing at 2, the write needs room for 12 bytes. The thrown bad_alloc and the silent
        // refusal must both reach the caller as the same error, with none of the ten digits
        // counted.
        EXPECT_THROW(stream->write("0123456789", 10), COutOfmemoryException) << raises;
        EXPECT_EQ(stream->getSize(), 2) << raises;
        EXPECT_EQ(stream->getPosition(), 2) << raises;
    }
}

TEST(MemoryStream, ClosedStreamAnswersQueriesAndRefusesTheRest) {
    P<CMemoryIOStream> stream = streamOf("abc");
    stream->close();
    EXPECT_EQ(stream->getSize(), 3);
    EXPECT_EQ(stream->getPosition(), 0);
    char c;
    EXPECT_THROW(stream->read(&c, 1), CStreamClosedError);
    EXPECT_THROW(stream->flush(), CStreamClosedError);
    EXPECT_THROW(stream->mark(), CStreamClosedError);
}

TEST(StringStreams, WideInputIsLittleEndianUnitsAndOutputCountsBytes) {
    CStringInStream wide(L"ab");
    // Two characters of two bytes each, without the terminator. The expected text below needs its
    // explicit length of 4 because it contains zero bytes.
    EXPECT_EQ(wide.getSize(), 4);
    EXPECT_EQ(readAll(wide), std::string("a\0b\0", 4));
    CStringOutStream out(0);
    out.write("abc", 3);
    EXPECT_EQ(out.getSize(), 3);
    EXPECT_EQ(tests::printable(out.getString()), "abc");
    // Unlike the memory stream, this one still takes writes after it is closed.
    out.close();
    out.write("d", 1);
    EXPECT_EQ(tests::printable(out.getString()), "abcd");
}

TEST(StringStreams, AWriteThatRaisesCountsNothing) {
    // Past the largest block, and a count that no heap of a 32-bit process gives.
    for (std::int32_t n : {std::numeric_limits<std::int32_t>::max(), 0x7FFF0000}) {
        CStringOutStream out(4);
        out.write("abcd", 4);
        // The count goes far beyond the literal, so the error has to come before its bytes are
        // copied.
        EXPECT_THROW(out.write("x", n), CException) << n;
        EXPECT_EQ(out.getSize(), 4) << n;
        EXPECT_EQ(tests::printable(out.getString()), "abcd") << n;
        // A further write must continue right behind "abcd", which shows that the failed one left
        // no gap.
        out.write("e", 1);
        EXPECT_EQ(tests::printable(out.getString()), "abcde") << n;
    }
}

TEST(StreamCopy, CopiesInChunksStopsOnCancelAndRefusesEmptyChunks) {
    const std::string text(1000, 'q');
    P<CMemoryIOStream> source = streamOf(text);
    P<CMemoryIOStream> target = makeP<CMemoryIOStream>();
    // 1000 bytes in chunks of 64 make 15 full chunks, 960 bytes, and a last one of 40, so the
    // short tail is covered too.
    source->copyTo(target.get(), nullptr, 64, nullptr);
    EXPECT_EQ(target->getSize(), 1000);

    source->seek(0);
    P<CMemoryIOStream> partial = makeP<CMemoryIOStream>();
    P<CountingCancel> cancel = makeP<CountingCancel>(3);
    // The cancel object is asked before each chunk: three times it lets the copy go on, which
    // gives 3 * 100 = 300 bytes, and the fourth answer ends it without an error.
    partial->writeFrom(source.get(), nullptr, 100, cancel.get());
    EXPECT_EQ(partial->getSize(), 300);

    for (std::int32_t chunk : {0, -5}) {
        EXPECT_THROW(source->copyTo(target.get(), nullptr, chunk, nullptr), CInvalidArgError) << chunk;
        EXPECT_THROW(target->writeFrom(source.get(), nullptr, chunk, nullptr), CInvalidArgError) << chunk;
    }
}

TEST(PeekableStream, PeeksContinueAndReadsGiveEverythingBack) {
    P<CMemoryIOStream> source = streamOf("abcd");
    P<CPeekableInStream> peekable = makeP<CPeekableInStream>(source.get());
    char two[2];
    ASSERT_EQ(peekable->peek(two, 2), 2);
    EXPECT_EQ(std::string(two, 2), "ab");
    ASSERT_EQ(peekable->peek(two, 2), 2);
    EXPECT_EQ(std::string(two, 2), "cd");
    // Peeking has a position of its own, now 4, while reading still starts at 0. The source has
    // already given up these bytes, so the read below must take them from the buffer.
    EXPECT_EQ(peekable->getPeekPosition(), 4);
    EXPECT_EQ(peekable->getPosition(), 0);
    char four[4];
    EXPECT_EQ(peekable->read(four, 4), 4);
    EXPECT_EQ(std::string(four, 4), "abcd");
    EXPECT_TRUE(peekable->isEOF());
}

TEST(PeekableStream, FindConsumesNothingAndLooksOnlyAsFarAsAsked) {
    struct Case {
        const char* pattern;
        // The number of bytes that find may look at; the whole pattern has to lie within them.
        // "cd" ends at the fourth byte, so 4 finds it and 3 does not.
        std::int32_t lookahead;
        std::int64_t found;
    };
    for (const Case& c : {Case{"cd", 4, 2}, Case{"x", 4, -1}, Case{"cd", 3, -1}, Case{"a", 1, 0}}) {
        P<CMemoryIOStream> source = streamOf("abcd");
        P<CPeekableInStream> peekable = makeP<CPeekableInStream>(source.get());
        P<IMemoryBlock> pattern = makeP<CMemoryBlock>(static_cast<std::int32_t>(std::strlen(c.pattern)), c.pattern);
        EXPECT_EQ(peekable->find(pattern.get(), c.lookahead, nullptr), c.found) << c.pattern << " " << c.lookahead;
        char first;
        EXPECT_EQ(peekable->read(&first, 1), 1);
        EXPECT_EQ(first, 'a');
    }
}

TEST(PeekableStream, SkipCountsBufferedBytesAndClearBufferLosesThem) {
    P<CMemoryIOStream> source = streamOf("abcd");
    P<CPeekableInStream> peekable = makeP<CPeekableInStream>(source.get());
    char buffer[2];
    peekable->peek(buffer, 2);
    // Two of the three bytes come from the buffer and the third from the source, so 'd' is next.
    EXPECT_EQ(peekable->skip(3), 3);
    EXPECT_EQ(peekable->read(buffer, 1), 1);
    EXPECT_EQ(buffer[0], 'd');

    P<CMemoryIOStream> again = streamOf("abcd");
    P<CPeekableInStream> lossy = makeP<CPeekableInStream>(again.get());
    lossy->peek(buffer, 2);
    // The peek already took "ab" out of the source, so dropping the buffer loses both and reading
    // goes on at 'c'.
    lossy->clearBuffer();
    EXPECT_EQ(lossy->read(buffer, 1), 1);
    EXPECT_EQ(buffer[0], 'c');
}
TEST(MemoryStream, APositionPastABlockShrunkByAnotherHolderStandsAtTheNewEnd) {
    // Two streams share a block; the second empties or cuts it while the first stands at 8.
    struct Case {
        const char* name;
        std::int32_t kept;
        // Gives its result as text, so that calls with different return types fit into one table.
        std::function<std::string(CMemoryIOStream&)> call;
        std::string expected;
    };
    char buffer[4] = {};
    const std::vector<Case> cases{
        {"read", 0, [&](CMemoryIOStream& s) { return std::to_string(s.read(buffer, 4)); }, "0"},
        {"skip", 3, [](CMemoryIOStream& s) { return std::to_string(s.skip(4)); }, "0"},
        {"position", 3, [](CMemoryIOStream& s) { return std::to_string(s.getPosition()); }, "3"},
        {"end", 3, [](CMemoryIOStream& s) { return std::to_string(s.isEOF()); }, "1"},
        {"relative seek", 5,
         [](CMemoryIOStream& s) {
             // The step counts from the new end, 5 - 1 = 4; from the old position it would give 7.
             s.seekRelative(-1);
             return std::to_string(s.getPosition());
         },
         "4"},
        {"write", 2,
         [](CMemoryIOStream& s) {
             // The bytes land at the new end, 2, and leave no gap up to the old position 8.
             s.write("ab", 2);
             P<IMemoryBlock> block = s.getMemoryBlock();
             return std::string(reinterpret_cast<const char*>(block->getData()),
                                static_cast<std::size_t>(block->getSize()));
         },
         "01ab"},
    };
    for (const Case& c : cases) {
        P<CMemoryIOStream> first = streamOf("0123456789");
        first->seek(8);
        // The second stream is a temporary and is gone after this statement. The block stays, cut
        // to the new size, because the first stream holds it too.
        makeP<CMemoryIOStream>(first->getMemoryBlock())->getMemoryBlock()->setSize(c.kept);
        EXPECT_EQ(c.call(*first), c.expected) << c.name;
        EXPECT_LE(first->getPosition(), first->getSize()) << c.name;
    }
}
