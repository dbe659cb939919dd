#include "navigator/shell/PWNavigatorPanel.h"
