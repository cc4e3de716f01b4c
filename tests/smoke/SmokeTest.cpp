// Proves the build and test chain: the cross compiler, the third-party DLLs, Wine's settings and the display.
// Order matters: the toolkit includes <winsock2.h> before <windows.h>, and FreeImage.h needs the Windows types.
#include <wx/bitmap.h>
#include <wx/init.h>

#include <windows.h>

#include <FreeImage.h>
#include <tinyxml.h>

#include <gtest/gtest.h>

TEST(Platform, UsesTheWesternCodePage) {
    EXPECT_EQ(::GetACP(), 1252u);
}

TEST(Platform, CreatesAWindowOnTheDisplay) {
    HWND window = ::CreateWindowExW(0, L"STATIC", L"smoke", WS_POPUP, 0, 0, 32, 16, nullptr, nullptr,
                                    ::GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(window, nullptr) << "error " << ::GetLastError();
    RECT bounds{};
    EXPECT_TRUE(::GetWindowRect(window, &bounds));
    EXPECT_EQ(bounds.right - bounds.left, 32);
    EXPECT_TRUE(::DestroyWindow(window));
}

TEST(Toolkit, MakesA32BitBitmapWithAlpha) {
    ASSERT_TRUE(wxInitialize());
    {
        wxBitmap bitmap(64, 48, 32);
        ASSERT_TRUE(bitmap.IsOk());
        bitmap.UseAlpha();
        EXPECT_EQ(bitmap.GetWidth(), 64);
        EXPECT_EQ(bitmap.GetHeight(), 48);
        EXPECT_EQ(bitmap.GetDepth(), 32);
        EXPECT_TRUE(bitmap.HasAlpha());
    }
    wxUninitialize();
}

TEST(Images, AllocatesA32BitPicture) {
    FIBITMAP* picture = FreeImage_Allocate(20, 10, 32);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(FreeImage_GetWidth(picture), 20u);
    EXPECT_EQ(FreeImage_GetBPP(picture), 32u);
    EXPECT_TRUE(FreeImage_FIFSupportsReading(FIF_PNG));
    FreeImage_Unload(picture);
}

TEST(Xml, ReadsAnAttribute) {
    TiXmlDocument document;
    document.Parse("<roll speed=\"12\"><line>Cast</line></roll>");
    ASSERT_FALSE(document.Error()) << document.ErrorDesc();
    const TiXmlElement* root = document.RootElement();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(std::string(root->Attribute("speed")), "12");
    EXPECT_EQ(std::string(root->FirstChildElement("line")->GetText()), "Cast");
}
