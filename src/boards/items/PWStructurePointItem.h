#pragma once

#include "boards/items/PWBeatItem.h"

/// A structure point: a beat card with its own placeholder and a heavier frame.
class PWStructurePointItem : public PWBeatItem {
public:
    PWStructurePointItem();

    [[nodiscard]] int GetMaxFrameWidth() const override;
    /// Ignores other writers: thicker while selected, and that is all.
    [[nodiscard]] int GetFrameWidth() const override;
    [[nodiscard]] std::string GetTitlePlaceholder() const override;
};
