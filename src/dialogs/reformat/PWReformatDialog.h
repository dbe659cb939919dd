#pragma once

#include "script/tags/PWTagModeStackToggle.h"
#include "text/TextTypes.h"

#include <string>
#include <string_view>

class PWElement;
class PWScript;
class PWSPText;

/// Walks a script paragraph by paragraph, for the writer to give each another element or delete it.
/// Only the start of the current paragraph is kept, so edits made between steps are followed.
class PWReformatDialog : private PWTagModeStackToggle {
public:
    /// Each of these needs a script, and ends by selecting the paragraph that is then current.
    void GoToParagraphAt(int position);
    /// Behind the last paragraph it says so, and returns to the first.
    void Next();
    void Previous();
    void DeleteParagraph();
    void ApplyElement(int index);
    void ApplyElementAndNext(int index);

    /// N or "(" steps on and P or "&" back, Backspace and a full stop delete, and the first character of an element's
    /// shortcut applies it and steps. False for a character that means nothing.
    bool FilterKey(std::string_view character);

    /// Its shortcut and its name.
    [[nodiscard]] static std::string GetElementLabel(const PWElement& element);

protected:
    /// Null while there is no script to reformat.
    [[nodiscard]] virtual PWScript* GetScript() const = 0;
    /// The current paragraph has been selected and scrolled into view.
    virtual void DidShowCurrent() {}

private:
    [[nodiscard]] PWSPText& GetText() const;
    [[nodiscard]] PWRange GetCurrentRange() const;

    int mStart = 0;
};
