#pragma once

#include "platform/files/PWFileSpec.h"

#include <memory>
#include <string>

class PWEngineDocument;
class PWFile;
class PXDocumentFrame;

/// Every road by which a document comes into a tab of the main window. A file that cannot be opened gets a message
/// that says why, and changes nothing.
namespace DocumentOpening {

/// Reads a script or a text, without showing it. A failure throws.
[[nodiscard]] std::shared_ptr<PWEngineDocument> ReadDocument(const PWFile& file);

/// "Script/Screenplay.pwxt" in the program's templates, which need not exist.
[[nodiscard]] PWFileSpec GetDefaultScreenplayTemplate();
/// The base, followed if need be by the first number that no open document's title has.
[[nodiscard]] std::string MakeUniqueDocumentTitle(const std::string& base);

/// A new script from File > New's template; a blank one where there is none or, once the writer has been told why,
/// where it cannot be read. Never null.
[[nodiscard]] std::shared_ptr<PWEngineDocument> MakeNewScript();
/// A script with the program's own elements and settings, made without a template.
[[nodiscard]] std::shared_ptr<PWEngineDocument> MakeBlankScript();
/// A new script from that template; null, once the writer has been told why, when it cannot be read.
[[nodiscard]] std::shared_ptr<PWEngineDocument> MakeNewScript(const PWFileSpec& templateFile);
/// Shows such a script.
void OnFileNew();
/// These two ask what to open.
void OnFileNewTemplate();
void OnFileOpen();

/// A file that is open already comes to the front; a template opens as an untitled document, and a file of
/// another format is imported into one. What opens takes the place of the blank script of a fresh start where that
/// is all there is, except that a template's script does so only for `standIn`, a blank script shown only until
/// documents open.
void Open(const PWFileSpec& file, PXDocumentFrame* standIn = nullptr);
/// As a modified document without a file, so that saving it asks where it belongs. The backup stays on the record
/// of unsaved work, for the next start to offer again, until the work is saved or closed.
void OpenRescuedWork(const PWFileSpec& backup);
/// Shows a document that was made without windows. One without a title is given one that is free.
PXDocumentFrame& Show(const std::shared_ptr<PWEngineDocument>& document, const PWFileSpec& source = {});
/// As Show, and in the place of the blank script of a fresh start where that is all there is; a document without a
/// title then takes that script's.
PXDocumentFrame& ShowInPlaceOfBlank(const std::shared_ptr<PWEngineDocument>& document);

[[nodiscard]] bool CanRevert();
/// Asks, and then replaces the active document with what its file holds.
void OnFileRevert();

} // namespace DocumentOpening
