/*
 * Exercises plain memory blocks, the pooled blocks a manager lends out, and the manager itself.
 * blockOf and bytesOf turn strings into blocks and back, so most expectations read as text, while
 * CByteChannel stands in for a stream in the serialization test. A pooled block draws its buffer
 * from a size class and hands it back when its last reference goes, which is why the manager tests
 * follow buffers by address and by getCachedBytes. Each test that needs a manager builds its own,
 * so no pool state passes from one test to another.
 */
#include "core/errors/CException.h"
#include "core/memory/CCachedMemoryBlock.h"
#include "core/memory/CMemoryBlock.h"
#include "core/memory/CMemoryManager.h"
#include "core/object/InterfaceCast.h"
#include <cstring>
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <thread>
#include <vector>

using namespace tavo;

namespace {

// The size is passed explicitly, so zero bytes inside the string would reach the block too.
P<CMemoryBlock> blockOf(const std::string& bytes) {
    return makeP<CMemoryBlock>(static_cast<std::int32_t>(bytes.size()), bytes.data());
}

// Takes getSize() bytes, not the capacity, so the spare room behind the contents never enters a
// comparison.
std::string bytesOf(const IMemoryBlock& block) {
    return std::string(reinterpret_cast<const char*>(block.getData()), static_cast<std::size_t>(block.getSize()));
}

/// Keeps what a block writes and gives it back, as the streams do.
class CByteChannel : public CObject, public virtual ISerialWriter, public virtual ISerialReader {
public:
    // Counts and bytes are kept apart, so a test can check the written size by itself or slip in a
    // count of its own.
    void writeCount(std::int32_t count) override { counts.push_back(count); }
    void writeBytes(const void* data, std::int32_t length) override {
        bytes.append(static_cast<const char*>(data), static_cast<std::size_t>(length));
    }
    // at() throws once more counts are asked for than were written, so a reader that takes too
    // many fails visibly.
    std::int32_t readCount() override { return counts.at(nextCount++); }
    // Has no bounds check of its own: the reader must ask for no more bytes than are left after
    // nextByte.
    void readBytes(void* data, std::int32_t length) override {
        std::memcpy(data, bytes.data() + nextByte, static_cast<std::size_t>(length));
        nextByte += static_cast<std::size_t>(length);
    }

    std::vector<std::int32_t> counts;
    std::string bytes;
    std::size_t nextCount = 0;
    std::size_t nextByte = 0;
};

} // namespace

TEST(MemoryBlock, ComparesBySizeThenByUnsignedBytes) {
    // Different sizes give the size difference (5 - 3 = 2, 2 - 4 = -2). Equal sizes give only the
    // sign of the first differing byte: 0x80 against 0x01 is 1, not 127, and would come out
    // negative if bytes were compared as signed.
    const std::tuple<std::string, std::string, std::int32_t> cases[] = {
        {"abcde", "abc", 2},  {"ab", "abcd", -2}, {"\x80", "\x01", 1},
        {"\x01", "\x80", -1}, {"", "", 0},        {"xy", "xy", 0},
    };
    for (const auto& [left, right, order] : cases)
        EXPECT_EQ(blockOf(left)->compareTo(*blockOf(right)), order) << left << " / " << right;
    EXPECT_TRUE(blockOf("abc")->startsWith(*blockOf("ab")));
    EXPECT_TRUE(blockOf("abc")->startsWith(*blockOf("")));
    // A prefix longer than the block is answered with false.
    EXPECT_FALSE(blockOf("ab")->startsWith(*blockOf("abc")));
    EXPECT_FALSE(blockOf("abc")->startsWith(*blockOf("ac")));
}

TEST(MemoryBlock, EditsItsBytes) {
    const P<CMemoryBlock> block = blockOf("\x01\x02\x03\x04\x05");
    block->remove(1, 2);
    EXPECT_EQ(bytesOf(*block), "\x01\x04\x05");
    // A capacity below the size cuts the contents as well: three bytes become two.
    block->setCapacity(2);
    EXPECT_EQ(bytesOf(*block), "\x01\x04");
    EXPECT_EQ(block->getCapacity(), 2);
    block->fill(0x7F);
    EXPECT_EQ(bytesOf(*block), "\x7F\x7F");
    // Two bytes already fill the capacity of 2, so this append has to grow the buffer and carry
    // the old bytes over.
    block->append("xyz", 3);
    EXPECT_EQ(bytesOf(*block), "\x7F\x7Fxyz");
    block->assign(*blockOf("q"));
    EXPECT_EQ(bytesOf(*block), "q");
    EXPECT_EQ(makeMemoryBlock(7)->getSize(), 7);
    EXPECT_EQ(makeP<CMemoryBlock>()->getCapacity(), 0);
}

