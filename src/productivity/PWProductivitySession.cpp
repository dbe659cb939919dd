#include "productivity/PWProductivitySession.h"

#include "platform/db/DateTime.h"

#include <algorithm>
#include <cmath>

void PWProductivitySession::AddPages(float delta) {
    (delta > 0 ? mPagesAdded : mPagesDeleted) += std::fabs(delta);
}

void PWProductivitySession::AddWords(int delta) {
    if (delta > 0)
        mWordsAdded += delta;
    else
        mWordsDeleted -= delta;
}

void PWProductivitySession::TakeBackDeletion(int words, float pages) {
    mWordsDeleted = std::max(0, mWordsDeleted - words);
    mPagesDeleted = std::max(0.0F, mPagesDeleted - pages);
}

int PWProductivitySession::GetNow() const {
    return PWSQLite::DateTime::GetCurrentUnixTimeSince(mStartDate, mStartTicks);
}

void PWProductivitySession::RestartAt(int startDate) {
    mStartDate = startDate;
    mStartTicks = PWClock::Now();
}
