#include "text/pages/PWHeaderDisplayObject.h"

#include "core/scheduling/PWClock.h"
#include "text/pages/PWMultiPageText.h"

#include <unicode/datefmt.h>

namespace {

/// In the short form of the user's locale.
std::string GetToday() {
    const std::unique_ptr<icu::DateFormat> format(icu::DateFormat::createDateInstance(icu::DateFormat::kShort));
    if (!format)
        return {};
    icu::UnicodeString date;
    format->format(static_cast<UDate>(PWClock::WallSeconds()) * U_MILLIS_PER_SECOND, date);
    std::string utf8;
    return date.toUTF8String(utf8);
}

} // namespace

std::string PWHeaderDisplayObject::GetText(int pageIndex) const {
    switch (mField) {
    case HeaderField::PageNumber:
        return mText.FormatNumberLabel(pageIndex);
    case HeaderField::Date:
        return GetToday();
    case HeaderField::FileName:
        return mText.GetFileName();
    default:
        return {};
    }
}
