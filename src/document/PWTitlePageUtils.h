#pragma once

#include "core/styles/PWParagraphSpec.h"

#include <string>
#include <vector>

class PWStyledText;

/// A block of a title page.
struct PWTitlePageTemplateEntry {
    int line = 0; ///< Where it starts, counted from 0.
    int pointSize = 0;
    PWAlignment alignment = PWAlignment::Left;
    std::string text; ///< "\r" separates its lines.
};

/// One line of a title page read from elsewhere, as the PDF import finds them.
using PWTitlePageEntry = PWTitlePageTemplateEntry;

namespace PWTitlePageUtils {

/// The title, the writer, the source, the earlier and the current revisions, and the contact.
[[nodiscard]] std::vector<PWTitlePageTemplateEntry> GetDefaultTemplate();

/// Writes the default template, with those of the three texts that are not empty in place of its own.
void ApplyTemplate(PWStyledText& text, const std::string& title = {}, const std::string& writer = {},
                   const std::string& contact = {});

/// Replaces the text, without undo. An entry on the line of the one before continues that paragraph.
/// With `imported` the first entry is underlined, and a right-aligned one that shares a line goes to a tab stop.
void WriteTemplate(PWStyledText& text, const std::vector<PWTitlePageTemplateEntry>& entries, bool imported = false);

} // namespace PWTitlePageUtils
