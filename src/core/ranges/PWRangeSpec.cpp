#include "core/ranges/PWRangeSpec.h"

#include "core/ranges/PWRangeSpecAccessor.h"
#include "core/ranges/PWTextPosition.h"

PWRangeSpec::PWRangeSpec(const PWTextPosition& position) : mPosition(std::make_shared<PWTextPosition>(position)) {}

PWGenericRange<int> PWRangeSpec::Resolve(const PWRangeSpecAccessor& text) const {
    if (!mPosition)
        return mRange;
    const int offset = text.Accept(*mPosition);
    return {offset, offset};
}
