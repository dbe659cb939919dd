#pragma once

#include "core/streams/PWIStream.h"
#include "core/streams/PWMemObject.h"
#include "core/streams/PWOStream.h"

/// A new object, read from what this one writes.
template <typename Object>
[[nodiscard]] Object Restream(const Object& object) {
    PWMemObject memory;
    PWOStream(memory) << object;
    Object copy;
    PWIStream(memory) >> copy;
    return copy;
}
