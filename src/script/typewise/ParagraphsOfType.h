#pragma once

#include "script/elements/ElementType.h"

#include <string>
#include <vector>

class PWSPText;

/// The stored texts, without their marks, of the paragraphs of an element, those in dual dialogue included.
[[nodiscard]] std::vector<std::string> GetParagraphsOfType(PWSPText& text, ElementType type);
