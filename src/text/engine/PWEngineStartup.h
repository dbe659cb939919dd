#pragma once

#include "textengine/Types.h"

/// Sets the engine up with this layer's procedures. The first text does so if nobody has.
void PWStartEngine();
/// Only once every text has gone.
void PWStopEngine();

[[nodiscard]] textengine::Globals& PWGetEngineGlobals();
