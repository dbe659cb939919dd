#pragma once

#include "core/streams/PWStreamObject.h"

/// Where a block of dual dialogue stood before it was unfolded.
class PWDualDialogueObject : public PWStreamObject {
public:
    explicit PWDualDialogueObject(int position = 0) : mPosition(position) {}

    [[nodiscard]] int GetPosition() const { return mPosition; }

    void Read(PWIStream& stream) override;
    void Write(PWOStream& stream) const override;

private:
    int mPosition;
};
