#include "document/PWSPDocument.h"

#include "platform/qt/graphics/PXGraphicsImp.h"
#include "platform/qt/graphics/PXGraphicsServices.h"
#include "platform/qt/graphics/PXPaintSurface.h"
#include "script/text/PWSPText.h"
#include "tests/script/support/ScriptFixture.h"

#include <QImage>
#include <QWidget>

namespace {

/// Set PENWICK_PICTURES to a folder to keep what is drawn.
class ScriptPictureTest : public testing::Test {
protected:
    static constexpr PWRect kWindow{0, 0, 700, 820};

    ScriptPictureTest() {
        InstallGraphicsServices();
        document = std::make_shared<PWSPDocument>();
        document->InitializeNew();
    }

    QImage Paint(PWStyledText& text, const char* name) {
        text.SetCentrePageInView(true);
        text.SetDisplay(PWPaintSurface(std::make_shared<PXPaintSurface>(&window, kWindow)));
        QImage picture(kWindow.width, kWindow.height, QImage::Format_RGB32);
        picture.fill(Qt::magenta);
        {
            QPainter painter(&picture);
            PWGraphics graphics(std::make_shared<PXGraphicsImp>(painter));
            text.Draw(graphics, kWindow);
        }
        if (const QString folder = qEnvironmentVariable("PENWICK_PICTURES"); !folder.isEmpty())
            picture.save(folder + '/' + name);
        return picture;
    }

    QWidget window;
    std::shared_ptr<PWSPDocument> document;
};

TEST_F(ScriptPictureTest, ARestoredSceneLooksAsItDid) {
    PWScript& script = *document->GetScript();
    FillScript(script, {{"New Act", "Act One"},
                        {"Outline 1", "The storm"},
                        {"Summary", "Everyone is caught out."},
                        {"Scene Heading", "int. harbour office - night"},
                        {"Action", "Rain crosses the window. Anna folds the letter, and folds it again, smaller."},
                        {"Scene Heading", "ext. quay - night"},
                        {"Character", "Ben"},
                        {"Parenthetical", "(shouting over the wind and the gulls)"},
                        {"Dialogue", "The boats are not coming back tonight, whatever he told you."},
                        {"Transition", "cut to:"},
                        {"Scene Heading", "int. chapel - dawn"},
                        {"Shot", "close on the candle"},
                        {"End of Act", "End of Act One"}});
    for (int scene = 0; scene < script.GetSceneCount(); ++scene)
        script.GetScene(scene).SetSceneNumber(std::to_string(scene + 1));

    const QImage whole = Paint(*script.GetText(), "scenes.png");
    script.GetScene(1).Omit();
    EXPECT_NE(Paint(*script.GetText(), "omitted.png"), whole);
    script.GetScene(1).Restore();
    EXPECT_EQ(Paint(*script.GetText(), "restored.png"), whole);
}

TEST_F(ScriptPictureTest, TheTitleIsCentredOnThePaper) {
    PWMultiPageText& page = *document->GetTitlePage();
    Paint(page, "title-page.png");
    const PWRange title = page.GetParagraphRangeByNumber(4);
    const int middle = (page.GetOffsetRect(title.start).x + page.GetOffsetRect(title.end - 1).x) / 2;
    EXPECT_NEAR(middle, kWindow.GetCenter().x, 2);
}

} // namespace
