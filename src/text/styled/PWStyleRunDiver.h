#pragma once

#include "text/styled/PWStyleWalker.h"

#include <functional>

class PWStyledText;

enum class PWDiverStatus { Continue = 0, Stop = 1, NothingToWalk = 2 };

using PWStyleRun = PWStyleWalker;

/// Walks the runs of a text and of the dual dialogue in it, as if the columns stood in the text one after the other.
/// A screenplay's other objects are passed over.
namespace PWStyleRunDiver {

/// Gets the run, the text that holds it, and the run's offset counted through the columns.
using Diver = std::function<PWDiverStatus(PWStyleRun& run, PWStyledText& text, int offset)>;

/// Returns the first answer that is not `Continue`. The text may be null.
PWDiverStatus DiveRange(PWStyledText* text, const PWRangeSpec& range, const Diver& diver);
/// The same, counting on from `offset`.
PWDiverStatus DiveText(PWStyledText& text, const PWRangeSpec& range, const Diver& diver, int& offset);

} // namespace PWStyleRunDiver
