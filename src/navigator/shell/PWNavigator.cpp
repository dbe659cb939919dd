#include "navigator/shell/PWNavigator.h"
