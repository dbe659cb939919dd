#pragma once

#include "textengine/Types.h"

/// While changes are tracked, strikes out what a key would have deleted. Returns whether the engine is still to act
/// on the key, as it is when a character is typed over a selection. A writer below 1 is the current one.
bool PWTrackedKeyHook(textengine::TextRecord& engineText, char16_t key, int writer);
