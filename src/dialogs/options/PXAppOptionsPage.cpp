#include "dialogs/options/PXAppOptionsPage.h"

#include "dialogs/controls/PXForm.h"
#include "document/safety/PWAutoSaveMgr.h"
#include "online/PWInternetCommandHandler.h"
#include "platform/PWAppUtils.h"
#include "platform/files/PWDirectory.h"
#include "platform/qt/dialogs/PXChooseDirectoryDialog.h"
#include "tables/SmallTables.h"

namespace {

/// The number of backups that the page accepts; the field takes more, so that the page can say why it refuses them.
constexpr int kFewestBackupFiles = 1;
constexpr int kMostBackupFiles = 10'000;
constexpr int kMaxBackupFilesTyped = 99'999;

/// A folder's path, to type or to browse for. The chooser starts in the folder typed, and asks the question given.
QWidget* MakeFolderField(std::string& path, const QString& name, const std::string& question) {
    QLineEdit* edit = MakeEdit(path);
    edit->setAccessibleName(name);
    QPushButton* browse = MakeButton("Browse...", [edit, question] {
        const std::string typed = edit->text().toStdString();
        const std::string chosen = PXBrowseForFolder(typed, question);
        if (chosen != typed)
            edit->setText(QString::fromStdString(chosen));
    });
    browse->setAccessibleName("Browse for the " + name.toLower());

    auto* field = new QWidget;
    auto* row = new QHBoxLayout(field);
    row->setContentsMargins({});
    row->addWidget(edit);
    row->addWidget(browse);
    field->setFocusProxy(edit);
    return field;
}

/// Opens one of the maker's pages in the browser; disabled until that page's host is set.
QPushButton* MakePageButton(const QString& label, int command) {
    QPushButton* button = MakeButton(label, [command] { PWInternetCommandHandler::HandleInternetCommand(command); });
    button->setEnabled(PWInternetCommandHandler::HasCommandURL(command));
    return button;
}

} // namespace

PXAppOptionsPage::PXAppOptionsPage() : PXSheetPage("General") {
    PXForm& typing = GetForm().AddGroup("Typing");
    typing.AddCheck("&Capitalize first word of a sentence", mOptions.capitalizeSentences);
    typing.AddCheck("&Navigation keys work as in a word processor", mOptions.navigationKeysMimicWord);
    AddHelpGroup();
    AddDocumentsGroup();
    AddAutoSaveGroup();
    AddBackupGroup();
    PXForm& privacy = GetForm().AddGroup("Statistics");
    privacy.AddCheck("Record my &writing statistics", mOptions.recordWritingStats);
    privacy.AddCheck("&Share usage statistics", mOptions.shareUsageStatistics);
    privacy.AddText("Writing statistics stay on this computer. Usage statistics leave it only once you agree, and "
                    "never carry your scripts' text, names or file names.");
    privacy.AddRow({}, {MakePageButton("Terms of Service", PWInternetCommandIds::kTermsOfServiceCommand),
                        MakePageButton("Privacy Policy", PWInternetCommandIds::kPrivacyPolicyCommand)});
}

void PXAppOptionsPage::AddHelpGroup() {
    PXForm& form = GetForm().AddGroup("Help");
    form.AddCheck("Use F1 key for &help", mOptions.useF1ForHelp);
    form.AddCheck("Automatically check for &updates", mOptions.checkForUpdatesAutomatically);
}

void PXAppOptionsPage::AddDocumentsGroup() {
    PXForm& form = GetForm().AddGroup("Documents");
    form.Add("&Documents folder:", MakeFolderField(mOptions.documentsFolder, "Documents folder", "Documents folder"));
    QStringList counts;
    for (const int count : kRecentItemCounts)
        counts.append(QString::number(count));
    form.AddChoice("&Recent items:", counts, mOptions.recentItemsChoice)
        ->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    form.AddCheck("Re&open my documents at the next start", mOptions.rememberWorkspace);
}

void PXAppOptionsPage::AddAutoSaveGroup() {
    PXForm& form = GetForm().AddGroup("Auto-Save");
    QCheckBox* enabled = MakeCheck("&Auto-Save every:", mOptions.autoSave);
    QSpinBox* minutes = MakeNumber(mOptions.autoSaveMinutes, 1, PWAutoSaveMgr::kMaxInterval);
    minutes->setAccessibleName("Minutes between saves");
    form.AddRow({}, {enabled, minutes, new QLabel("minutes")});
    EnableWhileChecked(enabled, {minutes});
    form.AddDependentCheck(enabled, "Ask &before Auto-Save", mOptions.askBeforeAutoSave);
}

void PXAppOptionsPage::AddBackupGroup() {
    PXForm& form = GetForm().AddGroup("Backup");
    QCheckBox* enabled = MakeCheck("Back up a &maximum of", mOptions.backUp);
    QSpinBox* count = MakeNumber(mOptions.maximumBackups, 0, kMaxBackupFilesTyped);
    count->setAccessibleName("Most backup files");
    form.AddRow({}, {enabled, count, new QLabel("files")});
    EnableWhileChecked(enabled, {count});
    form.Add("Bac&kup folder:", MakeFolderField(mOptions.backupFolder, "Backup folder",
                                                "Select a directory where your backup files will be saved"));
}

bool PXAppOptionsPage::DoDataExchange(Direction direction) {
    return direction == Direction::ToControls ||
           (PWAppUtils::CheckBackupCount(mOptions.maximumBackups, kFewestBackupFiles, kMostBackupFiles) &&
            mOptions.PrepareBackupFolder());
}
