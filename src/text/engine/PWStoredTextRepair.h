#pragma once

#include "textengine/Types.h"

/// Has every text that is read fitted to this machine: faces are found for its fonts and, if it comes from another
/// platform, its characters are translated and its wrapper is told that platform's character set.
void PWInstallStoredTextRepair(textengine::Globals& globals);
