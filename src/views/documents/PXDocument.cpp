#include "views/documents/PXDocument.h"

#include "core/PWScopedHandler.h"
#include "core/errors/PWErrors.h"
#include "core/messaging/PWNotificationCenter.h"
#include "core/messaging/messages/PWDidSaveDocMessage.h"
#include "core/messaging/messages/PWScriptNoteMessages.h"
#include "core/strings/PWStringUtils.h"
#include "document/PWEngineDocument.h"
#include "document/safety/PWDocumentBackup.h"
#include "document/safety/PWRecoveryRecord.h"
#include "platform/dialogs/PWCommonDialogFactory.h"
#include "platform/dialogs/PWDialogFactory.h"
#include "platform/files/PWFile.h"
#include "platform/files/PWFileStamp.h"
#include "platform/qt/print/PXPrintSpec.h"
#include "platform/qt/ui/PXApp.h"
#include "tables/keys/CoreStrings.h"
#include "tables/keys/FileStrings.h"
#include "text/pages/PWMultiPageText.h"
#include "views/documents/PXDocumentFrame.h"
#include "views/documents/PXDocumentTabs.h"
#include "views/documents/PXRecentFileList.h"

#include <cerrno>
#include <exception>
#include <filesystem>
#include <fmt/format.h>
#include <optional>
#include <unistd.h>

PXDocument::PXDocument(const std::shared_ptr<PWEngineDocument>& document)
    : PWPlatformDocument(document), mFile(document->GetFileSpec()), mModified(document->HasUnsavedChanges()) {
    mWindow->SetState(document->GetWindowState());
    document->SetPlatformDocument(this);
}

PXDocument::~PXDocument() {
    GetDocument()->SetPlatformDocument(nullptr);
}

PWEngineDocument& PXDocument::GetEngineDocument() const {
    return static_cast<PWEngineDocument&>(*GetDocument());
}

std::string PXDocument::GetWindowTitle() const {
    return GetDocument()->GetDisplayTitle();
}

bool PXDocument::TryFileWork(std::string_view deed, const std::string& name, const std::function<void()>& work) {
    std::string reason;
    try {
        work();
        return true;
    } catch (const std::exception& failure) {
        reason = pw::DescribeException(failure);
    }
    TellFailure(deed, name, reason);
    return false;
}

void PXDocument::TellFailure(std::string_view deed, const std::string& name, const std::string& reason) {
    PWDialogFactory::Message(fmt::format("Penwick could not {} \u201C{}\u201D.", deed, name), reason, DialogChoices::OK,
                             kErrorDialogType);
}

// ---- Saving

bool PXDocument::Save() {
    if (mFile.IsEmpty())
        return SaveUnderNewName();
    if (const std::string why = WhyNotSavedInPlace(); !why.empty()) {
        PWDialogFactory::Message(
            fmt::format("\u201C{}\u201D{}", mFile.GetFileName(), strings::kCannotSaveWhereItIs.GetString()), why,
            DialogChoices::OK, kWarningDialogType);
        return SaveUnderNewName();
    }
    return OnSaveDocument(mFile);
}

std::string PXDocument::WhyNotSavedInPlace() const {
    if (mFile.Exists() && !PWFile(mFile).IsWritable())
        return strings::kFileIsReadOnly.GetString();
    // A save writes a new file beside the old one and renames it into its place, which the folder must allow: for a
    // file reached through links, the folder where it really lies.
    std::error_code missing;
    const std::filesystem::path real = std::filesystem::canonical(mFile.GetFullPath(), missing);
    const std::string folder = (missing ? std::filesystem::path(mFile.GetFullPath()) : real).parent_path();
    if (::access(folder.c_str(), W_OK | X_OK) == 0)
        return {};
    if (errno == EACCES || errno == EROFS || errno == EPERM)
        return strings::kFolderIsReadOnly.GetString();
    // Removed, or on a drive taken away, while the script was open.
    if (errno == ENOENT || errno == ENOTDIR)
        return strings::kFolderIsGone.GetString();
    return {};
}

bool PXDocument::IsChangedElsewhere(const PWFileSpec& file) const {
    const std::optional<PWFileStamp>& stamp = GetDocument()->GetFileStamp();
    return stamp && stamp->GetPath() == file.GetFullPath() && stamp->IsSupersededOnDisk();
}

