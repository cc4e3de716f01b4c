/*
 * Runs temporary files and folders through the process-wide system, from creation in the temporary
 * folder to deletion on disk.
 */
#include "core/services/ISystem.h"
#include "core/services/Services.h"
#include "core/uri/IURI.h"
#include "tests/support/PrintableText.h"
#include <gtest/gtest.h>

namespace tavo::win32 {
namespace {

using tests::printable;

TEST(TemporaryFiles, AreMadeInTheTemporaryFolderAndDeletedTogether) {
    ISystem& system = *getSystem();
    P<IURI> first = system.createTemporaryFile(String("rc"), String(".tmp"));
    P<IURI> second = system.createTemporaryFile(String("rc"), String(".tmp"));
    EXPECT_EQ(printable(first->getParentURI()->toString()), printable(system.getTempFolder()->toString()));
    EXPECT_TRUE(system.fileExists(first.get()));
    // Deleting the second file by hand means that deleteTemporaryFiles meets one file that is
    // already gone and must still remove the first.
    EXPECT_TRUE(system.deleteFile(second.get()));
    system.deleteTemporaryFiles();
    EXPECT_FALSE(system.fileExists(first.get()));
    // Made after the joint deletion, so the test removes this folder itself.
    P<IURI> folder = system.createTemporaryFolder(String("rc"), String(""));
    EXPECT_TRUE(system.folderExists(folder.get()));
    EXPECT_TRUE(system.deleteFolder(folder.get()));
}

} // namespace
} // namespace tavo::win32
