#pragma once

#include "script/cast/PWCharacterHighlightList.h"

class PWScript;

/// The rules of the Highlight Characters dialog, over a copy of the script's highlights.
class PWCastHighlightDialog {
public:
    explicit PWCastHighlightDialog(PWScript& script);

    /// One entry for each character of the cast.
    [[nodiscard]] const PWCharacterHighlightList& GetHighlights() const { return mHighlights; }

    /// A character who is switched on without a colour gets the next of the palette.
    void SetHighlighted(std::size_t index, bool highlighted);
    void SetAllHighlighted(bool highlighted);
    /// Switches the character on too; the character's own colour again changes nothing.
    void SetColor(std::size_t index, const PWColor& color);

    /// Does nothing unless something was changed.
    void Apply();

private:
    PWScript& mScript;
    PWCharacterHighlightList mOriginal;
    PWCharacterHighlightList mHighlights;
};
