#pragma once

#include "text/PWTextListener.h"
#include "text/embeds/PWEmbeddedHeaderObject.h"
#include "text/undo/PWUndoCmdHandler.h"
#include "text/undo/PWUndoMgr.h"

#include <array>
#include <memory>

class PWMultiPageText;
class PWStyledText;

/// Copies of a text's header and footer while they are edited, with an undo history of their own.
class PWHeaderDialog : public PWUndoMgr, public PWUndoCmdHandler, public PWTextListener {
public:
    enum Band : int { kHeader, kFooter };

    explicit PWHeaderDialog(std::shared_ptr<PWMultiPageText> text);
    ~PWHeaderDialog() override;

    [[nodiscard]] const std::shared_ptr<PWStyledText>& GetEditText(Band band) const { return mEditTexts[band]; }
    [[nodiscard]] Band GetActiveBand() const { return mActiveBand; }
    /// The history starts afresh, so that Undo never changes a text that is out of sight.
    void SetActiveBand(Band band);
    [[nodiscard]] PWStyledText& GetActiveText() const { return *mEditTexts[mActiveBand]; }

    /// At the active text's selection, as one undo step.
    void InsertField(HeaderField field);
    /// Gives the text both copies. One that is empty is stored as a space.
    void ApplyTexts();
    /// Both copies take the colours of the current theme, which are for the editor alone.
    void ApplyThemeColors();

    [[nodiscard]] PWTextInterface* GetActiveTextInterface() override;
    [[nodiscard]] PWUndoMgr* GetUndoMgr() override { return this; }
    void OnTextEvent(const PWTextEvent& event) override { RefreshActiveEditor(event); }

protected:
    /// Passes on what a change of either copy asks to be redrawn to the editor in front.
    virtual void RefreshActiveEditor(const PWTextEvent& event) = 0;
    /// Called once the copies are stored: lays the text out again and redraws it.
    virtual void OnHeaderChanged();

private:
    /// Makes the two copies and readies them for the editors.
    void LoadTexts();
    void PrepareForStoring(PWStyledText& band) const;

    std::shared_ptr<PWMultiPageText> mText;
    std::array<std::shared_ptr<PWStyledText>, 2> mEditTexts;
    Band mActiveBand = kHeader;
};
