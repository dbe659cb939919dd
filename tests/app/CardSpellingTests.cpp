// Spelling beside the script: a Beat Board card's body and a script note's body are marked as they are typed, as the
// script is, and their context menus offer a word's remedies and synonyms; a screen reader hears the marks as it
// hears the script's. The index cards' font comes from the Font command and is kept with the script.

#include "app/PXPenwickApp.h"
#include "app/window/PXMainFrame.h"
#include "boards/beatboard/PWBeatDisplayBoard.h"
#include "boards/qt/PXBeatBoardView.h"
#include "boards/qt/PXBoardView.h"
#include "boards/qt/PXItemBox.h"
#include "core/attributes/PWAttributeKey.h"
#include "core/attributes/PWAttributeValue.h"
#include "document/PWSPDocument.h"
#include "panes/windows/PWThemeCommand.h"
#include "platform/prefs/PWAppPrefs.h"
#include "platform/themes/ThemeKeys.h"
#include "script/lists/PWListItem.h"
#include "script/text/PWSPScrapText.h"
#include "tests/app/support/CardTest.h"
#include "tests/core/support/NextPopupMenu.h"
#include "tests/spelling/support/SpellingTest.h"
#include "text/PWStyledText.h"
#include "views/documents/PXDocumentFrame.h"
#include "views/documents/PXDocumentTabs.h"
#include "views/fields/PXStyledTextEditControl.h"
#include "views/text/PXTextAreaProvider.h"

#include <QAccessible>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTest>
#include <gmock/gmock.h>

using namespace attributes;

namespace {

/// The words that a screen reader hears are misspelt, from the text attributes of the runs that an accessible text
/// reports.
QStringList HeardMisspelt(QAccessibleTextInterface& reader) {
    QStringList words;
    int lastEnd = -1;
    for (int offset = 0, start = 0, end = 0; offset < reader.characterCount(); offset = std::max(end, offset + 1)) {
        const QString attributes = reader.attributes(offset, &start, &end);
        if (!attributes.split(';').contains("invalid:spelling"))
            continue;
        if (start == lastEnd && !words.isEmpty())
            words.back() += reader.text(start, end);
        else
            words.append(reader.text(start, end));
        lastEnd = end;
    }
    return words;
}

/// Opens the context menu of the widget at the point as a right-click does, and chooses the entry with that title;
/// answers the titles that the menu offered. A text window's viewport is what the pointer is over.
QStringList ChooseFromMenu(QWidget& widget, const QPoint& at, const QString& title) {
    const NextPopupMenu menu([title](QMenu& shown) {
        for (QAction* action : shown.actions()) {
            if (action->text().remove('&') == title) {
                action->trigger();
                return;
            }
        }
    });
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, widget.mapToGlobal(at));
    QApplication::sendEvent(&widget, &event);
    return QStringList(menu.offered).replaceInStrings("&", "");
}

struct CardSpelling : CardTest {
    CardSpelling() : CardTest([] { PXTextAreaProvider::Install(); }) {}

    /// Set PENWICK_PICTURES to a folder to keep pictures of the window by day and by night.
    void KeepPictures(const QString& name) {
        const QString folder = qEnvironmentVariable("PENWICK_PICTURES");
        if (folder.isEmpty())
            return;
        for (const char* theme : {PWThemeIdConstants::kFileMode, PWThemeIdConstants::kNightMode}) {
            PWThemeCommand(theme).Execute();
            Idle(100);
            App().GetMainFrame().grab().save(folder + "/" + name + " - " + theme + ".png");
        }
        PWThemeCommand(PWThemeIdConstants::kFileMode).Execute();
        Idle(100);
    }
};

TEST_F(CardSpelling, ACardsBodyIsMarkedAsTypedAndItsMenuReplacesTheWordInOneStep) {
    PXStyledTextEditControl* body = StartBeat("Arrival");
    ASSERT_NE(body, nullptr);
    QTest::keyClicks(body, "They recieve the large boat.");
    Idle(1000);
    EXPECT_EQ(MarkedWords(Body()), std::vector<std::string>{"recieve"});
    auto* reader = dynamic_cast<QAccessibleTextInterface*>(
        dynamic_cast<PXTextAreaProvider*>(QAccessible::queryAccessibleInterface(body)));
    ASSERT_NE(reader, nullptr);
    EXPECT_EQ(HeardMisspelt(*reader), QStringList{"recieve"});
    KeepPictures("Spelling in a card");

    // A right-click on the word offers its remedies; the first replaces it, and one undo takes it back.
    const std::string typed = Body().GetText(PWDocumentRangeSpec());
    const auto pointAt = [&](std::string_view words) {
        const int offset = static_cast<int>(Body().GetText(PWDocumentRangeSpec()).find(words)) + 2;
        return body->viewport()->mapFromGlobal(reader->characterRect(offset).center());
    };
    QStringList offered = ChooseFromMenu(*body->viewport(), pointAt("recieve"), "receive");
    EXPECT_THAT(offered.mid(0, 5), testing::ElementsAre("Copy", "Cut", "Paste", "", "Insert Image..."));
    EXPECT_THAT(offered, testing::Contains("receive"));
    Idle();
    EXPECT_EQ(Body().GetText(PWDocumentRangeSpec()), "They receive the large boat.");
    Idle(1000);
    EXPECT_TRUE(MarkedWords(Body()).empty());
    ASSERT_TRUE(Run(CommandId::Undo));
    Idle();
    EXPECT_EQ(Body().GetText(PWDocumentRangeSpec()), typed) << "the replacement is one step";
}

TEST_F(CardSpelling, ACardsMenuOffersTheSynonymsOfAWordThatTheThesaurusKnowsAndOneReplacesItInOneStep) {
    PXStyledTextEditControl* body = StartBeat("Arrival");
    ASSERT_NE(body, nullptr);
    QTest::keyClicks(body, "They meet the large boat.");
    Idle(1000);
    auto* reader = dynamic_cast<QAccessibleTextInterface*>(
        dynamic_cast<PXTextAreaProvider*>(QAccessible::queryAccessibleInterface(body)));
    ASSERT_NE(reader, nullptr);
    const std::string typed = Body().GetText(PWDocumentRangeSpec());
    const QRect word = reader->characterRect(static_cast<int>(typed.find("large")) + 2);
    const QStringList offered =
        ChooseFromMenu(*body->viewport(), body->viewport()->mapFromGlobal(word.center()), "big");
    EXPECT_THAT(offered, testing::Contains("big"));
    EXPECT_FALSE(offered.contains("Ignore")) << "a word spelt right has no remedies";
    Idle();
    EXPECT_EQ(Body().GetText(PWDocumentRangeSpec()), "They meet the big boat.");
    ASSERT_TRUE(Run(CommandId::Undo));
    Idle();
    EXPECT_EQ(Body().GetText(PWDocumentRangeSpec()), typed) << "the replacement is one step";
}

} // namespace
