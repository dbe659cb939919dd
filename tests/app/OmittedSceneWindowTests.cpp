#include "document/PWSPDocument.h"
#include "platform/qt/ui/PXApp.h"
#include "script/PWScript.h"
#include "script/notes/PWScriptNoteMgr.h"
#include "script/scenes/PWScene.h"
#include "script/text/PWSPText.h"
#include "tests/app/support/AppTest.h"
#include "text/PWStyledText.h"
#include "views/text/PXEngineWindow.h"
#include "views/text/PXOmittedSceneWindow.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QRegularExpression>
#include <QTest>
#include <gmock/gmock.h>
#include <span>

namespace {

/// A scene whose cue, parenthetical and speech stand far in from the page's edges.
const Paragraphs kHarbour{
    {"Scene Heading", "INT. HARBOUR - NIGHT"},
    {"Action", "Rain hammers the harbour wall while the boats strain at their moorings in the dark."},
    {"Character", "MARA"},
    {"Parenthetical", "(quietly)"},
    {"Dialogue", "But the tide will turn before morning, and then we will see who stays."},
    {"Scene Heading", "EXT. ROAD - DAY"},
};

void AddWords(const QString& text, std::vector<std::string>& words) {
    static const QRegularExpression kBlanks("\\s+");
    for (const QString& word : text.split(kBlanks, Qt::SkipEmptyParts))
        words.push_back(word.toStdString());
}

class OmittedSceneWindow : public AppTest {
protected:
    PWSPText& Text() { return *Document().GetScriptText(); }

    /// The formats of the script's paragraphs, in order.
    std::vector<PWParagraphDesc> Formats() {
        const std::string all = Text().GetText(PWDocumentRangeSpec());
        std::vector<PWParagraphDesc> formats{Text().GetParagraphDesc(PWRangeSpec(0))};
        for (std::size_t end = all.find('\r'); end != std::string::npos && end + 1 < all.size();
             end = all.find('\r', end + 1))
            formats.push_back(Text().GetParagraphDesc(PWRangeSpec(static_cast<int>(end) + 1)));
        return formats;
    }

    /// Clicks the first scene's mark and gives the question that answer.
    void ClickTheMark(PW3BttnResult answer) {
        int offset = 0;
        ASSERT_TRUE(Text().FindEmbeddedRefFrom(offset, EmbedKind::OmittedScene).IsValid());
        const PWPoint mark = Text().GetOffsetRect(offset).GetCenter();
        dialogs->threeButtonAnswers = {answer};
        auto& editor = dynamic_cast<QAbstractScrollArea&>(Editor());
        QTest::mouseClick(editor.viewport(), Qt::LeftButton, {}, QPoint(mark.x, mark.y));
        ASSERT_TRUE(dialogs->threeButtonAnswers.empty()) << "the click asked nothing";
    }

    /// Opens the first scene, omitted, in its window, as a click on its mark and Open do.
    PXOmittedSceneWindow& OpenTheScene() {
        Document().GetScript()->GetScene(0).Omit();
        ClickTheMark(PW3BttnResult::Second);
        auto* window = dynamic_cast<PXOmittedSceneWindow*>(Text().GetScriptNoteMgr()->GetOmittedSceneWindow());
        EXPECT_NE(window, nullptr);
        // It takes the keys as it opens.
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == window; }, 2000));
        EXPECT_EQ(QApplication::focusWidget(), window->GetTextWindow());
        return *window;
    }
};

// The scene's paragraphs keep the indents of the page, for which a 500 pixel window has no room: the cue and the
// speech broke a letter or three to a line. The window lays them out plainly, and they go back as they were.
TEST_F(OmittedSceneWindow, ShowsEveryWordOfTheSceneWholeAndGivesItBackWithItsPagesFormats) {
    Load(kHarbour);
    const std::vector<PWParagraphDesc> formats = Formats();
    PXOmittedSceneWindow& window = OpenTheScene();
    EXPECT_EQ(window.width(), 500);

    std::vector<std::string> shown;
    for (const PWShownLine& line : window.GetText()->GetShownLines().lines)
        AddWords(QString::fromStdU16String(line.characters), shown);
    std::vector<std::string> words;
    for (const auto& [element, text] : std::span(kHarbour).first(5))
        AddWords(QString::fromStdString(text), words);
    EXPECT_EQ(shown, words);

    QTest::keyClick(window.GetTextWindow(), Qt::Key_W, Qt::ControlModifier);
    ClickTheMark(PW3BttnResult::First);
    EXPECT_EQ(Dump(), kHarbour);
    EXPECT_EQ(Formats(), formats);
}

// With no window manager nothing hands the keys on: once the window closed they went to no window until a click.
TEST_F(OmittedSceneWindow, OnceClosedWithCtrlWItsKeysGoBackToTheScript) {
    Load(kHarbour);
    PXOmittedSceneWindow& window = OpenTheScene();
    QTest::keyClick(window.GetTextWindow(), Qt::Key_W, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == PXApp::GetMainWnd(); }, 2000));
    EXPECT_EQ(QApplication::focusWidget(), &Editor());
    QTest::keyClicks(QApplication::focusWidget(), "Later.");
    EXPECT_THAT(Text().GetText(PWDocumentRangeSpec()), testing::HasSubstr("Later."));
}

} // namespace
