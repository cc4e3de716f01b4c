#include "DocumentXml.h"
#include "core/errors/CException.h"
#include "graphics/document/Base64Unpadded.h"
#include "graphics/elements/CGraphicDummy.h"
#include "graphics/elements/CGraphicMirror.h"
#include "graphics/xml/XmlValues.h"
#include "wxutil/src/wxutil/CWXError.h"
#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/mstream.h>

using namespace graphics;
using namespace graphics::testing;

namespace {

std::string decoded(std::string_view text) {
    auto bytes = base64DecodeUnpadded(text);
    return bytes ? std::string(bytes->begin(), bytes->end()) : "<none>";
}

std::string encoded(std::string_view bytes) {
    auto text = base64EncodeUnpadded(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    return text ? *text : "<none>";
}

wxBitmap pictureWithAlpha(int width, int height) {
    wxImage image(width, height);
    image.SetRGB(wxRect(0, 0, width, height), 200, 10, 20);
    image.SetAlpha();
    memset(image.GetAlpha(), 255, static_cast<size_t>(width) * height);
    for (int x = 0; x < width; ++x)
        image.SetAlpha(x, 0, 77);
    return wxBitmap(image, 32);
}

/// A mirror of the given id whose document nests `depth` more mirrors.
wxString nestedMirrors(int depth, int id) {
    wxString text;
    for (int i = 0; i < depth; ++i)
        text += wxString::Format(R"(<mirror unique="%d" type="mirror"><graphic-document>)", id + i);
    for (int i = 0; i < depth; ++i)
        text += "</graphic-document></mirror>";
    return "<doc>" + text + "</doc>";
}

} // namespace

TEST(Base64, EncodesWithoutPaddingAndDecodesEveryCharacterAsData) {
    for (auto [bytes, text] : {std::pair{"abc", "YWJj"}, {"ab", "YWI"}, {"a", "YQ"}, {"", ""}, {"abcd", "YWJjZA"}})
        EXPECT_EQ(encoded(bytes), text) << bytes;
    EXPECT_EQ(decoded("YWI"), "ab");
    std::string padded = decoded("YWI=");
    ASSERT_EQ(padded.size(), 3u);
    EXPECT_EQ(padded.substr(0, 2), "ab");
    EXPECT_EQ(decoded("YQ"), "a");
    EXPECT_EQ(decoded("YWJjZA"), "abcd");
    const std::string all = [] {
        std::string s;
        for (int i = 0; i < 256; ++i)
            s += static_cast<char>(i);
        return s;
    }();
    EXPECT_EQ(decoded(encoded(all)), all);
}

TEST(ResourceStore, AttachmentsReadBase64AsAnyDecoderDoes) {
    auto xml =
        parseXml("<doc><data><![CDATA[YWJj\n]]></data><lead><![CDATA[\nYWJj]]></lead><blank><![CDATA[  ]]></blank>"
                 "<wrapped><![CDATA[YW\r\nJj\nZA=\n=\n]]></wrapped><text> YWJjZGU= </text><pad>==</pad></doc>");
    ASSERT_TRUE(xml);
    tavo::P<CBase64Resources> store = tavo::makeP<CBase64Resources>();
    std::unique_ptr<wxMemoryBuffer> data(store->readBuffer(xml->GetRoot(), "DATA"));
    ASSERT_TRUE(data);
    EXPECT_EQ(std::string(static_cast<const char*>(data->GetData()), data->GetDataLen()), "abc");
    std::unique_ptr<wxMemoryBuffer> lead(store->readBuffer(xml->GetRoot(), "lead"));
    ASSERT_TRUE(lead);
    EXPECT_EQ(std::string(static_cast<const char*>(lead->GetData()), lead->GetDataLen()), "abc");
    for (auto [name, bytes] : {std::pair{"wrapped", "abcd"}, {"text", "abcde"}}) {
        std::unique_ptr<wxMemoryBuffer> read(store->readBuffer(xml->GetRoot(), name));
        ASSERT_TRUE(read) << name;
        EXPECT_EQ(std::string(static_cast<const char*>(read->GetData()), read->GetDataLen()), bytes) << name;
    }
    EXPECT_EQ(store->readBuffer(xml->GetRoot(), "blank"), nullptr);
    EXPECT_EQ(store->readBuffer(xml->GetRoot(), "pad"), nullptr);
    EXPECT_EQ(store->readBuffer(xml->GetRoot(), "missing"), nullptr);
}

TEST(ResourceStore, BuffersRoundTrip) {
    wxXmlNode parent(wxXML_ELEMENT_NODE, "p");
    tavo::P<CBase64Resources> store = tavo::makeP<CBase64Resources>();
    wxMemoryBuffer buffer;
    buffer.AppendData("\x01\x02\xff\x00z", 5);
    store->writeBuffer(&parent, "payload", buffer);
    wxXmlNode* cdata = parent.GetChildren()->GetChildren();
    ASSERT_NE(cdata, nullptr);
    EXPECT_EQ(cdata->GetType(), wxXML_CDATA_SECTION_NODE);
    EXPECT_EQ(cdata->GetContent(), "AQL/AHo");
    std::unique_ptr<wxMemoryBuffer> read(store->readBuffer(&parent, "payload"));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->GetDataLen(), 5u);
    EXPECT_EQ(memcmp(read->GetData(), "\x01\x02\xff\x00z", 5), 0);
}

