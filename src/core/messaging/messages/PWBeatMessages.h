#pragma once

#include "core/messaging/PWMessage.h"
#include "core/messaging/PWNotificationNames.h"
#include "core/values/PWUUID.h"

#include <deque>
#include <list>

class PWSPParagraphRun;

class PWBeatStatusChangedMessage : public PWTypedMessage<notifications::kBeatStatusChanged> {
public:
    static constexpr std::string_view kAdded = "Beat Status Changed: Added";
    static constexpr std::string_view kRemoved = "Beat Status Changed: Removed";
    static constexpr std::string_view kSubToChanged = "Beat Status Changed: SubTo changed";

    explicit PWBeatStatusChangedMessage(std::string status, std::list<PWUUID> beats = {})
        : mStatus(std::move(status)), mBeats(std::move(beats)) {}

    [[nodiscard]] const std::string& GetStatus() const { return mStatus; }
    [[nodiscard]] const std::list<PWUUID>& GetBeats() const { return mBeats; }

private:
    std::string mStatus;
    std::list<PWUUID> mBeats;
};

template <const std::string_view& Status>
class PWBeatStatusMessage : public PWBeatStatusChangedMessage {
public:
    explicit PWBeatStatusMessage(std::list<PWUUID> beats = {})
        : PWBeatStatusChangedMessage(std::string(Status), std::move(beats)) {}
    explicit PWBeatStatusMessage(const PWUUID& beat) : PWBeatStatusMessage(std::list{beat}) {}
};

using PWBeatAddedMessage = PWBeatStatusMessage<PWBeatStatusChangedMessage::kAdded>;
using PWBeatRemovedMessage = PWBeatStatusMessage<PWBeatStatusChangedMessage::kRemoved>;
using PWBeatSubToMessage = PWBeatStatusMessage<PWBeatStatusChangedMessage::kSubToChanged>;

class PWBeatSelectionChangedMessage : public PWTypedMessage<notifications::kBoardItemSelectionChanged> {
public:
    PWBeatSelectionChangedMessage() = default;
    PWBeatSelectionChangedMessage(std::deque<PWUUID> previous, std::deque<PWUUID> current)
        : mPrevious(std::move(previous)), mCurrent(std::move(current)) {}

    [[nodiscard]] const std::deque<PWUUID>& GetPrevious() const { return mPrevious; }
    [[nodiscard]] const std::deque<PWUUID>& GetCurrent() const { return mCurrent; }

private:
    std::deque<PWUUID> mPrevious;
    std::deque<PWUUID> mCurrent;
};

/// A list item posts one for each board that shows it.
class PWDidUpdateItem : public PWTypedMessage<notifications::kDidUpdateListItem> {
public:
    PWDidUpdateItem(const PWUUID& itemID, const PWUUID& relatedID) : mItemID(itemID), mRelatedID(relatedID) {}

    [[nodiscard]] const PWUUID& GetItemID() const { return mItemID; }
    [[nodiscard]] const PWUUID& GetRelatedID() const { return mRelatedID; }

private:
    PWUUID mItemID;
    PWUUID mRelatedID;
};

/// Asks to show the list item that a paragraph is linked to.
class PWShowLinkMessage : public PWTypedMessage<notifications::kShowLinkedListItem> {
public:
    explicit PWShowLinkMessage(const PWSPParagraphRun* run) : mRun(run) {}

    [[nodiscard]] const PWSPParagraphRun* GetRun() const { return mRun; }

private:
    const PWSPParagraphRun* mRun;
};
