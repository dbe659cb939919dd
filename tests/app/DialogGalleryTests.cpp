#include "app/CombineFiles.h"
#include "app/DocumentOpening.h"
#include "app/PXPenwickApp.h"
#include "app/startup/WindowServices.h"
#include "core/color/PWColorUtils.h"
#include "dialogs/app/PXTemplateChooserDialog.h"
#include "dialogs/controls/PXColorButton.h"
#include "dialogs/printing/PXPrintAdjust.h"
#include "dialogs/printing/PXPrintCardsDlg.h"
#include "dialogs/tags/PXAddSceneTagDlg.h"
#include "dialogs/tags/PXEditTagDefinitionDlg.h"
#include "dialogs/tags/PXTagCategoryDlg.h"
#include "dialogs/tags/PXTagsPickerDlg.h"
#include "document/PWRTDocument.h"
#include "document/PWSPDocument.h"
#include "navigator/controllers/PWNavTagsController.h"
#include "panes/notes/PWScriptNoteDialogsMgr.h"
#include "panes/tags/PWTagDisplayMgr.h"
#include "panes/windows/PWThemeCommand.h"
#include "platform/files/PWFile.h"
#include "platform/files/PWFileSpec.h"
#include "platform/prefs/PWPrintSettings.h"
#include "platform/progress/PWProgressDialog.h"
#include "platform/qt/PXConversions.h"
#include "platform/qt/dialogs/PXDialogFactory.h"
#include "platform/qt/dialogs/PXProgressWindow.h"
#include "platform/qt/print/PXPrintSpec.h"
#include "platform/themes/ThemeKeys.h"
#include "script/PWScript.h"
#include "script/ScriptNotifications.h"
#include "script/notes/PWScriptNoteMgr.h"
#include "script/tags/PWTagManager.h"
#include "script/text/PWSPText.h"
#include "tests/app/support/AppTest.h"
#include "tests/app/support/DialogsTagsPane.h"
#include "tests/dialogs/support/DialogControls.h"
#include "views/commands/CommandTable.h"
#include "views/controls/PXPopover.h"
#include "views/documents/PXDocumentTabs.h"
#include "views/notes/PXScriptNoteDialogController.h"
#include "views/tags/PXTagEditController.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOption>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <regex>

namespace {

using enum CommandId;

/// Those that open a dialog in a new script, whatever the caret is in.
constexpr CommandId kDialogCommands[] = {Find,
                                         GoTo,
                                         Font,
                                         ElementSettings,
                                         Reformat,
                                         EditBookmarks,
                                         PageLayout,
                                         MoresAndContinueds,
                                         Watermark,
                                         Typewise,
                                         Macros,
                                         RenameCharacter,
                                         HighlightCharacters,
                                         SceneNumbers,
                                         Revisions,
                                         NamesDatabase,
                                         SaveAsPDF,
                                         Options,
                                         HeaderAndFooter,
                                         FormatAssistant,
                                         Spelling,
                                         Thesaurus,
                                         Print,
                                         PrintPreview,
                                         PageSetup,
                                         SceneReport,
                                         LocationReport,
                                         CharacterReport,
                                         CastReport,
                                         ScriptReport,
                                         ScriptNoteReport,
                                         StatisticsReport,
                                         TagsReport,
                                         CastListOptions,
                                         AssignVoices};

/// The dialog that a command opened, modal or not; null when none opened.
QPointer<QDialog> FindOpenedDialog(const QWidget& mainWindow) {
    if (auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
        return modal;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* dialog = qobject_cast<QDialog*>(window); dialog && dialog->isVisible() && dialog != &mainWindow)
            return dialog;
    }
    return nullptr;
}

/// Set PENWICK_PICTURES to a folder to keep a picture of each dialog in each theme.
void KeepPicture(QWidget& dialog, const QString& theme, const QString& part = {}) {
    const QString name = QString(dialog.windowTitle() + (part.isEmpty() ? QString() : " - " + part)).remove('/');
    if (const QString folder = qEnvironmentVariable("PENWICK_PICTURES"); !folder.isEmpty())
        dialog.grab().save(folder + '/' + theme + " - " + name + ".png");
}

constexpr const char* kThemes[] = {PWThemeIdConstants::kFileMode, PWThemeIdConstants::kNightMode};

