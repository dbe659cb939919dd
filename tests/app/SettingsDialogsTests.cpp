#include "app/PXPenwickApp.h"
#include "app/window/PXMainFrame.h"
#include "core/color/PWColorUtils.h"
#include "dialogs/cast/PXCharNamesDialog.h"
#include "dialogs/controls/PXEditableCListCtrl.h"
#include "dialogs/controls/PXMeasurementCtrl.h"
#include "dialogs/elements/PWElementsDialog.h"
#include "dialogs/header/PXHeaderDlg.h"
#include "dialogs/production/PXAdjustLockedPageDlg.h"
#include "dialogs/typing/PWEditMacrosDialog.h"
#include "document/PWSPDocument.h"
#include "document/safety/PWDocumentBackup.h"
#include "editing/cast/PWNameDatabase.h"
#include "platform/files/PWFile.h"
#include "platform/prefs/PWAppPrefs.h"
#include "script/PWScript.h"
#include "script/autocorrect/PWAutocorrectMgr.h"
#include "script/pagination/PWMoreContinued.h"
#include "script/text/PWSPText.h"
#include "script/text/PWSPTextData.h"
#include "tests/app/support/AppTest.h"
#include "tests/dialogs/support/DialogControls.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <fstream>
#include <set>

namespace {

using enum CommandId;

void Retype(QWidget& dialog, const QString& field, const QString& text) {
    auto& edit = Named<QLineEdit>(dialog, field);
    edit.selectAll();
    QTest::keyClicks(&edit, text);
}

/// The tabs that a page holding the control is one of.
QTabWidget* TabsOf(QWidget& control) {
    for (QWidget* up = control.parentWidget(); up; up = up->parentWidget())
        if (auto* tabs = qobject_cast<QTabWidget*>(up))
            return tabs;
    return nullptr;
}

void SelectElement(QWidget& dialog, const QString& name) {
    auto& list = Named<QListWidget>(dialog, "Elements");
    list.setCurrentItem(list.findItems(name, Qt::MatchExactly).value(0));
}

class SettingsDialogs : public AppTest {
protected:
    PWSPText& Text() { return *Document().GetScriptText(); }

    /// Has the user work in the command's dialog and press OK.
    void Confirm(CommandId id, const std::function<void(QDialog&)>& work) {
        Run(id, [&](QDialog& dialog) {
            work(dialog);
            Click(dialog, "OK");
            EXPECT_FALSE(dialog.isVisible());
        });
    }

    std::string Saved() {
        Document().SaveToFile(PWFile(PWFileSpec(folder.Path("copy.pwx"))), true);
        return folder.Read("copy.pwx");
    }

