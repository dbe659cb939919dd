#pragma once

#include "core/PWAbstractSingleton.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class PWDocument;
class PWFileSpec;
class PWFontDesc;
class PWFontSpec;
class PWPrintDialog;

/// Asks for a file to open.
class PWChooseDialog {
public:
    virtual ~PWChooseDialog() = default;

    /// False when the user cancelled.
    virtual bool DoModal() = 0;
    [[nodiscard]] virtual PWFileSpec GetFileSpec() const = 0;
};

/// Asks where to save a file. The chosen name carries its type's extension, and the user has agreed to replace
/// any file of that name.
class PWGenericSaveAsDialog : public PWChooseDialog {
public:
    /// Which of the offered types was chosen, counted from 0.
    [[nodiscard]] virtual std::size_t GetSelectedType() const = 0;
};

/// A format in which a document can be saved.
struct PWSaveAsType {
    std::string description;
    std::string extension; ///< Without the dot.
};

/// Makes the dialogs that every program has: open, save, print and font. There is none without windows.
class PWCommonDialogFactory : public PWAbstractSingleton<PWCommonDialogFactory> {
public:
    virtual ~PWCommonDialogFactory() = default;

    /// Offers the files with the extensions, which have no dots; with none, documents and templates.
    [[nodiscard]] std::unique_ptr<PWChooseDialog> CreateChooseDialog(const std::string& title,
                                                                     const std::string& okLabel,
                                                                     const std::vector<std::string>& extensions = {});
    /// The filter is a PWFileFilter's text.
    [[nodiscard]] std::unique_ptr<PWGenericSaveAsDialog>
    CreateSaveAsDialog(const std::string& fileName, const std::string& defaultExtension, const std::string& filter);
    /// Offers the document format alone.
    [[nodiscard]] std::unique_ptr<PWGenericSaveAsDialog> CreateSaveAsDialog(const std::string& fileName);
    /// Offers a document's formats, the first one selected; null when there are none.
    /// Without a file name it proposes the document's title.
    [[nodiscard]] std::unique_ptr<PWGenericSaveAsDialog>
    CreateDocumentSaveAsDialog(const std::string& documentTitle, const std::vector<PWSaveAsType>& types,
                               const std::string& title, const std::string& fileName);

    /// The script's print dialog for a script, the generic one for any other document or for none.
    [[nodiscard]] virtual std::unique_ptr<PWPrintDialog> CreatePrintDialog(PWDocument* document) = 0;
    /// Lets the user change a font; false, with the font as it was, when the user cancels.
    virtual bool ChooseFont(PWFontDesc& font, bool offerHighlight) = 0;

protected:
    [[nodiscard]] virtual std::unique_ptr<PWChooseDialog>
    NewChooseDialog(const std::string& title, const std::string& okLabel, const std::string& filter) = 0;
    [[nodiscard]] virtual std::unique_ptr<PWGenericSaveAsDialog> NewSaveAsDialog(const std::string& title,
                                                                                 const std::string& fileName,
                                                                                 const std::string& defaultExtension,
                                                                                 const std::string& filter) = 0;
};

namespace PWFontPicker {
/// Shows the font dialog, starting from a font. Nothing when the user cancels, or when there are no windows.
[[nodiscard]] std::optional<PWFontDesc> PickFont(const PWFontSpec& font, bool offerHighlight = true);
} // namespace PWFontPicker
