#include "navigator/tables/PWDynamicTable.h"
