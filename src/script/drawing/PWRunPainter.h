#pragma once

#include "core/color/PWColor.h"

#include <optional>

class PWSPText;
class PWStyledText;

namespace textengine {
struct RunDrawing;
struct StyleRecord;
} // namespace textengine

/// Which colours are wanted: all of them on screen, and on paper what the print settings say.
struct PWShownColors {
    [[nodiscard]] static PWShownColors Of(const PWSPText& script);

    bool isOutput = false;
    bool text = true;
    bool background = true;
    bool revisions = true;
    bool textRevisions = true;
};

/// The colour of numbers and marks in a script's margins.
[[nodiscard]] PWColor PWMarkerColor(const PWSPText& script);

/// Draws one run of a script in the colours and styles of its revision, tag, tracked change and speaker.
class PWRunPainter {
public:
    /// `drawn` is the script's text itself, or a column of the dual dialogue at `blockOffset`.
    PWRunPainter(const PWSPText& script, PWStyledText& drawn, textengine::RunDrawing& run,
                 std::optional<int> blockOffset = std::nullopt);

    void Draw();

private:
    void ApplyRevision();
    void ApplyTag();
    void ApplyTrackedChange();
    void ApplyHighlight();
    void AddStyleBits(std::int64_t bits);
    [[nodiscard]] PWColor ChooseTextColor() const;

    const PWSPText& mScript;
    PWStyledText& mDrawn;
    textengine::RunDrawing& mRun;
    textengine::StyleRecord& mStyle;
    int mScriptOffset;
    PWShownColors mShown;
    std::optional<PWColor> mRevisionColor;
    /// That of the last mark to have one.
    std::optional<PWColor> mMarkColor;
    bool mTagged = false;
    /// The tag's ground covers the speaker's.
    bool mTagGround = false;
};