namespace {

/// The name given to the writer's version when the file it was saved to has become something that is no file.
constexpr std::string_view kWritersVersionTag = "your version";

/// What stands at a script's path when it is no longer a plain file, as the writer is told of it.
struct NoFile {
    std::filesystem::file_type type;
    std::string_view noun;
};

constexpr NoFile kNoFiles[] = {
    {std::filesystem::file_type::directory, "folder"}, {std::filesystem::file_type::fifo, "pipe"},
    {std::filesystem::file_type::socket, "socket"},    {std::filesystem::file_type::block, "device"},
    {std::filesystem::file_type::character, "device"},
};

/// What the path now names when that is neither a plain file nor nothing: a folder, a pipe, a socket or a device,
/// none of which can be copied aside or replaced without harm, and a pipe or a device not even opened safely.
std::optional<std::string_view> WhatStandsThere(const PWFileSpec& file) {
    std::error_code ignored;
    const std::filesystem::file_type type = std::filesystem::status(file.GetFullPath(), ignored).type();
    for (const NoFile& noFile : kNoFiles)
        if (noFile.type == type)
            return noFile.noun;
    return std::nullopt;
}

std::string NoFileChoices(std::string_view noun) {
    return fmt::format("It is now a {0}. Save Mine and Keep Both leave the {0} as it is and save your version beside "
                       "it under a new name. Cancel saves nothing.",
                       noun);
}

} // namespace

PXDocument::OtherVersion PXDocument::KeepOtherVersion(const PWFileSpec& file) {
    if (!IsChangedElsewhere(file))
        return {.mayWrite = true};
    const std::string name = fmt::format("\u201C{}\u201D", file.GetFileName());
    const std::optional<std::string_view> noFile = WhatStandsThere(file);
    const PW3BttnResult answer = PWDialogFactory::ShowThreeButtonMessage(
        {.title = "Penwick",
         .text = name + strings::kChangedElsewhere.GetString(),
         .detail = noFile ? NoFileChoices(*noFile) : strings::kChangedElsewhereChoices.GetString(),
         .labels = {strings::kSaveMine.GetString(), strings::kKeepBoth.GetString(), "Cancel"}});
    OtherVersion kept;
    if (answer != PW3BttnResult::Third && WhatStandsThere(file)) {
        // What is no file cannot go to the backup folder, nor be replaced without being deleted, and a pipe or a
        // device is never opened: it stays as it is, and the writer's version is saved beside it under a name of
        // its own.
        kept.mayWrite = TryFileWork("save", file.GetFileName(), [&] {
            kept.savedAsPath = PWDocumentBackup::ClaimNameBeside(file.GetFullPath(), kWritersVersionTag);
        });
    } else if (answer == PW3BttnResult::First)
        kept.mayWrite = TryFileWork("keep a copy of the other version of", file.GetFileName(),
                                    [&] { PWDocumentBackup::KeepCopy(file.GetFullPath()); });
    else if (answer == PW3BttnResult::Second)
        kept.mayWrite = TryFileWork("keep the other version of", file.GetFileName(), [&] {
            kept.besidePath = PWDocumentBackup::KeepBeside(file.GetFullPath(), strings::kOtherVersionTag.GetString());
        });
    return kept;
}

bool PXDocument::SaveUnderNewName() {
    const PWDocument::BusyScope busy(*GetDocument());
    const std::string proposal = !mFile.IsEmpty()           ? mFile.GetFullPath()
                                 : !mProposedFile.IsEmpty() ? mProposedFile.GetFullPath()
                                                            : GetDocument()->GetDisplayTitle();
    const auto dialog = PWCommonDialogFactory::GetInstance()->CreateSaveAsDialog(proposal);
    if (!dialog->DoModal())
        return false;

    const PWFileSpec file = dialog->GetFileSpec();
    if (const PXDocumentFrame* other = PXDocumentTabs::Get().FindFrame(file); other && other != mFrame) {
        PWDialogFactory::Message(fmt::format("\u201C{}\u201D is open in another tab.", file.GetFileName()),
                                 "Close it first, or choose another name.", DialogChoices::OK, kWarningDialogType);
        return false;
    }
    if (!OnSaveDocument(file))
        return false;
    GetDocument()->SetFileSpec(file);
    pw::Notifications().PostNotification(
        PWDidSaveDocMessage(GetEngineDocument().GetText()->GetUUID(), file.GetFullPath()));
    return true;
}

