#include "platform/dialogs/PWCommonDialogFactory.h"

#include "core/styles/PWFontDesc.h"
#include "platform/dialogs/PWFileFilter.h"

#include <fmt/format.h>

namespace {

constexpr char kDocumentExtension[] = "pwx";
constexpr char kDocumentFilter[] = "Penwick Document (*.pwx)|*.pwx|";
constexpr char kTemplateFilter[] = "Penwick Template (*.pwxt)|*.pwxt|";

/// A format's description is most often the whole entry of a dialog's list, its patterns after a bar; a bare name
/// gets its extension's pattern. Either way each type makes one entry, so the choice counts as the types do.
std::string FilterEntryOf(const PWSaveAsType& type) {
    if (type.description.find('|') != std::string::npos)
        return type.description.ends_with('|') ? type.description : type.description + '|';
    return fmt::format("{}|*.{}|", type.description, type.extension);
}

} // namespace

std::unique_ptr<PWChooseDialog> PWCommonDialogFactory::CreateChooseDialog(const std::string& title,
                                                                          const std::string& okLabel,
                                                                          const std::vector<std::string>& extensions) {
    const std::string filter =
        extensions.empty() ? std::string(kDocumentFilter) + kTemplateFilter : PWFileFilter::MakeText(extensions);
    return NewChooseDialog(title, okLabel, filter);
}

std::unique_ptr<PWGenericSaveAsDialog> PWCommonDialogFactory::CreateSaveAsDialog(const std::string& fileName,
                                                                                 const std::string& defaultExtension,
                                                                                 const std::string& filter) {
    return NewSaveAsDialog({}, fileName, defaultExtension, filter);
}

std::unique_ptr<PWGenericSaveAsDialog> PWCommonDialogFactory::CreateSaveAsDialog(const std::string& fileName) {
    return CreateSaveAsDialog(fileName, kDocumentExtension, kDocumentFilter);
}

std::unique_ptr<PWGenericSaveAsDialog>
PWCommonDialogFactory::CreateDocumentSaveAsDialog(const std::string& documentTitle,
                                                  const std::vector<PWSaveAsType>& types, const std::string& title,
                                                  const std::string& fileName) {
    if (types.empty())
        return nullptr;
    std::string filter;
    for (const PWSaveAsType& type : types)
        filter += FilterEntryOf(type);
    // The title comes without its file's extension already: any dot left in it ("Dr. No") belongs to the name.
    return NewSaveAsDialog(title, fileName.empty() ? documentTitle : fileName, types.front().extension, filter);
}

std::optional<PWFontDesc> PWFontPicker::PickFont(const PWFontSpec& font, bool offerHighlight) {
    auto* dialogs = PWCommonDialogFactory::GetInstance();
    PWFontDesc chosen(font);
    if (dialogs && dialogs->ChooseFont(chosen, offerHighlight))
        return chosen;
    return std::nullopt;
}
