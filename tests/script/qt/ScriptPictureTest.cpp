#include "core/color/PWColorUtils.h"
#include "platform/qt/graphics/PXGraphicsFactory.h"
#include "platform/qt/graphics/PXGraphicsImp.h"
#include "platform/qt/graphics/PXPaintSurface.h"
#include "platform/themes/PWThemes.h"
#include "script/alternates/PWAlternateLines.h"
#include "script/pagination/PWMoreContinued.h"
#include "script/text/PWSPTextData.h"
#include "script/undo/ScriptUndoKinds.h"
#include "tests/script/support/PagedScriptTest.h"
#include "text/undo/PWUndoRecorder.h"
#include "textengine/TextRecord.h"
#include "textengine/device/Device.h"

#include <QImage>
#include <QPainter>
#include <QWidget>
#include <fmt/format.h>

#include <functional>

namespace {

constexpr char kSpeech[] = "I counted the boats twice last night. There were eleven at dusk. There were twelve when "
                           "the fog lifted, and nobody in this town will tell me whose the twelfth one is. So I am "
                           "asking you, because you never could lie.";

/// Draws a script's pages as the window would. Set PENWICK_PICTURES to a folder to keep what is drawn.
class PicturedScriptTest : public PagedScriptTest {
protected:
    static constexpr PWRect kWindow{0, 0, 1080, 1560};
    static constexpr int kZoom = 150;

    /// A harbour scene with every element, a scene that can be omitted and a speech that breaks across pages.
    void LoadHarbour() {
        Load(Paragraphs{{"Scene Heading", "Ext. harbour - dawn"},
                        {"Action", "The tide goes out, and the boats settle one by one into the mud. Gulls argue."},
                        {"Character", "Ann"},
                        {"Dialogue", "You're early."},
                        {"Action", "She coils a rope that is already coiled."},
                        {"Character", "Ann"},
                        {"Parenthetical", "(not looking up)"},
                        {"Dialogue", "I never asked you to come back here, not once."},
                        {"Character", "Bob"},
                        {"Dialogue", "You wrote every week for a year."},
                        {"Transition", "Cut to:"},
                        {"Scene Heading", "Int. net loft - day"},
                        {"Action", "Nobody has been here for years."},
                        {"Scene Heading", "Int. harbour office - day"}} +
             FillerLines(25) +
             Paragraphs{{"Character", "Bob"}, {"Dialogue", kSpeech}, {"Action", "She says nothing."}});
        Script().GetMoreContinued().SetSceneBottomOfPage(true);
        Script().GetMoreContinued().SetSceneTopOfNext(true);
        Text().GetSceneNumberMgr().NumberScenes(Element("Scene Heading"), false, "1", PWTextPosition(0));
        Text().GetData().highlights.Add({"BOB", true, palette::kBrightYellow});
    }

    QImage Paint(const char* name) {
        Text().SetCentrePageInView(true);
        Text().SetZoomPercent(kZoom);
        Text().SetDisplay(PWPaintSurface(std::make_shared<PXPaintSurface>(&mWindow, kWindow)));
        QImage picture(kWindow.width, kWindow.height, QImage::Format_RGB32);
        picture.fill(Qt::magenta);
        {
            QPainter painter(&picture);
            PWGraphics graphics(std::make_shared<PXGraphicsImp>(painter));
            Text().Draw(graphics, kWindow);
        }
        Text().DetachDisplay();
        if (const QString kept = qEnvironmentVariable("PENWICK_PICTURES"); !kept.isEmpty())
            picture.save(kept + '/' + name);
        return picture;
    }

private:
    PWScopedInstance<PWGraphicsFactory> mGraphics{std::make_unique<PXGraphicsFactory>()};
    QWidget mWindow;
};

/// A locked and revised script with all that a page can show.
class ScriptPictureTest : public PicturedScriptTest {
protected:
    ScriptPictureTest() {
        LoadHarbour();
        Script().GetScene(1).Omit();
        PWAlternateLines(Text(), OffsetOf("You're")).Add();
        Type("You're late.");
        Revise();
        Text().InsertDualDialogue(PWRangeSpec(OffsetOf("(not")), true);
        Text().GetLockedPageMgr().LockPages();
        PutCaret(0);
        Idle();
    }

