#include "navigator/shell/PWFloatingPalette.h"
