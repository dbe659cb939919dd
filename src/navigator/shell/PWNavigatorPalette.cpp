#include "navigator/shell/PWNavigatorPalette.h"
