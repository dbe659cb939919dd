#include "navigator/shell/PWNavigatorWindow.h"
