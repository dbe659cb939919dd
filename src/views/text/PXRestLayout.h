#pragma once

#include "core/scheduling/PWPeriodicAction.h"

#include <memory>
#include <string_view>

class PWStyledText;

namespace notifications {
/// The background layout has reached the end of the text, which is the sender: every window that shows it takes the
/// exact scroll range in place of the estimate, the one whose status bar started the layout and the others of a split.
inline constexpr std::string_view kTextLaidOutToItsEnd = "Text Laid Out To Its End";
} // namespace notifications

/// Lays out the part of a text that an edit has left to be laid out again, a few pages at each idle moment. In a long
/// script an edit near the top can move every page break after it, and laying all of that out at once would hold up
/// the next key. Once the text is laid out to its end, the commands are refreshed and every window of the text is told,
/// so that what rested on the estimate of the end (the scroll bars' range) becomes exact. An idle program it leaves
/// alone.
class PXRestLayout final : public PWPeriodicAction {
public:
    /// Pages laid out in one step: a few milliseconds' work.
    static constexpr int kPagesPerStep = 24;
    static constexpr double kStepsPerSecond = 50;

    PXRestLayout();
    ~PXRestLayout() override;
    PXRestLayout(const PXRestLayout&) = delete;
    PXRestLayout& operator=(const PXRestLayout&) = delete;

    /// Lays out this text to its end from now on, in steps; any text before it is let go.
    void Start(const PWStyledText& text);
    [[nodiscard]] bool IsLaidOut(const PWStyledText& text) const;

    void PerformAction() override;
    [[nodiscard]] bool WantsIdleTime() const override;

private:
    std::weak_ptr<const PWStyledText> mText;
    std::unique_ptr<PWPeriodicActionInvoker> mInvoker;
};
