// Saving over a file that has changed under the document or cannot be written, where the save dialogs open, files
// that do not open, and names that are not plain ASCII.

#include "app/PXPenwickApp.h"
#include "app/window/PXMainFrame.h"
#include "app/window/PXStatusBar.h"
#include "core/messaging/PWNotificationCenter.h"
#include "document/PWSPDocument.h"
#include "document/safety/PWDocumentBackup.h"
#include "tables/keys/FileStrings.h"
#include "tables/keys/WindowStrings.h"
#include "tests/app/support/SavingAppTest.h"
#include "views/documents/PXDocumentFrame.h"
#include "views/documents/PXDocumentTabs.h"
#include "views/documents/PXEngineDocument.h"

#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QTimer>
#include <filesystem>
#include <gmock/gmock.h>
#include <sys/stat.h>
#include <unistd.h>

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using testing::SizeIs;

namespace {

struct FileSafety : SavingAppTest {

    /// What another program's save leaves: a file of its own renamed over the script, or the script written into.
    void SaveElsewhere(const std::string& path, const std::string& words, bool inPlace) {
        const std::string script = folder.Read(std::filesystem::path(path).filename().string());
        const std::size_t content = script.find("<Content>") + std::string_view("<Content>").size();
        const std::string theirs = script.substr(0, content) + "<Paragraph Type=\"Action\"><Text>" + words +
                                   "</Text></Paragraph>" + script.substr(content);
        if (inPlace) {
            folder.Write(std::filesystem::path(path).filename().string(), theirs);
        } else {
            const std::string beside = folder.Write("incoming.tmp", theirs);
            std::filesystem::rename(beside, path);
        }
    }
};

TEST_F(FileSafety, ASaveOverAFileChangedElsewhereAsksAndNeverLosesTheOtherVersion) {
    const std::string path = folder.Path("Hall.pwx");
    SaveAs(path);
    Type("mine");
    dialogs->threeButtonAnswers = {PW3BttnResult::Third};
    SaveElsewhere(path, "lighthouse", false);

    // Cancel writes nothing, and the script stays unsaved.
    Run(CommandId::Save);
    ASSERT_THAT(dialogs->threeButtonMessages, SizeIs(1));
    EXPECT_THAT(dialogs->threeButtonMessages[0].text, AllOf(HasSubstr("Hall.pwx"), HasSubstr("another program")));
    EXPECT_THAT(folder.Read("Hall.pwx"), AllOf(HasSubstr("lighthouse"), Not(HasSubstr(">Mine"))));
    EXPECT_TRUE(Document().IsModified());

    // Keep Both saves the writer's version and keeps the other beside it, under a name that the writer is told.
    dialogs->threeButtonAnswers = {PW3BttnResult::Second};
    Run(CommandId::Save);
    EXPECT_THAT(folder.Read("Hall.pwx"), AllOf(HasSubstr(">Mine"), Not(HasSubstr("lighthouse"))));
    EXPECT_THAT(folder.Read("Hall (other version).pwx"), HasSubstr("lighthouse"));
    EXPECT_THAT(dialogs->GetMessageTexts(), ElementsAre(HasSubstr("\u201CHall (other version).pwx\u201D")));
    EXPECT_FALSE(Document().IsModified());

    // A save of a file that nobody else has touched asks nothing.
    Type("!");
    Run(CommandId::Save);
    EXPECT_FALSE(Document().IsModified());
    EXPECT_THAT(dialogs->threeButtonMessages, SizeIs(2));

    // Save Mine replaces a file written into in place, and keeps the other version in the backup folder.
    Type(" again");
    SaveElsewhere(path, "harbour", true);
    dialogs->threeButtonAnswers = {PW3BttnResult::First};
    Run(CommandId::Save);
    EXPECT_THAT(folder.Read("Hall.pwx"), AllOf(HasSubstr("gain"), Not(HasSubstr("harbour"))));
    EXPECT_THAT(dialogs->threeButtonMessages, SizeIs(3));
    int keptInBackups = 0;
    for (const std::string& name : backups.List())
        keptInBackups += backups.Read(name).find("harbour") != std::string::npos;
    EXPECT_EQ(keptInBackups, 1);
}

/// The status bar's text at every write of a script.
struct StatusAtEachSave final : PWObserver {
    explicit StatusAtEachSave(const QWidget& frame) {
        for (QLabel* label : frame.findChildren<QLabel*>())
            if (auto* found = dynamic_cast<PXHintLabel*>(label))
                hint = found;
        pw::Notifications().AddObserver(this, notifications::kDocumentIsBeingSaved);
    }

    void Notify(const PWNotification&) override { seen.push_back(hint ? hint->GetHint().toStdString() : ""); }

