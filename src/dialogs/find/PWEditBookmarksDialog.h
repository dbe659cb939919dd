#pragma once

#include "script/text/PWParDataFinder.h"

class PWTextDisplay;

/// A copy of a script's bookmarks, in its order, to rename and remove. An index outside the list does nothing.
class PWEditBookmarksDialog {
public:
    explicit PWEditBookmarksDialog(PWTextDisplay& display);

    [[nodiscard]] int GetCount();
    [[nodiscard]] std::string GetName(int index);
    void Rename(const std::string& name, int index);
    void Remove(int index);
    /// At once, whether or not the dialog is confirmed.
    void GoTo(int index);
    /// Writes the list to the script, as one undo step. A bookmark without a name goes.
    void Apply();

private:
    [[nodiscard]] bool Has(int index) { return index >= 0 && index < GetCount(); }

    PWTextDisplay& mDisplay;
    /// Null unless the display shows a script.
    PWSPText* mText;
    PWParDataFinder mFinder;
    bool mChanged = false;
};
