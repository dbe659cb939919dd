#pragma once

#include "core/geometry/PWGenericRange.h"

#include <vector>

class PWTextInterface;
class PWTextProcessor;

/// The processors of all texts, through which a text tells its own what has changed.
class PWTextProcessorList {
public:
    [[nodiscard]] static PWTextProcessorList& GetInstance();

    void Register(PWTextProcessor& processor);
    void Remove(PWTextProcessor& processor);

    /// While the list is disabled, as around bulk operations, the processors hear of nothing.
    [[nodiscard]] bool IsEnabled() const { return mEnabled; }
    void SetEnabled(bool enabled) { mEnabled = enabled; }

    void TextEdited(const PWTextInterface& text, int offset, int delta);
    void MarkDirty(const PWTextInterface& text, const PWGenericRange<int>& range, bool priority);
    void QueueWholeText(const PWTextInterface& text);

private:
    [[nodiscard]] std::vector<PWTextProcessor*> GetProcessorsOf(const PWTextInterface& text) const;

    std::vector<PWTextProcessor*> mProcessors;
    bool mEnabled = true;
};
