#pragma once

enum class PWTabType { None = 0, Left = 1, Center = 2, Right = 3, Decimal = 4 };

/// A tab stop of a paragraph format.
class PWTabStop {
public:
    /// The position is in points from the left edge.
    PWTabStop(int position, PWTabType type, bool flag = false) : mPosition(position), mType(type), mFlag(flag) {}

    [[nodiscard]] int GetPosition() const { return mPosition; }
    [[nodiscard]] PWTabType GetType() const { return mType; }
    /// A mark that the stop carries for whoever set it.
    [[nodiscard]] bool GetFlag() const { return mFlag; }
    void SetPosition(int position) { mPosition = position; }
    void SetType(PWTabType type) { mType = type; }
    void SetFlag(bool flag) { mFlag = flag; }

    bool operator==(const PWTabStop&) const = default;

private:
    int mPosition;
    PWTabType mType;
    bool mFlag;
};
