#include "platform/progress/PWProgressDialog.h"

#include <algorithm>
#include <cstdint>

bool PWBaseProgressDialog::CheckCancel() {
    Pump();
    return mCancelled;
}

void PWProgressDialog::SetRange(int minimum, int maximum) {
    mMinimum = minimum;
    mMaximum = maximum;
    mPosition = minimum;
}

void PWProgressDialog::SetPosition(int position) {
    mPosition = position;
    const std::int64_t steps = std::int64_t{mMaximum} - mMinimum;
    if (steps > 0)
        SetPercent(static_cast<int>((std::int64_t{std::clamp(position, mMinimum, mMaximum)} - mMinimum) * 100 / steps));
    Pump();
}
