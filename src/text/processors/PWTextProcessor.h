#pragma once

#include "core/scheduling/PWPeriodicAction.h"
#include "text/processors/PWRangeRegion.h"

#include <memory>
#include <vector>

class PWTextInterface;

/// Works through the changed parts of a text in the background, a budget of characters at a time.
/// Priority ranges go first. Changes that the processor makes itself are not queued again.
class PWTextProcessor : public PWPeriodicAction {
public:
    using Range = PWGenericRange<int>;

    static constexpr int kDefaultStepBudget = 600;

    /// The text may be null. A listed processor hears of the text's edits through `PWTextProcessorList`.
    PWTextProcessor(PWTextInterface* text, bool listed);
    PWTextProcessor(const PWTextProcessor&) = delete;
    PWTextProcessor& operator=(const PWTextProcessor&) = delete;
    ~PWTextProcessor() override;

    void PerformAction() override;
    /// Whether a step would find something to do.
    [[nodiscard]] bool WantsIdleTime() const override;
    [[nodiscard]] virtual bool IsEnabled() const { return mEnabled; }
    void SetEnabled(bool enabled) { mEnabled = enabled; }

    virtual void AddRange(const Range& range, bool priority);
    /// Follows an insertion (`delta` above 0) or a deletion, and marks the place dirty.
    virtual void TextEdited(int offset, int delta);
    /// Follows a deletion without marking anything.
    void DeleteRange(const Range& range);
    /// What a step has done beyond the piece that it was given, as a processor that widens its pieces to whole
    /// paragraphs does, is no longer dirty, so that the next steps do not do it again.
    void SubtractProcessed(const Range& range) {
        mPending.Subtract(range);
        mPriority.Subtract(range);
    }

    [[nodiscard]] virtual int GetStepBudget() const { return mStepBudget; }
    /// Processes at most `budget` characters.
    virtual void ProcessStep(int budget);

    [[nodiscard]] PWTextInterface* GetText() const { return mText; }
    /// The priority ranges while there are any, else the rest.
    [[nodiscard]] const PWRangeRegion& GetActiveRegion() const { return mPriority.IsEmpty() ? mPending : mPriority; }

    /// These three are no range when there is no text.
    [[nodiscard]] Range GetWholeRange() const;
    [[nodiscard]] Range GetVisibleRange() const;
    [[nodiscard]] Range GetSelection() const;

protected:
    /// Does the work on one range; what it adds to `requeue` stays dirty.
    virtual void ProcessRange(const Range& range, std::vector<Range>& requeue) = 0;
    /// What an edit of the range makes dirty.
    [[nodiscard]] virtual Range GetAffectedRange(const Range& range) const;

    /// Moves the processor to another text, or to none, and forgets what was dirty.
    void SetText(PWTextInterface* text);
    /// Takes over what drives the processor.
    void SetInvoker(std::unique_ptr<PWPeriodicActionInvoker> invoker);
    void SetVisibleOnly(bool visibleOnly) { mVisibleOnly = visibleOnly; }
    void SetStepBudget(int characters) { mStepBudget = characters; }
    /// The text is redrawn after the step if any of this range is in view.
    void MarkChanged(const Range& range);
    /// Whether the processor is enabled and anything is dirty, wherever it is.
    [[nodiscard]] bool HasDirtyRanges() const;
    /// Whether a step would find something dirty, given the part of the text in view, which costs a look-up in
    /// the layout to find.
    [[nodiscard]] bool HasWorkWithin(const Range& visible) const;

private:
    [[nodiscard]] Range GetWorkableRange() const;
    [[nodiscard]] Range GetWorkableRange(const Range& visible) const;
    void RedrawIfVisible();

    PWTextInterface* mText;
    bool mEnabled = false;
    bool mVisibleOnly = true;
    bool mProcessing = false;
    int mStepBudget = kDefaultStepBudget;
    PWRangeRegion mPending;
    PWRangeRegion mPriority;
    Range mRedrawRange;
    std::unique_ptr<PWPeriodicActionInvoker> mInvoker;
};
