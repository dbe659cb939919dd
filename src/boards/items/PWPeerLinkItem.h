#pragma once

#include "boards/items/PWItem.h"

#include <memory>
#include <string>

/// A connector: a line on the Beat Board from the centre of one card towards another's, with an arrowhead at
/// either end or both. The list item names the two cards in "PeerLinks", the front one first.
/// Two cards that share a centre give it no direction: it has no segment then, draws nothing and is never hit.
class PWPeerLinkItem : public PWItem {
public:
    /// A corner of a rectangle: the ones digit picks the right edge, the tens digit the bottom one.
    enum Corner : int { kTopLeft = 0, kTopRight = 1, kBottomLeft = 10, kBottomRight = 11 };

    /// The line, in board coordinates, from the back card's centre (x0, y0) to the front card's (x1, y1).
    struct Segment {
        int x0 = 0;
        int y0 = 0;
        int x1 = 0;
        int y1 = 0;
    };

    /// How far from the line the pointer still hits it, at a hundred units' length.
    static constexpr double kHitTolerance = 100.0;
    /// The text of a missing cap.
    static constexpr char kNoCap[] = "None";

    PWPeerLinkItem();

    /// Draws the line and its caps.
    void DrawBackground(PWGraphics& graphics, const PWGenericRect<int>& rect) override;
    using PWItem::DrawBackground;
    void DrawFrame(PWGraphics& graphics, const PWGenericRect<int>& rect) override;
    using PWItem::DrawFrame;
    /// Throws `std::domain_error`: a connector is no rectangle.
    [[nodiscard]] PWRegion GetBoundsRegion() const override;
    [[nodiscard]] int GetMaxFrameWidth() const override;
    [[nodiscard]] int GetFrameWidth() const override;
    [[nodiscard]] bool IsSelectable() const override;
    void SetPointerEdges(int edges) override;
    [[nodiscard]] bool CanDrag() const override;
    /// With a list item, the connector routes itself and the rectangle is ignored.
    PWGenericRect<int> SetBounds(const PWGenericRect<int>& rect) override;
    /// Near the line: within an ellipse whose foci are the two centres.
    bool HitTest(const PWGenericPoint<int>& point) override;
    [[nodiscard]] bool HitsWithinBounds() const override { return false; }
    void SetEditControlId(int id) override;
    [[nodiscard]] std::string GetThemeColorKey() const override;
    [[nodiscard]] bool WantsItemBox() const override;
    /// Routes the connector between its two cards.
    void EnsureLayout() override;

    [[nodiscard]] std::string GetFrontEndCap() const;
    [[nodiscard]] std::string GetBackEndCap() const;
    void SetFrontEndCap(const std::string& cap);
    void SetBackEndCap(const std::string& cap);
    [[nodiscard]] PWGenericPoint<int> GetFrontEndCapPoint(const PWGenericRect<int>& rect) const;
    [[nodiscard]] PWGenericPoint<int> GetBackEndCapPoint(const PWGenericRect<int>& rect) const;
    [[nodiscard]] static PWGenericPoint<int> CornerOf(int corner, const PWGenericRect<int>& rect);
    /// The board item, on this connector's board, of the list item with that identifier.
    [[nodiscard]] std::shared_ptr<PWItem> FindLinkedItem(const PWUUID& id) const;

    /// Null until the connector has been routed.
    [[nodiscard]] const Segment* GetSegment() const { return mSegment.get(); }
    [[nodiscard]] int GetFrontCorner() const { return mFrontCorner; }
    [[nodiscard]] int GetBackCorner() const { return mBackCorner; }

private:
    /// How far the line runs inside a card from its centre, as positive amounts.
    [[nodiscard]] PWGenericPoint<int> ComputeEdgeOffset(const PWGenericRect<int>& box,
                                                        const PWGenericRect<int>& card) const;
    /// Draws an arrowhead at `point` and returns where the line should end instead.
    PWGenericPoint<int> DrawEndCap(PWGraphics& graphics, const PWGenericPoint<int>& point, int direction,
                                   double scale, const PWGenericRect<int>& inner, const PWColor& color) const;

    std::unique_ptr<Segment> mSegment;
    double mAngle = -1.0;
    double mCosine = -1.0;
    double mSine = -1.0;
    double mTangent = 0.0;
    int mFrontCorner = kTopLeft;
    int mBackCorner = kTopLeft;
};
