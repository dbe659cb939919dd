#pragma once

#include "text/TextTypes.h"

class PWSPText;

// A revision level is the index of a revision set, or -1 for text that is not revised.

/// The highest level among a range's characters and deletions, those in its dual dialogue included.
[[nodiscard]] int PWGetHighestRevisionIndex(const PWSPText& text, const PWRange& range);
/// The level of a page, counted from 0: that of its text, of the locked page that it is or has overflowed from, and
/// of the latest full draft, whichever is highest.
[[nodiscard]] int PWGetPageRevisionLevel(const PWSPText& text, int page);
/// Whether a set's marks and styles show on the page that holds the offset.
[[nodiscard]] bool PWIsRevisionShown(const PWSPText& text, int id, int offset);
