#pragma once

#include "core/PWTableTypes.h"
#include "core/values/PWUUID.h"

#include <cstdint>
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
    std::uint8_t auxView = 0; ///< Which pane the panel shows under its table: 0 none, 1 tags, 2 cast, 3 inclusivity.
    std::vector<PWTableTypes::ColumnInfo> columns;

    bool operator==(const PWTableSettings&) const = default;
};
