#pragma once

#include "core/ranges/PWRangeSpec.h"

#include <variant>

enum class RangeEnd { Start, End };

/// The empty range at one end of another.
class PWRangeSpecStartOrEnd : public PWClonedRangeSpec<PWRangeSpecStartOrEnd, PWNestedRangeSpec> {
public:
    /// The start of the selection.
    PWRangeSpecStartOrEnd();
    PWRangeSpecStartOrEnd(RangeEnd end, const PWRangeSpec& inner) : PWClonedRangeSpec(inner), mEnd(end) {}

    [[nodiscard]] PWGenericRange<int> Resolve(const PWRangeSpecAccessor& text) const override;

private:
    RangeEnd mEnd;
};

/// A place in a text: a fixed offset, or one end of a range.
class PWTextPosition {
public:
    explicit PWTextPosition(int offset) : mPlace(offset) {}
    PWTextPosition(const PWRangeSpecStartOrEnd& spec) : mPlace(spec) {}
    PWTextPosition(RangeEnd end, const PWRangeSpec& range) : mPlace(PWRangeSpecStartOrEnd(end, range)) {}

    [[nodiscard]] int GetOffset(const PWRangeSpecAccessor& text) const;

private:
    std::variant<int, PWRangeSpecStartOrEnd> mPlace;
};
