#pragma once

#include "core/geometry/PWGenericPoint.h"
#include "core/geometry/PWGenericRange.h"

class PWRangeSpec;
class PWTextPosition;
class PWUUID;

/// The questions that a text answers so that range specifications can be resolved against it.
class PWRangeSpecAccessor {
public:
    static constexpr int kNoAnchor = -1;

    virtual ~PWRangeSpecAccessor() = default;

    /// What the specification means in this text, now.
    [[nodiscard]] PWGenericRange<int> GetRange(const PWRangeSpec& spec) const;
    /// The offset of the position in this text, now.
    [[nodiscard]] virtual int Accept(const PWTextPosition& position) const;

    /// No range when no paragraph carries the identifier.
    [[nodiscard]] virtual PWGenericRange<int> GetParagraphRangeByID(const PWUUID& identifier) const = 0;
    /// Includes the paragraph's mark.
    [[nodiscard]] virtual PWGenericRange<int> GetParagraphRange(int offset) const = 0;
    [[nodiscard]] virtual PWGenericRange<int> GetWordRange(int offset) const = 0;
    [[nodiscard]] virtual PWGenericRange<int> GetLineRange(int offset) const = 0;
    /// Flagged when the page reaches the end of the text.
    [[nodiscard]] virtual PWGenericRange<int> GetPageRange(int page) const = 0;
    /// The start is never behind the end.
    [[nodiscard]] virtual PWGenericRange<int> GetSelectionOffsets() const = 0;
    [[nodiscard]] virtual PWGenericRange<int> GetWholeRange() const = 0;
    [[nodiscard]] virtual PWGenericRange<int> GetVisibleRange() const = 0;
    [[nodiscard]] virtual int OffsetAtPoint(const PWGenericPoint<int>& point) const = 0;
    /// The end of the selection that stays put when it is extended.
    [[nodiscard]] virtual int GetAnchorOffset() const { return kNoAnchor; }
    [[nodiscard]] virtual char16_t GetCharAt(int offset) const = 0;
};
