#pragma once

#include "core/styles/PWTabStop.h"

#include <vector>

class PWXML;

/// A paragraph's child "Tabstops". A stop that is not at a length of 0 or more, or of no known type, is passed over.
class PWXMLTabStopsNodeReader {
public:
    [[nodiscard]] static std::vector<PWTabStop> Read(PWXML& xml);
};

/// Writes "Tabstops", only when there are some.
class PWXMLTabStopsNodeWriter {
public:
    static void Write(PWXML& xml, const std::vector<PWTabStop>& stops);
};
