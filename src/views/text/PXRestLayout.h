#pragma once

#include "core/scheduling/PWPeriodicAction.h"

#include <functional>
#include <memory>

class PWStyledText;

/// Lays out the part of a text that an edit has left to be laid out again, a few pages at each idle moment. In a long
/// script an edit near the top can move every page break after it, and laying all of that out at once would hold up
/// the next key. Once the text is laid out to its end, the commands are refreshed and the owner is told, so that what
/// rested on the estimate of the end (the scroll bar's range) becomes exact. An idle program it leaves alone.
class PXRestLayout final : public PWPeriodicAction {
public:
    /// Pages laid out in one step: a few milliseconds' work.
    static constexpr int kPagesPerStep = 24;
    static constexpr double kStepsPerSecond = 50;

    /// `laidOut` is called each time a text has been laid out to its end.
    explicit PXRestLayout(std::function<void()> laidOut = {});
    ~PXRestLayout() override;
    PXRestLayout(const PXRestLayout&) = delete;
    PXRestLayout& operator=(const PXRestLayout&) = delete;

    /// Lays out this text to its end from now on, in steps; any text before it is let go.
    void Start(const PWStyledText& text);
    [[nodiscard]] bool IsLaidOut(const PWStyledText& text) const;

    void PerformAction() override;
    [[nodiscard]] bool WantsIdleTime() const override;

private:
    std::function<void()> mLaidOut;
    std::weak_ptr<const PWStyledText> mText;
    std::unique_ptr<PWPeriodicActionInvoker> mInvoker;
};
