#include "app/DocumentOpening.h"
#include "app/PXPenwickApp.h"
#include "boards/qt/PXBeatBoardView.h"
#include "boards/qt/PXStoryMapView.h"
#include "dialogs/app/PXPersonaQsController.h"
#include "dialogs/app/PXTraining.h"
#include "dialogs/app/PXWhatsNewDialog.h"
#include "document/PWSPDocument.h"
#include "online/PWFirstRun.h"
#include "online/PWPersona.h"
#include "platform/prefs/PWPreference.h"
#include "platform/themes/PWThemes.h"
#include "platform/themes/ThemeKeys.h"
#include "script/PWScript.h"
#include "tests/app/support/AppTest.h"
#include "tests/app/support/ShownDialogs.h"
#include "views/controls/PXPopover.h"
#include "views/documents/PXChildFrame.h"
#include "views/documents/PXDocumentFrame.h"
#include "views/documents/PXDocumentTabs.h"
#include "views/documents/PXEngineDocument.h"
#include "views/documents/PXSplitterWnd.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <gmock/gmock.h>
#include <map>

namespace {

void Click(QWidget& parent, const QString& text) {
    for (QAbstractButton* button : parent.findChildren<QAbstractButton*>()) {
        if (button->text() == text && button->isVisible()) {
            button->click();
            return;
        }
    }
    ADD_FAILURE() << "no button " << text.toStdString();
}

/// Answers the first start's windows as they come up, in order.
class FirstRun : public AppTest {
protected:
    FirstRun() { PWPreference().Save(PWFirstRun::kKey, true); }
    ~FirstRun() override {
        PXTutorialPopover::SetCurrent(nullptr);
        PWThemes::GetInstance().SetCurrentTheme(PWThemeIdConstants::kFileMode);
    }

    /// Runs the first start, handing each window to its answer as it opens.
    void RunFirstStart(const std::function<void(QDialog&)>& questionnaire) {
        QTimer poll;
        bool sawWhatsNew = false;
        bool sawQuestions = false;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (QDialog* whatsNew = FindShownDialog(PXWhatsNewDialog::kWindowName); whatsNew && !sawWhatsNew) {
                sawWhatsNew = true;
                EXPECT_FALSE(sawQuestions) << "What's New comes first";
                Click(*whatsNew, "&Continue");
            } else if (QDialog* questions = FindShownDialog(PXPersonaQsController::kWindowName);
                       questions && !sawQuestions) {
                sawQuestions = true;
                questionnaire(*questions);
            }
        });
        poll.start(20);
        App().RunFirstStart();
        EXPECT_TRUE(sawWhatsNew);
        EXPECT_TRUE(sawQuestions);
    }
};

} // namespace

TEST_F(FirstRun, TheAnswersSetTheThemeAndStartTheTutorialOnce) {
    const int tabsBefore = Tabs().count();
    RunFirstStart([](QDialog& questions) {
        const auto choose = [&](const QString& text) {
            Click(questions, text);
            Click(questions, "&Next >");
        };
        choose("I am ne&w to Penwick");
        choose("I am &starting out as a writer");
        choose("S&tage play");
        Click(questions, "&Next >"); // no goals
        choose("Ni&ght");
        Click(questions, "Start with a &tutorial");
        Click(questions, "&Finish");
    });

    EXPECT_EQ(PWThemes::GetInstance().GetCurrentThemeName(), PWThemeIdConstants::kNightMode);
    PWPreference stored;
    EXPECT_EQ(stored.Get("onboard.experience.pw", 0), 1);
    EXPECT_EQ(stored.Get("onboard.experience.writing", 0), 1);
    EXPECT_EQ(stored.Get("onboard.format", 0), 3);
    EXPECT_FALSE(PWFirstRun::IsFirstRun());

    EXPECT_EQ(Tabs().count(), tabsBefore + 1) << "the tutorial's new document";
    auto* splitter = dynamic_cast<PXSplitterWnd*>(Tabs().GetActiveFrame()->GetSplitView());
    ASSERT_NE(splitter, nullptr);
    EXPECT_NE(splitter->GetPaneView(PWSplitView::kSecondPanel), nullptr) << "split beside the Beat Board";

    PXTutorialPopover* card = PXTutorialPopover::GetCurrent();
    ASSERT_NE(card, nullptr);
    ASSERT_NE(card->GetPopover(), nullptr);
    EXPECT_TRUE(card->GetPopover()->IsShown());
    std::vector<std::string> texts;
    for (const QLabel* label : card->GetPopover()->findChildren<QLabel*>())
        texts.push_back(label->text().toStdString());
    EXPECT_THAT(texts, testing::Contains("Create a beat."));
    EXPECT_EQ(std::ranges::count_if(texts, [](const std::string& text) { return text.starts_with("\u2022"); }), 3);

    // The next start asks nothing.
    App().RunFirstStart();
    EXPECT_EQ(FindShownDialog(PXWhatsNewDialog::kWindowName), nullptr);
}

