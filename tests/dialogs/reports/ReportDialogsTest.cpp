#include "dialogs/reports/PXCastListTable.h"
#include "dialogs/reports/PXCastRptDlg.h"
#include "dialogs/reports/PXCharacterReportDialog.h"
#include "dialogs/reports/PXLocationReportDlg.h"
#include "dialogs/reports/PXSPReportDlg.h"
#include "dialogs/reports/PXSceneReportDlg.h"
#include "dialogs/reports/PXScriptCastListDlg.h"
#include "dialogs/reports/PXScriptNoteRptDlg.h"
#include "dialogs/reports/PXStatisticsRptDlg.h"
#include "dialogs/reports/PXTagsRptDlg.h"
#include "document/PWSPDocument.h"
#include "reports/ReportPreferences.h"
#include "script/PWScript.h"
#include "script/ScriptNotifications.h"
#include "script/cast/PWCastList.h"
#include "script/scenes/PWSceneCharacterUtils.h"
#include "tests/core/support/NotificationLog.h"
#include "tests/dialogs/support/DialogControls.h"
#include "tests/script/support/ScriptFixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QTest>
#include <gmock/gmock.h>

using testing::ElementsAre;

namespace {

class ReportDialogsTest : public testing::Test {
protected:
    ReportDialogsTest() {
        document.InitializeNew();
        FillScript(*document.GetScript(), {{kSceneHeadingElementName, "INT. HOUSE - DAY"},
                                           {kCharacterElementName, "MARY"},
                                           {kDialogueElementName, "One."},
                                           {kCharacterElementName, "BOBBY"},
                                           {kDialogueElementName, "Two."},
                                           {kCharacterElementName, "BOB"},
                                           {kDialogueElementName, "Three."}});
        document.GetScript()->RebuildAllSceneCastLists();
    }

    template <class Control>
    Control& Find(QWidget& dialog, const QString& name) {
        return Named<Control>(dialog, name);
    }

