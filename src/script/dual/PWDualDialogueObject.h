#pragma once

#include "core/streams/PWStreamObject.h"
#include "text/TextTypes.h"

/// Where a block of dual dialogue stood before it was unfolded, and how long its speeches are.
class PWDualDialogueObject : public PWStreamObject {
public:
    PWDualDialogueObject() = default;
    PWDualDialogueObject(int position, int leftLength, int length) : mPosition(position), mLeftLength(leftLength), mLength(length) {}

    [[nodiscard]] int GetPosition() const { return mPosition; }
    [[nodiscard]] PWRange GetLeft() const { return {mPosition, mPosition + mLeftLength}; }
    [[nodiscard]] PWRange GetRight() const { return {GetLeft().end + 1, mPosition + mLength}; }

    void Read(PWIStream& stream) override;
    void Write(PWOStream& stream) const override;

private:
    int mPosition = 0;
    int mLeftLength = 0;
    int mLength = 0;
};