class DialogGallery : public AppTest {
protected:
    /// Opens the command's dialog, hands it to `look` and closes it unconfirmed.
    bool Open(CommandId id, const std::function<void(QDialog&)>& look) {
        return Open([&] { Run(id); }, look);
    }

    bool Open(const std::function<void()>& start, const std::function<void(QDialog&)>& look) {
        const bool shown = HandleDialog(
            start, [this] { return FindOpenedDialog(App().GetMainFrame()).data(); }, look, kLongestWait);
        Idle();
        return shown;
    }

    static constexpr int kLongestWait = 500; // milliseconds

    std::string SaveAs(std::string_view name) {
        savePaths.push_back(folder.Path(name));
        Run(Save);
        return folder.Path(name);
    }

    /// Puts the whole program in the theme and lets it settle there.
    void Wear(const char* theme) {
        PWThemeCommand(theme).Execute();
        Idle();
    }

    /// Lets the program run, its idle work and time handlers included, until the condition holds; false once a
    /// loaded machine has had ample time for it.
    bool IdleUntil(const std::function<bool()>& condition) {
        QElapsedTimer waited;
        waited.start();
        while (!condition()) {
            if (waited.hasExpired(kPatience))
                return false;
            Idle(20);
        }
        return true;
    }

    static constexpr int kPatience = 10'000; // milliseconds

    /// The script as the dialogs find it: settled and unmodified. Each test compares it with the script after them.
    std::string Settled() {
        Document().SetModified(false);
        return SettledAndSaved();
    }

    std::string SettledAndSaved() {
        Idle(50);
        return Saved();
    }

    /// The script as saved, less where the caret was: Reformat and the Format Assistant show what they are at.
    std::string Saved() {
        Document().SaveToFile(PWFile(PWFileSpec(folder.Path("copy.pwx"))), true);
        return std::regex_replace(folder.Read("copy.pwx"), std::regex("<TextState [^>]*>"), "");
    }
};

/// Every text of the dialog that is not greyed out reads on its ground as body text must: a note in a
/// placeholder's grey, say, does not.
void ExpectReadableTexts(const QDialog& dialog, const char* theme) {
    for (const QLabel* label : dialog.findChildren<QLabel*>()) {
        if (label->text().isEmpty() || !label->isEnabled() || !label->isVisibleTo(&dialog))
            continue;
        const QPalette& palette = label->palette();
        const double contrast = PWColorUtils::GetContrastRatio(ToPWColor(palette.color(label->foregroundRole())),
                                                               ToPWColor(palette.color(label->backgroundRole())));
        EXPECT_GE(contrast, PWColorUtils::kReadableContrast)
            << '"' << label->text().toStdString() << "\" in " << dialog.windowTitle().toStdString() << " in " << theme;
    }
}

/// A screen reader hears each control that the keyboard reaches by a name of its own, not by what it holds.
void ExpectEveryControlNamed(const QWidget& window, const QString& part = {}) {
    const QStringList unnamed = FindUnnamedControls(window);
    EXPECT_TRUE(unnamed.isEmpty()) << window.windowTitle().toStdString() << (part.isEmpty() ? "" : " - ")
                                   << part.toStdString() << ": " << unnamed.join("; ").toStdString();
}

/// Checks the dialog's colours against the theme's and its controls' names, and keeps its picture.
void Look(QDialog& dialog, const char* theme, const QString& part = {}) {
    const bool dark = std::string_view(theme) == PWThemeIdConstants::kNightMode;
    EXPECT_EQ(dialog.palette().window().color().lightnessF() < 0.5F, dark)
        << dialog.windowTitle().toStdString() << " in " << theme;
    EXPECT_FALSE(dialog.windowTitle().isEmpty());
    EXPECT_NE(dialog.palette().color(QPalette::Disabled, QPalette::Highlight),
              dialog.palette().color(QPalette::Active, QPalette::Highlight))
        << "a disabled selection looks as if it could be changed";
    ExpectReadableTexts(dialog, theme);
    ExpectEveryControlNamed(dialog, part);
    KeepPicture(dialog, theme, part);
}

