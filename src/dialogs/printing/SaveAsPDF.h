#pragma once

#include "platform/files/PWFileSpec.h"

#include <optional>

class PWEngineDocument;
class PWPDFExportObject;

/// Asks for a script's title page and colours, then for a file, and writes all pages of the document there.
void SaveAsPDF(PWEngineDocument& document);

/// Nothing when the user cancels.
[[nodiscard]] std::optional<PWFileSpec> AskForPDFFile(const PWEngineDocument& document);
/// False, once the user has been told why, when the file was not written.
bool TryToExport(PWPDFExportObject&& format, PWEngineDocument& document, const PWFileSpec& file);
