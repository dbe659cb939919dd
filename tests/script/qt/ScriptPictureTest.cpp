#include "core/color/PWColorUtils.h"
#include "platform/qt/graphics/PXGraphicsFactory.h"
#include "platform/qt/graphics/PXGraphicsImp.h"
#include "platform/qt/graphics/PXPaintSurface.h"
#include "platform/themes/PWThemes.h"
#include "script/alternates/PWAlternateLines.h"
#include "script/pagination/PWMoreContinued.h"
#include "script/text/PWSPTextData.h"
#include "tests/script/support/PagedScriptTest.h"
#include "text/undo/PWUndoRecorder.h"

#include <QImage>
#include <QPainter>
#include <QWidget>

namespace {

constexpr char kSpeech[] = "I counted the boats twice last night. There were eleven at dusk. There were twelve when "
                           "the fog lifted, and nobody in this town will tell me whose the twelfth one is. So I am "
                           "asking you, because you never could lie.";

/// A locked and revised script with all that a page can show. Set PENWICK_PICTURES to a folder to keep what is drawn.
class ScriptPictureTest : public PagedScriptTest {
protected:
    static constexpr PWRect kWindow{0, 0, 1080, 1560};
    static constexpr int kZoom = 150;

    ScriptPictureTest() {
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
    const QImage picture = Paint("script-night.png");
    PWThemes::GetInstance().SetCurrentTheme(PWThemeIdConstants::kFileMode);
    EXPECT_LT(qGray(picture.pixel(100, 600)), 128);
}

} // namespace