TEST(MemoryBlock, CopiesItsOwnBytesSafely) {
    CMemoryManager manager(CMemoryManager::streamClassCount);
    // One plain and one pooled block, because each kind grows its buffer in its own way.
    const P<IMemoryBlock> blocks[] = {blockOf("abcd"), manager.getBlock(4)};
    std::memcpy(blocks[1]->getData(), "abcd", 4);
    for (const P<IMemoryBlock>& block : blocks) {
        // The source is the block's own buffer, which growth may replace, so the old bytes must
        // stay readable until they are copied. Each round doubles the size: 4, 8, 16, 32, 64
        // bytes, or sixteen times "abcd".
        for (int i = 0; i < 4; ++i)
            block->append(block->getData(), block->getSize());
        std::string sixteenTimes;
        for (int i = 0; i < 16; ++i)
            sixteenTimes += "abcd";
        EXPECT_EQ(bytesOf(*block), sixteenTimes);
        // Source and destination overlap by two bytes here, so the copy has to cope with
        // overlapping ranges.
        block->setData(block->getData() + 1, 3);
        EXPECT_EQ(bytesOf(*block), "bcd");
    }
}

TEST(MemoryBlock, WritesItsSizeThenItsBytesAndReadsThemBack) {
    const P<CByteChannel> channel = makeP<CByteChannel>();
    blockOf("hello")->write(*channel);
    EXPECT_EQ(channel->counts, std::vector<std::int32_t>{5});
    const P<CMemoryBlock> copy = makeP<CMemoryBlock>();
    EXPECT_TRUE(copy->read(*channel));
    EXPECT_EQ(bytesOf(*copy), "hello");
    // The first count was used up by the read above, so the next read meets -1. It must throw
    // before it touches the contents, which still say "hello" afterwards.
    channel->counts.push_back(-1);
    EXPECT_THROW(copy->read(*channel), CError);
    EXPECT_EQ(bytesOf(*copy), "hello");
}

TEST(MemoryManager, ServesEachSizeFromItsPowerOfTwoClass) {
    CMemoryManager manager(CMemoryManager::streamClassCount);
    // The capacity is the first power of two strictly above the size, and at least 2: 1000 gets
    // 1024, but 1024 itself gets 2048.
    for (auto [size, capacity] : {std::pair{1, 2}, {2, 4}, {3, 4}, {1000, 1024}, {1024, 2048}, {0, 2}}) {
        const P<IMemoryBlock> block = manager.getBlock(size);
        EXPECT_EQ(block->getSize(), size);
        EXPECT_EQ(block->getCapacity(), capacity) << size;
        EXPECT_TRUE(interfaceCast<CCachedMemoryBlock>(block.get())) << size;
    }
    // Four classes serve sizes up to 15 with buffers of 2, 4, 8 and 16 bytes. A size of 16 would
    // need a fifth, so it gets a plain block of exactly 16 bytes.
    CMemoryManager small(4);
    const P<IMemoryBlock> plain = small.getBlock(16);
    EXPECT_FALSE(interfaceCast<CCachedMemoryBlock>(plain.get())) << "beyond the last class";
    EXPECT_EQ(plain->getCapacity(), 16);
}

TEST(MemoryManager, ReusesReleasedBuffers) {
    CMemoryManager manager(CMemoryManager::streamClassCount);
    P<IMemoryBlock> block = manager.getBlock(600);
    // Kept only to be compared with a later address; it is not read through after the release.
    const std::uint8_t* buffer = block->getData();
    block.reset();
    // The count goes by the lowest size above one byte less than the class, not by the buffer: 600
    // lies in 512 to 1023, so its 1024-byte buffer counts as 512.
    EXPECT_EQ(manager.getCachedBytes(), 512u);
    // 1000 falls in the same class as 600, so the waiting buffer is handed out again and the
    // cached count drops to zero.
    block = manager.getBlock(1000);
    EXPECT_EQ(block->getData(), buffer);
    EXPECT_EQ(block->getSize(), 1000);
    EXPECT_EQ(manager.getCachedBytes(), 0u);
    block.reset();
    // The returned block dies at the end of this statement, so the pool holds a second buffer by
    // the time purge runs.
    manager.getBlock(5);
    manager.purge();
    EXPECT_EQ(manager.getCachedBytes(), 0u);
    // A purge empties the pool but leaves the manager able to serve new blocks.
    EXPECT_NE(manager.getBlock(600)->getData(), nullptr);
}

