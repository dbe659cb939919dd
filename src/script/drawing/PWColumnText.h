#pragma once

#include "text/PWStyledText.h"

class PWSPText;

/// A column of dual dialogue while it is drawn, in the colours and styles that the script's own runs get.
class PWColumnText : public PWStyledText {
public:
    /// `shown` is the column as it is laid out; its block stands at the offset of the script.
    PWColumnText(const PWStyledText& shown, const PWSPText& script, int blockOffset);

protected:
    void DrawRun(textengine::RunDrawing& run) override;

private:
    const PWSPText& mScript;
    int mBlockOffset;
};