/// As Look, and a picture of each page of a dialog whose pages are tabs.
void LookAtEveryPage(QDialog& dialog, const char* theme) {
    Look(dialog, theme);
    // A sheet's tabs, or else a bar of tabs that the dialog itself turns the pages by.
    auto* sheet = dialog.findChild<QTabWidget*>();
    auto* pages = sheet ? sheet->tabBar() : dialog.findChild<QTabBar*>();
    for (int page = 0; pages && page < pages->count(); ++page) {
        pages->setCurrentIndex(page);
        QApplication::processEvents();
        ExpectEveryControlNamed(dialog, pages->tabText(page).remove('&'));
        KeepPicture(dialog, theme, pages->tabText(page).remove('&'));
    }
}

TEST_F(DialogGallery, EveryDialogWearsTheThemeAndItsCancelChangesNothing) {
    Load(GenerateScreenplay(3));
    const std::string before = Settled();

    for (const char* theme : kThemes) {
        Wear(theme);
        for (const CommandId id : kDialogCommands) {
            const bool opened = Open(id, [&](QDialog& dialog) { LookAtEveryPage(dialog, theme); });
            EXPECT_TRUE(opened) << static_cast<int>(id) << " in " << theme;
            EXPECT_FALSE(Document().IsModified()) << static_cast<int>(id);
        }
    }
    EXPECT_TRUE(Saved() == before);
}

/// Find and Go To share a window, and the find page has a short and a long form.
TEST_F(DialogGallery, TheFindPageWearsTheThemeInBothItsForms) {
    Load(GenerateScreenplay(3));
    const auto findButton = [](const QDialog& dialog, const QString& text) -> QPushButton& {
        for (QPushButton* button : dialog.findChildren<QPushButton*>()) {
            if (button->isVisibleTo(&dialog) && button->text().remove('&') == text)
                return *button;
        }
        throw std::runtime_error("no button " + text.toStdString());
    };
    for (const char* theme : kThemes) {
        Wear(theme);
        EXPECT_TRUE(Open(Find, [&](QDialog& dialog) {
            Look(dialog, theme);
            KeepPicture(dialog, theme, "Find");
            const int shortHeight = dialog.height();
            findButton(dialog, "More>>").click();
            Idle();
            EXPECT_GT(dialog.height(), shortHeight);
            KeepPicture(dialog, theme, "Find, more");
            findButton(dialog, "<<Less").click();
        }));
    }
}

/// Those that ask for a saved script and other saved scripts, or for a typed answer, which the other tests script.
TEST_F(DialogGallery, TheDialogsThatNeedAStateWearTheThemeAndCancelCleanly) {
    Load({{"Action", "Second."}});
    const std::string other = SaveAs("other.pwx");
    Load(GenerateScreenplay(3));
    SaveAs("script.pwx");
    const std::string before = SettledAndSaved();
    ASSERT_FALSE(Document().IsModified());
    const PWScopedInstance<PWDialogFactory> asking(std::make_unique<PXDialogFactory>());

    for (const char* theme : kThemes) {
        Wear(theme);
        const int tabs = Tabs().count();
        EXPECT_TRUE(
            Open([&] { CombineSelectedFiles({PWFileSpec(other)}); }, [&](QDialog& dialog) { Look(dialog, theme); }));
        EXPECT_EQ(Tabs().count(), tabs);
        // Printing cards has no command yet.
        EXPECT_TRUE(Open([] { PXPrintCardsDlg().Run(); }, [&](QDialog& dialog) { Look(dialog, theme); }));
        EXPECT_TRUE(Open([] { PXPrintAdjust(0.5, -0.25).Run(); }, [&](QDialog& dialog) { Look(dialog, theme); }));
        for (const CommandId id : {NewBookmark, HeaderLabel, SpaceBeforeOther}) {
            EXPECT_TRUE(Open(id, [&](QDialog& dialog) { Look(dialog, theme); }))
                << static_cast<int>(id) << " in " << theme;
            EXPECT_FALSE(Document().IsModified()) << static_cast<int>(id);
        }
    }
    EXPECT_TRUE(Saved() == before);
}

