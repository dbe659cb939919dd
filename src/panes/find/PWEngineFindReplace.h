#pragma once

#include "editing/find/PWFindReplace.h"

class PWStyledText;
class PWTextDisplay;

/// Finds and replaces in the text of the active display. It looks that up at every call, and so follows the writer
/// from window to window; without one it does nothing.
class PWEngineFindReplace : public PWFindReplace {
public:
    [[nodiscard]] virtual PWTextDisplay* GetTextDisplay() const;
    [[nodiscard]] PWStyledText* GetEngineText() const;

    /// One undo step, after which the caret is by the words where it was.
    int ReplaceAll(const FindQuery& query, const std::string& replacement) override;

protected:
    /// A Replace All under way.
    struct Batch {
        const FindQuery& query;
        const PWTextPattern pattern;
        const std::string& replacement;
        /// Follows the edits.
        int caret = 0;
        int count = 0;
    };

    virtual void ReplaceThroughout(Batch& batch) { ReplaceInRange(batch, GetTextRange()); }
    /// Returns what has become of the range.
    PWRange ReplaceInRange(Batch& batch, PWRange range);

    [[nodiscard]] bool AcceptMatch(bool wholeWord, const PWRange& range) const override;
    [[nodiscard]] PWRange GetTextRange() const override;
    [[nodiscard]] PWRange GetSelection() const override;
    [[nodiscard]] PWTextPattern::Reader GetReader() const override;
    /// Shows the hidden text if the range has any.
    void SelectRange(const PWRange& range) override;
    void RevealSelection() override;
    bool ReplaceSelection(const std::string& replacement, const std::string& findText) override;
};

/// Searches one display, whether or not that is the active one.
class PWSpecificEngineFindReplace : public PWEngineFindReplace {
public:
    explicit PWSpecificEngineFindReplace(PWTextDisplay& display) : mDisplay(display) {}

    [[nodiscard]] PWTextDisplay* GetTextDisplay() const override { return &mDisplay; }

private:
    PWTextDisplay& mDisplay;
};
