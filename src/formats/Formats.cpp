#include "formats/Formats.h"

#include "formats/PWTextScrapConverter.h"
#include "formats/export/PWExportObjectFactory.h"
#include "formats/export/PWTextLikeFormat.h"
#include "tables/keys/NumberedStrings.h"
#include "xml/saving/PWExportFormats.h"

namespace {

constexpr std::pair<ExportFormat, PWTextLikeFormat::Definition> kFormats[] = {
    {ExportFormat::RichText, {exporttypes::kRTF, "rtf", strings::kRtfFilter}},
    {ExportFormat::PlainText, {exporttypes::kPlainText, "txt", strings::kPlainTextFilter}},
    {ExportFormat::TextWithLayout, {exporttypes::kLayoutText, "txt", strings::kLayoutTextFilter}},
    {ExportFormat::HTML, {exporttypes::kHTML, "html", strings::kHtmlFilter}},
    {ExportFormat::Scheduling, {exporttypes::kScheduling, "sex", strings::kSchedulingFilter}},
    {ExportFormat::FileConverter, {exporttypes::kFileConverter, "fcf", strings::kFileConverterFilter}},
    {ExportFormat::ScriptBasedEditing, {exporttypes::kScriptBasedEditing, "txt", strings::kScriptBasedEditingFilter}},
    {ExportFormat::TabDelimited, {exporttypes::kTabDelimited, "txt", strings::kTabDelimitedFilter}},
};

} // namespace

void InstallFormats() {
    PWScrapConverter::SetInstance(std::make_unique<PWTextScrapConverter>());
    for (const auto& entry : kFormats) {
        PWExportFormats::GetInstance()->Add(
            entry.first, [&entry](const PWDocument&) { return std::make_shared<PWTextLikeFormat>(entry.second); });
    }
}
