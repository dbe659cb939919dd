#pragma once

#include "printing/scenes/PWSceneItemImp.h"

/// A scene as an index card: the heading line over a boxed body that shows the summary or the scene's own text.
class PWIndexCard : public PWSceneItemImp {
public:
    static constexpr char kSummaryPlaceholder[] = "Add Scene Summary";

    PWIndexCard(int sceneIndex, const PWRect& bounds, PWScript* script, const PWGraphics& graphics,
                const PWFontSpec& font, const Options& options, bool showsScriptText);

    [[nodiscard]] PWRect GetTitleRect() const override { return {}; }
    /// The content rectangle less 3 on every side.
    [[nodiscard]] PWRect GetSummaryRect() const override;
    [[nodiscard]] int GetTopMargin() const override { return kTopMargin; }
    [[nodiscard]] int GetBottomMargin() const override { return kBottomMargin; }
    [[nodiscard]] PWRect GetBounds() const override { return mBounds; }

protected:
    void DrawContent() override;
    /// The rule under the heading line.
    void DrawOverlay() override;
    [[nodiscard]] std::string GetSummaryPlaceholder() const override { return kSummaryPlaceholder; }

private:
    static constexpr int kTopMargin = 12;
    static constexpr int kBottomMargin = 6;
    static constexpr int kBodyInset = 3;

    /// The scene's paragraphs after its heading, one under the other, as far as the body reaches.
    void DrawScriptText(const PWRect& body);

    PWRect mBounds;
    bool mShowsScriptText;
};
