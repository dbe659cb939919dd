#include "core/ranges/PWRangeSpecAccessor.h"

#include "core/ranges/PWTextPosition.h"

PWGenericRange<int> PWRangeSpecAccessor::GetRange(const PWRangeSpec& spec) const {
    return spec.Resolve(*this);
}

int PWRangeSpecAccessor::Accept(const PWTextPosition& position) const {
    return position.GetOffset(*this);
}