TEST(ResourceStore, NewPicturesAreKeptAsPngWithoutLoss) {
    wxXmlNode parent(wxXML_ELEMENT_NODE, "p");
    tavo::P<CBase64Resources> store = tavo::makeP<CBase64Resources>();
    store->writeImage(&parent, "alpha", pictureWithAlpha(8, 4), wxFileName());
    wxImage opaque(8, 4);
    opaque.SetRGB(wxRect(0, 0, 8, 4), 0, 0, 255);
    opaque.SetRGB(3, 1, 17, 200, 33);
    store->writeImage(&parent, "opaque", wxBitmap(opaque, 24), wxFileName());
    EXPECT_EQ(xml::findChild(&parent, "alpha")->GetAttribute("extension"), "png");
    EXPECT_EQ(xml::findChild(&parent, "opaque")->GetAttribute("extension"), "png");

    wxFileName none;
    std::unique_ptr<wxBitmap> alpha(store->readImage(&parent, "alpha", none));
    ASSERT_TRUE(alpha && alpha->IsOk());
    wxImage back = alpha->ConvertToImage();
    ASSERT_TRUE(back.HasAlpha());
    EXPECT_EQ(back.GetAlpha(3, 0), 77);
    EXPECT_EQ(back.GetAlpha(3, 2), 255);
    EXPECT_EQ(back.GetRed(3, 2), 200);
    std::unique_ptr<wxBitmap> png(store->readImage(&parent, "opaque", none));
    ASSERT_TRUE(png && png->IsOk());
    wxImage opaqueBack = png->ConvertToImage();
    EXPECT_EQ(opaqueBack.GetBlue(4, 2), 255);
    EXPECT_EQ(wxColour(opaqueBack.GetRed(3, 1), opaqueBack.GetGreen(3, 1), opaqueBack.GetBlue(3, 1)),
              wxColour(17, 200, 33));
    wxImage jpegPicture(8, 4);
    jpegPicture.SetRGB(wxRect(0, 0, 8, 4), 0, 0, 255);
    wxMemoryOutputStream jpegBytes;
    ASSERT_TRUE(jpegPicture.SaveFile(jpegBytes, wxBITMAP_TYPE_JPEG));
    std::vector<std::uint8_t> bytes(jpegBytes.GetLength());
    jpegBytes.CopyTo(bytes.data(), bytes.size());
    // A picture read from a document is written as the bytes it came in.
    store->writeImageAsRead(&parent, "jpeg", wxBitmap(jpegPicture, 24), wxFileName(), bytes);
    EXPECT_EQ(xml::findChild(&parent, "jpeg")->GetAttribute("extension"), "jpg");
    std::vector<std::uint8_t> again;
    std::unique_ptr<wxBitmap> jpeg(store->readImageAsStored(&parent, "jpeg", none, again));
    ASSERT_TRUE(jpeg && jpeg->IsOk());
    EXPECT_EQ(again, bytes);

    // The content decides: a JPEG without an extension, or named a PNG, is still read as the JPEG it is.
    for (const char* extension : {"", "png"}) {
        wxXmlNode* jpegNode = xml::findChild(&parent, "jpeg");
        jpegNode->DeleteAttribute("extension");
        if (*extension)
            jpegNode->AddAttribute("extension", extension);
        std::unique_ptr<wxBitmap> renamed(store->readImage(&parent, "jpeg", none));
        ASSERT_TRUE(renamed && renamed->IsOk()) << extension;
        EXPECT_GT(renamed->ConvertToImage().GetBlue(4, 2), 200);
    }
    auto broken =
        parseXml(R"(<p><a extension="png"><![CDATA[YWJjZGVm]]></a><b extension="JNG"><![CDATA[YWJj]]></b></p>)");
    EXPECT_EQ(store->readImage(broken->GetRoot(), "a", none), nullptr);
    EXPECT_EQ(store->readImage(broken->GetRoot(), "b", none), nullptr);
}