TEST(MemoryManager, GrowingAPooledBlockSwapsBuffersWithThePool) {
    CMemoryManager manager(CMemoryManager::streamClassCount);
    const P<IMemoryBlock> block = manager.getBlock(10);
    std::memcpy(block->getData(), "0123456789", 10);
    const std::uint8_t* small = block->getData();
    // A capacity of 100 moves the block from a 16-byte to a 128-byte buffer. The contents go
    // along, and the old buffer returns to the pool, where getBlock(12) then finds it.
    block->setCapacity(100);
    EXPECT_EQ(bytesOf(*block), "0123456789");
    EXPECT_EQ(block->getCapacity(), 128);
    EXPECT_EQ(manager.getCachedBytes(), 8u) << "the class-3 buffer waits in the pool";
    EXPECT_EQ(manager.getBlock(12)->getData(), small);
    // Only the size follows the smaller capacity down, from 10 to 4.
    block->setCapacity(4);
    EXPECT_EQ(block->getCapacity(), 128) << "a pooled block never shrinks its buffer";
    EXPECT_EQ(block->getSize(), 4);
}

TEST(MemoryManager, ABlockKeepsItsManagerAlive) {
    P<IMemoryBlock> block;
    {
        const P<CMemoryManager> manager = makeP<CMemoryManager>(CMemoryManager::streamClassCount);
        block = manager->getBlock(20);
    }
    // The local manager reference is already gone. Growing from 20 to 300 bytes needs another
    // buffer, and the reset gives one back, so both steps need a living manager. The test passes
    // by reaching its end.
    block->setSize(300);
    block.reset();
}

TEST(MemoryManager, ServesSeveralThreadsAtOnce) {
    const P<CMemoryManager> manager = makeP<CMemoryManager>(CMemoryManager::streamClassCount);
    std::vector<std::thread> workers;
    for (int t = 0; t < 4; ++t)
        workers.emplace_back([&manager, t] {
            std::vector<P<IMemoryBlock>> kept;
            for (int i = 0; i < 2000; ++i) {
                // Sizes run from 1 to 300, and t shifts the sequence so that the threads do not
                // ask for the same size in step.
                P<IMemoryBlock> block = manager->getBlock(1 + (i * 37 + t) % 300);
                block->fill(static_cast<std::uint8_t>(t));
                // Growing fourfold makes the block change buffers while other threads use the
                // pool.
                if (i % 3 == 0)
                    block->setSize(block->getSize() * 4);
                // Up to eight blocks outlive their round, so buffers come back later than they
                // were taken and in a mixed pattern.
                if (i % 5 == 0)
                    kept.push_back(block);
                if (kept.size() > 8)
                    kept.erase(kept.begin());
            }
        });
    for (std::thread& worker : workers)
        worker.join();
    // Each worker's kept blocks were destroyed before its join returned, so their buffers are in
    // the pool now.
    EXPECT_GT(manager->getCachedBytes(), 0u);
    manager->purge();
    EXPECT_EQ(manager->getCachedBytes(), 0u);
}

TEST(MemoryBlock, SizesPastWhatABlockHoldsRaiseOutOfMemoryBeforeAnyCopy) {
    CMemoryManager manager(CMemoryManager::streamClassCount);
    const std::string start(16, 's');
    // Sums past the 32-bit size, and one that fits it but that no 32-bit heap gives.
    const std::int32_t lengths[] = {0x7FFFFFF8, 0x7FFFFFF0, std::numeric_limits<std::int32_t>::max(), 0x7FFF0000};
    for (const P<IMemoryBlock>& block : {P<IMemoryBlock>(blockOf(start)), manager.getBlock(16)}) {
        std::memcpy(block->getData(), start.data(), start.size());
        // The array holds two bytes while the appends claim about two gigabytes, so the size must
        // be refused before anything is read from it.
        const char source[] = "x";
        for (std::int32_t length : lengths) {
            // With 16 bytes present, adding 0x7FFFFFF0 gives 0x80000000, one more than a signed
            // 32-bit size can hold.
            EXPECT_THROW(block->append(source, length), COutOfmemoryException) << length;
            EXPECT_EQ(bytesOf(*block), start) << length;
        }
        EXPECT_THROW(block->setSize(0x7FFF0000), COutOfmemoryException);
        // The refused calls must leave the block usable, so an ordinary append still works.
        block->append(source, 1);
        EXPECT_EQ(bytesOf(*block), start + "x");
    }
}

TEST(MemoryManager, NoSizeClassNeedsABufferPast32Bits) {
    // A 31st class would serve 2^30 bytes with a 2^31-byte buffer, which a 32-bit capacity cannot name.
    CMemoryManager manager(40);
    try {
        // 2^30 bytes must come as a plain block of exactly that capacity, even though 40 classes
        // were asked for.
        const P<IMemoryBlock> block = manager.getBlock(0x40000000);
        EXPECT_FALSE(interfaceCast<CCachedMemoryBlock>(block.get()));
        EXPECT_EQ(block->getCapacity(), 0x40000000);
    } catch (const COutOfmemoryException&) {
        // A gigabyte the process could not have: the library's own error, as it must be.
    }
}
