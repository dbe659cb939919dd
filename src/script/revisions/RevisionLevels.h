#pragma once

#include "text/TextTypes.h"

class PWDeletionMgr;
class PWLockedPageMgr;
class PWRevisionMgr;
class PWSPText;
class PWStyledText;

// A revision level is the index of a revision set, or -1 for text that is not revised. Nothing ranks below the
// latest full draft.

/// The highest level among a range's characters and deletions, and that at which a page starting there was locked.
[[nodiscard]] int PWComputeRangeRevisionLevel(const PWStyledText& text, const PWRevisionMgr& revisions,
                                              const PWDeletionMgr& deletions, const PWLockedPageMgr& lockedPages,
                                              PWRange range, int page);
/// The same for a page, counted from 0, with what its dual dialogue holds.
[[nodiscard]] int PWGetPageRevisionLevel(PWSPText& text, int page);
