#pragma once

class PWEngineDocument;
class PWFile;
enum class PWFileType : int;

/// Whether files of the type come in through `ImportFile`, and whether they can become a text document too.
[[nodiscard]] bool IsImportable(PWFileType type);
[[nodiscard]] bool IsImportableAsText(PWFileType type);

/// Replaces the text of a new document with the file's, showing its progress. False when the user cancelled; a file
/// that cannot be read, or is not what its name says, throws.
[[nodiscard]] bool ImportFile(const PWFile& file, PWEngineDocument& document);
