#include "views/text/PXKeystrokeRepaint.h"

#include "core/ranges/RangeSpecs.h"
#include "text/PWStyledText.h"
#include "views/text/PXTextWindow.h"

namespace {
/// How far, in pixels, accents and the typewriter's frame reach beyond a line.
constexpr int kOverhang = 6;
} // namespace

PXKeystrokeRepaint::PXKeystrokeRepaint(PXTextWindow& window) : mWindow(window) {
    mPauseTimer.setSingleShot(true);
    mPauseTimer.setInterval(kPause);
    mPauseTimer.callOnTimeout([this] { mWindow.Invalidate(); });
}

PWScopedHandler PXKeystrokeRepaint::BeginKey() {
    mPlace = FindPlace();
    return PWScopedHandler([this] { EndKey(); });
}

void PXKeystrokeRepaint::Invalidate(const QRect& rect) {
    if (mPlace)
        mRequested += rect;
    else
        mWindow.viewport()->update(rect);
}

void PXKeystrokeRepaint::EndKey() {
    const std::optional<Place> before = std::exchange(mPlace, std::nullopt);
    QRegion region = std::exchange(mRequested, {});
    if (before && before == FindPlace() && !region.subtracted(before->band).isEmpty()) {
        region &= before->band;
        mPauseTimer.start();
    }
    mWindow.viewport()->update(region);
}

std::optional<PXKeystrokeRepaint::Place> PXKeystrokeRepaint::FindPlace() const {
    const PWStyledText* text = mWindow.GetStyledText();
    if (!mWindow.HoldsText() || !text->GetSelectionOffsets().IsEmpty())
        return std::nullopt;
    const PWRange paragraph = text->ResolveRange(pw::textinterface::range::PARAGRAPH_TEXT);
    const int top = text->GetLineRectAt(paragraph.start).y - kOverhang;
    const int bottom = text->GetLineRectAt(paragraph.end).GetBottom() + kOverhang;
    return Place{paragraph.start, QRect(0, top, mWindow.viewport()->width(), bottom - top),
                 text->GetScrollPosition().x};
}