bool PXDocument::OnSaveDocument(const PWFileSpec& file) {
    // Another program's version of the file is never written over unasked, nor lost.
    const OtherVersion other = KeepOtherVersion(file);
    if (!other.mayWrite)
        return false;
    const PWFileSpec target = other.savedAsPath.empty() ? file : PWFileSpec(other.savedAsPath);
    const bool saved = TryFileWork("save", target.GetFileName(), [&] {
        WillSave();
        GetEngineDocument().SaveToFile(PWFile(target));
    });
    if (!saved) {
        // The file still holds the other version, which needs no second name, and a name taken for the writer's
        // version is given up.
        std::error_code ignored;
        if (!other.besidePath.empty())
            std::filesystem::remove(other.besidePath, ignored);
        if (!other.savedAsPath.empty())
            std::filesystem::remove(other.savedAsPath, ignored);
        return false;
    }
    if (!other.savedAsPath.empty())
        return AdoptSavedAs(target, file);
    GetDocument()->SetFileStamp(PWFileStamp::Take(file.GetFullPath()));
    mAutoSaveFailed = false;
    ForgetRescue();
    TryFileWork("keep a backup of the saved", file.GetFileName(),
                [&] { PWDocumentBackup::BackUpSavedFile(file.GetFullPath()); });
    if (!other.besidePath.empty())
        PWDialogFactory::Message(fmt::format("{}\u201C{}\u201D.", strings::kOtherVersionKeptAs.GetString(),
                                             std::filesystem::path(other.besidePath).filename().string()),
                                 "", DialogChoices::OK, kInformationDialogType);
    return true;
}

bool PXDocument::AdoptSavedAs(const PWFileSpec& saved, PWFileSpec noFile) {
    GetDocument()->SetFileStamp(PWFileStamp::Take(saved.GetFullPath()));
    mAutoSaveFailed = false;
    ForgetRescue();
    GetDocument()->SetFileSpec(saved);
    pw::Notifications().PostNotification(
        PWDidSaveDocMessage(GetEngineDocument().GetText()->GetUUID(), saved.GetFullPath()));
    TryFileWork("keep a backup of the saved", saved.GetFileName(),
                [&] { PWDocumentBackup::BackUpSavedFile(saved.GetFullPath()); });
    PWDialogFactory::Message(fmt::format("Your version is saved as \u201C{}\u201D.", saved.GetFileName()),
                             fmt::format("\u201C{}\u201D is now a {}, which Penwick leaves as it is.",
                                         noFile.GetFileName(), WhatStandsThere(noFile).value_or("folder")),
                             DialogChoices::OK, kInformationDialogType);
    return true;
}

bool PXDocument::SaveModified() {
    // A note's card that is open writes what it holds first, so that the question knows of it.
    pw::Notifications().PostNotification(PWCloseScriptNotePopoverMessage(PWCloseScriptNotePopoverMessage::kAnyNote));
    if (!mModified || GetDocument()->IsSecure())
        return true;
    switch (PWDialogFactory::ShowThreeButtonMessage(
        {.title = "Penwick",
         .text = fmt::format("Do you want to save the changes to \u201C{}\u201D?", GetWindowTitle()),
         .detail = "Your changes will be lost if you don't save them.",
         .labels = {"&Save", "&Don't Save", "Cancel"}})) {
    case PW3BttnResult::First:
        return Save();
    case PW3BttnResult::Second:
        return true;
    default:
        return false;
    }
}

