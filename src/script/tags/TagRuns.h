#pragma once

// Reading and writing the element ids that a text's characters carry, in its dual dialogue too.

#include "script/tags/TagTypes.h"
#include "text/TextTypes.h"

#include <set>
#include <vector>

class PWStyledText;

/// The runs of the range, tagged or not, in order and cut to it. Objects other than dual dialogue are passed over.
[[nodiscard]] std::vector<PWTagRun> GetTagRuns(const PWStyledText& text, const PWRange& range);

/// The runs of the objects of the range other than dual dialogue, with the element that each carries. Such an element
/// is no tag of the object's, but text typed beside the object takes it.
[[nodiscard]] std::vector<PWTagRun> GetObjectTagRuns(const PWStyledText& text, const PWRange& range);

/// Gives the run's characters its element, without undo, and returns the element that they had.
TagElementId WriteTagRun(PWStyledText& text, const PWTagRun& run);

/// Whether the range holds more than paragraph marks. A mark is saved with no format of its own, so an element that
/// only marks carry (the mark after a block of dual dialogue, an emptied paragraph) would not be there once reopened.
[[nodiscard]] bool HoldsWords(const PWStyledText& text, const PWRange& range);

/// Adds every element that the text's words carry, however deep in dual dialogue and omitted scenes. Paragraph marks
/// alone do not count, since they are not saved with their format.
void CollectElementIds(const PWStyledText& text, std::set<TagElementId>& ids);
