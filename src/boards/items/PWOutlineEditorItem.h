#pragma once

#include "boards/items/PWItem.h"

/// An entry of the Story Map. It records the lane that it lies in ("LaneID"), and draws stripes along its edges.
class PWOutlineEditorItem : public PWItem {
public:
    PWOutlineEditorItem();

    /// The stripes along the left and right edges, in the theme's shades.
    void DrawFrame(PWGraphics& graphics, const PWGenericRect<int>& rect) override;
    using PWItem::DrawFrame;

    /// The part of `rect` that the item's drawing uses.
    virtual void GetContentRect(PWGenericRect<int>& out, const PWGenericRect<int>& rect) const;
};

/// A Story Map entry that mirrors a heading of the script, read again whenever its layout is invalid.
/// Its tag is the index of the scene.
class PWSceneOutlineItem : public PWOutlineEditorItem {
public:
    static constexpr PWColor kSelectionColor{25443, 42919, 61423};

    PWSceneOutlineItem();

    [[nodiscard]] PWColor GetFrameColor() const override;
    /// Copies the scene's heading into the "Content" text and takes the scene's colour.
    void EnsureLayout() override;

protected:
    /// Pastes the paragraph at that offset of the script text over the list item's "Content" text.
    void CopyParagraphToContent(int offset);
};
