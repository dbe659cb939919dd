#pragma once

#include "core/geometry/PWGenericRange.h"
#include "core/messaging/PWMessage.h"
#include "core/messaging/PWNotificationNames.h"

class PWTabKeyMessage : public PWTypedMessage<notifications::kTabKeyReceived> {
public:
    explicit PWTabKeyMessage(bool shift) : mShift(shift) {}

    [[nodiscard]] bool IsShiftDown() const { return mShift; }

private:
    bool mShift;
};

/// Its name is also posted with a generic message, whose data is a decimal number.
class PWTextUpdateRangeMessage : public PWTypedMessage<notifications::kTextUpdatedRange> {
public:
    explicit PWTextUpdateRangeMessage(PWGenericRange<int> range) : mRange(range) {}

    [[nodiscard]] PWGenericRange<int> GetRange() const { return mRange; }

private:
    PWGenericRange<int> mRange;
};

class PWDidReplaceAllMessage : public PWTypedMessage<notifications::kDidReplaceAll> {
public:
    PWDidReplaceAllMessage(std::string oldText, std::string newText)
        : mOldText(std::move(oldText)), mNewText(std::move(newText)) {}

    [[nodiscard]] const std::string& GetOldText() const { return mOldText; }
    [[nodiscard]] const std::string& GetNewText() const { return mNewText; }

private:
    std::string mOldText;
    std::string mNewText;
};

class PWWatermarkChangedMessage : public PWTypedMessage<notifications::kWatermarkChanged> {
public:
    explicit PWWatermarkChangedMessage(std::string watermark) : mWatermark(std::move(watermark)) {}

    [[nodiscard]] const std::string& GetWatermark() const { return mWatermark; }

private:
    std::string mWatermark;
};
