#include "formats/export/PWExportObjectFactory.h"

#include "formats/export/PWFileConverterExportObject.h"
#include "formats/export/PWHTMLTextExportObject.h"
#include "formats/export/PWRTFExportObject.h"
#include "formats/export/PWSchedExportObject.h"
#include "formats/export/PWTabDelimitedExportObject.h"
#include "formats/export/PWTextExportObject.h"

std::unique_ptr<PWExportObject> PWExportObjectFactory::Create(std::string_view type, const PWExportJob& job) const {
    using namespace exporttypes;
    using enum PWLayoutTextExportObject::Margins;
    if (type == kLayoutText || type == kScriptBasedEditing)
        return std::make_unique<PWLayoutTextExportObject>(job, type == kLayoutText ? Empty : HeadersAndNumbers);
    if (type == kHTML)
        return std::make_unique<PWHTMLTextExportObject>(job);
    if (type == kFileConverter)
        return std::make_unique<PWFileConverterExportObject>(job);
    if (type == kRTF)
        return std::make_unique<PWRTFExportObject>(job);
    if (type == kTabDelimited)
        return std::make_unique<PWTabDelimitedExportObject>(job);
    if (type == kScheduling)
        return std::make_unique<PWSchedExportObject>(job);
    return std::make_unique<PWTextExportObject>(job);
}
