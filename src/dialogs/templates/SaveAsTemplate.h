#pragma once

#include <string>

class PWDirectorySpec;
class PWDocument;
class PWFileSpec;

/// Asks where, and writes a copy of the document there as a template. A failure throws.
void SaveDocumentAsTemplate(PWDocument& document);

/// A template of that name which the folder does not have yet: "Drama", else "Drama 1"; "Drama 4", else "Drama 5".
[[nodiscard]] PWFileSpec MakeFreeTemplateFile(const PWDirectorySpec& folder, std::string name);