    const PXHintLabel* hint = nullptr;
    std::vector<std::string> seen;
};

TEST_F(FileSafety, AutosaveSaysWhichFileItSavesWhileItSavesIt) {
    const std::string path = folder.Path("Hall.pwx");
    SaveAs(path);
    Type("mine");
    const StatusAtEachSave status(App().GetMainFrame());
    ASSERT_NE(status.hint, nullptr);
    Shown().AutoSave();

    EXPECT_THAT(status.seen, ElementsAre("Auto-saving " + path));
    EXPECT_EQ(status.hint->GetHint().toStdString(), strings::kStatusReady.GetString());
    EXPECT_FALSE(Document().IsModified());
}

TEST_F(FileSafety, AutosaveLeavesAFileChangedElsewhereAndKeepsTheWorkInTheBackupFolder) {
    const std::string path = folder.Path("Hall.pwx");
    SaveAs(path);
    Type("mine");
    SaveElsewhere(path, "lighthouse", false);
    const StatusAtEachSave status(App().GetMainFrame());
    Shown().AutoSave();

    EXPECT_EQ(status.hint->GetHint().toStdString(), strings::kAutoSaveKeptAside.GetString());
    EXPECT_THAT(dialogs->threeButtonMessages, IsEmpty());
    EXPECT_THAT(folder.Read("Hall.pwx"), AllOf(HasSubstr("lighthouse"), Not(HasSubstr(">Mine"))));
    int keptInBackups = 0;
    for (const std::string& name : backups.List())
        keptInBackups += backups.Read(name).find(">Mine") != std::string::npos;
    EXPECT_EQ(keptInBackups, 1);
    EXPECT_TRUE(Document().IsModified());
}

TEST_F(FileSafety, SaveInAFolderThatCannotBeWrittenSaysSoBeforeAskingWhereTo) {
    if (::geteuid() == 0)
        GTEST_SKIP() << "every folder can be written by root; the unprivileged run of this test covers it";
    const std::string path = folder.Path("locked/Hall.pwx");
    std::filesystem::create_directories(folder.Path("locked"));
    SaveAs(path);
    Type("x");
    ::chmod(folder.Path("locked").c_str(), 0555);
    savePaths.push_back(folder.Path("Hall.pwx"));
    EXPECT_TRUE(Run(CommandId::Save));
    ::chmod(folder.Path("locked").c_str(), 0755);

    ASSERT_THAT(dialogs->messages, SizeIs(1));
    EXPECT_THAT(dialogs->messages[0].text, HasSubstr("Hall.pwx"));
    EXPECT_EQ(dialogs->messages[0].detail, strings::kFolderIsReadOnly.GetString());
    EXPECT_THAT(folder.Read("Hall.pwx"), HasSubstr(">X<"));

    // Through a link, the folder that counts is the one where the file lies.
    dialogs->messages.clear();
    std::filesystem::create_symlink(folder.Path("locked/Hall.pwx"), folder.Path("Link.pwx"));
    App().OpenRequests({folder.Path("Link.pwx")});
    Type("y");
    ::chmod(folder.Path("locked").c_str(), 0555);
    savePaths.push_back(folder.Path("Hall 2.pwx"));
    EXPECT_TRUE(Run(CommandId::Save));
    ::chmod(folder.Path("locked").c_str(), 0755);

    ASSERT_THAT(dialogs->messages, SizeIs(1));
    EXPECT_THAT(dialogs->messages[0].text, HasSubstr("Link.pwx"));
    EXPECT_EQ(dialogs->messages[0].detail, strings::kFolderIsReadOnly.GetString());
    EXPECT_THAT(folder.Read("Hall 2.pwx"), HasSubstr(">Y<"));
}

TEST_F(FileSafety, SaveAfterItsFolderWasRemovedSaysSoAndSavesWhereTheWriterChooses) {
    std::filesystem::create_directories(folder.Path("drive"));
    SaveAs(folder.Path("drive/Hall.pwx"));
    Type("x");
    std::filesystem::remove_all(folder.Path("drive"));
    savePaths.push_back(folder.Path("Hall.pwx"));
    EXPECT_TRUE(Run(CommandId::Save));

    ASSERT_THAT(dialogs->messages, SizeIs(1));
    EXPECT_THAT(dialogs->messages[0].text, HasSubstr("Hall.pwx"));
    EXPECT_EQ(dialogs->messages[0].detail, strings::kFolderIsGone.GetString());
    EXPECT_THAT(folder.Read("Hall.pwx"), HasSubstr(">X<"));
    EXPECT_FALSE(Document().IsModified());
}

TEST_F(FileSafety, ExportAndTheFirstSaveOfAnImportOpenInTheFolderOfTheScript) {
    SaveAs(folder.Path("Hall.pwx"));
    savePaths.push_back(""); // What the dialog proposes.
    Run(CommandId::Export);
    EXPECT_TRUE(std::filesystem::exists(folder.Path("Hall")));

    // Asked whether the text is a script, the writer says it is.
    QTimer::singleShot(0, [] {
        for (QPushButton* button : QApplication::activeModalWidget()->findChildren<QPushButton*>())
            if (button->text().remove('&') == "Script")
                button->click();
    });
    App().OpenRequests({folder.Write("imports/Notes.txt", "INT. HALL - DAY\n\nDust.\n")});
    savePaths.push_back("");
    EXPECT_TRUE(Run(CommandId::SaveAs));
    EXPECT_TRUE(std::filesystem::exists(folder.Path("imports/Notes.pwx")));
}

TEST_F(FileSafety, AFileThatPenwickDoesNotOpenSaysWhy) {
    struct Case {
        std::string path;
        std::string why;
    };
    for (const Case& refused : {Case{folder.Write("Hall.html", "<!DOCTYPE html>\n<meta charset=\"utf-8\">\n"),
                                     strings::kHtmlIsNotOpened.GetString()},
                                Case{folder.Write("Words.idx", "IDX"), strings::kCannotOpenThesaurusFile.GetString()},
                                Case{folder.Write("Words.dat", "DAT"), strings::kCannotOpenThesaurusFile.GetString()},
                                Case{folder.Path("Missing.pwx"), strings::kFileDoesNotExist.GetString()},
                                Case{folder.Path("Missing.pwr"), strings::kFileDoesNotExist.GetString()},
                                Case{folder.Path("Missing.txt"), strings::kFileDoesNotExist.GetString()},
                                Case{folder.Path("Missing.pwxt"), strings::kFileDoesNotExist.GetString()},
                                Case{folder.Path("Missing.pwt"), strings::kFileDoesNotExist.GetString()},
                                Case{folder.Path("Missing.rtf"), strings::kFileDoesNotExist.GetString()},
                                Case{folder.Path("Missing.fcf"), strings::kFileDoesNotExist.GetString()},
                                Case{folder.Path("Missing.pdf"), strings::kFileDoesNotExist.GetString()}}) {
        dialogs->messages.clear();
        App().OpenRequests({refused.path});
        ASSERT_THAT(dialogs->messages, SizeIs(1)) << refused.path;
        EXPECT_EQ(dialogs->messages[0].detail, refused.why);
    }
}

/// Answers the question of how to open a text, as a script, and accepts any other dialog that opens over the window,
/// for as long as `context` lives: an answer still pending when the test ends must not close a later test's dialogs.
void AnswerDialogsAsScript(const QObject& context) {
    for (const int delay : {0, 100, 500})
        QTimer::singleShot(delay, &context, [] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal)
                return;
            for (QPushButton* button : modal->findChildren<QPushButton*>())
                if (button->text().remove('&') == "Script")
                    return button->click();
            if (auto* dialog = qobject_cast<QDialog*>(modal))
                dialog->accept();
        });
}

