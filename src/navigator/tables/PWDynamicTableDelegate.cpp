#include "navigator/tables/PWDynamicTableDelegate.h"
