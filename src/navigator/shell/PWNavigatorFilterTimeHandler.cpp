#include "navigator/shell/PWNavigatorFilterTimeHandler.h"
