#include "navigator/tables/PWDynamic.h"
