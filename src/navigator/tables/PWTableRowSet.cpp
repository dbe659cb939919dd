#include "navigator/tables/PWTableRowSet.h"
