#pragma once

#include "document/PWEngineDocument.h"
#include "document/PWSplitViewState.h"
#include "script/commands/PWSPCommandHndlr.h"

class PWElementList;
class PWScript;
class PWSPText;

/// A screenplay with its title page. It starts empty, with the default elements: read a file into it, or call
/// `InitializeNew`.
class PWSPDocument : public PWEngineDocument, public PWSPCommandHndlr {
public:
    explicit PWSPDocument(PWPlatformDocument* platform = nullptr);
    ~PWSPDocument() override;

    /// None of these is ever null.
    [[nodiscard]] PWScript* GetScript() const { return mScript.get(); }
    [[nodiscard]] PWSPText* GetScriptText() const;
    [[nodiscard]] std::shared_ptr<PWMultiPageText> GetSharedText() const override;
    [[nodiscard]] const std::shared_ptr<PWMultiPageText>& GetTitlePage() const { return mTitlePage; }

    void CreateDefaultTitlePage();
    /// Asks for the choices of the report of that command, and opens the report in a new document. A script without
    /// characters gets no character report, but a message that says so.
    void RunReport(int commandId);
    /// Makes the list the script's, in dual dialogue too. Paragraphs whose element has gone become Action.
    void ReplaceElementDefinitions(const PWElementList& elements);

    void SetSecurity(bool secure) override;
    [[nodiscard]] std::set<std::string> GetSpellCheckRanges() const override;
    void Notify(const PWNotification& notification) override;

    [[nodiscard]] PWSPDocument* GetSPDocument() override { return this; }
    /// What a Beat Board is exported as: PDF alone, whichever export is running.
    [[nodiscard]] std::vector<PWSaveAsFormat> GetPDFFormats() const;
    /// The script's commands first, then those of every document.
    bool UpdateCommand(PWCommandUIObject& ui) { return PWSPCommandHndlr::UpdateCommand(ui) || PWDocument::UpdateCommand(ui); }

    /// The window stores its state here before a save, and takes it from here after opening.
    [[nodiscard]] const PWSplitViewState& GetSplitViewState() const { return mSplitViewState; }
    void SetSplitViewState(const PWSplitViewState& state) { mSplitViewState = state; }

    // ---- What the status bar says about the keys

    /// Where Tab and Enter lead from the caret.
    [[nodiscard]] std::string GetElementHint() const;
    /// The elements that Ctrl, or Ctrl and Shift, give with each key.
    [[nodiscard]] std::string GetShortcutHint() const;
    [[nodiscard]] std::string GetShiftShortcutHint() const;
    /// Empty when no macro has these modifiers.
    [[nodiscard]] std::string GetMacroHint(bool shift, bool control, bool alt) const;

protected:
    /// One empty scene heading, the title page, and the usual Typewise entries and actors.
    void FillNew() override;
    /// Drops the paragraph runs that carry nothing: the file holds none of them either way.
    void PrepareToSave() override;
    /// A breakdown of the other tagging program, which reading turned into the script's own tags.
    [[nodiscard]] bool ChangedByReading() const override;

private:
    std::unique_ptr<PWScript> mScript;
    std::shared_ptr<PWMultiPageText> mTitlePage;
    PWSplitViewState mSplitViewState;
};
