#pragma once

#include "core/scheduling/PWClock.h"
#include "core/values/PWUUID.h"

/// A stretch of writing in one script: what it added and deleted, in pages and words.
/// Deletions are counted as positive amounts of their own, never as negative additions.
class PWProductivitySession {
public:
    static constexpr int kUnset = -1;

    PWProductivitySession(PWUUID documentUUID, int documentIndex, int startDate, int gmtOffset)
        : mDocumentUUID(documentUUID), mDocumentIndex(documentIndex), mStartDate(startDate), mGMTOffset(gmtOffset) {}
    virtual ~PWProductivitySession() = default;

    void AddPages(float delta);
    void AddWords(int delta);
    /// What a move took out and put back again was never deleted.
    void TakeBackDeletion(int words, float pages);
    /// Seconds since the start: on the local clock while it runs on evenly, and what truly passed once it was set
    /// or changed zone or summer time (see PWSQLite::DateTime::GetCurrentUnixTimeSince). Never negative.
    [[nodiscard]] int GetDuration() const { return GetNow() - mStartDate; }
    /// The local time now as the session counts it, from which its end and its hour are taken.
    [[nodiscard]] int GetNow() const;

    [[nodiscard]] int GetSessionId() const { return mSessionId; }
    void SetSessionId(int sessionId) { mSessionId = sessionId; }
    [[nodiscard]] const PWUUID& GetDocumentUUID() const { return mDocumentUUID; }
    [[nodiscard]] int GetDocumentIndex() const { return mDocumentIndex; }
    void SetDocumentIndex(int documentIndex) { mDocumentIndex = documentIndex; }
    [[nodiscard]] float GetPagesAdded() const { return mPagesAdded; }
    [[nodiscard]] float GetPagesDeleted() const { return mPagesDeleted; }
    [[nodiscard]] int GetWordsAdded() const { return mWordsAdded; }
    [[nodiscard]] int GetWordsDeleted() const { return mWordsDeleted; }
    [[nodiscard]] int GetStartDate() const { return mStartDate; }
    /// The session begins again now, which is `startDate` on the local clock.
    void RestartAt(int startDate);
    [[nodiscard]] int GetEndDate() const { return mEndDate; }
    void SetEndDate(int endDate) { mEndDate = endDate; }
    [[nodiscard]] int GetGMTOffset() const { return mGMTOffset; }

private:
    int mSessionId = kUnset;
    PWUUID mDocumentUUID;
    int mDocumentIndex;
    float mPagesAdded = 0;
    float mPagesDeleted = 0;
    int mWordsAdded = 0;
    int mWordsDeleted = 0;
    int mStartDate;
    PWTicks mStartTicks = PWClock::Now();
    int mEndDate = kUnset;
    int mGMTOffset;
};
