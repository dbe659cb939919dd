#pragma once

#include "core/messaging/PWObserver.h"
#include "script/commands/PWSPCommandHndlr.h"
#include "views/documents/PXEngineDocument.h"

class PWTextToSpeechPlayer;
class PXTitlePageDocument;

/// An open script, with the commands that act on it as a whole.
class PXSPDocument final : public PXEngineDocument, public PWSPCommandHndlr {
public:
    explicit PXSPDocument(const std::shared_ptr<PWSPDocument>& document);
    ~PXSPDocument() override;

    [[nodiscard]] PWSPDocument* GetSPDocument() override;
    /// Its title page's window, which cannot outlive it, has been closed.
    void DidCloseTitlePage() { mTitlePage = nullptr; }
    void CloseTitlePage();

protected:
    void WillSave() override;

private:
    void AddScriptCommands();
    void AddElementCommands();
    /// Scene numbers, locked pages, revisions, tracked changes, and the dialogs that work on the cast.
    void AddProductionCommands();
    /// The commands that open dialogs.
    void AddDialogCommands();
    /// The table read: play, pause, stop, step, read along, the voices and the export.
    void AddSpeechCommands();
    /// Made when a table-read command first needs it; null without speech. A command holds its share while it runs:
    /// loading the premium voices lets the window run, and the writer may close the script meanwhile.
    [[nodiscard]] std::shared_ptr<PWTextToSpeechPlayer> GetPlayer();
    void StartReading();
    /// Next or previous paragraph.
    void StepReading(void (PWTextToSpeechPlayer::*step)());
    /// After a read that could not start: warns when the cast lacked an actor for it.
    static void SayWhyNothingIsHeard(const PWTextToSpeechPlayer& player);
    /// Asks where, and writes the selection's premium audio there.
    void ExportTableRead();
    [[nodiscard]] PWContextMenuItems BuildBookmarkMenu();
    void OnTitlePage();

    PXTitlePageDocument* mTitlePage = nullptr;
    std::shared_ptr<PWTextToSpeechPlayer> mPlayer;
    /// Hears each clip end, so that Play and Pause show the player's state.
    std::unique_ptr<PWObserver> mSpeechListener;
};
