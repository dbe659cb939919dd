#pragma once

#include "core/messaging/PWObserver.h"
#include "document/PWDocument.h"
#include "text/PWTextListener.h"
#include "text/paragraphs/PWXMLUserDataCollection.h"

#include <functional>
#include <set>

class PWDocumentReader;
class PWFile;
class PWMultiPageText;

/// A document whose content is a text on pages. Any change to the text marks it as modified.
class PWEngineDocument : public PWDocument, public PWTextListener, public PWObserver, private PWUndoMgrDelegate {
public:
    /// Never null.
    [[nodiscard]] virtual std::shared_ptr<PWMultiPageText> GetSharedText() const = 0;
    [[nodiscard]] PWMultiPageText* GetText() const { return GetSharedText().get(); }
    [[nodiscard]] PWTextInterface* GetActiveTextInterface() override;
    [[nodiscard]] int GetPageCount() const;
    /// What the file held that the program does not interpret.
    [[nodiscard]] PWXMLUserDataCollection& GetUserDataCollection() { return mUserData; }
    /// The words that the spelling checker is to accept.
    [[nodiscard]] virtual std::set<std::string> GetSpellCheckRanges() const;

    void SetSecurity(bool secure) override;
    [[nodiscard]] PWCommand CreateCommand(CommandId id) override;

    // ---- Opening and saving. Failures throw. The file spec and the title are the caller's to set.

    /// Readies a document that is read from no file.
    void InitializeNew();
    /// False, with nothing changed, for a file that is no document of this kind.
    bool ReadXMLFile(const PWFile& file);
    /// Afterwards there is nothing to undo, and only a file of an older version counts as modified.
    void ReadFromXML(PWDocumentReader& reader, const std::string& name);
    /// Only a save that succeeds, and is no copy, clears the modified flag.
    void SaveToFile(const PWFile& file, bool saveCopy = false);
    /// Writes a time-stamped copy into the backup folder, and returns its path.
    std::string Backup();

    /// Readies the text for a window.
    void PrepareText();
    /// Runs a job that needs the text on its pages, such as printing, and then goes back to the writer's view.
    void RunInPageView(const std::function<void()>& job);

    // ---- Tracked changes

    /// Switching off first accepts, or rejects, every change.
    void SetTrackChanges(bool on, bool accept);
    [[nodiscard]] bool HasTrackedChanges() const;
    void AcceptOrRejectAll(bool accept) override;

    void OnTextEvent(const PWTextEvent& event) override;
    void Notify(const PWNotification& notification) override;

protected:
    explicit PWEngineDocument(PWPlatformDocument* platform);

    /// Makes this the document that hears of a text's changes, and names its file. A text may outlive its document,
    /// which therefore lets go of it in its destructor.
    void AdoptText(PWMultiPageText& text);
    void ReleaseText(PWMultiPageText& text);
    /// From now on that notification marks the document as modified.
    void ObserveChange(std::string_view name, const PWSubject& sender);
    /// Makes the document, which may be null, the text's history, listener and change tracker.
    static void RecordEditsOf(PWMultiPageText& text, PWEngineDocument* document);
    virtual void NoteChange();
    /// What a new document starts with.
    virtual void FillNew() {}
    /// Tidies the text before it is written to a file of the writer's. A backup, which a crash may be writing in the
    /// middle of an edit, leaves the text as it is.
    virtual void PrepareToSave() {}
    /// Whether reading changed what the file holds, so that the document opens modified.
    [[nodiscard]] virtual bool ChangedByReading() const { return false; }

private:
    void Open(const std::function<void()>& fill, bool modified);
    void WriteFile(const PWFile& file, bool saveCopy);
    void DidAddUndoObject(PWUndoMgr&) override { NoteChange(); }
    void DidUndo(PWUndoMgr&) override { NoteChange(); }
    void DidRedo(PWUndoMgr&) override { NoteChange(); }

    PWXMLUserDataCollection mUserData;
    bool mOpening = false;
};
