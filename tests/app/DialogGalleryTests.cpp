#include "app/CombineFiles.h"
#include "app/PXPenwickApp.h"
#include "dialogs/app/PXTemplateChooserDialog.h"
#include "dialogs/printing/PXPrintAdjust.h"
#include "dialogs/printing/PXPrintCardsDlg.h"
#include "document/PWSPDocument.h"
#include "panes/windows/PWThemeCommand.h"
#include "platform/files/PWFile.h"
#include "platform/qt/dialogs/PXDialogFactory.h"
#include "platform/themes/ThemeKeys.h"
#include "script/text/PWSPText.h"
#include "tests/app/support/AppTest.h"
#include "tests/dialogs/support/DialogControls.h"
#include "views/documents/PXDocumentTabs.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QPushButton>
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
                                         Print,
                                         PrintPreview,
                                         PageSetup};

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
    const QString name = dialog.windowTitle().remove('/') + (part.isEmpty() ? QString() : " - " + part);
    if (const QString folder = qEnvironmentVariable("PENWICK_PICTURES"); !folder.isEmpty())
        dialog.grab().save(folder + '/' + theme + " - " + name + ".png");
}

class DialogGallery : public AppTest {
protected:
    /// Opens the command's dialog, hands it to `look` and closes it unconfirmed.
    bool Open(CommandId id, const std::function<void(QDialog&)>& look) {
        return Open([&] { Run(id); }, look);
    }

    bool Open(const std::function<void()>& start, const std::function<void(QDialog&)>& look) {
        bool shown = false;
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            if (const QPointer dialog = FindOpenedDialog(App().GetMainFrame())) {
                watch.stop();
                shown = true;
                look(*dialog);
                if (dialog)
                    dialog->reject();
            }
        });
        watch.start(1);
        start();
        for (int wait = 0; !shown && wait < 100; ++wait)
            Idle(5);
        watch.stop();
        Idle();
        return shown;
    }

    std::string SaveAs(std::string_view name) {
        savePaths.push_back(folder.Path(name));
        Run(Save);
        return folder.Path(name);
    }

    /// The script as saved, less where the caret was: Reformat and the Format Assistant show what they are at.
    std::string Saved() {
        Document().SaveToFile(PWFile(PWFileSpec(folder.Path("copy.pwx"))), true);
        return std::regex_replace(folder.Read("copy.pwx"), std::regex("<TextState [^>]*>"), "");
    }
};

/// Checks the dialog's colours against the theme's and keeps its picture.
void Look(QDialog& dialog, const char* theme) {
    const bool dark = std::string_view(theme) == PWThemeIdConstants::kNightMode;
    EXPECT_EQ(dialog.palette().window().color().lightnessF() < 0.5F, dark)
        << dialog.windowTitle().toStdString() << " in " << theme;
    EXPECT_FALSE(dialog.windowTitle().isEmpty());
    KeepPicture(dialog, theme);
}

TEST_F(DialogGallery, EveryDialogWearsTheThemeAndItsCancelChangesNothing) {
    Load(GenerateScreenplay(3));
    Idle(50);
    Document().SetModified(false);
    const std::string before = Saved();

    for (const char* theme : {PWThemeIdConstants::kFileMode, PWThemeIdConstants::kNightMode}) {
        PWThemeCommand(theme).Execute();
        Idle();
        for (const CommandId id : kDialogCommands) {
            const bool opened = Open(id, [&](QDialog& dialog) { Look(dialog, theme); });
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
    for (const char* theme : {PWThemeIdConstants::kFileMode, PWThemeIdConstants::kNightMode}) {
        PWThemeCommand(theme).Execute();
        Idle();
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
    Idle(50);
    ASSERT_FALSE(Document().IsModified());
    const std::string before = Saved();
    const PWScopedInstance<PWDialogFactory> asking(std::make_unique<PXDialogFactory>());

    for (const char* theme : {PWThemeIdConstants::kFileMode, PWThemeIdConstants::kNightMode}) {
        PWThemeCommand(theme).Execute();
        Idle();
        const int tabs = Tabs().count();
        EXPECT_TRUE(Open([&] { CombineSelectedFiles({PWFileSpec(other)}); }, [&](QDialog& dialog) { Look(dialog, theme); }));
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
    Idle(50);
    Document().SetModified(false);
    const std::string before = Saved();

    for (const char* theme : {PWThemeIdConstants::kFileMode, PWThemeIdConstants::kNightMode}) {
        PWThemeCommand(theme).Execute();
        Idle();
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
    for (const char* theme : {PWThemeIdConstants::kFileMode, PWThemeIdConstants::kNightMode}) {
        PWThemeCommand(theme).Execute();
        Idle();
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

    for (const char* theme : {PWThemeIdConstants::kFileMode, PWThemeIdConstants::kNightMode}) {
        PWThemeCommand(theme).Execute();
        Idle();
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

} // namespace
