#pragma once

#include "textengine/objects/EmbedHandler.h"

/// The engine's handler for all of the program's embedded objects: it passes drawing and clicks on to the message
/// handler of the text that shows the object.
std::int32_t PWEmbedCallback(textengine::EmbedRecord& embed, textengine::EmbedCall& call);