TEST_F(FirstRun, AScriptBegunOnTheBeatBoardTakesThePlaceOfTheBlankOneUnlessItWasWrittenIn) {
    for (const bool writtenIn : {false, true}) {
        PWPreference().Save(PWFirstRun::kKey, true);
        Tabs().DiscardAllFrames();
        DocumentOpening::OnFileNew();
        ASSERT_EQ(Tabs().count(), 1);
        if (writtenIn)
            Tabs().GetActiveFrame()->GetPlatformDocument().SetModified(true);
        QStringList goals;
        RunFirstStart([&](QDialog& questions) {
            for (int page = 0; page < 3; ++page)
                Click(questions, "&Next >");
            for (const QAbstractSpinBox* goal : questions.findChildren<QAbstractSpinBox*>())
                goals << goal->text();
            Click(questions, "&Next >");
            Click(questions, "&Next >");
            Click(questions, "Start a script on the Be&at Board");
            Click(questions, "&Finish");
        });
        // A goal left alone says that it sets none, not a figure beside the hint's suggestion.
        EXPECT_EQ(goals, QStringList({"No goal", "No goal", "No goal"}));
        ASSERT_EQ(Tabs().count(), writtenIn ? 2 : 1);
        PXDocumentFrame* front = Tabs().GetActiveFrame();
        EXPECT_NE(dynamic_cast<PXBeatBoardView*>(&front->GetActiveView()), nullptr);
        EXPECT_EQ(front->GetPlatformDocument().GetEngineDocument().GetDisplayTitle(),
                  writtenIn ? "Untitled 2" : "Untitled");
        Tabs().DiscardAllFrames();
    }
}

TEST_F(FirstRun, TheCardPagesThroughTheStepsAndBackStaysAtTheFirst) {
    PXTraining(3).StartTutorial();
    PXTutorialPopover* card = PXTutorialPopover::GetCurrent();
    ASSERT_NE(card, nullptr);
    card->OnCommand(PXTutorialPopover::kBack);
    EXPECT_EQ(card->GetCursor().GetStep(), 0);
    for (int step = 1; step < 7; ++step) {
        card->OnCommand(PXTutorialPopover::kNext);
        // Every line of the new page shows, inside the card.
        for (const QLabel* label : card->GetPopover()->findChildren<QLabel*>()) {
            EXPECT_TRUE(label->isVisible()) << label->text().toStdString();
            EXPECT_TRUE(card->GetPopover()->rect().contains(label->geometry())) << label->text().toStdString();
        }
    }
    EXPECT_EQ(card->GetCursor().GetStep(), 6);
    EXPECT_EQ(card->GetPlace(), PXTutorialPopover::kBeatBoardPane);
    card->OnCommand(PXTutorialPopover::kClose);
    EXPECT_FALSE(card->GetPopover()->IsShown());
    PWPreference().Save(PWFirstRun::kKey, false);
}

TEST_F(FirstRun, F6BringsTheKeysToTheCardAfterThePanesAndTheCardGivesThemBack) {
    PXTraining(1).StartTutorial();
    PXTutorialPopover* tutorial = PXTutorialPopover::GetCurrent();
    ASSERT_NE(tutorial, nullptr);
    PXPopover& card = *tutorial->GetPopover();
    QWidget* script = PXTutorialPopover::FindSource(PXTutorialPopover::kScriptPane);
    ASSERT_NE(script, nullptr);
    script->setFocus();
    Idle();
    const auto inCard = [&] { return card.isAncestorOf(QApplication::focusWidget()); };
    const auto pressF6 = [&] {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6);
        Idle();
    };

    // Round the Beat Board and the Story Map, then the card.
    int presses = 0;
    for (; presses < 5 && !inCard(); ++presses)
        pressF6();
    ASSERT_TRUE(inCard()) << "F6 never reached the tutorial's card";
    EXPECT_EQ(presses, 3);

    // Its buttons are worked from the keys: Tab to Next, then Space.
    auto* next = qobject_cast<QPushButton*>(QApplication::focusWidget());
    for (int step = 0; step < 3 && next && next->text() != "&Next"; ++step) {
        QTest::keyClick(next, Qt::Key_Tab);
        next = qobject_cast<QPushButton*>(QApplication::focusWidget());
    }
    ASSERT_TRUE(next && next->text() == "&Next");
    QTest::keyClick(next, Qt::Key_Space);
    Idle();
    EXPECT_EQ(tutorial->GetCursor().GetStep(), 1);
    EXPECT_TRUE(inCard()) << "the keys stay on the card as it turns to the next step";

    // The next F6 goes round again, to the first pane.
    pressF6();
    EXPECT_FALSE(inCard());
    EXPECT_TRUE(script->isAncestorOf(QApplication::focusWidget()) || QApplication::focusWidget() == script);

    // Closed from its keys, the card hands them back to the pane that had them.
    while (!inCard() && presses-- > 0)
        pressF6();
    ASSERT_TRUE(inCard());
    auto* close = qobject_cast<QPushButton*>(QApplication::focusWidget());
    for (int step = 0; step < 3 && close && close->text() != "&Close"; ++step) {
        QTest::keyClick(close, Qt::Key_Tab);
        close = qobject_cast<QPushButton*>(QApplication::focusWidget());
    }
    ASSERT_TRUE(close && close->text() == "&Close");
    QTest::keyClick(close, Qt::Key_Space);
    Idle();
    EXPECT_FALSE(card.IsShown());
    QWidget* focused = QApplication::focusWidget();
    ASSERT_NE(focused, nullptr);
    EXPECT_FALSE(card.isAncestorOf(focused));
    EXPECT_TRUE(Tabs().GetActiveFrame()->GetActiveView().isAncestorOf(focused) ||
                focused == &Tabs().GetActiveFrame()->GetActiveView());
    // With the card gone, F6 keeps to the panes and the Story Map.
    for (int press = 0; press < 4; ++press) {
        pressF6();
        EXPECT_FALSE(card.isAncestorOf(QApplication::focusWidget()));
    }
    PWPreference().Save(PWFirstRun::kKey, false);
}

