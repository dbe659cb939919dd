#include "productivity/PWProductivitySession.h"

#include "platform/db/DateTime.h"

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

int PWProductivitySession::GetDuration() const {
    return PWSQLite::DateTime::GetCurrentUnixTime() - mStartDate;
}