    void Revise() {
        PWRevisionMgr& revisions = Text().GetRevisionMgr();
        revisions.GetActiveRevision().SetPageColor(PWRevisionObject::GetPageColorFromIndex(1));
        revisions.SetShowPageColor(true);
        Text().SetRevisionMark(1, RangeOf("Gulls argue."));
        Text().SetRevisionMark(1, RangeOf("not once"));

        Text().SetTrackChanges(true, true);
        Select(RangeOf("already "));
        Type("\b");
        PutCaret(OffsetOf("rope"));
        Type("wet ");
        Select(RangeOf("every week "));
        Type("\b");
    }
};

TEST_F(ScriptPictureTest, ARevisedPageShowsItsColourBesideIt) {
    const QImage picture = Paint("script-pages.png");
    EXPECT_EQ(picture.pixel(60, 600), qRgb(198, 237, 254));
    EXPECT_NE(picture.pixel(60, 1500), qRgb(198, 237, 254));
    EXPECT_EQ(picture.pixel(100, 600), qRgb(255, 255, 255));
}

TEST_F(ScriptPictureTest, OpeningDualDialogueAndClosingItLeavesThePageAsItWas) {
    const QImage folded = Paint("script-pages.png");
    PutCaret(Text().BeginEditDualDialogue(PWRangeSpec(OffsetOf("[]"))).start);
    EXPECT_NE(Paint("script-editing-dual.png"), folded);
    PutCaret(0);
    EXPECT_EQ(Paint("script-pages-again.png"), folded);
}

TEST_F(ScriptPictureTest, TheNightThemeDarkensThePage) {
    PWThemes::GetInstance().SetCurrentTheme(PWThemeIdConstants::kNightMode);
    Text().ApplyColorsToEngine();
    EXPECT_TRUE(textengine::SameAsGlobalColor(Text().EngineRef().globals, Text().EngineRef().pageColor));
    const QImage picture = Paint("script-night.png");
    PWThemes::GetInstance().SetCurrentTheme(PWThemeIdConstants::kFileMode);
    EXPECT_LT(qGray(picture.pixel(100, 600)), 128);
}

TEST_F(ScriptPictureTest, TheNightThemeLightensDarkTextColoursOnTheScreen) {
    PWFontDesc blue;
    blue.SetTextColor(PWColor(0, 0, PWColor::kMaxChannel));
    Text().SetFontDesc(blue, PWRangeSpec(RangeOf("Gulls argue.")), false, false);
    PWThemes::GetInstance().SetCurrentTheme(PWThemeIdConstants::kNightMode);
    Text().ApplyColorsToEngine();
    const QImage picture = Paint("script-night-blue.png");
    PWThemes::GetInstance().SetCurrentTheme(PWThemeIdConstants::kFileMode);
    Text().ApplyColorsToEngine();
    // The blue ink of "Gulls argue." reads on the dark page as body text must, and is still blue.
    const QRgb page = picture.pixel(100, 600);
    QRgb brightest = page;
    for (int y = 180; y < 200; ++y)
        for (int x = 290; x < 440; ++x)
            if (const QRgb pixel = picture.pixel(x, y);
                qBlue(pixel) > qRed(pixel) + 30 && qGray(pixel) > qGray(brightest))
                brightest = pixel;
    const auto color = [](QRgb pixel) {
        return PWColorUtils::ColorWith8bitRGB(qRed(pixel), qGreen(pixel), qBlue(pixel));
    };
    EXPECT_GE(PWColorUtils::GetContrastRatio(color(brightest), color(page)), 4.4)
        << std::hex << brightest << " on " << page;
}

/// Each edit that only a picture shows in full: omitting and restoring, dual dialogue, an alternate line,
/// revision marks and tracked changes.
TEST_F(PicturedScriptTest, EveryEditUndoesAndRedoesToTheSamePicture) {
    LoadHarbour();
    PWRevisionMgr& revisions = Text().GetRevisionMgr();
    revisions.GetActiveRevision().SetPageColor(PWRevisionObject::GetPageColorFromIndex(1));
    revisions.SetShowPageColor(true);
    History().Clear();

    const auto omit = [&](bool restore) {
        const PWUndoRecorder step(Text(), undokinds::kOmitScene);
        restore ? Script().GetScene(1).Restore() : Script().GetScene(1).Omit();
    };
    const auto track = [&](bool on) { Text().SetTrackChanges(on, true); };
    const std::vector<std::pair<const char*, std::function<void()>>> edits{
        {"omitted", [&] { omit(false); }},
        {"alternate",
         [&] {
             PWAlternateLines(Text(), OffsetOf("You're")).Add();
             Type("You're late.");
         }},
        {"revised",
         [&] {
             revisions.SetRevisionMode(true);
             PutCaret(OffsetOf("Gulls"));
             Type("Two ");
             revisions.SetRevisionMode(false);
         }},
        {"dual", [&] { Text().InsertDualDialogue(PWRangeSpec(OffsetOf("(not")), true); }},
        {"restored", [&] { omit(true); }},
        {"tracked-deletion",
         [&] {
             track(true);
             Select(RangeOf("already "));
             Type("\b");
         }},
        {"tracked-insertion",
         [&] {
             PutCaret(OffsetOf("rope"));
             Type("wet ");
         }},
        {"accepted", [&] { track(false); }},
    };

    const auto picture = [&](const std::string& name) {
        PutCaret(0);
        Idle();
        return Paint((name + ".png").c_str());
    };
    // An edit may take more than one step, as typing a word with a space does.
    std::vector<QImage> pictures{picture("undo-0-start")};
    std::vector<int> steps{History().GetUndoCount()};
    for (const auto& [name, edit] : edits) {
        edit();
        pictures.push_back(picture(fmt::format("undo-{}-{}", pictures.size(), name)));
        steps.push_back(History().GetUndoCount());
        EXPECT_FALSE(pictures.back() == pictures.end()[-2]) << name;
        EXPECT_GT(steps.back(), steps.end()[-2]) << name;
    }

    for (int edit = std::ssize(edits); edit > 0; --edit) {
        SCOPED_TRACE(edits[edit - 1].first);
        while (History().GetUndoCount() > steps[edit - 1])
            History().Undo();
        EXPECT_TRUE(picture(fmt::format("undone-{}", edit - 1)) == pictures[edit - 1]);
    }
    for (int edit = 1; edit <= std::ssize(edits); ++edit) {
        SCOPED_TRACE(edits[edit - 1].first);
        while (History().GetUndoCount() < steps[edit] && History().CanRedo())
            History().Redo();
        EXPECT_TRUE(picture(fmt::format("redone-{}", edit)) == pictures[edit]);
    }
}

} // namespace
