#pragma once

#include "text/PWStyledText.h"

#include <utility>

/// A short-lived text that no window scrolls.
class PWTemporaryStyledText : public PWStyledText {
public:
    PWTemporaryStyledText() : PWStyledText(nullptr, nullptr, nullptr, false) {}
    explicit PWTemporaryStyledText(const PWStyledText& source) : PWStyledText(source, false) {}
    explicit PWTemporaryStyledText(textengine::TextRef text, bool borrowed = false)
        : PWStyledText(std::move(text), borrowed, nullptr, nullptr, nullptr, false) {}
};
