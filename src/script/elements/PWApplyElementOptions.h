#pragma once

/// How an element is given to paragraphs.
struct PWApplyElementOptions {
    /// Leaves parentheses as they are, and tells nobody of the new element.
    bool noSideEffects = false;
    /// Unless this is set, the caret's line first becomes a paragraph of its own.
    bool keepSoftBreaks = true;
    bool keepSceneNumbers = false;
    /// Paragraphs that have the element already keep their formats.
    bool onlyChanged = false;
};
