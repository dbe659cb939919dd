#pragma once

#include "text/PWStyledText.h"
#include "text/engine/PWParagraphIdentities.h"
#include "text/input/PWAutoCapitalizer.h"
#include "text/styled/PWLinkedText.h"
#include "text/styled/PWRecentEdits.h"

#include <optional>

/// The line heights of a style sheet that is being redefined.
struct PWSheetChange {
    int oldLineHeight = 0;
    int newLineHeight = 0;
    int oldSpaceBefore = 0;

    /// Keeps a paragraph's own space before at the same number of lines; one that is no whole number of lines
    /// becomes the sheet's.
    [[nodiscard]] int RescaleSpaceBefore(int space) const {
        if (oldLineHeight <= 0)
            return space;
        return newLineHeight * ((space % oldLineHeight == 0 ? space : oldSpaceBefore) / oldLineHeight);
    }
};

/// The state of a styled text that its subclasses have no business with.
struct PWStyledText::Internals {
    explicit Internals(const PWStyledText& text) : linkedText(text) {}

    PWLinkedText linkedText;
    PWRecentEdits recentEdits;
    PWParagraphIdentities identities;
    PWSheetChange sheetChange;
    PWAutoCapitalizer capitalizer;
    int zoomPercent = 100;
    bool allowsCapitalization = true;
    /// A `PWTextBuilder` is at work.
    bool loading = false;

    bool updatesEnabled = false;
    int pendingUpdates = 0;
    /// The surface that the pending updates were collected for.
    std::optional<PWPaintSurface> pendingSurface;
};
