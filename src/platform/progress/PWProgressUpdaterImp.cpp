#include "platform/progress/PWProgressUpdaterImp.h"

#include <algorithm>
#include <cstdint>

void PWProgressUpdaterImp::Start(const std::string& title, int maximum, bool hidden) {
    if (mDepth++ > 0)
        return;
    mMaximum = maximum;
    mShown = 0;
    DoStart(title, maximum, hidden);
}

void PWProgressUpdaterImp::Update(int value) {
    if (mDepth == 0 || (std::int64_t{value} - mShown) * 100 <= mMaximum)
        return;
    mShown = std::min(value, mMaximum);
    DoSetPosition(mShown);
}

void PWProgressUpdaterImp::Stop() {
    if (mDepth == 0)
        return;
    --mDepth;
    DoStop();
}
