#pragma once

#include <optional>
#include <string>

class PWSPDocument;

/// File > Export > Beat Board: asks where, writes the script's Beat Board as one PDF page, and says why when that
/// fails, leaving any file that was there as it was. A board wider or taller than a page may be is cut to the
/// largest page after the writer agrees.
void ExportBeatBoard(PWSPDocument& document);

/// Writes the Beat Board to the path without asking; the reason when it could not.
[[nodiscard]] std::optional<std::string> ExportBeatBoardTo(PWSPDocument& document, const std::string& path);
