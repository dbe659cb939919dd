#include "navigator/tables/PWDynamicTableDelegatePrefs.h"
