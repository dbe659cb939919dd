#pragma once

#include "textengine/Types.h"

namespace textengine {

/// Ends a change of the formats of a range: drops the records that fell out of use, has the range laid out again,
/// counts the change and tells the formats-changed hook.
void FinishFormatChange(TextRecord& text, OffsetRange changed, DrawMode draw);

} // namespace textengine