TEST_F(FirstRun, TheCardStandsBesideTheStoryMapAndItsSendButtonWhileTheyShow) {
    Load({{"Scene Heading", "INT. DOCK - NIGHT"}});
    auto& frame = dynamic_cast<PXChildFrame&>(*Tabs().GetActiveFrame());
    PXStoryMapView* storyMap = frame.GetStoryMapView();
    ASSERT_TRUE(storyMap && storyMap->isVisible());
    EXPECT_EQ(PXTutorialPopover::FindSource(PXTutorialPopover::kStoryMap), storyMap);
    EXPECT_EQ(PXTutorialPopover::FindSource(PXTutorialPopover::kSendToScript), &storyMap->GetSendToScriptButton());

    // Hidden, the Story Map leaves the card beside the panes.
    ASSERT_TRUE(Run(CommandId::ShowHideStoryMap));
    QWidget* beside = PXTutorialPopover::FindSource(PXTutorialPopover::kStoryMap);
    EXPECT_NE(beside, nullptr);
    EXPECT_NE(beside, storyMap);
    EXPECT_EQ(PXTutorialPopover::FindSource(PXTutorialPopover::kSendToScript), beside);
    ASSERT_TRUE(Run(CommandId::ShowHideStoryMap));
}

TEST_F(FirstRun, SkippingTheQuestionsStoresNothingButEndsTheFirstRun) {
    RunFirstStart([](QDialog& questions) { Click(questions, "S&kip"); });
    EXPECT_FALSE(PWFirstRun::IsFirstRun());
    EXPECT_EQ(PWPreference().Get("onboard.format", -1), -1);
}

