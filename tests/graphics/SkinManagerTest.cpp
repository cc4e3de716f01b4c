#include "graphics/skin/CArtProvider.h"
#include "graphics/skin/CSkinManager.h"
#include "wxutil/src/wxutil/CWXError.h"
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/log.h>

using namespace graphics;

namespace {

TEST(SkinManager, FrameColoursAreTheDefaults) {
    tavo::P<CSkinManager> skins = getSkinManager();
    EXPECT_EQ(skins->getColour(0), wxColour(191, 191, 191));
    EXPECT_EQ(skins->getColour(1), wxColour(128, 128, 128));
    EXPECT_EQ(skins->getColour(5), wxColour(0, 0, 0));
}

TEST(SkinManager, KeyCapsAreMadeAtStartAndFoundByTheirCacheNames) {
    tavo::P<CSkinManager> skins = getSkinManager();
    for (const char* name : {"KEY_ALT", "KEY_ESC", "KEY_CONTROL", "KEY_SHIFT"}) {
        const wxBitmap* cap = skins->getBitmap(name, true);
        ASSERT_NE(cap, nullptr) << name;
        EXPECT_NE(cap->GetMask(), nullptr);
        EXPECT_EQ(skins->getBitmap(name, true), cap);
    }
}

TEST(SkinManager, BitmapsLoadFromTheFolderOncePerPlainFlag) {
    const std::filesystem::path file = std::filesystem::current_path() / "rollcast-skin-test.png";
    wxImage(6, 4).SaveFile(file.wstring(), wxBITMAP_TYPE_PNG);
    tavo::P<CSkinManager> skins = getSkinManager();
    const wxBitmap* plain = skins->getBitmap("rollcast-skin-test.png", true);
    const wxBitmap* other = skins->getBitmap("rollcast-skin-test.png", false);
    std::filesystem::remove(file);
    ASSERT_NE(plain, nullptr);
    ASSERT_NE(other, nullptr);
    EXPECT_NE(plain, other);
    EXPECT_EQ(plain->GetWidth(), 6);
    EXPECT_EQ(skins->getBitmap("rollcast-skin-test.png", true), plain);
    EXPECT_EQ(skins->getBitmap("no-such-skin-file.png", true), nullptr);
}

/// Counts what the toolkit logs while it is the active target.
class CountingLog : public wxLog {
public:
    CountingLog() : previous_(wxLog::SetActiveTarget(this)) {}
    ~CountingLog() override { wxLog::SetActiveTarget(previous_); }
    int records = 0;

protected:
    void DoLogRecord(wxLogLevel, const wxString&, const wxLogRecordInfo&) override { ++records; }

private:
    wxLog* previous_;
};

TEST(SkinManager, AnUnreadableSkinFileGivesAnInvalidBitmapQuietly) {
    const std::filesystem::path file = std::filesystem::current_path() / "rollcast-broken-skin.png";
    std::ofstream(file, std::ios::binary) << "\x89PNG but nothing after it";
    tavo::P<IArtProvider> art = createArtProvider();
    art->setFolder(wxFileName::DirName(std::filesystem::current_path().wstring()));
    ASSERT_TRUE(wxLog::IsEnabled());
    CountingLog log;
    std::unique_ptr<wxBitmap> bitmap(art->getBitmap("rollcast-broken-skin.png", true));
    std::filesystem::remove(file);
    ASSERT_NE(bitmap, nullptr);
    EXPECT_FALSE(bitmap->IsOk());
    EXPECT_EQ(log.records, 0) << "a host with a GUI would show these in a message box";
    EXPECT_TRUE(wxLog::IsEnabled()) << "and logging is on again";
}

TEST(SkinManager, StyledTextIsAnOutlinedLabelWithAlphaWhereInkIs) {
    tavo::P<CSkinManager> skins = getSkinManager();
    const wxBitmap* label = skins->GetStyledText("Click me!", CSkinManager::LabelNormal, 300);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(skins->GetStyledText("Click me!", CSkinManager::LabelNormal, 300), label);
    wxImage image = label->ConvertToImage();
    ASSERT_TRUE(image.HasAlpha());
    int opaque = 0, transparent = 0;
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x)
            if (image.GetAlpha(x, y) == 255)
                ++opaque;
            else if (image.GetAlpha(x, y) == 0)
                ++transparent;
    EXPECT_GT(opaque, 20);
    EXPECT_GT(transparent, 20);
    EXPECT_EQ(image.GetAlpha(0, 0), 0);

    const wxBitmap* narrow =
        skins->GetStyledText("A rather long placeholder label", CSkinManager::LabelHighlighted, 60);
    ASSERT_NE(narrow, nullptr);
    EXPECT_LE(narrow->GetWidth(), 60);
    EXPECT_GT(narrow->GetHeight(), label->GetHeight()); // wrapped onto more lines
}

TEST(SkinManager, UnknownLabelStyleRaises) {
    try {
        getSkinManager()->GetStyledText("text", 3, 100);
        ADD_FAILURE() << "no error";
    } catch (const wxutil::CWXError& error) {
        EXPECT_EQ(error.getWxMessage(), "CSkinManager.GetStyledText: Unknown style");
    }
}

TEST(SkinManager, BuffersGetTheNormalStyleInBlack) {
    tavo::P<CSkinManager> skins = getSkinManager();
    const wxRichTextAttr style = skins->getDefaultStyle();
    EXPECT_EQ(style.GetFontSize(), 10);
    EXPECT_EQ(style.GetTextColour(), *wxBLACK);
    std::unique_ptr<wxRichTextBuffer> buffer(skins->createRichTextBuffer(nullptr));
    EXPECT_EQ(buffer->GetBasicStyle().GetFontSize(), 10);
    buffer->AddParagraph("copied");
    std::unique_ptr<wxRichTextBuffer> copy(skins->createRichTextBuffer(buffer.get()));
    EXPECT_EQ(copy->GetText(), buffer->GetText());
}

} // namespace
