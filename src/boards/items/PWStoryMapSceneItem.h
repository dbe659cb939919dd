#pragma once

#include "boards/items/PWOutlineEditorItem.h"
#include "core/styles/PWAttributedString.h"

#include <optional>
#include <vector>

class PWElement;
class PWSPText;

/// A scene of the script on the Story Map's script lane: a card with the scene's heading, shaded where the board
/// has put markers over it.
class PWStoryMapSceneItem : public PWSceneOutlineItem {
public:
    static constexpr PWColor kMarkerShade{52000, 52000, 52000};

    PWStoryMapSceneItem();

    void DrawBackground(PWGraphics& graphics, const PWGenericRect<int>& rect) override;
    using PWSceneOutlineItem::DrawBackground;
    [[nodiscard]] int GetFrameWidth() const override;
    [[nodiscard]] bool WantsMouseEvents() const override;
    [[nodiscard]] bool IsResizable() const override;
    [[nodiscard]] bool CanDrag() const override;
    PWGenericRect<int> SetBounds(const PWGenericRect<int>& rect) override;
    [[nodiscard]] PWGenericRect<int> GetMoveMargins() const override;
    [[nodiscard]] bool WantsItemBox() const override;
    void GetContentRect(PWGenericRect<int>& out, const PWGenericRect<int>& rect) const override;

    /// Horizontal positions in board coordinates, ascending.
    void SetMarkerPositions(std::vector<double> positions) {
        mMarkerPositions = std::move(positions);
        NoteGeometryChange();
    }
    void SetMarkerWidth(double width) {
        mMarkerWidth = width;
        NoteGeometryChange();
    }
    [[nodiscard]] const std::vector<double>& GetMarkerPositions() const { return mMarkerPositions; }
    [[nodiscard]] double GetMarkerWidth() const { return mMarkerWidth; }

    /// The "Content" text with its runs.
    void GetContentText(PWAttributedString& out) const;

private:
    std::vector<double> mMarkerPositions;
    double mMarkerWidth = 0.0;
};

/// An outline paragraph of the script on the Story Map. Its tag is the paragraph's index.
class PWStoryMapOutlineItem : public PWStoryMapSceneItem {
public:
    static constexpr PWColor kDefaultBackground{54227, 56026, 60138};

    PWStoryMapOutlineItem();

    /// Whether the script lane shows the paragraphs of that element as outline items.
    [[nodiscard]] static bool IsShownInScriptLane(const PWElement& element);

    /// The colour of the paragraph's run.
    [[nodiscard]] PWColor GetBackgroundColor() const override;
    [[nodiscard]] PWColor GetDefaultBackgroundColor() const override;
    /// Copies the paragraph into the "Content" text.
    void EnsureLayout() override;
    /// Where the paragraph numbered so starts in a text of that length, as the script lane found it.
    void SetParagraphPlace(int index, int offset, int textLength) { mKnownPlace = {index, offset, textLength}; }

private:
    struct ParagraphPlace {
        int index;
        int offset;
        int textLength;
    };

    /// Where its paragraph starts: the tag counts the paragraphs of the script text, as the script lane numbers
    /// them. None when no shown paragraph has that number.
    [[nodiscard]] std::optional<int> FindParagraph(const PWSPText& text) const;

    /// Where the paragraph started when the item was last laid out.
    std::optional<int> mParagraphOffset;
    /// Where the script lane last found a paragraph; it holds while the text keeps its length.
    std::optional<ParagraphPlace> mKnownPlace;
};

/// A card of the Beat Board as the Story Map shows it: its list item's principal is the card's list item.
class PWStoryMapBeatBoardProxyItem : public PWStoryMapSceneItem {
public:
    PWStoryMapBeatBoardProxyItem();

    void DrawBackground(PWGraphics& graphics, const PWGenericRect<int>& rect) override;
    using PWStoryMapSceneItem::DrawBackground;
    void DrawFrame(PWGraphics& graphics, const PWGenericRect<int>& rect) override;
    using PWStoryMapSceneItem::DrawFrame;
    [[nodiscard]] int GetMaxFrameWidth() const override;
    [[nodiscard]] int GetFrameWidth() const override;
    [[nodiscard]] PWColor GetFrameColor() const override;
    /// The principal's colour.
    [[nodiscard]] PWColor GetBackgroundColor() const override;
};
