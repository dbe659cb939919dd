#pragma once

#include "core/styles/PWFontSpec.h"
#include "platform/graphics/GraphicsTypes.h"
#include "platform/graphics/PWGraphics.h"

#include <string>

class PWScene;
class PWScript;

/// The picture of one scene: an index card or an outline row, in a pane or on paper. It works out where its fields
/// lie from its bounds and its fonts, and draws the frame, the scene number, the heading and the page number;
/// subclasses draw what lies below the heading line. Items are made for one use and hold nothing of their own.
/// Rectangles are in the units of the item's graphics.
class PWSceneItemImp {
public:
    struct Options {
        bool paneFocused = false;
        /// The scene is selected (painting), or the pane's current one (geometry): the frame is thicker.
        bool emphasised = false;
        /// It is the pane's current scene, whose empty fields show what to type in them.
        bool showsPlaceholders = false;
        /// A thin black line around the frame, for printed cards.
        bool outlined = false;
    };

    /// The graphics is copied; the copy draws on the same device. The script may be null: the scene is then empty.
    PWSceneItemImp(const PWFontSpec& font, const PWGraphics& graphics, PWScript* script, int sceneIndex,
                   const Options& options);
    virtual ~PWSceneItemImp() = default;

    [[nodiscard]] virtual PWRect GetTitleRect() const = 0;
    [[nodiscard]] virtual PWRect GetSummaryRect() const = 0;
    [[nodiscard]] virtual int GetTopMargin() const = 0;
    [[nodiscard]] virtual int GetBottomMargin() const = 0;
    [[nodiscard]] virtual PWRect GetBounds() const = 0;

    /// Everything, in the item's graphics.
    void Draw();

    // ---- The heading line: scene number, heading and page number, left to right

    [[nodiscard]] PWRect GetHeadingLineRect() const;
    [[nodiscard]] int GetHeadingLineHeight() const;
    [[nodiscard]] std::string GetSceneNumberText() const;
    [[nodiscard]] PWRect GetSceneNumberRect() const;
    [[nodiscard]] std::string GetPageNumberText() const;
    [[nodiscard]] PWRect GetPageNumberRect() const;
    /// Between the scene number and the page number.
    [[nodiscard]] PWRect GetHeadingRect() const;
    /// Shortened with an ellipsis to the heading's width.
    [[nodiscard]] std::string GetTruncatedHeading() const;
    /// Below the heading line, down to the card's bottom margin.
    [[nodiscard]] PWRect GetContentRect() const;
    /// For a scene without a colour, white on paper and the theme's card colour on the screen.
    [[nodiscard]] PWColor GetSceneColor() const;
    /// The font, its text colour made to read on a dark card of a night theme. Paper and the day keep it as it is.
    [[nodiscard]] PWFontSpec OnCard(const PWFontSpec& font) const;
    /// A placeholder's font, its light grey darkened or lightened as little as it takes to read on the card, by day
    /// and by night.
    [[nodiscard]] PWFontSpec PlaceholderOnCard(const PWFontSpec& font) const;

    [[nodiscard]] int GetSceneIndex() const { return mSceneIndex; }
    [[nodiscard]] const PWFontSpec& GetFont() const { return mFont; }

protected:
    static constexpr int kLineGap = 2;

    /// What lies below the heading line.
    virtual void DrawContent() = 0;
    /// Drawn last.
    virtual void DrawOverlay() {}
    [[nodiscard]] virtual std::string GetSummaryPlaceholder() const = 0;

    /// On the screen, in a theme whose cards are dark.
    [[nodiscard]] bool IsDrawnAtNight() const;
    /// Of the band around the card, and of the lines within it.
    [[nodiscard]] PWColor GetFrameColor(bool emphasised = false) const;

    /// The summary, or the placeholder of an empty one, laid out in the summary rectangle.
    void DrawSummary();

    /// Ascent and descent less the internal leading, plus the external leading.
    [[nodiscard]] int GetTextHeight(const PWFontSpec& font) const;
    /// A line of that font, with a little room.
    [[nodiscard]] int GetLineHeight(const PWFontSpec& font) const { return GetTextHeight(font) + kLineGap; }
    [[nodiscard]] PWScene GetScene() const;
    [[nodiscard]] PWScript* GetScript() const { return mScript; }
    [[nodiscard]] PWGraphics& GetGraphics() { return mGraphics; }
    [[nodiscard]] const PWGraphics& GetGraphics() const { return mGraphics; }
    [[nodiscard]] const Options& GetOptions() const { return mOptions; }

private:
    void DrawFrame();
    void DrawHeadingLine();

    PWFontSpec mFont;
    PWGraphics mGraphics;
    PWScript* mScript;
    int mSceneIndex;
    Options mOptions;
};
