#pragma once

#include "panes/ruler/PWRuler.h"
#include "text/PWStyledText.h"

/// A ruler over a text, at one pixel to the point and with the page's edge 20 pixels into its window.
class TestRuler : public PWRuler, public PWRulerClient {
public:
    static constexpr int kPageLeft = 20;

    explicit TestRuler(PWStyledText& text) : mText(text) { SetClient(this); }

    bool IsVisible() const override { return true; }
    PWPoint GetOrigin() const override { return {kPageLeft, 0}; }
    PWRect GetBounds() const override { return PWRect::FromSize(0, 0, 660, 24); }
    void Update() override {}

    const PWSubject& GetRulerSubject() const override { return mText; }
    PWUndoable& GetRulerUndoable() override { return mText; }
    int GetZoomPercent() const override { return 100; }
    PWRect GetPageRect() const override { return PWRect::FromSize(kPageLeft, 0, 612, 792); }
    PWPoint GetScrollOffset() const override { return {}; }
    PWParagraphDesc GetParagraphDesc(const PWRangeSpec& range) const override { return mText.GetParagraphDesc(range); }
    void SetParagraphDesc(const PWParagraphDesc& format, const PWRangeSpec& range) override {
        mText.SetParagraphSpec(format, range);
    }
    std::vector<PWTabStop> GetTabStops(const PWRangeSpec& range) const override { return mText.GetTabStops(range); }
    void SetTabStop(const PWTabStop& stop, const PWRangeSpec& range) override { mText.SetTabStop(stop, range); }
    double GetDefaultTabInterval(const PWRangeSpec&) const override { return tabInterval; }
    void ShowGuideLine(int x) override { guideLine = x; }
    void HideGuideLine() override { guideLine.reset(); }
    bool HasFocus() const override { return true; }
    bool IsSuspended() const override { return mText.IsSuspended(); }

    double tabInterval = 0.5;
    std::optional<int> guideLine;

private:
    PWStyledText& mText;
};
