#pragma once

#include "core/values/PWUUID.h"

#include <cstdint>
#include <string>

/// Ties a document to a copy of it in an online service.
struct PWDocumentRef {
    PWUUID id;
    std::int64_t time = 0; ///< In ticks of 100 nanoseconds since 1970, UTC.
    std::string depotDocumentID;
    std::string cloudDocumentID;

    bool operator==(const PWDocumentRef&) const = default;
};
