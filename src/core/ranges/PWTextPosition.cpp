#include "core/ranges/PWTextPosition.h"

#include "core/ranges/RangeSpecs.h"

PWRangeSpecStartOrEnd::PWRangeSpecStartOrEnd() : PWRangeSpecStartOrEnd(RangeEnd::Start, PWSelectionRangeSpec()) {}

PWGenericRange<int> PWRangeSpecStartOrEnd::Resolve(const PWRangeSpecAccessor& text) const {
    const auto range = ResolveInner(text);
    const int offset = mEnd == RangeEnd::Start ? range.start : range.end;
    return {offset, offset};
}

int PWTextPosition::GetOffset(const PWRangeSpecAccessor& text) const {
    if (const int* offset = std::get_if<int>(&mPlace))
        return *offset;
    return text.GetRange(std::get<PWRangeSpecStartOrEnd>(mPlace)).start;
}