    PXHeaderDlg& OpenHeaderDialog() {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(Run(HeaderAndFooter));
        auto& dialog =
            dynamic_cast<PXHeaderDlg&>(*Named<QTabWidget>(App().GetMainFrame(), "Header and Footer").window());
        EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
        return dialog;
    }
};

TEST_F(SettingsDialogs, CancelChangesNothingWhateverWasTouched) {
    Load(GenerateScreenplay(2));
    Text().GetData().locations = {PWNameObject("ZOO"), PWNameObject("ATTIC")};
    Idle(50);
    Document().SetModified(false);
    const std::string before = Saved();

    for (const CommandId id : {Font, ElementSettings, PageLayout, MoresAndContinueds, Typewise, Macros, Options}) {
        Run(id, [](QDialog& dialog) {
            for (QAbstractButton* button : dialog.findChildren<QAbstractButton*>()) {
                if (button->isCheckable() || QStringList{"&New", "Ne&w", "Alpha&betize"}.contains(button->text()))
                    button->click();
            }
            for (QAbstractSpinBox* field : dialog.findChildren<QAbstractSpinBox*>())
                field->stepBy(1);
            for (QComboBox* choice : dialog.findChildren<QComboBox*>())
                QTest::keyClick(choice, Qt::Key_Home);
            Click(dialog, "Cancel");
        });
        EXPECT_FALSE(Document().IsModified()) << static_cast<int>(id);
        EXPECT_TRUE(Saved() == before) << static_cast<int>(id);
    }
    EXPECT_TRUE(PWAppPrefs::GetAppPrefs().GetCapitalizeSentences());
}

TEST_F(SettingsDialogs, TheFontDialogLeavesWhatIsMixedAsItWas) {
    Load({{"Action", "plain loud"}});
    PWFontDesc loud = PWFontDesc::StyleOn(PWStyleBits::Bold);
    loud.SetName("Arial");
    loud.SetSize(18);
    loud.SetTextColor(palette::kRed);
    loud.SetBackColor(palette::kBrightYellow);
    const PWRange words[] = {{0, 5}, {6, 10}};
    Text().SetFontSpec(loud, words[1]);
    PWFontSpec expected[] = {Text().GetFontDesc(words[0]), Text().GetFontDesc(words[1])};

    Run(SelectAll);
    Confirm(Font, [](QDialog& dialog) {
        EXPECT_EQ(Named<QComboBox>(dialog, "Font").currentText(), "");
        Click(dialog, "Underline");
    });
    for (const int word : {0, 1}) {
        expected[word].SetStyle(expected[word].GetStyle() | PWStyleBits::Underline);
        // The spell checker may mark the uncapitalised first word in idle time while the dialog is open; that mark
        // is no part of the format.
        PWFontSpec got(Text().GetFontDesc(words[word]));
        got.SetAdornmentStyle(expected[word].GetAdornmentStyle());
        EXPECT_TRUE(expected[word] == got) << word;
    }
}

TEST_F(SettingsDialogs, AnElementsIndentsLayTheScriptOutAnewAndSurviveSaving) {
    Load(GenerateScreenplay(6));
    const Paragraphs paragraphs = Dump();
    const int pages = Document().GetPageCount();
    const int left = Document().GetScript()->GetElementList().GetActionElement()->GetParagraphSpec().GetLeftIndent();
    Confirm(ElementSettings, [](QDialog& dialog) {
        SelectElement(dialog, "Action");
        EXPECT_FALSE(Named<QLineEdit>(dialog, "Element name").isEnabled());
        Named<PXMeasurementCtrl>(dialog, "Left").stepBy(32);
        Click(dialog, "New");
        Retype(dialog, "Element name", "Lyrics");
    });
    EXPECT_TRUE(Document().IsModified());
    EXPECT_GT(Document().GetPageCount(), pages);
    EXPECT_EQ(Dump(), paragraphs);
    const int longer = Document().GetPageCount();

    App().OpenDocument(PWFileSpec(folder.Write("narrow.pwx", Saved())));
    ASSERT_EQ(Document().GetDisplayTitle(), "narrow");
    const PWElementList& elements = Document().GetScript()->GetElementList();
    EXPECT_EQ(elements.GetActionElement()->GetParagraphSpec().GetLeftIndent(), left + 4 * 72);
    EXPECT_TRUE(elements.FindElementByName("Lyrics"));
    EXPECT_EQ(Document().GetPageCount(), longer);
}

TEST_F(SettingsDialogs, PageLayoutReachesThePagesFromSpeedView) {
    Load(GenerateScreenplay(6));
    const int pages = Document().GetPageCount();
    const int top = Text().GetTopMargin();
    Run(SpeedView);
    Confirm(PageLayout, [](QDialog& dialog) {
        Named<PXMeasurementCtrl>(dialog, "Top").stepBy(16);
        Named<QComboBox>(dialog, "Paper Type").setCurrentText("A4");
        Named<QComboBox>(dialog, "Line spacing").setCurrentText("Loose");
    });
    EXPECT_TRUE(Text().IsSpeedMode());
    EXPECT_EQ(Text().GetTopMargin(), top + 2 * 72);
    EXPECT_EQ(Text().GetPageSizeName(), "A4");
    EXPECT_EQ(Text().GetDocumentLeading(), DocumentLeading::Loose);
    EXPECT_GT(Document().GetPageCount(), pages);
    EXPECT_TRUE(Document().IsModified());
}

TEST_F(SettingsDialogs, TheDocumentMenuChangesTheTargetScriptLengthAsTheTutorialsSay) {
    ASSERT_TRUE(Run(ClassicMenus));
    QMenu* document = nullptr;
    for (QAction* menu : App().GetMainFrame().GetMenuBar().actions())
        if (menu->text().remove('&') == "Document")
            document = menu->menu();
    ASSERT_TRUE(document);
    QStringList entries;
    for (const QAction* entry : document->actions())
        entries << entry->text().remove('&');
    EXPECT_TRUE(entries.contains("Change Target Script Length...")) << entries.join(", ").toStdString();

    dialogs->inputs.push_back("90");
    ASSERT_TRUE(Run(TargetScriptLength));
    EXPECT_EQ(Document().GetScript()->GetTargetScriptLength(), 90);
}

TEST_F(SettingsDialogs, MoresAndContinuedsReachTheScript) {
    Confirm(MoresAndContinueds, [](QDialog& dialog) {
        Retype(dialog, "Words below a broken speech", "(SUITE)");
        Click(dialog, "Top of next page:");
    });
    const PWMoreContinued& marks = Document().GetScript()->GetMoreContinued();
    EXPECT_EQ(marks.GetDialogueBottomText(), "(SUITE)");
    EXPECT_FALSE(marks.GetDialogueTopOfNext());
    EXPECT_TRUE(Document().IsModified());
}

TEST_F(SettingsDialogs, TheHeaderWindowTakesTheCommandsAndStoresOnlyWhenConfirmed) {
    const PWHeaderMgr& headers = Text().GetHeaderMgr();
    const int length = headers.GetHeaderText().GetLength();
    PXHeaderDlg* dialog = &OpenHeaderDialog();
    QTest::keyClicks(dialog->focusWidget(), "Lost");
    EXPECT_EQ(dialog->GetActiveText().GetLength(), length + 4);
    QTest::keyClick(dialog->focusWidget(), Qt::Key_Escape);
    Idle();
    EXPECT_EQ(headers.GetHeaderText().GetLength(), length);
    EXPECT_FALSE(Document().IsModified());

    dialog = &OpenHeaderDialog();
    EXPECT_FALSE(Run(LockPages));
    Click(*dialog->GetTabs().currentWidget(), "Scene");
    EXPECT_GT(dialog->GetActiveText().GetLength(), length);
    QTest::keySequence(dialog->focusWidget(), QKeySequence::Undo);
    EXPECT_EQ(dialog->GetActiveText().GetLength(), length);
    EXPECT_TRUE(Run(Bold));
    QTest::keyClicks(dialog->focusWidget(), "Draft ");
    EXPECT_EQ(dialog->GetActiveText().GetLength(), length + 6);
    dialog->GetTabs().setCurrentIndex(PWHeaderDialog::kFooter);
    EXPECT_FALSE(Run(Undo));
    Run(SelectAll);
    QTest::keyClick(dialog->focusWidget(), Qt::Key_Backspace);
    Named<QSpinBox>(*dialog, "Starting page number").setValue(3);
    dialog->close();
    Idle();

    EXPECT_EQ(headers.GetHeaderText().GetText(PWRange(0, 6)), "Draft ");
    EXPECT_TRUE(headers.GetHeaderText().GetFontDesc(PWRange(0, 5)).HasStyle(PWStyleBits::Bold));
    EXPECT_EQ(headers.GetFooterText().GetText(PWDocumentRangeSpec()), " ");
    EXPECT_EQ(headers.GetStartingPage(), 2);
    EXPECT_TRUE(Document().IsModified());
    EXPECT_TRUE(Editor().isEnabled());

    // The application may end with the window still open.
    OpenHeaderDialog();
}

TEST_F(SettingsDialogs, TheHeaderWindowsButtonsAnswerTheLettersThatTheMainWindowUnderlinesToo) {
    PXHeaderDlg& dialog = OpenHeaderDialog();
    // Date, Active Revision, File Name and Page share their letters with the main window's Document, Review, File
    // and Production; Label has a letter of its own.
    for (const Qt::Key letter : {Qt::Key_D, Qt::Key_R, Qt::Key_F, Qt::Key_P, Qt::Key_L}) {
        const int length = dialog.GetActiveText().GetLength();
        QTest::keyClick(dialog.focusWidget(), letter, Qt::AltModifier);
        EXPECT_GT(dialog.GetActiveText().GetLength(), length)
            << "no field for " << QKeySequence(letter).toString().toStdString();
    }
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    ASSERT_NE(dialog.focusWidget(), nullptr);
    EXPECT_EQ(dialog.focusWidget()->accessibleName(), "Header") << "the keys go back to the header";
    Click(dialog, "Cancel");
}

TEST_F(SettingsDialogs, CtrlTabLeavesTheHeaderForTheWindowsButtonsWhereTabTypesATab) {
    const PWHeaderMgr& headers = Text().GetHeaderMgr();
    PXHeaderDlg& dialog = OpenHeaderDialog();
    QWidget* header = dialog.focusWidget();
    const int length = dialog.GetActiveText().GetLength();
    QTest::keyClick(header, Qt::Key_Tab);
    EXPECT_EQ(dialog.GetActiveText().GetLength(), length + 1);

    QTest::keyClick(header, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    auto* button = qobject_cast<QPushButton*>(dialog.focusWidget());
    ASSERT_NE(button, nullptr) << "Ctrl+Shift+Tab reaches the last field's button";
    EXPECT_EQ(button->text(), "&File Name");
    header->setFocus();
    QTest::keyClick(header, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_NE(dialog.focusWidget(), header);
    EXPECT_EQ(dialog.GetActiveText().GetLength(), length + 1);

    // From there Tab goes on to OK, which keeps the tab.
    for (int step = 0; step < 10 && dialog.focusWidget() != &Named<QPushButton>(dialog, "OK"); ++step)
        QTest::keyClick(dialog.focusWidget(), Qt::Key_Tab);
    QTest::keyClick(dialog.focusWidget(), Qt::Key_Return);
    Idle();
    EXPECT_EQ(headers.GetHeaderText().GetLength(), length + 1);
}

TEST_F(SettingsDialogs, CtrlTabTurnsADialogsPagesFromAListToo) {
    struct Turn {
        CommandId dialog;
        const char* list;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int step;
    };
    const Turn turns[] = {
        {Options, "Language", Qt::Key_Tab, Qt::ControlModifier, 1},
        {Options, "Language", Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, -1},
        {Options, "Line spacing", Qt::Key_Tab, Qt::ControlModifier, 1},
        // From the first page back round to the last.
        {Options, "Recent items", Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, -1},
        {ElementSettings, "Next Element (Enter/Return)", Qt::Key_Tab, Qt::ControlModifier, 1},
    };
    for (const Turn& turn : turns) {
        Run(turn.dialog, [&](QDialog& dialog) {
            // The keys are the window's, which has them while it is the active one.
            ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
            auto& list = Named<QComboBox>(dialog, turn.list);
            QTabWidget* tabs = TabsOf(list);
            ASSERT_NE(tabs, nullptr) << turn.list;
            int from = 0;
            while (from < tabs->count() && !tabs->widget(from)->isAncestorOf(&list))
                ++from;
            tabs->setCurrentIndex(from);
            list.setFocus();
            const QString chosen = list.currentText();
            QTest::keyClick(&list, turn.key, turn.modifiers);
            EXPECT_EQ(tabs->currentIndex(), (from + turn.step + tabs->count()) % tabs->count())
                << turn.list << " " << QKeySequence(turn.key | turn.modifiers).toString().toStdString();
            EXPECT_EQ(list.currentText(), chosen) << "the keys chose nothing in the list";
            EXPECT_TRUE(tabs->currentWidget()->isAncestorOf(dialog.focusWidget()))
                << "the keys move on to the new page";
            dialog.reject();
        });
    }
}

TEST_F(SettingsDialogs, TheTitlePagesHeaderIsItsOwnAndHasFewerFields) {
    PWSPDocument& script = Document();
    Run(TitlePage);
    PXHeaderDlg& dialog = OpenHeaderDialog();
    EXPECT_THROW(Click(dialog, "Scene"), std::invalid_argument);
    EXPECT_FALSE(dialog.findChild<QSpinBox*>());
    QTest::keyClicks(dialog.focusWidget(), "Spec");
    EXPECT_EQ(dialog.GetActiveText().GetPageAreaRect().width, script.GetTitlePage()->GetPageRect().width);
    Click(dialog, "OK");
    EXPECT_EQ(script.GetTitlePage()->GetHeaderMgr().GetHeaderText().GetText(PWRange(0, 4)), "Spec");
    EXPECT_NE(script.GetText()->GetHeaderMgr().GetHeaderText().GetText(PWRange(0, 4)), "Spec");
    EXPECT_TRUE(script.IsModified());
}

TEST_F(SettingsDialogs, TypewiseStoresTheListsThatWereEditedAndItsSeparatorsAndTheyAreSavedAndOffered) {
    Load({{"Character", ""}});
    PWTypewiseLists& lists = Text().GetData();
    lists.locations = {PWNameObject("Attic")};
    Confirm(Typewise, [](QDialog& dialog) { Retype(dialog, "Separator", ": "); });
    EXPECT_TRUE(lists.sceneIntroSeparator == ": " || lists.timeOfDaySeparator == ": ");
    EXPECT_TRUE(Document().IsModified());

    Confirm(Typewise, [](QDialog& dialog) {
        QWidget& characters = *Named<QTabWidget>(dialog, "Typewise").widget(0);
        for (const char* name : {"zed", "gone", "amy"}) {
            Click(characters, "New");
            Retype(characters, "Name", name);
        }
        Named<QListWidget>(characters, "Characters").setCurrentRow(1);
        Click(characters, "Delete");
        Click(characters, "Alphabetize");
    });
    EXPECT_EQ(lists.GetNames(TypewiseKind::Characters), (std::vector<std::string>{"AMY", "ZED"}));
    EXPECT_EQ(lists.GetNames(TypewiseKind::Locations), std::vector<std::string>{"Attic"});

    const std::string separators = Text().GetSceneIntrosSeparator() + Text().GetTimesOfDaySeparator();
    App().OpenDocument(PWFileSpec(folder.Write("lists.pwx", Saved())));
    ASSERT_EQ(Document().GetDisplayTitle(), "lists");
    EXPECT_EQ(Text().GetData().GetNames(TypewiseKind::Characters), (std::vector<std::string>{"AMY", "ZED"}));
    EXPECT_EQ(Text().GetSceneIntrosSeparator() + Text().GetTimesOfDaySeparator(), separators);
    Type("z\t");
    EXPECT_EQ(Dump().front(), (Paragraph{"Character", "ZED"}));
}

TEST_F(SettingsDialogs, ANewMacroPlaysAndTravelsWithATemplate) {
    Load({{"Action", ""}});
    Confirm(Macros, [](QDialog& dialog) {
        Click(dialog, "New");
        Retype(dialog, "Macro text", "Thunder rolls.");
        QTest::keyClick(&Named<QLineEdit>(dialog, "Shortcut"), Qt::Key_J, Qt::ControlModifier | Qt::AltModifier);
    });
    QTest::keyClick(&Editor(), Qt::Key_J, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(Dump().front().second, "Thunder rolls.");

    Document().GetScript()->GetElementList().back().SetName("Lyrics");
    savePaths = {folder.Path("Storm.pwxt")};
    Run(SaveAsTemplate, [](QDialog& dialog) { Click(dialog, "Save..."); });
    EXPECT_TRUE(Document().GetFileSpec().IsEmpty());

    const PWFileSpec file(folder.Path("Storm.pwxt"));
    PWElementList standard;
    standard.FillWithDefaultElements();
    PWEditMacrosDialog macros({}, standard);
    ASSERT_TRUE(macros.ReadMacrosFrom(file));
    EXPECT_EQ(macros.GetMacros().back().GetShortcutText(), "Ctrl+Alt+J");
    PWElementsDialog elements(standard);
    elements.ApplyTemplate(file);
    EXPECT_TRUE(elements.GetElementList().FindElementByName("Lyrics"));
}

TEST_F(SettingsDialogs, ShiftGoesWithTheShortcutKeyOnlyWhileNoOtherElementHasItAlone) {
    Load(GenerateScreenplay(1));
    Confirm(ElementSettings, [](QDialog& dialog) {
        SelectElement(dialog, "Dialogue");
        auto& shift = Named<QCheckBox>(dialog, "Shift");
        shift.click();
        QTest::keyClick(&Named<QLineEdit>(dialog, "Shortcut key"), Qt::Key_5);
        SelectElement(dialog, "Action");
        QTest::keyClick(&Named<QLineEdit>(dialog, "Shortcut key"), Qt::Key_5);
        EXPECT_FALSE(shift.isChecked());

        SelectElement(dialog, "Dialogue");
        EXPECT_TRUE(shift.isChecked());
        shift.click();
        EXPECT_TRUE(shift.isChecked());
    });
    const PWElementList& elements = Document().GetScript()->GetElementList();
    EXPECT_EQ(elements.FindElementByName("Dialogue")->GetWinShortcut(), "Shift+5");
    EXPECT_EQ(elements.FindElementByName("Action")->GetWinShortcut(), "5");
}

TEST_F(SettingsDialogs, AnOKThatWasRefusedAppliesNothingBeforeCancel) {
    Load(GenerateScreenplay(2));
    Idle(50);
    Document().SetModified(false);
    const std::string before = Saved();
    Run(ElementSettings, [](QDialog& dialog) {
        Click(dialog, "New");
        Retype(dialog, "Element name", "Action");
        Click(dialog, "OK");
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(dialog.focusWidget(), &Named<QLineEdit>(dialog, "Element name"));
        Click(dialog, "Cancel");
    });
    EXPECT_FALSE(dialogs->messages.empty());
    EXPECT_FALSE(Document().IsModified());
    EXPECT_TRUE(Saved() == before);
}

TEST_F(SettingsDialogs, TheNamesDatabaseCountsTheInstalledNamesAndReturnLooksUp) {
    // Counted here on its own: the rows of the census lists, a name in capitals and three numbers.
    std::set<std::string> census;
    std::ifstream file(PWNameDatabase::kCensusFile);
    const QRegularExpression row("^([A-Z]+) +[0-9.]+ +[0-9.]+ +[0-9]+ *$");
    for (std::string line; std::getline(file, line);) {
        if (const QRegularExpressionMatch match = row.match(QString::fromStdString(line)); match.hasMatch())
            census.insert(match.captured(1).toStdString());
    }
    ASSERT_GT(census.size(), 5000u) << "the package libtext-names-perl is missing";
    const QString count = QLocale(QLocale::English).toString(static_cast<qlonglong>(census.size()));

    Load(GenerateScreenplay(1));
    Run(NamesDatabase, [&](QDialog& dialog) {
        const QList<QLabel*> labels = dialog.findChildren<QLabel*>();
        EXPECT_TRUE(std::ranges::any_of(labels, [&](const QLabel* label) {
            return label->text().startsWith("Find that perfect name from our list of " + count + " names.");
        })) << count.toStdString();
        auto& names = Named<QListWidget>(dialog, "Names");
        auto& prefix = Named<QLineEdit>(dialog, "Name prefix");
        QTest::keyClicks(&prefix, "bart");
        QTest::keyClick(&prefix, Qt::Key_Return);
        EXPECT_TRUE(dialog.isVisible());
        ASSERT_GT(names.count(), 0);
        EXPECT_EQ(Named<QLabel>(dialog, "Found").text(), QString::number(names.count()));
        for (int name = 0; name < names.count(); ++name)
            EXPECT_TRUE(names.item(name)->text().startsWith("Bart")) << names.item(name)->text().toStdString();
        names.setCurrentRow(0);
        Click(dialog, "Add to Typewise");

        prefix.clear();
        QTest::keyClick(&prefix, Qt::Key_Return);
        EXPECT_EQ(names.count(), 0);
        EXPECT_EQ(Named<QLabel>(dialog, "Found").text(), "0");
        Click(dialog, "Close");
        EXPECT_FALSE(dialog.isVisible());
    });
    EXPECT_TRUE(Text().GetData().FindCharacter("BART"));
    EXPECT_FALSE(Named<QPushButton>(*std::make_unique<PXCharNamesDialog>(nullptr), "Add to Typewise").isEnabled());
}

TEST_F(SettingsDialogs, AnAdjustLockedPageDialogWithoutPagesAnswersNoPage) {
    bool shown = false;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            watch.stop();
            shown = true;
            Click(*dialog, "OK");
        }
    });
    watch.start(1);
    EXPECT_EQ(RunAdjustLockedPageDialog({}), -1);
    EXPECT_TRUE(shown);
}

TEST_F(SettingsDialogs, ANumberOfBackupsOutsideOneToTenThousandIsRefusedWithTheReason) {
    PWDocumentBackup::SetActive(true);
    const int kept = PWDocumentBackup::GetMaximumFiles();
    for (const int count : {0, 10'001}) {
        dialogs->messages.clear();
        Confirm(Options, [&](QDialog& dialog) {
            auto& number = Named<QSpinBox>(dialog, "Most backup files");
            number.setValue(count);
            Click(dialog, "OK");
            EXPECT_TRUE(dialog.isVisible()) << count;
            ASSERT_EQ(dialogs->messages.size(), 1u) << count;
            EXPECT_EQ(dialogs->messages.front().text, "Enter a number of backups between 1 and 10000.");
            EXPECT_EQ(number.value(), count) << "the page keeps what was typed";
            number.setValue(10'000);
        });
        EXPECT_EQ(PWDocumentBackup::GetMaximumFiles(), 10'000);
    }
    PWDocumentBackup::SetMaximumFiles(kept);
}

TEST_F(SettingsDialogs, ABackupFolderThatCannotBeMadeCostsNoOtherOption) {
    PWDocumentBackup::SetActive(true);
    Confirm(Options, [&](QDialog& dialog) {
        Named<QSpinBox>(dialog, "Most backup files").setValue(7);
        Click(dialog, "Add a correction");
        auto& list = Named<PXEditableCListCtrl>(dialog, "Corrections");
        const QModelIndex blank = list.currentIndex();
        list.model()->setData(blank, "pnwk");
        list.model()->setData(blank.siblingAtColumn(1), "Penwick");

        Retype(dialog, "Backup folder", QString::fromStdString(folder.Path("no/such/folder")));
        Click(dialog, "OK");
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(dialogs->messages.size(), 1u);
        Retype(dialog, "Backup folder", QString::fromStdString(folder.Path("copies")));
    });
    EXPECT_EQ(PWDocumentBackup::GetDirectory(), folder.Path("copies/"));
    EXPECT_EQ(PWDocumentBackup::GetMaximumFiles(), 7);
    EXPECT_EQ(PWAutocorrectMgr().GetCorrection("pnwk"), "Penwick");
    EXPECT_FALSE(Document().IsModified());

    Confirm(Options, [](QDialog& dialog) { Click(dialog, "Show numbers on left"); });
    EXPECT_FALSE(Text().GetSceneNumberMgr().GetShowOnLeft());
    EXPECT_TRUE(Document().IsModified());
}

TEST_F(SettingsDialogs, TheOptionsStayOnTheScreenWithTheirButtonsAndReachTheFootOfTheirTallestPage) {
    // The screen of the tests is lower than the General page, at any scale.
    Run(Options, [](QDialog& dialog) {
        const QRect room = dialog.screen()->availableGeometry();
        EXPECT_TRUE(room.contains(dialog.frameGeometry()))
            << dialog.frameGeometry().height() << " on " << room.height();
        QPushButton* ok = dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
        EXPECT_TRUE(room.contains(QRect(ok->mapToGlobal(QPoint()), ok->size())));

        // The pages scroll, down to the foot of the tallest.
        auto* scroller = dialog.findChild<QScrollArea*>();
        ASSERT_NE(scroller, nullptr);
        auto& tabs = *dialog.findChild<QTabWidget*>();
        EXPECT_GE(tabs.height(), tabs.currentWidget()->minimumSizeHint().height());
        QWidget& foot = Named<QCheckBox>(dialog, "Share usage statistics");
        scroller->ensureWidgetVisible(&foot);
        const QRect shown(scroller->viewport()->mapToGlobal(QPoint()), scroller->viewport()->size());
        EXPECT_TRUE(shown.contains(QRect(foot.mapToGlobal(QPoint()), foot.size())));
        dialog.reject();
    });
}

} // namespace
