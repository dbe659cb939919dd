#pragma once

#include <memory>

class PWDocument;
class PWPrintDialog;

/// Gives documents Print, Print Preview, Page Setup, Save As PDF and Watermark, and installs the Format Assistant.
void InstallPrintCommands();

/// The script's print dialog for a script, and the generic one for any other document or for none.
[[nodiscard]] std::unique_ptr<PWPrintDialog> MakePrintDialog(PWDocument* document);
