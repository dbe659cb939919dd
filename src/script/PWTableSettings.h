#pragma once

#include "core/PWTableTypes.h"
#include "core/values/PWUUID.h"

#include <string>
#include <vector>

/// How the writer has set up one of the Navigator's tables.
struct PWTableSettings {
    PWUUID id;
    std::string tableIdentifier; ///< The kind of table, such as "NavDynScenes".
    std::string sortColumn;
    bool sortAscending = true;
    std::string label;
    std::string filter;
    bool selected = false;
    bool auxView = false;
    std::vector<PWTableTypes::ColumnInfo> columns;

    bool operator==(const PWTableSettings&) const = default;
};
