#include "app/Conversion.h"

#include "app/DocumentOpening.h"
#include "app/startup/PXCommandLineInfo.h"
#include "core/PWScopedHandler.h"
#include "core/errors/PWErrors.h"
#include "core/errors/PWException.h"
#include "document/PWSPDocument.h"
#include "platform/files/PWFile.h"
#include "platform/prefs/PWPrintSettings.h"
#include "printing/pdf/PWPDFExportObject.h"
#include "script/PWScript.h"
#include "script/boards/PWScriptBoardFactory.h"
#include "script/processors/PWAutoCastListProcessor.h"

#include <algorithm>
#include <fmt/format.h>

namespace {

/// Gives whatever goes wrong in the work as one line that begins with the file's name.
template <typename Work>
auto WorkOn(const std::string& path, Work work) {
    try {
        return work(PWFileSpec(path));
    } catch (const std::exception& failure) {
        std::string message = fmt::format("{}: {}", path, pw::DescribeException(failure));
        std::ranges::replace(message, '\n', ' ');
        throw PWException(message);
    }
}

std::shared_ptr<PWEngineDocument> Read(const PWFileSpec& file) {
    const std::shared_ptr<PWEngineDocument> document = DocumentOpening::ReadDocument(PWFile(file));
    document->SetTitle(file.GetFileName());
    if (const auto script = std::dynamic_pointer_cast<PWSPDocument>(document))
        script->GetScript()->GetAutoCastListProcessor().UpdateAllCastLists();
    return document;
}

} // namespace

void ConvertToPDF(const PXCommandLineInfo& commandLine) {
    PWPrintSettings& settings = PWPrintSettings::GetPrintSettings();
    settings.Reset();
    settings.titlePage = commandLine.includeTitlePage;

    // A conversion neither shows the script's boards nor saves them, so it reads the script without them: laying
    // out the Story Map's timeline as a long script loads was a fifth of converting it.
    std::unique_ptr<PWScriptBoardFactory> boards = PWScriptBoardFactory::ExchangeInstance(nullptr);
    const PWScopedHandler restore([&boards] { PWScriptBoardFactory::SetInstance(std::move(boards)); });
    const std::shared_ptr<PWEngineDocument> document = WorkOn(commandLine.source, Read);
    WorkOn(commandLine.destination, [&](const PWFileSpec& file) { PWPDFExportObject().Save(*document, file, true); });
}
