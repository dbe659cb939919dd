#pragma once

#include "core/fonts/PWLanguageUtils.h"

class PWStyledText;

/// Lets PWLanguageUtils set the font of a text's selection, outside the undo history. The text must outlive it.
[[nodiscard]] PWLanguageUtils::Target MakeLanguageFontTarget(PWStyledText& text);
