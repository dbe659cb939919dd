#include "navigator/shell/PWPaletteCommands.h"
