#include "xml/saving/PWXMLFormat.h"

#include "core/PWScopedHandler.h"
#include "document/PWEngineDocument.h"
#include "platform/files/PWFile.h"
#include "tables/keys/NumberedStrings.h"

std::string PWXMLFormat::GetDescription() const {
    return strings::kDocumentFilter.GetString();
}

bool PWXMLFormat::Save(PWDocument& document, const PWFileSpec& file, bool saveCopy) {
    dynamic_cast<PWEngineDocument&>(document).SaveToFile(PWFile(file), saveCopy);
    if (!saveCopy) {
        document.SetFileSpec(file);
        document.SetTitle(file.GetFileName());
    }
    return true;
}

std::string PWPenwickTemplateFormat::GetDescription() const {
    return strings::kTemplateFilter.GetString();
}

bool PWPenwickTemplateFormat::Save(PWDocument& document, const PWFileSpec& file, bool saveCopy) {
    const PWScopedHandler restore([&document, was = document.IsTemplate()] { document.SetTemplate(was); });
    document.SetTemplate(true);
    return PWXMLFormat::Save(document, file, saveCopy);
}
