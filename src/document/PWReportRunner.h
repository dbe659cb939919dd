#pragma once

#include "core/PWAbstractSingleton.h"

class PWSPDocument;

/// Runs a report of a script: asks for its choices and opens what it makes. The reports install it.
class PWReportRunner : public PWAbstractSingleton<PWReportRunner> {
public:
    virtual ~PWReportRunner() = default;

    /// An id that names no report does nothing.
    virtual void RunReport(int commandId, PWSPDocument& document) = 0;
};
