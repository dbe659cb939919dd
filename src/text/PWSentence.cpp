#include "text/PWSentence.h"

#include "core/strings/PWStringUtils.h"

PWRange PWSentence::GetRange() const {
    return {mStart, mStart + PWStringUtils::GetUTF16Length(mText)};
}

PWRange PWSentence::GetTrimmedRange() const {
    if (mText.empty())
        return {0, 0};
    std::string trimmed = mText;
    PWStringUtils::TrimRight(trimmed, " \r");
    return {mStart, mStart + PWStringUtils::GetUTF16Length(trimmed)};
}