TEST_F(DialogGallery, EveryPageOfTheElementsDialogAndTheLockedPagesAndTemplatesWearTheTheme) {
    Load(GenerateScreenplay(4));
    dialogs->answers = {DialogResponse::No, DialogResponse::Yes};
    Run(LockPages);
    PWSPText& text = *Document().GetScriptText();
    text.SetEngineSelection(PWRangeSpec(text.GetParagraphRange(text.GetPageRangeOfLinked(1).start + 400).end));
    const std::string before = Settled();

    for (const char* theme : kThemes) {
        Wear(theme);
        EXPECT_TRUE(Open(ElementSettings, [&](QDialog& dialog) {
            auto& pages = *dialog.findChild<QTabWidget*>();
            for (int page = 0; page < pages.count(); ++page) {
                pages.setCurrentIndex(page);
                Look(dialog, theme);
                KeepPicture(dialog, theme, pages.tabText(page).remove('&'));
            }
        }));
        dialogs->answers = {DialogResponse::Yes};
        EXPECT_TRUE(Open(AdjustLockedPage, [&](QDialog& dialog) { Look(dialog, theme); })) << theme;
        EXPECT_TRUE(Open([&] { (void)PXTemplateChooserDialog(&App().GetMainFrame(), "Apply").Choose(); },
                         [&](QDialog& dialog) { Look(dialog, theme); }));
        EXPECT_FALSE(Document().IsModified()) << theme;
    }
    EXPECT_TRUE(Saved() == before);
}

/// The pages of the Typewise lists, rebuilt from the script, and the options sheet that the dialog opens.
TEST_F(DialogGallery, TheTypewisePagesWithSeparatorsAndTheTypewiseOptionsWearTheTheme) {
    Load(GenerateScreenplay(3));
    Idle(50);
    Document().SetModified(false);
    for (const char* theme : kThemes) {
        Wear(theme);
        EXPECT_TRUE(Open(Typewise, [&](QDialog& dialog) {
            auto& tabs = *dialog.findChild<QTabWidget*>();
            for (const int tab : {0, 2, 4}) {
                tabs.setCurrentIndex(tab);
                Click(*tabs.widget(tab), "Rebuild");
                KeepPicture(dialog, theme, tabs.tabText(tab));
            }
            bool shown = false;
            QTimer::singleShot(0, &dialog, [&] {
                if (auto* options = qobject_cast<QDialog*>(QApplication::activeModalWidget()); options != &dialog) {
                    shown = true;
                    Look(*options, theme);
                    options->reject();
                }
            });
            Click(dialog, "Options...");
            EXPECT_TRUE(shown) << theme;
        }));
        EXPECT_FALSE(Document().IsModified()) << theme;
    }
}

/// The dialog that opens from another, and every page of a sheet.
TEST_F(DialogGallery, TheRevisionSetAndTheSceneNumberPagesWearTheTheme) {
    Load(GenerateScreenplay(3));
    Idle(50);
    Document().SetModified(false);

    for (const char* theme : kThemes) {
        Wear(theme);
        bool edited = false;
        EXPECT_TRUE(Open(Revisions, [&](QDialog& revisions) {
            QTimer::singleShot(0, &revisions, [&] {
                if (auto* set = qobject_cast<QDialog*>(QApplication::activeModalWidget()); set != &revisions) {
                    edited = true;
                    Look(*set, theme);
                    set->reject();
                }
            });
            Click(revisions, "Edit...");
        }));
        EXPECT_TRUE(edited) << theme;
        EXPECT_TRUE(Open(SceneNumbers, [&](QDialog& sheet) {
            Look(sheet, theme);
            auto& pages = *sheet.findChild<QTabWidget*>();
            for (int page = 0; page < pages.count(); ++page) {
                pages.setCurrentIndex(page);
                KeepPicture(sheet, theme, pages.tabText(page).remove('&'));
            }
        }));
        EXPECT_FALSE(Document().IsModified()) << theme;
    }
}

// The default set of a new script is Red: the list of sets shows it in its colour, not in the list's own.
TEST_F(DialogGallery, TheListOfRevisionSetsShowsEachInItsColour) {
    Load(GenerateScreenplay(1));
    QColor shown;
    EXPECT_TRUE(Open(Revisions, [&](QDialog& revisions) {
        auto& sets = Named<QListWidget>(revisions, "Revision Sets");
        ASSERT_EQ(sets.count(), 1);
        EXPECT_EQ(sets.item(0)->text().section(' ', 0, 0), "Red");
        shown = sets.item(0)->foreground().color();
        revisions.reject();
    }));
    EXPECT_EQ(shown, QColor(235, 98, 123));
}

