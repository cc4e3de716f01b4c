/*
 * Checks how raiseError turns Windows error codes into exceptions: codes for missing files become
 * CFileNotFoundError, others a plain CError. Expected messages are built from getSystemErrorText,
 * so they hold in any language of Windows.
 */
#include "win32/system/SystemError.h"
#include "core/errors/CURIError.h"
#include "core/uri/CURI.h"
#include "tests/support/PrintableText.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

namespace tavo {
namespace {

using tests::printable;

// The placeholder is replaced by the system's text for the code.
const String eventMessage("Error creating event (%ERRORDESC%).");

std::string expectedText(DWORD code) {
    return "Error creating event (" + printable(win32::getSystemErrorText(code)) + ").";
}

TEST(SystemError, MissingFilesBecomeFileNotFoundErrors) {
    try {
        win32::raiseError(ERROR_FILE_NOT_FOUND, eventMessage);
        FAIL();
    } catch (const CFileNotFoundError& error) {
        EXPECT_EQ(printable(error.getMessage()), expectedText(ERROR_FILE_NOT_FOUND));
        EXPECT_EQ(printable(error.getTitle()), "FileNotFoundError");
        EXPECT_FALSE(error.getURI());
    }
    P<IURI> uri = makeP<CURI>(String("file:///C:/gone.txt"));
    try {
        win32::raiseError(ERROR_PATH_NOT_FOUND, String(), uri.get());
        FAIL();
    } catch (const CFileNotFoundError& error) {
        // With an empty message and a URI, the error words its own text and shows the URI as a
        // native path.
        EXPECT_EQ(printable(error.getMessage()), "The file 'C:\\gone.txt' was not found.");
        ASSERT_TRUE(error.getURI());
    }
}

TEST(SystemError, OtherCodesBecomeErrorsWithTheSystemText) {
    try {
        win32::raiseError(ERROR_ACCESS_DENIED, eventMessage);
        // The derived type has to be caught first; the CError handler would take it as well and
        // hide a wrong type.
        FAIL();
    } catch (const CFileNotFoundError&) {
        FAIL() << "not a missing file";
    } catch (const CError& error) {
        EXPECT_EQ(printable(error.getMessage()), expectedText(ERROR_ACCESS_DENIED));
        EXPECT_EQ(printable(error.getTitle()), "Error");
    }
    try {
        // With a null message the system's text stands alone.
        win32::raiseError(ERROR_ACCESS_DENIED, String(String::null));
        FAIL();
    } catch (const CError& error) {
        EXPECT_EQ(printable(error.getMessage()), printable(win32::getSystemErrorText(ERROR_ACCESS_DENIED)));
        EXPECT_FALSE(error.getMessage()->isEmpty());
    }
}

TEST(SystemError, SystemTextLosesOneFinalLineBreak) {
    // Only one break goes, as "\r\n" or "\n"; a lone "\r" stays.
    for (auto [text, cut] : {std::pair{"a\r\n", "a"}, {"a\n", "a"}, {"a\n\n", "a\n"}, {"a\r", "a\r"}, {"", ""}})
        EXPECT_EQ(printable(win32::withoutFinalLineBreak(String(text))), cut);
    // A code the system does not know gives an empty text.
    EXPECT_EQ(printable(win32::getSystemErrorText(0xDEADBEEF)), "");
}

} // namespace
} // namespace tavo
