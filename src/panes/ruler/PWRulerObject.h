#pragma once

// The marks on a ruler.

#include "core/styles/PWTabStop.h"
#include "panes/ruler/PWRulerContext.h"

class PWRulerObject {
public:
    /// The position of a tab that is not on the ruler.
    static constexpr double kNowhere = -1;

    explicit PWRulerObject(double position) : mPosition(position) {}
    virtual ~PWRulerObject() = default;

    [[nodiscard]] double GetPosition() const { return mPosition; }
    void SetPosition(double inches) { mPosition = inches; }
    /// A mark stays at its place, and pales, while its ghost is dragged.
    [[nodiscard]] bool IsDragging() const { return mDragging; }
    void SetDragging(bool dragging) { mDragging = dragging; }

    [[nodiscard]] virtual PWRect GetRect(const PWRulerContext& context) const = 0;
    virtual void Draw(PWGraphics& graphics, const PWRulerContext& context) const = 0;

private:
    double mPosition;
    bool mDragging = false;
};

class PWRulerMarginMarker : public PWRulerObject {
public:
    enum class Kind { Left = 0, Right = 1, FirstLine = 2 };

    PWRulerMarginMarker(Kind kind, double position) : PWRulerObject(position), mKind(kind) {}

    [[nodiscard]] Kind GetKind() const { return mKind; }
    /// Whether the point lies on the box under the left indent, which takes the first line along.
    [[nodiscard]] bool IsOnBox(const PWRulerContext& context, const PWPoint& point) const;

    [[nodiscard]] PWRect GetRect(const PWRulerContext& context) const override;
    void Draw(PWGraphics& graphics, const PWRulerContext& context) const override;

private:
    Kind mKind;
};

class PWRulerTab : public PWRulerObject {
public:
    PWRulerTab(PWTabType type, double position) : PWRulerObject(position), mType(type) {}

    [[nodiscard]] PWTabType GetTabType() const { return mType; }

    [[nodiscard]] PWRect GetRect(const PWRulerContext& context) const override;
    void Draw(PWGraphics& graphics, const PWRulerContext& context) const override;

private:
    PWTabType mType;
};

/// The button that shows the type that new tab stops get.
class PWRulerTabWell : public PWRulerObject {
public:
    explicit PWRulerTabWell(PWTabType type) : PWRulerObject(kNowhere), mType(type) {}

    [[nodiscard]] PWTabType GetTabType() const { return mType; }
    /// Left, centre, right, decimal, and left again.
    void ChooseNextType();

    [[nodiscard]] PWRect GetRect(const PWRulerContext& context) const override;
    void Draw(PWGraphics& graphics, const PWRulerContext& context) const override;

private:
    PWTabType mType;
};
