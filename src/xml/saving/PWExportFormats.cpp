#include "xml/saving/PWExportFormats.h"

#include "document/PWSPDocument.h"

namespace {

bool NeedsScript(ExportFormat format) {
    using enum ExportFormat;
    return format == Scheduling || format == FileConverter || format == ScriptBasedEditing || format == TabDelimited;
}

} // namespace

std::vector<PWSaveAsFormat> PWExportFormats::GetFormatsFor(const PWDocument& document) const {
    const bool isScript = dynamic_cast<const PWSPDocument*>(&document) != nullptr;
    std::vector<PWSaveAsFormat> formats;
    for (const auto& [format, create] : mFactories) {
        if (isScript || !NeedsScript(format))
            formats.emplace_back(create(document));
    }
    return formats;
}
