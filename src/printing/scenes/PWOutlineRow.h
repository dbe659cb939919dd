#pragma once

#include "printing/scenes/PWSceneItemImp.h"

/// A scene as a row of the outline: the heading line, then the first action, the title and the summary, each shown or
/// not. Every row of an outline has the same height.
class PWOutlineRow : public PWSceneItemImp {
public:
    static constexpr char kTitlePlaceholder[] = "Add Scene Title";

    struct Lines {
        bool title = true;
        bool summary = true;
        bool action = true;
    };

    PWOutlineRow(int sceneIndex, int width, PWScript* script, const PWGraphics& graphics, const PWFontSpec& font,
                 const Options& options, const Lines& lines, int top, int left);

    /// The heading line, the shown lines and 12 more.
    [[nodiscard]] int GetRowHeight() const;
    /// The heading line itself while the action is hidden.
    [[nodiscard]] PWRect GetActionRect() const;
    /// The first Action paragraph of the scene, in capitals where its element is; empty when there is none.
    [[nodiscard]] std::string GetActionText() const;

    /// Of height 0 while hidden.
    [[nodiscard]] PWRect GetTitleRect() const override;
    [[nodiscard]] PWRect GetSummaryRect() const override;
    [[nodiscard]] int GetTopMargin() const override { return kMargin; }
    [[nodiscard]] int GetBottomMargin() const override { return kMargin; }
    [[nodiscard]] PWRect GetBounds() const override;

protected:
    void DrawContent() override;
    /// A row never hints at its summary.
    [[nodiscard]] std::string GetSummaryPlaceholder() const override { return {}; }

private:
    static constexpr int kMargin = 3;
    static constexpr int kExtraHeight = 12;

    [[nodiscard]] int GetActionHeight() const;
    [[nodiscard]] int GetTitleHeight() const;
    [[nodiscard]] int GetSummaryHeight() const;
    /// A line under the previous one, as wide as the heading line.
    [[nodiscard]] PWRect LineBelow(const PWRect& above, int height) const;

    Lines mLines;
    int mWidth;
    int mTop;
    int mLeft;
};
