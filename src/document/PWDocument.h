#pragma once

#include "core/commands/CommandId.h"
#include "core/commands/PWCommand.h"
#include "core/messaging/PWSubject.h"
#include "core/values/PWDocumentSecurity.h"
#include "document/PWDocumentRef.h"
#include "document/PWSaveAsFormat.h"
#include "document/platform/PWNullPlatformDocument.h"
#include "platform/files/PWFileStamp.h"
#include "text/undo/PWUndoCmdHandler.h"
#include "text/undo/PWUndoMgr.h"
#include "text/writers/PWChangeTracker.h"
#include "text/writers/PWWriterManager.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class PWDocumentDelegate;

/// Something that the writer opens, edits and saves. It is its own undo history and change tracker.
///
/// Documents are owned by `std::shared_ptr`: one with windows by its platform document, which then answers for the
/// file and the modified flag. One without keeps both itself.
class PWDocument : public PWUndoMgr,
                   public PWUndoCmdHandler,
                   public PWChangeTracker,
                   public PWSubject,
                   public std::enable_shared_from_this<PWDocument> {
public:
    ~PWDocument() override;

    /// The open documents, oldest first.
    [[nodiscard]] static const std::vector<PWDocument*>& GetDocuments();
    /// For a document that the writer does not see as one: a title page, a file that is being compared.
    void RemoveFromDocumentList();

    // ---- Its windows

    /// A null platform document while it has no other.
    [[nodiscard]] PWPlatformDocument& GetPlatformDocument() const;
    void SetPlatformDocument(PWPlatformDocument* platform) { mPlatform = platform; }
    [[nodiscard]] std::shared_ptr<PWWindow> GetDocumentWindow() const { return GetPlatformDocument().GetWindow(); }
    void UpdateAllViews() { GetPlatformDocument().UpdateAllViews(); }
    /// The same object for every job, so that the writer's choices stay with the document.
    [[nodiscard]] std::shared_ptr<PWPrintSpecImp> GetPrintSpec() const { return GetPlatformDocument().GetPrintSpec(); }
    /// Without windows, the state is kept for the next save.
    [[nodiscard]] PWWindowState GetWindowState() const;
    void SetWindowState(const PWWindowState& state);

    // ---- Its state

    [[nodiscard]] const PWUUID& GetDocumentId() const { return mID; }
    [[nodiscard]] std::string GetTitle(bool withoutExtension = false) const;
    [[nodiscard]] std::string GetDisplayTitle() const { return GetTitle(true); }
    void SetTitle(const std::string& title);
    /// Empty until it has been saved.
    [[nodiscard]] PWFileSpec GetFileSpec() const;
    void SetFileSpec(const PWFileSpec& file);
    /// The version of a file that the document was last read from or saved to; none before either.
    [[nodiscard]] const std::optional<PWFileStamp>& GetFileStamp() const { return mFileStamp; }
    void SetFileStamp(std::optional<PWFileStamp> stamp) { mFileStamp = std::move(stamp); }

    /// The document's delegate may answer first; in a shared session that asks the writer whether to leave.
    [[nodiscard]] bool IsModified() const;
    /// Whether there are unsaved changes, asking nobody: for keeping the state as it is, not for acting on it.
    [[nodiscard]] bool HasUnsavedChanges() const;
    void SetModified(bool modified);
    /// A secured document can be read and printed, but neither changed nor saved.
    [[nodiscard]] bool IsSecure() const { return mSecurity.IsSecure(); }
    virtual void SetSecurity(bool secure) { mSecurity.Set(secure); }
    [[nodiscard]] bool CanEdit() const;

    /// Whether it is being saved as a template, and whether it was read from one.
    [[nodiscard]] bool IsTemplate() const { return mIsTemplate; }
    void SetTemplate(bool isTemplate) { mIsTemplate = isTemplate; }
    [[nodiscard]] bool WasOpenedAsTemplate() const { return mOpenedAsTemplate; }
    void SetOpenedAsTemplate(bool opened) { mOpenedAsTemplate = opened; }
    [[nodiscard]] std::vector<PWDocumentRef>& GetDocumentRefs() { return mRefs; }

    /// The delegate, which may be null, is borrowed.
    void SetDocumentDelegate(PWDocumentDelegate* delegate) { mDocumentDelegate = delegate; }

    // ---- Closing

    /// Not while it is being read, saved or reverted.
    [[nodiscard]] bool CanClose() const { return mBusyCount == 0; }
    void Close();
    [[nodiscard]] bool IsClosing() const { return mClosing; }
    void MarkClosing() { mClosing = true; }

    /// Keeps a document from closing for the length of a scope.
    class [[nodiscard]] BusyScope {
    public:
        explicit BusyScope(PWDocument& document) : mDocument(document) { ++mDocument.mBusyCount; }
        BusyScope(const BusyScope&) = delete;
        BusyScope& operator=(const BusyScope&) = delete;
        ~BusyScope() { --mDocument.mBusyCount; }

    private:
        PWDocument& mDocument;
    };

    // ---- Saving under another name, and exporting

    [[nodiscard]] std::vector<PWSaveAsFormat> GetSaveAsFormats() const;
    [[nodiscard]] std::vector<PWSaveAsFormat> GetExportFormats() const;
    /// The null format when none has the description. The first looks in both tables.
    [[nodiscard]] PWSaveAsFormat GetSaveAsFormat(const std::string& description) const;
    [[nodiscard]] PWSaveAsFormat GetExportFormat(const std::string& description) const;
    [[nodiscard]] bool CanExport() const { return !GetExportFormats().empty(); }
    /// Asks for a file and one of the formats, and saves. False when the user cancels; a failure throws.
    bool ShowSaveAsDialog(const std::vector<PWSaveAsFormat>& formats, const std::string& name, const std::string& title,
                          bool saveCopy);
    bool ExportDocument();
    /// The name in the folder of the document's file, or of the file proposed for its first save, where the dialogs
    /// that save it in some form open; the bare name when there is neither.
    [[nodiscard]] std::string GetPathBeside(const std::string& name) const;

    // ---- Commands

    /// Empty when it has no such command.
    [[nodiscard]] virtual PWCommand CreateCommand(CommandId id) = 0;
    bool ExecuteCommand(CommandId id) { return CreateCommand(id).Execute(); }
    bool UpdateCommand(PWCommandUIObject& ui);

    [[nodiscard]] PWUndoMgr* GetUndoMgr() override { return this; }
    // Of the two bases that have these, the history's are meant.
    using PWUndoMgr::Redo;
    using PWUndoMgr::Undo;

    [[nodiscard]] PWWriterManager& GetWriterManager() override { return mWriters; }
    [[nodiscard]] const PWWriterManager& GetWriterManager() const override { return mWriters; }

protected:
    explicit PWDocument(PWPlatformDocument* platform);

private:
    PWPlatformDocument* mPlatform;
    mutable PWNullPlatformDocument mNoPlatform;
    PWDocumentDelegate* mDocumentDelegate = nullptr;
    PWWriterManager mWriters{this};
    PWUUID mID = PWUUIDTools::CreateUUID();
    std::string mTitle;
    PWFileSpec mFile;
    std::optional<PWFileStamp> mFileStamp;
    PWWindowState mWindowState;
    PWDocumentSecurity mSecurity;
    std::vector<PWDocumentRef> mRefs;
    int mBusyCount = 0;
    bool mModified = false;
    bool mIsTemplate = false;
    bool mOpenedAsTemplate = false;
    bool mClosing = false;
};