// The colour list of a revision set drops from a narrow box, and took its width: "Custom..." read "Cus...".
TEST_F(DialogGallery, TheColoursOfARevisionSetDropDownWideEnoughForEachOfThem) {
    Load(GenerateScreenplay(1));
    std::vector<std::string> cut;
    bool looked = false;
    EXPECT_TRUE(Open(Revisions, [&](QDialog& revisions) {
        QTimer::singleShot(0, &revisions, [&] {
            auto* set = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            PXColorButton* colors = nullptr;
            for (QComboBox* list : set ? set->findChildren<QComboBox*>() : QList<QComboBox*>())
                colors = colors ? colors : dynamic_cast<PXColorButton*>(list);
            if (colors && set != &revisions) {
                colors->showPopup();
                QAbstractItemView& view = *colors->view();
                looked = QTest::qWaitForWindowExposed(view.window());
                for (int row = 0; row < colors->count(); ++row) {
                    const QModelIndex entry = view.model()->index(row, 0);
                    if (view.viewport()->width() < view.sizeHintForIndex(entry).width())
                        cut.push_back(colors->itemText(row).toStdString());
                }
                colors->hidePopup();
            }
            if (set && set != &revisions)
                set->reject();
        });
        Click(revisions, "Edit...");
    }));
    EXPECT_TRUE(looked);
    EXPECT_THAT(cut, testing::IsEmpty());
}

// The windows of the File and Help menus, those that a dialog's own buttons open, and the commands' questions.

/// A printer whose paper is a PDF, so that a print job that the gallery lets through goes nowhere.
void PrintToFile(PWSPDocument& document, const std::string& path) {
    const auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFileName(QString::fromStdString(path));
    dynamic_cast<PXPrintSpec&>(*document.GetPrintSpec()).SetPrinter(printer);
}

TEST_F(DialogGallery, TheFileAndHelpWindowsAndThoseThatDialogsOpenWearTheTheme) {
    Load(GenerateScreenplay(3));
    PrintToFile(Document(), folder.Path("out.pdf"));
    PWPrintSettings::GetPrintSettings().Reset();
    const std::string before = Settled();
    const PWScopedInstance<PWDialogFactory> asking(std::make_unique<PXDialogFactory>());

    for (const char* theme : kThemes) {
        Wear(theme);
        const auto look = [theme](QDialog& dialog) { LookAtEveryPage(dialog, theme); };
        for (const CommandId id : {NewFromTemplate, SaveAsTemplate, Welcome})
            EXPECT_TRUE(Open(id, look)) << static_cast<int>(id) << " in " << theme;
        EXPECT_TRUE(Open(About, [&](QDialog& about) {
            look(about);
            auto& text = Named<QLabel>(about, "About Penwick");
            EXPECT_TRUE(text.text().contains("Version 13.3.1 Build 110.2")) << text.text().toStdString();
            EXPECT_TRUE(Open([&] { Q_EMIT text.linkActivated("?acknowledgements"); }, look));
        }));
        EXPECT_TRUE(Open(Revisions, [&](QDialog& revisions) {
            for (const QString button : {"Add...", "Edit..."}) {
                EXPECT_TRUE(Open([&] { Click(revisions, button); },
                                 [&](QDialog& dialog) { Look(dialog, theme, QString(button).remove("...")); }));
            }
            EXPECT_TRUE(
                Open([&] { Click(revisions, "Delete"); }, [&](QDialog& dialog) { Look(dialog, theme, "Delete"); }));
        }));
        EXPECT_TRUE(Open(FormatAssistant, [&](QDialog& assistant) {
            EXPECT_TRUE(Open([&] { Click(assistant, "Options..."); }, look));
        }));
        // Printing asks whether to scan first, once the print dialog is confirmed.
        PWPrintSettings::SetRunFormatAssistant(true);
        PWPrintSettings::SetRunFormatAssistantAsk(true);
        // The question comes once the print dialog has closed, so it is watched for from then on.
        QTimer watch;
        bool asked = false;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            if (auto* question = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                watch.stop();
                asked = true;
                Look(*question, theme, "Before printing");
                question->reject();
            }
        });
        EXPECT_TRUE(Open(Print, [&](QDialog& print) {
            look(print);
            watch.start(1);
            print.accept();
        }));
        watch.stop();
        EXPECT_TRUE(asked) << theme;
        EXPECT_FALSE(Document().IsModified()) << theme;
    }
    PWPrintSettings::GetPrintSettings().Reset();
    EXPECT_TRUE(Saved() == before);
}

