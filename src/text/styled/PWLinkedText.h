#pragma once

#include "text/TextTypes.h"

#include <memory>

class PWStyledText;

/// Keeps a twin in step with a text. Characters follow at once, so that whatever the twin keeps by offset moves as it
/// should; formats follow when the twin is next asked for.
class PWLinkedText {
public:
    explicit PWLinkedText(const PWStyledText& source) : mSource(source) {}

    void Set(std::shared_ptr<PWStyledText> twin);
    /// The twin, up to date; null when there is none.
    [[nodiscard]] PWStyledText* Get();

    /// Both after the source has changed.
    void FollowEdit(int offset, int delta);
    void FollowFormats(const PWRange& range);
    /// The twin is to be filled afresh.
    void Invalidate() { mIsStale = true; }

private:
    void Fill();
    void CopySettings();

    const PWStyledText& mSource;
    std::shared_ptr<PWStyledText> mTwin;
    PWRange mStaleFormats;
    bool mIsStale = false;
};