TEST_F(FileSafety, AnEmptyFileOfAKindThatHasAStructureIsRefusedNamingItAndAnEmptyTextOpensEmpty) {
    const QObject answering;
    for (const std::string extension : {"pwx", "pwxt", "pwr", "pwt", "rtf", "pdf", "txt", "fcf"}) {
        SCOPED_TRACE(extension);
        dialogs->messages.clear();
        const std::size_t frames = Tabs().GetFrames().size();
        AnswerDialogsAsScript(answering);
        App().OpenRequests({folder.Write("Empty." + extension, "")});
        Idle(20);
        if (extension == "txt" || extension == "fcf") {
            EXPECT_THAT(dialogs->messages, IsEmpty());
            EXPECT_THAT(Dump(), ElementsAre(testing::Field(&Paragraph::second, "")));
            EXPECT_THAT(Document().GetTitle(), testing::StartsWith("Empty"));
            continue;
        }
        ASSERT_THAT(dialogs->messages, SizeIs(1));
        EXPECT_THAT(dialogs->messages[0].text + dialogs->messages[0].detail, HasSubstr("Empty." + extension));
        EXPECT_EQ(Tabs().GetFrames().size(), frames);
    }
}

TEST_F(FileSafety, ASaveOverAReadOnlyFileSaysSoAndSavesWhereTheWriterChooses) {
    if (::geteuid() == 0)
        GTEST_SKIP() << "every file can be written by root; the unprivileged run of this test covers it";
    SaveAs(folder.Path("Hall.pwx"));
    Type("x");
    ASSERT_TRUE(Run(CommandId::Save));
    ::chmod(folder.Path("Hall.pwx").c_str(), 0444);
    Type("y");
    savePaths.push_back(folder.Path("Hall copy.pwx"));
    EXPECT_TRUE(Run(CommandId::Save));

    ASSERT_THAT(dialogs->messages, SizeIs(1));
    EXPECT_EQ(dialogs->messages[0].detail, strings::kFileIsReadOnly.GetString());
    EXPECT_THAT(folder.Read("Hall.pwx"), AllOf(HasSubstr(">X<"), Not(HasSubstr("Xy"))));
    EXPECT_THAT(folder.Read("Hall copy.pwx"), HasSubstr(">Xy<"));
    EXPECT_FALSE(Document().IsModified());
}

} // namespace
