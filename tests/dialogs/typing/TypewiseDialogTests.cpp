#include "dialogs/typing/PXItemDragList.h"
#include "dialogs/typing/PXTypewiseDlg.h"
#include "platform/prefs/PWPreference.h"
#include "script/text/PWSPText.h"
#include "script/text/PWSPTextData.h"
#include "script/typewise/PWTypewiseMgrImp.h"
#include "tests/core/support/Descendants.h"
#include "tests/dialogs/support/DialogControls.h"
#include "tests/script/support/ScriptFixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <functional>

namespace {

using Names = std::vector<std::string>;
enum Tab { kCharacters, kExtensions, kSceneIntros, kLocations, kTimes, kTransitions };

class TypewiseDialog : public ScriptTest {
protected:
    TypewiseDialog() {
        Load({{"Scene Heading", "INT. ATTIC - NIGHT"}, {"Character", "amy"}, {"Dialogue", "Hello."}});
        Lists().characters.clear();
        PWTypewiseMgr::ReplaceList(Text(), {"amy", "bob"}, TypewiseKind::Characters);
        Lists().locations = {PWNameObject("HALL"), PWNameObject("STAIRS"), PWNameObject("YARD")};
        Lists().sceneIntros = {PWNameObject("INT"), PWNameObject(" EST")};
    }

    [[nodiscard]] PWTypewiseLists& Lists() { return Text().GetData(); }
    [[nodiscard]] Names List(TypewiseKind kind) { return Lists().GetNames(kind); }

    /// Runs the dialog with the work done in it, then confirms or cancels it. Answers what the dialog does.
    bool Edit(const std::function<void(PXTypewiseDlg&)>& work, bool confirm = true) {
        PXTypewiseDlg dialog(Text());
        QTimer::singleShot(0, &dialog, [&] {
            work(dialog);
            confirm ? dialog.accept() : dialog.reject();
        });
        return dialog.Edit();
    }

    static QWidget& Page(PXTypewiseDlg& dialog, Tab tab) {
        QTabWidget& tabs = dialog.GetTabs();
        tabs.setCurrentIndex(tab);
        return *tabs.widget(tab);
    }
    static PXItemDragList& Rows(QWidget& page) { return *Descendant<PXItemDragList>(page); }
    static QLineEdit& Name(QWidget& page) { return Named<QLineEdit>(page, "Name"); }
    static Names Shown(QWidget& page) {
        Names names;
        for (int row = 0; row < Rows(page).count(); ++row)
            names.push_back(Rows(page).item(row)->text().toStdString());
        return names;
    }