TEST_F(DialogGallery, TheQuestionsThatTheCommandsAskWearTheTheme) {
    Load(GenerateScreenplay(4));
    dialogs->answers = {DialogResponse::No};
    Run(LockPages);
    Run(SceneNumbers, [](QDialog& dialog) { dialog.accept(); });
    const std::string before = Settled();
    const PWScopedInstance<PWDialogFactory> asking(std::make_unique<PXDialogFactory>());

    for (const char* theme : kThemes) {
        Wear(theme);
        for (const CommandId id : {EditSceneNumber, RemoveSceneNumbers, NonSpeakingCharacter, RelockPages,
                                   UnlockAllPages, LockNewPage, UnlockPage, EditLockedPageNumber}) {
            const QString command = QString(FindCommandInfo(id)->text).remove('&').remove("...");
            EXPECT_TRUE(Open(id, [&](QDialog& dialog) { Look(dialog, theme, command); }))
                << static_cast<int>(id) << " in " << theme;
            EXPECT_FALSE(Document().IsModified()) << static_cast<int>(id);
        }
    }
    EXPECT_TRUE(Saved() == before);

    Type("x");
    ASSERT_TRUE(Document().IsModified());
    for (const char* theme : kThemes) {
        Wear(theme);
        const int tabs = Tabs().count();
        EXPECT_TRUE(Open(Close, [&](QDialog& dialog) { Look(dialog, theme, "Close"); })) << theme;
        EXPECT_EQ(Tabs().count(), tabs);
    }
}

TEST_F(DialogGallery, TheQuestionOfATextFileAndTheTextsPrintDialogWearTheTheme) {
    const PWScopedInstance<PWDialogFactory> asking(std::make_unique<PXDialogFactory>());
    const PWFileSpec pages(folder.Write("Pages.txt", "a\nb"));
    for (const char* theme : kThemes) {
        Wear(theme);
        const int tabs = Tabs().count();
        EXPECT_TRUE(Open([&] { DocumentOpening::Open(pages); }, [&](QDialog& dialog) { Look(dialog, theme); }));
        EXPECT_EQ(Tabs().count(), tabs);
    }
    Open([&] { DocumentOpening::Open(pages); }, [](QDialog& dialog) { Click(dialog, "Text"); });
    ASSERT_TRUE(dynamic_cast<PWRTDocument*>(PWDocument::GetDocuments().back()));
    for (const char* theme : kThemes) {
        Wear(theme);
        EXPECT_TRUE(Open(Print, [&](QDialog& dialog) { Look(dialog, theme); })) << theme;
    }
}

/// Qt's own windows, in the theme too: choosing files and colours, and the progress of a long task.
TEST_F(DialogGallery, TheFileColourAndProgressWindowsWearTheTheme) {
    Load(GenerateScreenplay(2));
    SaveAs("script.pwx");
    const std::string before = SettledAndSaved();
    ASSERT_FALSE(Document().IsModified());
    const PWScopedInstance<PWCommonDialogFactory> choosing(std::make_unique<PXPenwickCommonDialogFactory>());

    for (const char* theme : kThemes) {
        Wear(theme);
        const int tabs = Tabs().count();
        for (const CommandId id : {CommandId::Open, CommandId::SaveAs, Export, InsertImage, CombineFiles}) {
            const QString command = QString(FindCommandInfo(id)->text).remove('&').remove("...");
            EXPECT_TRUE(Open(id, [&](QDialog& dialog) { Look(dialog, theme, command); }))
                << static_cast<int>(id) << " in " << theme;
        }
        EXPECT_EQ(Tabs().count(), tabs);
        EXPECT_TRUE(Open(Font, [&](QDialog& font) {
            PXColorButton* color = nullptr;
            for (QComboBox* list : font.findChildren<QComboBox*>())
                color = color ? color : dynamic_cast<PXColorButton*>(list);
            ASSERT_TRUE(color);
            EXPECT_TRUE(Open([&] { Q_EMIT color->activated(color->count() - 1); },
                             [&](QDialog& dialog) { Look(dialog, theme, "Custom color"); }));
        }));

        const std::unique_ptr<PWProgressDialog> progress = PXDialogFactory().CreateProgressDialog("Working", true);
        progress->SetText("Halfway there");
        progress->SetPercent(50);
        Idle(20);
        QDialog* window = nullptr;
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* shown = dynamic_cast<PXProgressWindow*>(widget); shown && shown->isVisible())
                window = shown;
        }
        ASSERT_TRUE(window) << theme;
        Look(*window, theme);
    }
    EXPECT_FALSE(Document().IsModified());
    EXPECT_TRUE(Saved() == before);
}

