#pragma once

#include "core/geometry/PWGenericRect.h"
#include "core/styles/PWFontSpec.h"

#include <functional>
#include <memory>
#include <string>

class PWValueBase;

/// Where and how an item shows one of its attributes, and whether it can be edited there.
struct PWAttributeControlSpec {
    enum Kind : int {
        kHidden = -1,    ///< Known to the item, never shown.
        kShown = 0,      ///< Shown, not edited.
        kPlainText = 1,  ///< Edited as plain text.
        kStyledText = 2, ///< Edited as styled text; the attribute holds one.
    };
    enum Placement : int { kBody = 0, kPageGoal = 2 };

    using Formatter = std::function<const std::string(std::weak_ptr<PWValueBase>)>;

    PWAttributeControlSpec() = default;
    PWAttributeControlSpec(int kind, const PWGenericRect<int>& rect, int controlId, Formatter formatter,
                           bool isHeadline, bool truncate, std::string placeholder, PWFontSpec font, int placement,
                           float fontScale)
        : kind(kind), rect(rect), controlId(controlId), formatter(std::move(formatter)), isHeadline(isHeadline),
          truncate(truncate), placeholder(std::move(placeholder)), font(std::move(font)), placement(placement),
          fontScale(fontScale) {}

    /// Only a field with an area can be edited.
    [[nodiscard]] bool IsEditable() const {
        return rect.width > 0 && rect.height > 0 && (kind == kPlainText || kind == kStyledText);
    }
    [[nodiscard]] int ControlId() const { return controlId; }

    int kind = kHidden;
    /// In the item's own coordinates; all zero hides the field.
    PWGenericRect<int> rect;
    /// The field's number within its item.
    int controlId = 0;
    /// Turns the value into the text shown; without one the value shows its own text.
    Formatter formatter;
    /// Only a card's title.
    bool isHeadline = false;
    /// The text is cut to the field's width, with an ellipsis.
    bool truncate = false;
    /// Shown while the attribute is empty.
    std::string placeholder;
    PWFontSpec font;
    int placement = kBody;
    /// Applied to the font's size when the field is drawn.
    float fontScale = 1.0F;
};