TEST(ResourceStore, ReferenceModeReadsAnExistingSourceFile) {
    const wxString base = wxFileName::CreateTempFileName("gm");
    wxRemoveFile(base);
    const wxString path = base + ".png";
    wxImage red(5, 3);
    red.SetRGB(wxRect(0, 0, 5, 3), 255, 0, 0);
    ASSERT_TRUE(red.SaveFile(path, wxBITMAP_TYPE_PNG));
    wxXmlNode parent(wxXML_ELEMENT_NODE, "p");
    tavo::P<CBase64Resources> writer = tavo::makeP<CBase64Resources>();
    writer->writeImage(&parent, "embedded", pictureWithAlpha(2, 2), wxFileName());
    writer->setReferenceSourceFiles(true);
    writer->writeImage(&parent, "referenced", pictureWithAlpha(2, 2), wxFileName(path));
    EXPECT_EQ(xml::findChild(&parent, "referenced"), nullptr);

    tavo::P<CBase64Resources> reader = tavo::makeP<CBase64Resources>();
    reader->setReferenceSourceFiles(true);
    wxFileName source(path);
    std::unique_ptr<wxBitmap> fromFile(reader->readImage(&parent, "embedded", source));
    ASSERT_TRUE(fromFile);
    EXPECT_EQ(fromFile->GetWidth(), 5);
    EXPECT_TRUE(source.IsOk());
    wxRemoveFile(path);
    std::unique_ptr<wxBitmap> fromAttachment(reader->readImage(&parent, "embedded", source));
    ASSERT_TRUE(fromAttachment);
    EXPECT_EQ(fromAttachment->GetWidth(), 2);
    EXPECT_FALSE(source.IsOk()) << "the missing source file is forgotten";
}

TEST(ResourceStore, WritesEachIdOnceAndRefusesAnotherTypeForIt) {
    tavo::P<CBase64Resources> store = tavo::makeP<CBase64Resources>();
    tavo::P<CGraphicElement> element = CGraphicDummy::create();
    wxXmlNode first(wxXML_ELEMENT_NODE, "dummy"), second(wxXML_ELEMENT_NODE, "dummy"), clash(wxXML_ELEMENT_NODE, "x");
    store->writeReusable(&first, "dummy", element.get());
    store->writeReusable(&second, "DUMMY", element.get());
    EXPECT_NE(first.GetChildren(), nullptr);
    EXPECT_EQ(second.GetChildren(), nullptr);
    EXPECT_EQ(second.GetAttribute("unique"), first.GetAttribute("unique"));
    try {
        store->writeReusable(&clash, "circle", element.get());
        FAIL() << "no error";
    } catch (const tavo::CException& error) {
        EXPECT_EQ(error.getMessage(), tavo::String("Error adding unique resource. Type not equal"));
        EXPECT_TRUE(error.getTitle()->isNull());
    }
}

TEST(ResourceStore, SharesEveryIdButZero) {
    auto xml = parseXml(
        R"(<doc><dummy><center x="1" y="1"/></dummy><dummy unique="0"/><dummy unique="7"/><dummy unique="7"/><dummy unique="-7"/><dummy unique="-7"/></doc>)");
    ASSERT_TRUE(xml);
    tavo::P<CGraphicDocument> document = readDocument(*xml);
    ASSERT_EQ(document->count(), 6);
    EXPECT_NE(document->elementAt(0), document->elementAt(1));
    EXPECT_EQ(document->elementAt(2), document->elementAt(3));
    EXPECT_EQ(document->elementAt(4), document->elementAt(5)) << "negative ids are shared too";
    EXPECT_NE(document->elementAt(2), document->elementAt(4));
    auto bad = parseXml(R"(<doc><dummy unique="7x"/></doc>)");
    EXPECT_THROW(readDocument(*bad), tavo::CParseError);
}

TEST(ResourceStore, ADocumentNestedInItselfIsRefused) {
    auto xml = parseXml(R"(<doc><mirror unique="5" type="mirror"><graphic-document>
        <mirror unique="5" type="mirror"/></graphic-document></mirror></doc>)");
    ASSERT_TRUE(xml);
    EXPECT_THROW(readDocument(*xml), wxutil::CWXError);
    auto sibling = parseXml(R"(<doc><mirror unique="5" type="mirror"/><mirror unique="6" type="mirror">
        <graphic-document><mirror unique="5" type="mirror"/></graphic-document></mirror></doc>)");
    tavo::P<CGraphicDocument> shared = readDocument(*sibling);
    ASSERT_EQ(shared->count(), 2);
    auto inner = static_cast<CGraphicMirror*>(shared->elementAt(1).get())->getDocument();
    EXPECT_EQ(inner->elementAt(0), shared->elementAt(0)) << "an element read before may be shared";
}

TEST(ResourceStore, DeepNestingIsRefusedBeforeTheStackRunsOut) {
    auto fits = parseXml(nestedMirrors(CBase64Resources::maxNesting, 100));
    ASSERT_TRUE(fits);
    EXPECT_EQ(readDocument(*fits)->count(), 1);
    auto tooDeep = parseXml(nestedMirrors(CBase64Resources::maxNesting + 1, 100));
    ASSERT_TRUE(tooDeep);
    EXPECT_THROW(readDocument(*tooDeep), wxutil::CWXError);
}
