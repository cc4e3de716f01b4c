/*
 * Checks what the error classes report about themselves: titles and messages filled in when the
 * caller gives none, object and URI texts put in place of a template's markers, and the narrow
 * text from what(). Titles and messages are compared as std::string, through printable or
 * messageOf. The last two tests concern per-thread state: what() reuses one block of converted
 * text on a thread, and it must still answer when a foreign object sits in that thread's storage.
 */
#include "core/errors/CObjectError.h"
#include "core/errors/CURIError.h"
#include "core/services/Services.h"
#include "core/text/StringConversions.h"
#include "core/threading/CThreadLocalStorage.h"
#include "core/uri/CURI.h"
#include "tests/support/PrintableText.h"

#include <gtest/gtest.h>

#include <string>

namespace tavo {
namespace {

using tests::printable;

// Its fixed toString is the source of "object: thing" in the expected messages.
class CThing : public CObject {
public:
    String toString() const override { return String("thing"); }
};

std::string messageOf(const CException& error) {
    return printable(error.getMessage());
}

TEST(Errors, PlainErrorsFillInMissingTitlesAndMessages) {
    const String null(String::null);
    // A null text and an empty one differ here: CError turns a null message into "Unspecified
    // error" but keeps an empty message as "". The base CException fills in nothing, so its title
    // stays null.
    CError unnamed(null, null);
    EXPECT_EQ(printable(unnamed.getTitle()), "Error");
    EXPECT_EQ(messageOf(unnamed), "Unspecified error");
    EXPECT_EQ(messageOf(CError(String(), null)), "");
    EXPECT_TRUE(CException(null, null).getTitle()->isNull());
    EXPECT_EQ(printable(COutOfmemoryException(null).getTitle()), "OutOfMemory");
    EXPECT_EQ(messageOf(CInvalidVolumeIDError(String("osfs:Q"))), "Invalid volume id: osfs:Q");
    EXPECT_EQ(messageOf(CNoSuchObjectError()), "No such object.");
}

TEST(Errors, ObjectErrorsDescribeTheirObject) {
    P<CThing> thing = makeP<CThing>();
    const std::string typeName = typeid(CThing).name();
    const String template_("before %OBJECTDESC% after");
    // A live object describes itself with its toString, a bare type with its class name. With
    // neither, a template's marker becomes "unknown object", while the ready-made messages leave
    // the place empty, as in "(): draw.". A null template leaves just the description.
    struct Case {
        CObjectError error;
        std::string message;
    } cases[] = {
        {CObjectError(thing.get(), nullptr, template_), "before object: thing after"},
        {CObjectError(nullptr, nullptr, template_), "before unknown object after"},
        {CObjectError(nullptr, &typeid(CThing), template_), "before object class: " + typeName + " after"},
        {CObjectError(thing.get(), nullptr, String(String::null)), "object: thing"},
        {CInvalidArgError(String(), String(String::null)),
         "An invalid argument was passed to method 'unspecified method' of '': unspecified argument"},
        {CInvalidArgError(String("width"), String("resize"), thing.get()),
         "An invalid argument was passed to method 'resize' of 'object: thing': width"},
        {CMethodNotImplementedError(String("draw")), "Method not implemented (): draw."},
        {CMethodNotImplementedError(String(), nullptr, &typeid(CThing)),
         "Method not implemented (object class: " + typeName + "): unspecified method."},
        {CInvalidObjectStateError(String("closed"), thing.get()),
         "The object is in an invalid state (object: thing): closed."},
        {CEndOfEnumError(), "The object is in an invalid state (): end of enumeration already reached."},
    };
    // The specific errors were copied into a CObjectError member, so their base part alone is left
    // here; the finished message must already be stored in it.
    for (const Case& c : cases) {
        EXPECT_EQ(messageOf(c.error), c.message);
        EXPECT_EQ(printable(c.error.getTitle()), "Object error");
    }
}

TEST(Errors, URIErrorsShowPathsAndKeepTheirOwnCopy) {
    P<IURI> uri = makeP<CURI>(String("file:///C:/dir/x.txt"));
    // Both markers are replaced, not just the first.
    CURIError twice(String("%URI% or %URI%"), nullptr);
    EXPECT_EQ(messageOf(twice), "<uri unknown> or <uri unknown>");
    EXPECT_EQ(printable(twice.getTitle()), "Error");

    CFileNotFoundError withDetail(String("(gone)"), *uri);
    EXPECT_EQ(messageOf(withDetail), "The file 'C:\\dir\\x.txt' was not found. (gone)");
    EXPECT_EQ(printable(withDetail.getTitle()), "FileNotFoundError");
    ASSERT_TRUE(withDetail.getURI());
    // Another pointer with the same text: the error holds a copy, so the caller's URI may change
    // or go away without altering it.
    EXPECT_NE(withDetail.getURI().get(), uri.get());
    EXPECT_EQ(printable(withDetail.getURI()->toString()), "file:///C:/dir/x.txt");

    EXPECT_FALSE(CFileNotFoundError(String("ready text")).getURI());
    EXPECT_EQ(messageOf(CFileNotFoundError()), "The file was not found.");
    EXPECT_EQ(messageOf(CFileAccessDeniedError(*uri)), "The access of the file 'C:\\dir\\x.txt' was denied.");
    EXPECT_EQ(printable(CFileError(String("x"), uri.get()).getTitle()), "FileError");

    P<IURI> web = makeP<CURI>(String("http://host/page"));
    // A web address has no file path to show, so the message quotes the URI's own text.
    EXPECT_EQ(messageOf(CURITypeNotSupportedError(web.get())),
              "This type of URI ('http://host/page') is not supported.");
    EXPECT_EQ(messageOf(CURITypeNotSupportedError(nullptr)), "This type URI is not supported.");
}

TEST(Errors, URIWithoutAWindowsPathShowsItsText) {
    // A relative path this long has no Windows form; the error must still be the file error.
    std::string longPath(260, 'a');
    P<IURI> uri = makeP<CURI>(String(longPath.c_str()));
    EXPECT_EQ(messageOf(CFileNotFoundError(*uri)), "The file '" + longPath + "' was not found.");
}

TEST(Errors, WhatGivesCodePageTextFromOneBlockPerThread) {
    CError codePage(String("plain text"));
    // Compares pointers on purpose: plain text needs no conversion, so what() hands out the
    // message's own data.
    EXPECT_EQ(codePage.what(), codePage.getMessage().narrowData());

    // The literal is split before "e" because a hex escape takes in every hex digit that follows,
    // and "\x9fe" would be read as one escape.
    CError first(fromUTF8("Gr\xc3\xbc\xc3\x9f"
                          "e"));
    CError second(fromUTF8("\xc3\xa9t\xc3\xa9"));
    const char* firstText = first.what();
    EXPECT_EQ(std::string(firstText), "Gr\xfc\xdf"
                                      "e");
    // This call overwrites the block that firstText points to, so the first text had to be
    // compared before it.
    const char* secondText = second.what();
    EXPECT_EQ(std::string(secondText), "\xe9t\xe9");
    EXPECT_EQ(firstText, secondText) << "the thread's block is reused";
}

TEST(Errors, WhatNeverThrows) {
    CThreadLocalStorage& storage = *getThreadLocalStorage();
    P<CThing> intruder = makeP<CThing>();
    storage.setObject(intruder.get());
    CError error(fromUTF8("\xc3\xa9"));
    EXPECT_STRNE(error.what(), "");
    // Empties the slot so that later tests on this thread do not meet the intruder.
    storage.setObject(nullptr);
}

} // namespace
} // namespace tavo
