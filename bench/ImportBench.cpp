#include "document/PWSPDocument.h"
#include "formats/import/FileImport.h"
#include "formats/import/pdf/PWPDFImportUtils.h"
#include "formats/legacy/PWFourFileReader.h"
#include "platform/files/PWFile.h"
#include "platform/qt/graphics/PXGraphicsServices.h"
#include "script/PWScript.h"
#include "script/elements/PWElementList.h"
#include "script/text/PWSPText.h"
#include "tests/formats/support/LegacyBytes.h"
#include "textengine/TextRecord.h"
#include "xml/XMLFormat.h"
#include "xml/document/PWXMLDocument.h"
#include "xml/document/PWXMLDocumentFactory.h"

#include <QGuiApplication>
#include <QTemporaryDir>
#include <fmt/format.h>

#include <chrono>
#include <ctime>
#include <fstream>
#include <functional>
#include <limits>
#include <optional>

// Opening a script that came from elsewhere, in this process, best of three, printed as JSON for scripts/bench:
//   ImportBench pdf SCRIPT.pdf     the whole import, and the extraction of the pages' text alone
//   ImportBench legacy SCRIPT.pwx  the script read from its file, and from an older binary document of the same script

namespace {

constexpr int kRuns = 3;

struct Time {
    double wall = std::numeric_limits<double>::max();
    double processor = std::numeric_limits<double>::max();
};

Time Best(const std::function<void()>& work) {
    Time best;
    for (int run = 0; run < kRuns; ++run) {
        const auto wallStart = std::chrono::steady_clock::now();
        const std::clock_t processorStart = std::clock();
        work();
        const std::chrono::duration<double, std::milli> wall = std::chrono::steady_clock::now() - wallStart;
        best.wall = std::min(best.wall, wall.count());
        best.processor =
            std::min(best.processor, 1000.0 * static_cast<double>(std::clock() - processorStart) / CLOCKS_PER_SEC);
    }
    return best;
}

std::string Json(const Time& time) {
    return fmt::format(R"({{"wall": {:.3f}, "processor": {:.3f}}})", time.wall, time.processor);
}

std::string ReadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

std::shared_ptr<PWSPDocument> NewDocument() {
    auto document = std::make_shared<PWSPDocument>();
    document->InitializeNew();
    return document;
}

std::shared_ptr<PWSPDocument> OpenXML(const std::string& path) {
    const auto reader = PWXMLDocumentFactory::GetInstance()->ParseFromString(ReadFile(path));
    if (!reader)
        throw std::runtime_error(path + " is not a document");
    auto document = std::make_shared<PWSPDocument>();
    document->ReadFromXML(*reader, path);
    return document;
}

/// The script as the old program stored it: the engine's text with the elements behind it, and the header in front.
std::string WriteLegacy(PWSPDocument& document) {
    std::optional<std::string> bytes = legacy_bytes::Write(
        document.GetScriptText()->EngineRef(), {legacy_bytes::PackElements(document.GetScript()->GetElementList())});
    if (!bytes)
        throw std::runtime_error("the older document could not be written");
    return *std::move(bytes);
}

std::string MeasurePdf(const std::string& path) {
    const PWFile file{PWFileSpec(path)};
    const Time extraction = Best([&] {
        std::string header, footer;
        std::vector<PWTitlePageEntry> entries;
        (void)PWPDFImportUtils::ExtractTextFromFile(file, header, footer, entries);
    });
    const Time import = Best([&] {
        if (!ImportFile(file, *NewDocument()))
            throw std::runtime_error(path + " did not import");
    });
    return fmt::format(R"({{"import": {}, "extraction": {}}})", Json(import), Json(extraction));
}

std::string MeasureLegacy(const std::string& path) {
    const Time xml = Best([&] { (void)OpenXML(path); });
    const auto source = OpenXML(path);
    const std::string legacy = WriteLegacy(*source);
    const auto bytes = textengine::ByteSpan(reinterpret_cast<const std::uint8_t*>(legacy.data()), legacy.size());
    const Time binary = Best([&] {
        const auto document = NewDocument();
        if (!PWFourFileReader().ReadDocument(bytes, *document) ||
            document->GetScriptText()->GetLength() != source->GetScriptText()->GetLength())
            throw std::runtime_error("the older document was not read whole");
    });
    return fmt::format(R"({{"xml": {}, "legacy": {}}})", Json(xml), Json(binary));
}

} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    if (arguments.size() != 2 || (arguments[0] != "pdf" && arguments[0] != "legacy")) {
        fmt::print(stderr, "Usage: ImportBench pdf SCRIPT.pdf | legacy SCRIPT.pwx\n");
        return EXIT_FAILURE;
    }
    const QTemporaryDir settings;
    qputenv("XDG_CONFIG_HOME", settings.path().toLocal8Bit());
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const QGuiApplication application(argc, argv);
    InstallGraphicsServices();
    InstallXMLFormat();
    try {
        fmt::print("{}\n", arguments[0] == "pdf" ? MeasurePdf(arguments[1]) : MeasureLegacy(arguments[1]));
    } catch (const std::exception& failure) {
        fmt::print(stderr, "{}\n", failure.what());
        return EXIT_FAILURE;
    }
}