    PWScopedInstance<PWTypewiseMgr> instance{std::make_unique<PWTypewiseMgrImp>()};
    PWTypewiseMgr& typewise = *PWTypewiseMgr::GetInstance();
};

TEST_F(TypewiseDialog, TypingRenamesTheRowAtEachKeyInCapitalsAndCancelPutsEveryListBack) {
    EXPECT_FALSE(Edit(
        [this](PXTypewiseDlg& dialog) {
            QWidget& characters = Page(dialog, kCharacters);
            EXPECT_EQ(Shown(characters), (Names{"AMY", "BOB"}));
            EXPECT_EQ(Name(characters).selectedText(), "AMY");
            QTest::keyClicks(&Name(characters), "zo");
            EXPECT_EQ(Shown(characters), (Names{"ZO", "BOB"}));
            QTest::keyClicks(&Name(characters), QString(70, 'e'));
            EXPECT_EQ(Shown(characters)[0].size(), 63u);

            Page(dialog, kExtensions);
            EXPECT_EQ(List(TypewiseKind::Characters).front(), "ZO" + std::string(61, 'E'));
            QWidget& locations = Page(dialog, kLocations);
            Click(locations, "Delete");
            Click(locations, "Alphabetize");
            EXPECT_EQ(List(TypewiseKind::Locations), (Names{"STAIRS", "YARD"}));
        },
        false));
    EXPECT_EQ(List(TypewiseKind::Characters), (Names{"amy", "bob"}));
    EXPECT_EQ(List(TypewiseKind::Locations), (Names{"HALL", "STAIRS", "YARD"}));
}

TEST_F(TypewiseDialog, OnlyLookingChangesNothingAndOKKeepsTheEdits) {
    // Typing learns names of any length; a long one is shown whole, and kept, though no longer one can be typed.
    const std::string longest = "THE OLD LIGHTHOUSE KEEPER'S COTTAGE ON THE FAR SIDE OF THE BAY AT LOW TIDE";
    Lists().locations.insert(Lists().locations.begin(), PWNameObject(longest));
    EXPECT_FALSE(Edit(
        [&](PXTypewiseDlg& dialog) {
            for (const Tab tab :
                 {kCharacters, kExtensions, kSceneIntros, kLocations, kTimes, kTransitions, kCharacters})
                Page(dialog, tab);
            QWidget& locations = Page(dialog, kLocations);
            EXPECT_EQ(Name(locations).text().toStdString(), longest);
            Rows(locations).setCurrentRow(1);
            QTest::keyClicks(&Name(locations), QString(70, 'E'));
            EXPECT_EQ(Name(locations).text().size(), 63);
            Rows(locations).setCurrentRow(0);
            EXPECT_EQ(Name(locations).text().toStdString(), longest);
        },
        false));
    EXPECT_EQ(List(TypewiseKind::Characters), (Names{"amy", "bob"}));
    EXPECT_FALSE(Edit([](PXTypewiseDlg& dialog) { Page(dialog, kLocations); }));
    EXPECT_EQ(List(TypewiseKind::Locations).front(), longest);

    EXPECT_TRUE(Edit([](PXTypewiseDlg& dialog) {
        QWidget& characters = Page(dialog, kCharacters);
        Rows(characters).setCurrentRow(1);
        QTest::keyClicks(&Name(characters), "cy");
    }));
    EXPECT_EQ(List(TypewiseKind::Characters), (Names{"amy", "CY"}));
}

TEST_F(TypewiseDialog, NewSelectsTheFirstRowThatBeginsWithItsTextAndDeleteStepsBack) {
    EXPECT_TRUE(Edit([](PXTypewiseDlg& dialog) {
        QWidget& intros = Page(dialog, kSceneIntros);
        Click(intros, "New");
        EXPECT_EQ(Shown(intros), (Names{"INT", " EST", " "}));
        EXPECT_EQ(Rows(intros).currentRow(), 1);

        QWidget& locations = Page(dialog, kLocations);
        Click(locations, "New");
        EXPECT_EQ(Rows(locations).currentRow(), 3);
        EXPECT_EQ(Name(locations).text().toStdString(), Shown(locations).back());
        for (const int left : {3, 2, 1, 0}) {
            Click(locations, "Delete");
            EXPECT_EQ(Rows(locations).currentRow(), left - 1) << left;
        }
        EXPECT_TRUE(Name(locations).text().isEmpty());
        EXPECT_FALSE(Name(locations).isEnabled());
        EXPECT_FALSE(Named<QAbstractButton>(locations, "Delete").isEnabled());
    }));
    EXPECT_EQ(List(TypewiseKind::SceneIntros).size(), 3u);
    EXPECT_TRUE(List(TypewiseKind::Locations).empty());
}

TEST_F(TypewiseDialog, RebuildDiscardsWhatThePageHadNotSaved) {
    EXPECT_TRUE(Edit([](PXTypewiseDlg& dialog) {
        QWidget& locations = Page(dialog, kLocations);
        QTest::keyClicks(&Name(locations), "CELLAR");
        Click(locations, "Rebuild");
        EXPECT_EQ(Shown(locations), Names{"ATTIC"});
    }));
    EXPECT_EQ(List(TypewiseKind::Locations), Names{"ATTIC"});
}

TEST_F(TypewiseDialog, ADraggedRowLandsBeforeTheRowItIsDroppedOnAndTheNewOrderIsKept) {
    EXPECT_TRUE(Edit([](PXTypewiseDlg& dialog) {
        QWidget& locations = Page(dialog, kLocations);
        PXItemDragList& rows = Rows(locations);
        QApplication::processEvents();
        const auto drop = [&rows](int from, int onto) {
            rows.setCurrentRow(from);
            const QPoint at = onto < rows.count() ? rows.visualItemRect(rows.item(onto)).center()
                                                  : rows.viewport()->rect().bottomLeft() - QPoint(-1, 1);
            rows.Dropped(at);
        };
        drop(0, 2);
        EXPECT_EQ(Shown(locations), (Names{"STAIRS", "HALL", "YARD"}));
        EXPECT_EQ(Name(locations).text(), "HALL");
        drop(0, 3);
        EXPECT_EQ(Shown(locations), (Names{"HALL", "YARD", "STAIRS"}));
    }));
    EXPECT_EQ(List(TypewiseKind::Locations), (Names{"HALL", "YARD", "STAIRS"}));
}

TEST_F(TypewiseDialog, TheSeparatorsAreShownAndStoredOnlyOnOK) {
    Text().SetSceneIntrosSeparator(". ");
    Text().SetTimesOfDaySeparator(" - ");
    const auto retype = [](Tab tab, const char* separator) {
        return [tab, separator](PXTypewiseDlg& dialog) {
            Named<QLineEdit>(*dialog.GetTabs().widget(tab), "Separator").setText(separator);
        };
    };
    EXPECT_FALSE(Edit(retype(kTimes, " / "), false));
    EXPECT_EQ(Text().GetTimesOfDaySeparator(), " - ");

    EXPECT_FALSE(Edit([](PXTypewiseDlg& dialog) {
        EXPECT_EQ(Named<QLineEdit>(*dialog.GetTabs().widget(kSceneIntros), "Separator").text(), ". ");
        EXPECT_EQ(Named<QLineEdit>(*dialog.GetTabs().widget(kTimes), "Separator").text(), " - ");
    }));
    // A separator is saved with the script, so a new one alone must make it modified.
    EXPECT_TRUE(Edit(retype(kSceneIntros, ": ")));
    EXPECT_EQ(Text().GetSceneIntrosSeparator(), ": ");
    EXPECT_EQ(Text().GetTimesOfDaySeparator(), " - ");
    EXPECT_EQ(List(TypewiseKind::Characters), (Names{"amy", "bob"}));
}

TEST_F(TypewiseDialog, TheOptionsAreStoredOnTheirOwnOKWhateverBecomesOfTheLists) {
    typewise.character = true;
    typewise.guessCharacters = true;
    EXPECT_FALSE(Edit(
        [](PXTypewiseDlg& dialog) {
            QTimer::singleShot(0, &dialog, [] {
                QWidget& sheet = *QApplication::activeModalWidget();
                QCheckBox& guess = Named<QCheckBox>(sheet, "Auto-guess next character name");
                Click(sheet, "Character matching");
                EXPECT_FALSE(guess.isEnabled());
                Click(sheet, "OK");
            });
            Click(dialog, "Options...");
        },
        false));
    EXPECT_FALSE(typewise.character);
    EXPECT_TRUE(typewise.guessCharacters);
    EXPECT_FALSE(PWPreference().Get("Typewise Character", true));
}

} // namespace
