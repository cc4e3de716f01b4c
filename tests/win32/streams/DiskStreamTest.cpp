#include "core/errors/CObjectError.h"
#include "core/errors/CURIError.h"
#include "core/uri/CURI.h"
#include "data/streams/CMemoryIOStream.h"
#include "data/streams/StreamErrors.h"
#include "tests/support/PrintableText.h"
#include "tests/support/TempFolder.h"
#include "win32/streams/CDiskStreams.h"
#include "win32/streams/DiskOpenFlags.h"
#include <gtest/gtest.h>
#include <string>

using namespace tavo;
using namespace tavo::win32;

namespace {

class DiskStreams : public ::testing::Test {
protected:
    void SetUp() override { folder_.write(L"twelve.bin", "0123456789ab"); }
    P<IURI> twelve() const { return folder_.uri(L"twelve.bin"); }
    P<CDiskStreamFactory> factory_ = makeP<CDiskStreamFactory>();
    tests::TempFolder folder_{L"disk"};
};

} // namespace

TEST(DiskOpenFlags, MapTheCodesAndRefuseOthers) {
    const DiskOpenFlags read =
        diskOpenFlags(ShareMode::ReadWrite, Disposition::OpenExisting, DiskAccess::Read, false, true);
    EXPECT_EQ(read.shareMode, DWORD{FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE});
    EXPECT_EQ(read.creationDisposition, DWORD{OPEN_EXISTING});
    EXPECT_EQ(read.desiredAccess, DWORD{GENERIC_READ});
    EXPECT_EQ(read.attributes, DWORD{FILE_ATTRIBUTE_NORMAL});
    const DiskOpenFlags both = diskOpenFlags(ShareMode::ReadWrite, Disposition::OpenOrCreate,
                                             DiskAccess::Read | DiskAccess::Write, true, false);
    EXPECT_EQ(both.shareMode, DWORD{FILE_SHARE_READ | FILE_SHARE_WRITE});
    EXPECT_EQ(both.desiredAccess, DWORD{GENERIC_READ | GENERIC_WRITE});
    EXPECT_EQ(both.attributes, DWORD{FILE_ATTRIBUTE_NORMAL | FILE_FLAG_DELETE_ON_CLOSE});
    EXPECT_THROW(diskOpenFlags(3, 1, DiskAccess::Read, false, true), CInvalidArgError);
    EXPECT_THROW(diskOpenFlags(0, 0, DiskAccess::Read, false, true), CInvalidArgError);
}

TEST_F(DiskStreams, OpenServesFileSchemesOnlyAndReportsMissingFiles) {
    EXPECT_FALSE(factory_->tryOpenInStream(makeP<CURI>(String("registry:HKEY_USERS")).get(), ShareMode::Read));
    EXPECT_THROW(factory_->openInStream(makeP<CURI>(String("registry:HKEY_USERS")).get(), ShareMode::Read),
                 CFileNotFoundError);
    EXPECT_THROW(factory_->tryOpenInStream(folder_.uri(L"missing.bin").get(), ShareMode::Read), CFileNotFoundError);
    const std::string upper = "FILE" + tests::printable(twelve()->toString()).substr(4);
    EXPECT_TRUE(factory_->tryOpenInStream(makeP<CURI>(String(upper.c_str())).get(), ShareMode::Read));
    EXPECT_THROW(factory_->tryOpenOutStream(folder_.uri(L"new.bin").get(), 3, Disposition::CreateAlways, false),
                 CInvalidArgError);
    EXPECT_FALSE(folder_.exists(L"new.bin"));
}

TEST_F(DiskStreams, ReadsAndSkipsStopAtTheEndButSkipFullyDoesNot) {
    P<ISeekableInStream> in = factory_->openSeekableInStream(twelve().get(), ShareMode::Read);
    char buffer[8];
    in->seek(10);
    EXPECT_EQ(in->read(buffer, 5), 2);
    in->seek(10);
    EXPECT_EQ(in->skip(5), 2);
    EXPECT_EQ(in->getPosition(), 12);
    in->seek(10);
    in->skipFully(5);
    EXPECT_EQ(in->getPosition(), 15);
    EXPECT_TRUE(in->isEOF());
    EXPECT_EQ(in->read(buffer, 1), 0);
    EXPECT_EQ(in->skip(3), 0);
    EXPECT_EQ(in->getPosition(), 15);
    in->seek(10);
    EXPECT_THROW(in->readFully(buffer, 8), CEndOfStreamError);
    EXPECT_EQ(in->getPosition(), 12);
    in->seekFromEnd(-2);
    EXPECT_EQ(in->getPosition(), 10);
    EXPECT_THROW(in->seek(-1), CError);
    EXPECT_THROW(in->read(buffer, -1), CInvalidArgError);
    EXPECT_THROW(in->reset(nullptr), CInvalidArgError);
}

TEST_F(DiskStreams, MarkersWorkAcrossDiskStreamsButNotFromMemory) {
    P<ISeekableInStream> in = factory_->openSeekableInStream(twelve().get(), ShareMode::Read);
    in->seek(4);
    P<IStreamMarker> mark = in->mark();
    char buffer[4];
    in->readFully(buffer, 4);
    in->reset(mark.get());
    EXPECT_EQ(in->getPosition(), 4);
    P<ISeekableInStream> other = factory_->openSeekableInStream(twelve().get(), ShareMode::Read);
    other->reset(mark.get());
    EXPECT_EQ(other->getPosition(), 4);
    P<CMemoryIOStream> memory = makeP<CMemoryIOStream>();
    P<IStreamMarker> foreign = memory->mark();
    EXPECT_THROW(in->reset(foreign.get()), CCastError);
}

TEST_F(DiskStreams, DispositionsCreateEmptyOrKeepAndShareModesAreEnforced) {
    {
        P<IOutStream> out = factory_->openOutStream(twelve().get(), ShareMode::None, Disposition::OpenOrCreate, false);
        out->write("XY", 2);
        EXPECT_EQ(out->writeCounted("1234567", 7), 7);
    }
    EXPECT_EQ(folder_.read(L"twelve.bin"), "XY12345679ab");
    {
        P<IOutStream> out = factory_->openOutStream(twelve().get(), ShareMode::None, Disposition::CreateAlways, false);
        EXPECT_EQ(out->getSize(), 0);
    }
    folder_.write(L"twelve.bin", "0123456789ab");
    P<IInStream> exclusive = factory_->openInStream(twelve().get(), ShareMode::None);
    EXPECT_THROW(factory_->openInStream(twelve().get(), ShareMode::ReadWrite), CError);
    exclusive->close();
    P<IInStream> reader = factory_->openInStream(twelve().get(), ShareMode::Read);
    EXPECT_TRUE(factory_->openInStream(twelve().get(), ShareMode::ReadWrite));
    EXPECT_THROW(factory_->openOutStream(twelve().get(), ShareMode::ReadWrite, Disposition::OpenExisting, false),
                 CError);
}

TEST_F(DiskStreams, CloseIsFinalAndDeleteOnCloseRemovesTheFile) {
    P<IIOStream> io =
        factory_->openIOStream(folder_.uri(L"gone.bin").get(), ShareMode::None, Disposition::CreateAlways, true);
    io->write("abc", 3);
    EXPECT_TRUE(folder_.exists(L"gone.bin"));
    io->close();
    io->close();
    EXPECT_TRUE(io->isClosed());
    EXPECT_TRUE(io->getURI());
    EXPECT_THROW(io->getPosition(), CStreamClosedError);
    EXPECT_FALSE(folder_.exists(L"gone.bin"));
}
