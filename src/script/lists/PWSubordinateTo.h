#pragma once

enum PWSubordinateKind : int {
    kSubordinateNone = -1,
    kSubordinateNavigator = 0,
    kSubordinatePageGoal = 1,
    kSubordinateBeat = 2,
    kSubordinateScene = 3,
    kSubordinateStructurePoint = 4,
};

/// What a list item hangs under.
class PWSubordinateTo {
public:
    static constexpr double kNoPosition = -1.0;

    PWSubordinateTo() = default;
    PWSubordinateTo(PWSubordinateKind kind, double position, int order = 0)
        : mKind(kind), mPosition(position), mOrder(order) {}

    [[nodiscard]] PWSubordinateKind GetKind() const { return mKind; }
    /// Where a page goal lies.
    [[nodiscard]] double GetPosition() const { return mPosition; }
    void SetPosition(double position) { mPosition = position; }
    /// The place in the Navigator.
    [[nodiscard]] int GetOrder() const { return mOrder; }

    bool operator==(const PWSubordinateTo&) const = default;

private:
    PWSubordinateKind mKind = kSubordinateNone;
    double mPosition = kNoPosition;
    int mOrder = 0;
};
