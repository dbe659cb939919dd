#include "navigator/tables/PWTableFilter.h"