TEST_F(FirstRun, TheQuestionsAreWorkedAndSkippedFromTheKeyboard) {
    const auto visibleButton = [](QDialog& questions, const QString& text) -> QAbstractButton* {
        for (QAbstractButton* button : questions.findChildren<QAbstractButton*>())
            if (button->text() == text && button->isVisible())
                return button;
        return nullptr;
    };
    const auto press = [](QDialog& questions, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QWidget* focus = questions.focusWidget();
        QTest::keyClick(focus ? focus : &questions, static_cast<Qt::Key>(key), modifiers);
    };
    RunFirstStart([&](QDialog& questions) {
        ASSERT_TRUE(QTest::qWaitForWindowActive(&questions));
        ASSERT_NE(questions.focusWidget(), nullptr) << "something has the keyboard at once";

        // A choice by its mnemonic, then Enter for the next page and Alt+B back again.
        press(questions, Qt::Key_W, Qt::AltModifier);
        QAbstractButton* newToPenwick = visibleButton(questions, "I am ne&w to Penwick");
        ASSERT_NE(newToPenwick, nullptr);
        EXPECT_TRUE(QTest::qWaitFor([&] { return newToPenwick->isChecked(); }, 2000));
        press(questions, Qt::Key_Return);
        EXPECT_TRUE(QTest::qWaitFor([&] { return visibleButton(questions, "I am &starting out as a writer"); }, 2000));
        press(questions, Qt::Key_B, Qt::AltModifier);
        EXPECT_TRUE(QTest::qWaitFor([&] { return newToPenwick->isVisible(); }, 2000));
        EXPECT_TRUE(newToPenwick->isChecked());

        // Tab reaches every control of the page and the buttons below it, in the order they stand.
        QStringList reached;
        for (int step = 0; step < 12; ++step) {
            press(questions, Qt::Key_Tab);
            if (auto* button = qobject_cast<QAbstractButton*>(questions.focusWidget());
                button && !reached.contains(button->text()))
                reached << button->text();
        }
        EXPECT_EQ(reached, QStringList({"S&kip", "&Next >", "I am ne&w to Penwick"}));

        // "Skip" by its mnemonic ends the questions without an answer.
        press(questions, Qt::Key_K, Qt::AltModifier);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !questions.isVisible(); }, 2000));
        EXPECT_EQ(questions.result(), QDialog::Rejected);
    });
    EXPECT_FALSE(PWFirstRun::IsFirstRun());
    EXPECT_EQ(PWPreference().Get("onboard.format", -1), -1);

    // Escape skips them as well.
    PWPreference().Save(PWFirstRun::kKey, true);
    RunFirstStart([&](QDialog& questions) {
        ASSERT_TRUE(QTest::qWaitForWindowActive(&questions));
        press(questions, Qt::Key_Escape);
        EXPECT_FALSE(questions.isVisible());
        EXPECT_EQ(questions.result(), QDialog::Rejected);
    });
    EXPECT_EQ(PWPreference().Get("onboard.format", -1), -1);

    // Enter alone walks every page and finishes: nothing chosen stores the skipped answers.
    PWPreference().Save(PWFirstRun::kKey, true);
    RunFirstStart([&](QDialog& questions) {
        ASSERT_TRUE(QTest::qWaitForWindowActive(&questions));
        for (int page = 0; page < 6 && questions.isVisible(); ++page)
            press(questions, Qt::Key_Return);
        EXPECT_FALSE(questions.isVisible());
        EXPECT_EQ(questions.result(), QDialog::Accepted);
    });
    EXPECT_EQ(PWPreference().Get("onboard.format", -1), 0);
    EXPECT_EQ(PWPreference().Get("onboard.experience.pw", -1), 0);
}

TEST_F(FirstRun, EachTutorialOpensItsFormatsTemplateWithTheElementsItNames) {
    PWPreference().Save(PWFirstRun::kKey, false);
    const struct {
        int format;
        std::vector<const char*> elements;
    } cases[] = {
        {2, {"New Act", "End of Act", "Scene Heading", "Action", "Character", "Dialogue"}},
        {3, {"New Act", "End of Act", "Scene Heading", "Notations", "Action", "Character", "Dialogue"}},
        {4, {"Chapter", "General", "Scene Heading"}},
        {5, {"Scene Heading", "Panel", "Action", "Character", "Dialogue"}},
        {6, {"Episode Title", "Character", "Dialogue", "Insert"}},
    };
    for (const auto& c : cases) {
        PXTraining(c.format).StartTutorial();
        const PWScript& script = *Document().GetScript();
        for (const char* name : c.elements)
            EXPECT_NE(script.GetElementList().FindElementByName(name), nullptr) << c.format << " " << name;
        for (const char* name : {"Outline 1", "Outline 2", "Summary"})
            EXPECT_NE(script.GetElementList().FindElementByName(name), nullptr) << c.format << " " << name;
    }
}

TEST_F(FirstRun, SampleScriptsOpenUntitled) {
    PWPreference().Save(PWFirstRun::kKey, false);
    const int before = Tabs().count();
    for (const CommandId id : {CommandId::SampleOutline, CommandId::SampleScript, CommandId::SampleShootingScript}) {
        EXPECT_TRUE(Run(id));
        EXPECT_TRUE(Document().GetFileSpec().GetFullPath().empty()) << "untitled";
        EXPECT_FALSE(Dump().empty());
    }
    EXPECT_EQ(Tabs().count(), before + 3);
    EXPECT_THAT(dialogs->GetMessageTexts(), testing::IsEmpty());
}

TEST_F(FirstRun, EveryPageOfTheQuestionsHasMnemonicsOfItsOwn) {
    RunFirstStart([](QDialog& questions) {
        for (int page = 0; page < 6; ++page) {
            std::map<QChar, QString> seen;
            const auto note = [&](const QString& text) {
                const qsizetype amp = text.indexOf('&');
                if (amp < 0 || amp + 1 >= text.size())
                    return;
                const QChar key = text[amp + 1].toLower();
                EXPECT_FALSE(seen.contains(key)) << text.toStdString() << " and " << seen[key].toStdString();
                seen[key] = text;
            };
            for (const QAbstractButton* button : questions.findChildren<QAbstractButton*>())
                if (button->isVisible())
                    note(button->text());
            for (const QLabel* label : questions.findChildren<QLabel*>())
                if (label->isVisible() && label->buddy())
                    note(label->text());
            if (page < 5)
                Click(questions, "&Next >");
        }
        Click(questions, "S&kip");
    });
}