    FakePlatform platform;
    ScopedPreferences preferences;
    PWSPDocument document;
};

std::vector<std::string> Rows(const QListWidget& list) {
    std::vector<std::string> rows;
    for (int row = 0; row < list.count(); ++row)
        rows.push_back(list.item(row)->text().toStdString());
    return rows;
}

TEST_F(ReportDialogsTest, TheCastDialogOpensWithTheDefaultsAndAFontThatIsInstalled) {
    // A font since removed, and the empty name of a record that held none.
    for (const char* font : {"A Font Long Gone", ""}) {
        {
            PWCastReportPrefs stored;
            stored.SetFontName(font);
        }
        PXCastRptDlg dialog(static_cast<int>(CommandId::CastReport), document);
        for (const char* box : {"Number of speaking scenes", "Number of non-speaking scenes", "Total scene appearances",
                                "Total dialogues"})
            EXPECT_TRUE(Find<QCheckBox>(dialog, box).isChecked()) << box;
        EXPECT_EQ(dialog.GetSelectedSortText(), "Name, A to Z");
        EXPECT_EQ(dialog.GetSelectedFontName(), "Courier Penwick") << font;
    }
}

// On a first start, before any choice is stored, each sort list shows the sort that the report will make.
TEST_F(ReportDialogsTest, EverySortListOpensOnOneOfItsOwnSorts) {
    const std::pair<std::unique_ptr<QDialog>, std::string> cases[] = {
        {std::make_unique<PXSceneReportDlg>(static_cast<int>(CommandId::SceneReport), document), "Script Order"},
        {std::make_unique<PXLocationReportDlg>(static_cast<int>(CommandId::LocationReport), document),
         PWLocationReportPrefs().GetSortText()},
        {std::make_unique<PXCastRptDlg>(static_cast<int>(CommandId::CastReport), document), "Name, A to Z"},
    };
    for (const auto& [dialog, expected] : cases) {
        SCOPED_TRACE(dialog->windowTitle().toStdString());
        const auto& sort = Find<QComboBox>(*dialog, "Sort report by");
        ASSERT_GE(sort.currentIndex(), 0);
        EXPECT_EQ(sort.currentText().toStdString(), expected);
    }
}

TEST_F(ReportDialogsTest, TheCharacterDialogSelectsTheStoredNameItselfInAnyCase) {
    const std::pair<std::string, std::string> cases[] = {
        {"", "BOB"}, {"BOB", "BOB"}, {"bobby", "BOBBY"}, {"MAR", "MARY"}, {"NOBODY", "BOB"}};
    for (const auto& [stored, selected] : cases) {
        {
            PWCharacterReportPrefs prefs;
            prefs.SetCharacterName(stored);
        }
        PXCharacterReportDialog dialog(static_cast<int>(CommandId::CharacterReport), document);
        EXPECT_THAT(Rows(Find<QListWidget>(dialog, "Characters")), ElementsAre("BOB", "BOBBY", "MARY"));
        EXPECT_EQ(dialog.GetSelectedCharacter(), selected) << stored;
    }
}

TEST_F(ReportDialogsTest, TheTagsDialogOffersSceneHeadingsOnlyByTag) {
    PXTagsRptDlg dialog(static_cast<int>(CommandId::TagsReport), document);
    QCheckBox& headings = Find<QCheckBox>(dialog, "Include Scene Headings");
    EXPECT_EQ(dialog.GetReportKind(), PWTagsReportPrefs::ByScene);
    EXPECT_FALSE(headings.isEnabled());
    Find<QRadioButton>(dialog, "By Tag").click();
    EXPECT_TRUE(headings.isEnabled());
    headings.setChecked(true);
    Find<QRadioButton>(dialog, "By Scene").click();
    EXPECT_FALSE(headings.isEnabled());
    EXPECT_TRUE(headings.isChecked());
}

// Each control of a report dialog is reached with a key of its own: a key that two share only moves between them.
TEST_F(ReportDialogsTest, NoTwoControlsOfADialogShareAKey) {
    const int report = static_cast<int>(CommandId::SceneReport);
    std::vector<std::unique_ptr<QDialog>> dialogs;
    dialogs.push_back(std::make_unique<PXSceneReportDlg>(report, document));
    dialogs.push_back(std::make_unique<PXLocationReportDlg>(static_cast<int>(CommandId::LocationReport), document));
    dialogs.push_back(std::make_unique<PXStatisticsRptDlg>(static_cast<int>(CommandId::StatisticsReport), document));
    dialogs.push_back(
        std::make_unique<PXCharacterReportDialog>(static_cast<int>(CommandId::CharacterReport), document));
    dialogs.push_back(std::make_unique<PXScriptNoteRptDlg>(static_cast<int>(CommandId::ScriptNoteReport), document));
    dialogs.push_back(std::make_unique<PXTagsRptDlg>(static_cast<int>(CommandId::TagsReport), document));
    dialogs.push_back(std::make_unique<PXSPReportDlg>(static_cast<int>(CommandId::ScriptReport), document));
    dialogs.push_back(std::make_unique<PXCastRptDlg>(static_cast<int>(CommandId::CastReport), document));
    PWScript& script = *document.GetScript();
    dialogs.push_back(std::make_unique<PXScriptCastListDlg>(PWSceneCharacterUtils(script).GetAllCharacters(), script));
    for (const auto& dialog : dialogs) {
        SCOPED_TRACE(dialog->windowTitle().toStdString());
        const WindowKeys keys = FindWindowKeys(*dialog);
        EXPECT_THAT(keys.shared, testing::IsEmpty());
        EXPECT_FALSE(keys.keys.empty());
    }
}

/// The nearest control before the widget that Tab stops at, leaving out every radio button.
QWidget* TabStopBefore(QWidget& widget) {
    for (QWidget* other = widget.previousInFocusChain(); other != &widget; other = other->previousInFocusChain())
        if ((other->focusPolicy() & Qt::TabFocus) && other->isVisible() && other->isEnabled() &&
            !qobject_cast<QRadioButton*>(other))
            return other;
    return nullptr;
}

// Each of these dialogs opens on a choice kept from the last time, which need not be its first: Tab from before the
// group comes back to that choice, never to another.
TEST_F(ReportDialogsTest, TabEntersAGroupOfChoicesAtTheStoredOne) {
    {
        PWTagsReportPrefs tags;
        tags.SetReportKind(PWTagsReportPrefs::ByTag);
        PWScriptReportPrefs output;
        output.SetOutputKind(PWScriptReportPrefs::TextDocument);
    }
    PWScript& script = *document.GetScript();
    script.SetCastListSetting(CastListSortOrder::Custom);
    const std::pair<std::unique_ptr<QDialog>, QString> cases[] = {
        {std::make_unique<PXTagsRptDlg>(static_cast<int>(CommandId::TagsReport), document), "By Tag"},
        {std::make_unique<PXSPReportDlg>(static_cast<int>(CommandId::ScriptReport), document), "Text document"},
        {std::make_unique<PXScriptCastListDlg>(PWSceneCharacterUtils(script).GetAllCharacters(), script),
         "Custom order"},
    };
    for (const auto& [dialog, stored] : cases) {
        SCOPED_TRACE(dialog->windowTitle().toStdString());
        auto& chosen = Find<QRadioButton>(*dialog, stored);
        ASSERT_TRUE(chosen.isChecked());
        dialog->show();
        dialog->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
        // Giving a choice the focus would make it the group's tab stop, so Tab starts from the control before.
        QWidget* before = TabStopBefore(*chosen.group()->buttons().front());
        ASSERT_NE(before, nullptr);
        before->setFocus();
        QTest::keyClick(before, Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), &chosen);
        dialog->hide();
    }
}

