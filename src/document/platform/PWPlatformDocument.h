#pragma once

#include "document/platform/PWWindowState.h"
#include "platform/files/PWFileSpec.h"

#include <memory>
#include <string>

class PWDocument;
class PWPrintSpecImp;

/// Owns a document, and stands between it and its windows, its file dialogs and its printer.
class PWPlatformDocument {
public:
    explicit PWPlatformDocument(std::shared_ptr<PWDocument> document) : mDocument(std::move(document)) {}
    PWPlatformDocument(const PWPlatformDocument&) = delete;
    PWPlatformDocument& operator=(const PWPlatformDocument&) = delete;
    /// Tells the document that it is closing, then lets go of it.
    virtual ~PWPlatformDocument();

    [[nodiscard]] PWDocument* GetDocument() const { return mDocument.get(); }
    /// Whether the document, if there is one, agrees to close and is not being reverted.
    [[nodiscard]] bool CanClose() const;

    virtual void UpdateAllViews() = 0;
    virtual void SetModified(bool modified) = 0;
    [[nodiscard]] virtual bool IsModified() const = 0;
    virtual void SetTitle(const std::string& title) = 0;
    virtual void ShowStatusText(const std::string& text) = 0;
    virtual void RestoreStatusText() = 0;

    [[nodiscard]] virtual std::string GetPathName() const = 0;
    /// Empty without a file.
    [[nodiscard]] virtual PWFileSpec GetFileSpec() const = 0;
    [[nodiscard]] virtual bool HasExistingFile() const = 0;
    /// Where a document without a file of its own is first offered to be saved; empty when nowhere in particular.
    [[nodiscard]] virtual PWFileSpec GetProposedFile() const { return {}; }
    /// Makes the file the document's own, and adds it to the recent ones.
    virtual void AttachFile(const PWFileSpec& file) = 0;
    /// Saves to the document's file, asking for one when it has none. True when that succeeded.
    virtual bool Save() = 0;
    /// True when the writer chose a file and the document was saved there.
    virtual bool SaveAs() { return SaveInteractive(); }
    virtual void SaveToFile(const PWFileSpec& file) = 0;
    /// Asks for a file and saves there, with autosave paused. False when that was cancelled or failed.
    virtual bool SaveInteractive() = 0;
    virtual void Close() = 0;

    [[nodiscard]] virtual std::shared_ptr<PWWindow> GetWindow() const = 0;
    [[nodiscard]] virtual PWWindowState GetWindowState() const = 0;
    virtual void SetWindowState(const PWWindowState& state) = 0;
    [[nodiscard]] virtual std::shared_ptr<PWPrintSpecImp> GetPrintSpec() = 0;

private:
    std::shared_ptr<PWDocument> mDocument;
};
