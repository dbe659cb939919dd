#include "views/text/PXRestLayout.h"

#include "core/messaging/PWNotificationCenter.h"
#include "core/ranges/PWTextPosition.h"
#include "text/PWStyledText.h"
#include "views/commands/PXCommandRouter.h"

PXRestLayout::PXRestLayout()
    : mInvoker(PWPeriodicActionFactory::GetInstance()->CreatePeriodicIdleInvoker(this, kStepsPerSecond)) {}

PXRestLayout::~PXRestLayout() = default;

void PXRestLayout::Start(const PWStyledText& text) {
    mText = text.weak_from_this();
}

bool PXRestLayout::IsLaidOut(const PWStyledText& text) const {
    return text.FirstBlockNeedingLayout() == PWStyledText::kNotFound;
}

bool PXRestLayout::WantsIdleTime() const {
    const std::shared_ptr<const PWStyledText> text = mText.lock();
    return text && !IsLaidOut(*text);
}

void PXRestLayout::PerformAction() {
    const std::shared_ptr<const PWStyledText> text = mText.lock();
    if (!text || IsLaidOut(*text))
        return;
    const int stale = text->FirstBlockNeedingLayout();
    // Laying out until a page past the last one lays out the rest, and answers false. A step that gets no further
    // ends the work too, so that the program cannot keep waking for it.
    const bool more = text->LayOutUntilPage(text->GetPageNumberAt(PWTextPosition(stale)) + kPagesPerStep);
    if (const int next = text->FirstBlockNeedingLayout(); more && next != PWStyledText::kNotFound && next > stale)
        return;
    mText.reset();
    pw::Notifications().PostGenericNotification(notifications::kTextLaidOutToItsEnd, text.get());
    PXCommandRouter::Get().CommandStatesChanged();
}