TEST_F(ReportDialogsTest, TheScriptDialogListsAlternatesOnlyWhileDialogueIsKept) {
    PXSPReportDlg dialog(static_cast<int>(CommandId::ScriptReport), document);
    QCheckBox& alternates = Find<QCheckBox>(dialog, "Include Alt Dialogue");
    EXPECT_TRUE(alternates.isEnabled() && alternates.isChecked());
    EXPECT_TRUE(dialog.IsScriptDocumentChosen());
    Click(dialog, "Exclude All");
    EXPECT_FALSE(alternates.isEnabled());
    EXPECT_TRUE(dialog.GetCheckedElementNames().empty());
    Click(dialog, "Include All");
    EXPECT_TRUE(alternates.isEnabled());

    QListWidget& elements = Find<QListWidget>(dialog, "Script Elements");
    const auto dialogue = elements.findItems(kDialogueElementName, Qt::MatchExactly);
    ASSERT_EQ(dialogue.size(), 1);
    dialogue[0]->setCheckState(Qt::Unchecked);
    EXPECT_FALSE(alternates.isEnabled());
    dialog.SaveChoices();
    EXPECT_TRUE(dynamic_cast<PWScriptReportPrefs&>(*dialog.GetPrefs()).IsExcluded(kDialogueElementName));
}

TEST_F(ReportDialogsTest, TheCastListDialogMovesRowsByKeyAndStoresACustomOrderOnOK) {
    PWScript& script = *document.GetScript();
    PXScriptCastListDlg dialog(PWSceneCharacterUtils(script).GetAllCharacters(), script);
    auto& table = Find<PXCastListTable>(dialog, "Characters");
    EXPECT_FALSE(table.isEnabled());
    Find<QRadioButton>(dialog, "Custom order").click();
    ASSERT_TRUE(table.isEnabled());

    const std::vector<std::string> before = Rows(table);
    dialog.MoveRow(0, 2);
    EXPECT_EQ(Rows(table), (std::vector<std::string>{before[1], before[0], before[2]}));
    EXPECT_EQ(table.currentRow(), 1);
    QTest::keyClick(&table, Qt::Key_Up, Qt::ControlModifier);
    EXPECT_EQ(Rows(table), before);
    EXPECT_EQ(table.currentRow(), 0);
    QTest::keyClick(&table, Qt::Key_Down, Qt::ControlModifier);
    const std::vector<std::string> chosen = Rows(table);

    NotificationLog log({notifications::kCastListSortOrderChanged, notifications::kTextChanged});
    dialog.accept();
    EXPECT_EQ(script.GetCastListSetting(), CastListSortOrder::Custom);
    EXPECT_EQ(script.GetCastListOrder(), chosen);
    EXPECT_THAT(log.names, ElementsAre(notifications::kCastListSortOrderChanged, notifications::kTextChanged));
}

} // namespace