void PXDocument::AutoSave() {
    if (!mUnprotected || GetDocument()->IsSecure())
        return;
    // A file that another program has changed is left for the writer to settle at the next save: until then the work
    // goes to the backup folder, as for a script without a file.
    const bool changedElsewhere = IsChangedElsewhere(mFile);
    // The bar says what is being saved while it is, and afterwards what the writer must know of it.
    const PWScopedHandler status(
        [this] {
            const std::string target = mFile.IsEmpty() ? GetWindowTitle() : mFile.GetFullPath();
            ShowStatusText(PWStringUtils::Format(strings::kAutoSavingFormat.GetString(), target));
        },
        [this, changedElsewhere] {
            if (changedElsewhere)
                ShowStatusText(strings::kAutoSaveKeptAside.GetString());
            else
                RestoreStatusText();
        });
    if (!mAutoSaveFailed && !changedElsewhere && mFile.Exists() && PWFile(mFile).IsWritable()) {
        if (OnSaveDocument(mFile))
            return;
        mAutoSaveFailed = true;
    }
    AutoSaveToBackupFolder();
}

void PXDocument::AutoSaveToBackupFolder() {
    // Each copy replaces the last, or an untitled script would push every other backup out of the folder. The copy
    // that the work was recovered from is kept: the writer was told where it is.
    const std::string last = mRescuePath;
    const bool lastIsRecovered = mRescueIsRecovered;
    std::string reason;
    try {
        Rescue();
    } catch (const std::exception& failure) {
        reason = pw::DescribeException(failure);
    }
    const bool copied = mRescuePath != last;
    if (copied && !lastIsRecovered && !last.empty())
        PWFileSpec(last).Delete();
    if (reason.empty())
        return;
    if (!copied)
        TellFailure("back up", GetWindowTitle(), reason);
    else if (!std::exchange(mUnrecordedRescueTold, true))
        PWDialogFactory::Message(
            fmt::format("Penwick kept a copy of \u201C{}\u201D in the backup folder, but could not "
                        "note it down to offer it again should Penwick end unexpectedly.",
                        GetWindowTitle()),
            reason, DialogChoices::OK, kWarningDialogType);
}

void PXDocument::Rescue() {
    if (!mUnprotected || GetDocument()->IsSecure())
        return;
    std::string path = GetEngineDocument().Backup();
    mUnprotected = false;
    // From here the copy holds the work and stands in for the last one, even where the record of it cannot be
    // written: that record only lets the next start offer it.
    std::exception_ptr unrecorded;
    try {
        PWRecoveryRecord::Add(path);
    } catch (...) {
        unrecorded = std::current_exception();
    }
    ForgetRescue();
    mRescuePath = std::move(path);
    if (unrecorded)
        std::rethrow_exception(unrecorded);
}

void PXDocument::ForgetRescue() {
    mRescueIsRecovered = false;
    if (!mRescuePath.empty())
        pw::RunGuarded([this] { PWRecoveryRecord::Remove(std::exchange(mRescuePath, {})); });
}

void PXDocument::AdoptRescue(const std::string& backupPath) {
    ForgetRescue();
    pw::RunGuarded([&] { PWRecoveryRecord::Add(backupPath); });
    mRescuePath = backupPath;
    mRescueIsRecovered = true;
    // Until the writer changes it, the work is already in the backup folder.
    mUnprotected = false;
}

// ---- What the document asks of its windows

void PXDocument::UpdateAllViews() {
    if (mFrame)
        mFrame->UpdateViews();
}

void PXDocument::SetModified(bool modified) {
    mUnprotected = modified;
    if (std::exchange(mModified, modified) != modified)
        ShowTitle();
}

void PXDocument::SetTitle(const std::string& /*title*/) {
    ShowTitle();
}

void PXDocument::ShowTitle() {
    if (mFrame)
        PXDocumentTabs::Get().ShowTitles();
}

void PXDocument::ShowStatusText(const std::string& text) {
    PXMainFrameInterface::ShowStatusText(text);
}

void PXDocument::RestoreStatusText() {
    PXMainFrameInterface::RestoreStatusText();
}

void PXDocument::AttachFile(const PWFileSpec& file) {
    mFile = file;
    GetDocument()->SetTitle(file.GetFileName());
    PXRecentFileList::Add(file.GetFullPath());
}

void PXDocument::Close() {
    if (mFrame)
        PXDocumentTabs::Get().DiscardFrameWhenFree(*mFrame);
}

std::shared_ptr<PWPrintSpecImp> PXDocument::GetPrintSpec() {
    if (!mPrintSpec)
        mPrintSpec = std::make_shared<PXPrintSpec>();
    return mPrintSpec;
}
