#pragma once

#include "text/TextTypes.h"

#include <functional>

class PWAbstractParagraphRun;
class PWStyledText;

/// Changes how a text deletes, for as long as its owner keeps it alive. Each handler may be left out.
struct PWStyledTextDelegate {
    /// Has the last word on the range that `DeleteText` is about to delete.
    std::function<void(PWStyledText& text, PWRange& range)> willDelete;
    /// Whether a paragraph's data goes with a deletion from a text that was `textLength` long.
    std::function<bool(const PWAbstractParagraphRun& run, int textLength, const PWRange& deleted)> removesRun;
    /// Is told of each that goes, in place of the run itself.
    std::function<void(PWAbstractParagraphRun& run, int textLength, const PWRange& deleted)> willRemoveRun;
};