/// How far the indicator of an empty box or radio button stands out from the ground it is drawn on, 0 to 255.
template <class Button>
int GetIndicatorContrast(QStyle::SubElement indicator) {
    Button button("Choice");
    button.adjustSize();
    const QImage picture = button.grab().toImage();
    QStyleOptionButton option;
    option.initFrom(&button);
    const QRect box = button.style()->subElementRect(indicator, &option, &button) & picture.rect();
    const int ground = button.palette().window().color().lightness();
    int contrast = 0;
    for (int y = box.top(); y <= box.bottom(); ++y) {
        for (int x = box.left(); x <= box.right(); ++x)
            contrast = std::max(contrast, std::abs(picture.pixelColor(x, y).lightness() - ground));
    }
    return contrast;
}

TEST_F(DialogGallery, AnEmptyBoxOrRadioButtonShowsInEveryTheme) {
    constexpr int kVisible = 40;
    for (const char* theme : kThemes) {
        Wear(theme);
        EXPECT_GT(GetIndicatorContrast<QCheckBox>(QStyle::SE_CheckBoxIndicator), kVisible) << theme;
        EXPECT_GT(GetIndicatorContrast<QRadioButton>(QStyle::SE_RadioButtonIndicator), kVisible) << theme;
    }
}

/// A card over the script, which keeps its picture under its own name.
void LookAtCard(QWidget& card, const char* theme, const QString& name) {
    const bool dark = std::string_view(theme) == PWThemeIdConstants::kNightMode;
    EXPECT_EQ(card.palette().window().color().lightnessF() < 0.5F, dark) << name.toStdString() << " in " << theme;
    ExpectEveryControlNamed(card, name);
    // A card that is still blending in would be kept as the faint picture of its first step.
    EXPECT_TRUE(QTest::qWaitFor([&] { return card.graphicsEffect() == nullptr; }, 2000)) << name.toStdString();
    if (const QString folder = qEnvironmentVariable("PENWICK_PICTURES"); !folder.isEmpty())
        card.grab().save(folder + '/' + theme + " - " + name + ".png");
}

