#pragma once

#include "boards/items/PWOutlineEditorItem.h"

/// The selection colour of the Story Map's beats and structure points.
inline constexpr PWColor kStoryMapSelectionColor{22616, 32886, 63479};

/// A beat on the Story Map: a rounded card with its title, placed by its page goal, resized at its left and right.
class PWStoryMapBeatItem : public PWOutlineEditorItem {
public:
    PWStoryMapBeatItem();

    void DrawBackground(PWGraphics& graphics, const PWGenericRect<int>& rect) override;
    using PWOutlineEditorItem::DrawBackground;
    void DrawFrame(PWGraphics& graphics, const PWGenericRect<int>& rect) override;
    using PWOutlineEditorItem::DrawFrame;
    const PWRegion& GetShapeRegion() override;
    [[nodiscard]] int GetMaxFrameWidth() const override;
    [[nodiscard]] int GetFrameWidth() const override;
    [[nodiscard]] PWColor GetFrameColor() const override;
    [[nodiscard]] bool IsResizable() const override;
    /// The size of the same beat's card on the Beat Board, when it has one there.
    [[nodiscard]] PWGenericRect<int> GetMoveMargins() const override;
    /// The board's hidden fields only: the beat is not edited on the Story Map.
    const ControlSpecs& GetControlSpecs() override;
    void ToDragPoint(PWGenericPoint<int>& out, const PWGenericPoint<int>& local) const override;
    void Visit(PWGenericRect<int> arg, const std::function<void(PWGenericRect<int>)>& visitor) override;
    [[nodiscard]] bool WantsItemBox() const override;
    [[nodiscard]] const std::vector<int>& GetResizableEdges() const override;
    void GetContentRect(PWGenericRect<int>& out, const PWGenericRect<int>& rect) const override;
};

/// A structure point on the Story Map: a square head on a thin stem that reaches down through the lanes.
class PWStoryMapStructurePointItem : public PWOutlineEditorItem {
public:
    PWStoryMapStructurePointItem();

    void DrawBackground(PWGraphics& graphics, const PWGenericRect<int>& rect) override;
    using PWOutlineEditorItem::DrawBackground;
    void DrawFrame(PWGraphics& graphics, const PWGenericRect<int>& rect) override;
    using PWOutlineEditorItem::DrawFrame;
    /// The head and the stem.
    const PWRegion& GetShapeRegion() override;
    /// The head alone.
    [[nodiscard]] PWRegion GetLocalRegion() const override;
    [[nodiscard]] PWRegion GetBoundsRegion() const override;
    [[nodiscard]] bool HitsWithinBounds() const override { return false; }
    [[nodiscard]] int GetMaxFrameWidth() const override;
    [[nodiscard]] int GetFrameWidth() const override;
    [[nodiscard]] PWColor GetFrameColor() const override;
    [[nodiscard]] bool IsResizable() const override;
    [[nodiscard]] PWGenericRect<int> GetMoveMargins() const override;
    const ControlSpecs& GetControlSpecs() override;
    void ToDragPoint(PWGenericPoint<int>& out, const PWGenericPoint<int>& local) const override;
};

/// Where the script view stands, as a thin line across the Story Map. It is never hit, framed or dragged.
class PWStoryMapScriptLocationItem : public PWOutlineEditorItem {
public:
    static constexpr PWColor kLineColor{17990, 34952, 61937};

    PWStoryMapScriptLocationItem();

    void DrawBackground(PWGraphics& graphics, const PWGenericRect<int>& rect) override;
    using PWOutlineEditorItem::DrawBackground;
    void DrawFrame(PWGraphics& graphics, const PWGenericRect<int>& rect) override;
    using PWOutlineEditorItem::DrawFrame;
    const PWRegion& GetShapeRegion() override;
    [[nodiscard]] PWRegion GetLocalRegion() const override;
    [[nodiscard]] PWRegion GetBoundsRegion() const override;
    [[nodiscard]] bool HitsWithinBounds() const override { return false; }
    [[nodiscard]] int GetFrameWidth() const override;
    [[nodiscard]] bool WantsMouseEvents() const override;
    [[nodiscard]] bool IsResizable() const override;
    [[nodiscard]] bool CanDrag() const override;
    [[nodiscard]] bool WantsItemBox() const override;
};
