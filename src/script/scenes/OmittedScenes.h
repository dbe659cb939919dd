#pragma once

#include "text/TextTypes.h"

#include <functional>

class PWEmbeddedOmittedScene;
class PWStyledText;

/// Shows the visitor each omitted scene of the range.
void ForEachOmittedScene(const PWStyledText& text, const PWRange& range,
                         const std::function<void(const PWEmbeddedOmittedScene&)>& visit);

/// The same, and stores what the visitor makes of each. Records no undo.
void ChangeOmittedScenes(PWStyledText& text, const PWRange& range,
                         const std::function<void(const PWEmbeddedOmittedScene&)>& change);
