#pragma once

#include "document/platform/PWPlatformDocument.h"
#include "views/commands/PXCommandMap.h"

#include <functional>

class PWEngineDocument;
class PXDocumentFrame;

/// The window side of an open document: its file, its modified flag, and every road by which it is saved.
/// A save that fails says why, and leaves the file as it was and the document modified.
class PXDocument : public PWPlatformDocument {
public:
    /// Takes over the file and the modified flag of a document that was made or read without windows.
    explicit PXDocument(const std::shared_ptr<PWEngineDocument>& document);
    ~PXDocument() override;

    [[nodiscard]] PWEngineDocument& GetEngineDocument() const;
    /// Null until the document is shown.
    [[nodiscard]] PXDocumentFrame* GetFrame() const { return mFrame; }
    void SetFrame(PXDocumentFrame* frame) { mFrame = frame; }
    [[nodiscard]] const PXCommandMap& GetCommands() const { return mCommands; }
    /// What its tab and the main window are called.
    [[nodiscard]] virtual std::string GetWindowTitle() const;

    /// Asks what is to become of unsaved work, and saves it if so. False if the document must stay open.
    [[nodiscard]] virtual bool SaveModified();
    /// Whether it has changed since it was last saved or copied to the backup folder.
    [[nodiscard]] bool HasUnprotectedWork() const { return mUnprotected; }
    /// Saves without asking: to its file or, failing that, to the backup folder.
    void AutoSave();
    /// Copies unprotected work to a new file in the backup folder, of which the next start will hear unless the
    /// document is saved or closed first. Shows nothing; a failure throws, also one to note the copy down once it is
    /// made.
    void Rescue();
    /// The user has decided about its unsaved work, so its rescued copy is only one more backup.
    void ForgetRescue();
    /// The document holds work recovered from `backupPath`, which the next start offers again, should the program
    /// end before that work is saved, closed or rescued anew. The file itself is never removed.
    void AdoptRescue(const std::string& backupPath);

    void UpdateAllViews() override;
    void SetModified(bool modified) override;
    [[nodiscard]] bool IsModified() const override { return mModified; }
    void SetTitle(const std::string& title) override;
    void ShowStatusText(const std::string& text) override;
    void RestoreStatusText() override;

    [[nodiscard]] std::string GetPathName() const override { return GetFileSpec().GetFullPath(); }
    [[nodiscard]] PWFileSpec GetFileSpec() const override { return mFile; }
    [[nodiscard]] bool HasExistingFile() const override { return GetFileSpec().Exists(); }
    void AttachFile(const PWFileSpec& file) override;
    /// Where the first save of a document without a file offers to put it.
    void ProposeFile(const PWFileSpec& file) { mProposedFile = file; }
    [[nodiscard]] PWFileSpec GetProposedFile() const override { return mProposedFile; }
    bool Save() override;
    void SaveToFile(const PWFileSpec& file) override { OnSaveDocument(file); }
    bool SaveInteractive() override { return SaveUnderNewName(); }
    /// What the document asks for (a collaboration peer's close): once no dialog or wait may be working on it.
    void Close() override;

    [[nodiscard]] std::shared_ptr<PWWindow> GetWindow() const override { return mWindow; }
    [[nodiscard]] PWWindowState GetWindowState() const override { return mWindow->GetState(); }
    void SetWindowState(const PWWindowState& state) override { mWindow->SetState(state); }
    [[nodiscard]] std::shared_ptr<PWPrintSpecImp> GetPrintSpec() override;

    /// Runs work on a file. If that throws, tells the user that the deed ("save", "open") failed, and why.
    static bool TryFileWork(std::string_view deed, const std::string& name, const std::function<void()>& work);
    /// The message of TryFileWork, for a failure caught elsewhere.
    static void TellFailure(std::string_view deed, const std::string& name, const std::string& reason);

protected:
    /// The last chance to put the state of the windows into the document.
    virtual void WillSave() {}

    PXCommandMap mCommands;

private:
    /// What became of another program's version of the file that a save is about to replace.
    struct OtherVersion {
        /// False when the writer cancelled, or the other version could not be kept.
        bool mayWrite = false;
        /// Where it was kept beside the file; empty when it was not.
        std::string besidePath;
        /// Where the writer's version goes instead of the file, which has become a folder; empty when it does not.
        std::string savedAsPath;
    };

    bool OnSaveDocument(const PWFileSpec& file);
    /// Why Save cannot replace the document's file where it lies; empty when it can.
    [[nodiscard]] std::string WhyNotSavedInPlace() const;
    /// Whether the file is no longer the version that the document read or last saved.
    [[nodiscard]] bool IsChangedElsewhere(const PWFileSpec& file) const;
    /// Asks the writer, when the file has been changed elsewhere, and keeps the other version as chosen.
    OtherVersion KeepOtherVersion(const PWFileSpec& file);
    bool SaveUnderNewName();
    /// After the writer's version was saved beside what has become a folder, a pipe, a socket or a device: the
    /// document is that file from now on. `noFile` is a copy, for it may be the document's own file, which this
    /// changes.
    bool AdoptSavedAs(const PWFileSpec& saved, PWFileSpec noFile);
    /// Autosave's road where the file cannot take the work.
    void AutoSaveToBackupFolder();
    void ShowTitle();

    PXDocumentFrame* mFrame = nullptr;
    PWFileSpec mFile;
    PWFileSpec mProposedFile;
    bool mModified;
    bool mUnprotected = false;
    /// Once an autosave has failed, the writer is not told again until a save has succeeded.
    bool mAutoSaveFailed = false;
    /// Once the writer has heard that autosave's copies cannot be noted down for the next start, they hear no more.
    bool mUnrecordedRescueTold = false;
    std::string mRescuePath;
    /// Whether mRescuePath is the copy that the work was recovered from, rather than one that autosave wrote.
    bool mRescueIsRecovered = false;
    std::shared_ptr<PWWindow> mWindow = std::make_shared<PWWindow>();
    std::shared_ptr<PWPrintSpecImp> mPrintSpec;
};