TEST_F(DialogGallery, TheNoteCardTheTagPopoverAndTheTagDialogsWearTheTheme) {
    Load({{"Scene Heading", "INT. BARN - NIGHT"},
          {"Action", "He lifts the old revolver and aims it at the door."},
          {"Character", "JOHN"},
          {"Dialogue", "Put it down."}});
    PWSPText& text = *Document().GetScriptText();
    PWTagManager& tags = Document().GetScript()->AccessTagManager();
    if (tags.GetCategories().empty())
        tags.CreateBuiltInCategories();
    const PWUUID props = tags.FindCategoryByName("Props", true)->Id();
    const std::u16string words = text.GetWideText(text.GetWholeRange());
    const int gun = static_cast<int>(words.find(u"the old revolver"));
    const PWRange selection(gun, gun + 16);
    for (const char* label : {"Revolver", "Gun", "Old gun", "Weapon", "Antique", "Heirloom", "Prop gun"})
        tags.TagRange(tags.CreateDefinition(label, props), selection, false);
    DialogsTagsPane pane;
    Document().SetModified(false);

    for (const char* theme : kThemes) {
        Wear(theme);
        // The note card, with a body and a type.
        text.SetEngineSelection(PWRangeSpec(selection));
        EXPECT_TRUE(Run(NewScriptNote));
        auto& dialogs = dynamic_cast<PWScriptNoteDialogsMgr&>(*text.GetScriptNoteMgr()->GetDialogsMgr());
        std::shared_ptr<PXScriptNoteDialogController> card;
        ASSERT_TRUE(IdleUntil([&] {
            card = std::dynamic_pointer_cast<PXScriptNoteDialogController>(dialogs.GetCurrentController());
            const PXScriptNotePopover* shown = card ? card->GetViewController()->GetNotePopover() : nullptr;
            return shown && shown->GetPopover().IsShown();
        }));
        PXScriptNotePopover& note = *card->GetViewController()->GetNotePopover();
        note.TitleBox().setText("The gun");
        LookAtCard(note.GetPopover(), theme, "Script Note");
        card->Close(false, false);
        text.GetUndoMgr()->Undo();
        Idle();

        // The tag popover over words with none, three and seven tags.
        if (!PWTagManager::InTagMode())
            Run(TagsMode);
        auto& popover = dynamic_cast<PXTagEditController&>(*PWTagDisplayMgr::GetActive()->GetEditController());
        const struct {
            PWRange range;
            const char* name;
        } shows[] = {{PWRange(gun + 26, gun + 30), "Tag - no tags"}, {PWRange(gun, gun + 16), "Tag - seven tags"}};
        for (const auto& show : shows) {
            Editor().window()->activateWindow();
            Editor().setFocus();
            Idle();
            text.SetEngineSelection(PWRangeSpec(show.range));
            text.Post(notifications::kUserChangedSelection);
            // The card waits for a pause after the selection; a loaded machine may take longer to get there.
            ASSERT_TRUE(IdleUntil([&] { return popover.IsShown(); })) << show.name;
            popover.GetLists().Categories().SelectItem(1);
            LookAtCard(*popover.GetPopover(), theme, show.name);
            popover.Hide();
            // Gone, not fading: the next selection shows a card of its own.
            ASSERT_TRUE(IdleUntil([&] { return popover.GetPopover()->isHidden(); })) << show.name;
        }
        for (const char* label : {"Weapon", "Antique", "Heirloom", "Prop gun"})
            tags.UntagRange(selection, tags.FindDefinitionIdByLabel(label, props));
        Editor().window()->activateWindow();
        Editor().setFocus();
        Idle();
        text.SetEngineSelection(PWRangeSpec(selection));
        text.Post(notifications::kUserChangedSelection);
        ASSERT_TRUE(IdleUntil([&] { return popover.IsShown(); })) << "Tag - three tags";
        LookAtCard(*popover.GetPopover(), theme, "Tag - three tags");
        popover.Hide();
        ASSERT_TRUE(IdleUntil([&] { return popover.GetPopover()->isHidden(); }));
        Run(TagsMode);
        // Untagging took away the tags that were left unused.
        for (const char* label : {"Weapon", "Antique", "Heirloom", "Prop gun"})
            tags.TagRange(tags.CreateDefinition(label, props), selection, false);

        // The dialogs of the Navigator's tags pane, and the picker of the scene table; cancelled, they change nothing.
        const std::size_t categories = tags.GetCategories().size();
        const std::size_t labels = tags.GetDefinitions().size();
        const auto look = [&](QDialog& dialog) {
            dialog.show();
            Idle();
            Look(dialog, theme);
            dialog.reject();
        };
        PXAddTagCategoryDlg adding(&pane);
        look(adding);
        PXEditTagCategoryDlg editing(*tags.FindCategory(props), &pane);
        look(editing);
        PXEditTagDefinitionDlg tag(tags.FindDefinition(tags.FindDefinitionIdByLabel("Revolver", props)), &pane);
        tag.show();
        Idle();
        tag.ShowLinks();
        // The links' card, shown whole rather than still blending in.
        ASSERT_TRUE(IdleUntil([&] {
            const PXPopover* links = tag.GetPopover();
            return links && links->IsShown() && links->graphicsEffect() == nullptr;
        }));
        Look(tag, theme);
        tag.reject();
        PXAddSceneTagDlg scene(Document().GetScript()->GetScenes(), &pane);
        look(scene);
        PXTagsPickerDlg picker("Show Tag", "Choose a Tag:", PXTagsPickerDlgFactory::GetTagChoices());
        look(picker);
        EXPECT_EQ(tags.GetCategories().size(), categories);
        EXPECT_EQ(tags.GetDefinitions().size(), labels);
        EXPECT_FALSE(tags.FindDefinition(tags.FindDefinitionIdByLabel("Revolver", props))->HasLinks());
    }
}

} // namespace
