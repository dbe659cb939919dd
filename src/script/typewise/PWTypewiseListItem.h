#pragma once

#include "core/streams/PWNameObject.h"

/// A row of the Typewise window.
class PWTypewiseListItem : public PWNameObject {
public:
    PWTypewiseListItem() = default;
    explicit PWTypewiseListItem(std::string name, char letter = 0) : PWNameObject(std::move(name)), mLetter(letter) {}

    /// The key that chooses the row in the menu of elements; 0 for none.
    [[nodiscard]] char GetLetter() const { return mLetter; }

private:
    char mLetter = 0;
};
