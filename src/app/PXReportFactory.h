#pragma once

#include "reports/PWReportFactory.h"

#include <memory>

class PWReportDialog;
class QDialog;

/// The program's report factory: it shows each report's dialog, and the finished report in a new tab.
class PXReportFactory : public PWReportFactory {
public:
    /// Null for an id that names no report.
    [[nodiscard]] static std::unique_ptr<QDialog> CreateReportDialog(int commandId, PWSPDocument& document);

    void RunReport(int commandId, PWSPDocument& document) override;
    /// From the screenplay template, as File > New makes one.
    [[nodiscard]] PWReportOutput CreateScriptDocument() override;
    void ShowReport(PWReportOutput& output) override;
};
