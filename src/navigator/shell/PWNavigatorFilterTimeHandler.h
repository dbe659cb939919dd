#pragma once

#include "core/scheduling/PWTimeHandler.h"

#include <string>

/// Applies the Navigator's search text once typing pauses: the search field hands it each new text, and it fires
/// kDelay after the last.
class PWNavigatorFilterTimeHandler : public PWTimeHandler {
public:
    static constexpr PWTicks kDelay = 250;

    [[nodiscard]] std::string GetFilterText() const { return mFilterText; }
    /// Remembers the text and fires kDelay from now; a text equal to the one held changes nothing.
    void TextChanged(const std::string& text);
    void SetFilterText(std::string text) { mFilterText = std::move(text); }

    /// Sets the text as the Navigator's search text, which keeps the panel's own filter with it.
    void HandleTime() override;

private:
    std::string mFilterText;
};
