#pragma once

#include "text/TextTypes.h"

class PWSPText;
class PWStyledText;

// Searches for what a revision set has marked: runs of text, and the places where text was deleted, which are empty
// ranges. Each answers no range when there is nothing.

inline constexpr int kAnyRevision = -1;

/// From the position on, and cut to it.
[[nodiscard]] PWRange FindRevisedRunFrom(const PWStyledText& text, int position, int revisionId);
/// The last run that starts before the position, whole.
[[nodiscard]] PWRange FindRevisedRunBefore(const PWStyledText& text, int position, int revisionId);
/// The first run of any set, whose id it tells.
[[nodiscard]] PWRange FindNextRevisedRun(const PWStyledText& text, int position, int& revisionId);

[[nodiscard]] PWRange FindDeletionMarkFrom(const PWSPText& text, int position, int revisionId);
[[nodiscard]] PWRange FindDeletionMarkBefore(const PWSPText& text, int position, int revisionId);

/// The nearest run or deletion, together with the runs that adjoin it.
[[nodiscard]] PWRange FindNextRevisionRange(const PWSPText& text, int position, int revisionId);
[[nodiscard]] PWRange FindPreviousRevisionRange(const PWSPText& text, int position, int revisionId);
