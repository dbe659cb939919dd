#include "dialogs/templates/SaveAsTemplate.h"

#include "core/strings/Ascii.h"
#include "core/strings/PWStringUtils.h"
#include "dialogs/templates/PXSaveScriptAsTemplateDialog.h"
#include "document/PWDocument.h"
#include "platform/dialogs/Filter.h"
#include "platform/dialogs/PWDialogFactory.h"
#include "platform/files/PWDirectoryFactory.h"
#include "xml/saving/PWXMLFormat.h"

#include <algorithm>
#include <fmt/format.h>

namespace {

constexpr char kTitle[] = "Save As Template";
constexpr std::string_view kSuffix = ".pwxt";
constexpr std::size_t kMaxDigits = 4;

PWSaveAsFormat GetTemplateFormat() {
    return PWSaveAsFormat(std::make_shared<PWPenwickTemplateFormat>());
}

/// Cuts the blank and the number off a name that ends so, and returns the number; otherwise 0.
int TakeNumber(std::string& name) {
    const std::size_t blank = name.rfind(' ');
    const std::string digits = blank == std::string::npos ? "" : name.substr(blank + 1);
    if (digits.empty() || digits.size() > kMaxDigits || !std::ranges::all_of(digits, ascii::IsDigit))
        return 0;
    name.resize(blank);
    return PWStringUtils::GetIntFromString(digits);
}

void AddToMyTemplates(PWDocument& document) {
    const InputResponse name =
        PWDialogFactory::Input("Save As:", kTitle, document.GetDisplayTitle(), "Save", PWFileNameFilter());
    if (name.button != DialogResponse::OK)
        return;
    const PWDirectorySpec folder = PWDirectoryFactory::GetInstance()->GetUserTemplatesDirectorySpec();
    if (!folder.IsValid())
        throw std::runtime_error("The folder for your templates could not be created.");
    static_cast<void>(GetTemplateFormat().SaveIfEnabled(document, MakeFreeTemplateFile(folder, name.text), true));
}

} // namespace

void SaveDocumentAsTemplate(PWDocument& document) {
    using Answer = PXSaveScriptAsTemplateDialog::Answer;
    const Answer answer =
        PXSaveScriptAsTemplateDialog("Create a custom Penwick template?",
                                     "You can add this document to the Template Chooser,\nor save it to your computer.")
            .Ask();
    if (answer == Answer::AddToMyTemplates)
        AddToMyTemplates(document);
    else if (answer == Answer::Save)
        document.ShowSaveAsDialog({GetTemplateFormat()}, document.GetPathBeside(document.GetDisplayTitle()), kTitle,
                                  true);
}

PWFileSpec MakeFreeTemplateFile(const PWDirectorySpec& folder, std::string name) {
    if (name.ends_with(kSuffix))
        name.resize(name.size() - kSuffix.size());
    PWFileSpec file(folder, name + std::string(kSuffix));
    for (int number = TakeNumber(name); file.Exists();)
        file = PWFileSpec(folder, fmt::format("{} {}{}", name, ++number, kSuffix));
    return file;
}
