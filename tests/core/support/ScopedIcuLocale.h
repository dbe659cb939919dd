#pragma once

#include <unicode/locid.h>

/// Makes the language that ICU takes for the desktop's that of the given locale, for as long as it lives.
class ScopedIcuLocale {
public:
    explicit ScopedIcuLocale(const char* language, const char* country) {
        UErrorCode status = U_ZERO_ERROR;
        icu::Locale::setDefault(icu::Locale(language, country), status);
    }
    ~ScopedIcuLocale() {
        UErrorCode status = U_ZERO_ERROR;
        icu::Locale::setDefault(mUsual, status);
    }
    ScopedIcuLocale(const ScopedIcuLocale&) = delete;
    ScopedIcuLocale& operator=(const ScopedIcuLocale&) = delete;

private:
    icu::Locale mUsual = icu::Locale::getDefault();
};
