#include "navigator/tables/PWDynamicTableExporter.h"
