#pragma once

#include "core/color/PWColorUtils.h"
#include "text/styled/PWSpellCheckDocData.h"

#include <cstdint>

/// Each step changes the pitch of all lines by one point. The values are stored.
enum class DocumentLeading : std::int32_t { VeryTight = -1, Tight = 0, Normal = 1, Loose = 2 };

/// The settings that a styled text stores after its characters and formats.
struct PWEngineData : PWStreamObject {
    /// What the leading adds to each line, in points.
    [[nodiscard]] int GetLineAdjustment() const;

    void Read(PWIStream& stream) override;
    void Write(PWOStream& stream) const override;

    PWColor textColor = PWColorUtils::GetWindowTextColor();
    PWColor invisiblesColor = PWColorUtils::GetShadowColor();
    bool fitViewToDisplay = false;
    bool centrePageInView = false;
    DocumentLeading leading = DocumentLeading::Normal;
    PWSpellCheckDocData spelling;
    std::uint8_t options = 0;
};
