#include "OffscreenMain.h"
#include "PlainTextScript.h"
#include "core/streams/PWMemObject.h"
#include "core/streams/PWMemStreamIMP.h"
#include "document/PWSPDocument.h"
#include "formats/export/PWExportObjectFactory.h"
#include "formats/import/ScriptImport.h"
#include "formats/rtf/RTFDocument.h"
#include "platform/qt/graphics/PXGraphicsServices.h"

#include <QGuiApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <fmt/format.h>

// The time of each must grow in line with the number of pages.

namespace {

constexpr int kScenesPerPage = 4;
constexpr int kRooms = 50;

std::string MakePlainText(std::int64_t pages) {
    std::string text;
    for (int scene = 0; scene < pages * kScenesPerPage; ++scene) {
        text += fmt::format("INT. ROOM {} - NIGHT\n\nShe crosses the room to the window, and says nothing.\n\n"
                            "ANNA\nThe boats are not coming back tonight, whatever he told you.\n\nBEN\nI know.\n\n",
                            scene % kRooms);
    }
    return text;
}

std::string Export(PWSPDocument& document, std::string_view type) {
    PWMemObject memory;
    PWMemStreamIMP store(memory);
    benchmark::DoNotOptimize(PWExportObjectFactory().Create(type, {document, store, {}})->Export());
    return std::string(memory.GetBytes());
}

void ImportText(benchmark::State& state) {
    const std::string text = MakePlainText(state.range());
    for (auto _ : state)
        bench::ScriptFromPlainText(text);
}

void ImportRTF(benchmark::State& state) {
    const std::string rtf = Export(*bench::ScriptFromPlainText(MakePlainText(state.range())), exporttypes::kRTF);
    for (auto _ : state) {
        const auto document = bench::ScriptFromPlainText({});
        benchmark::DoNotOptimize(ImportRichText(pw::rtf::Read(rtf), *document->GetScriptText()));
    }
}

void ExportAs(benchmark::State& state, std::string_view type) {
    const auto document = bench::ScriptFromPlainText(MakePlainText(state.range()));
    for (auto _ : state)
        Export(*document, type);
}

void Lengths(benchmark::internal::Benchmark* benchmark) {
    benchmark->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);
}

BENCHMARK(ImportText)->Apply(Lengths);
BENCHMARK(ImportRTF)->Apply(Lengths);
BENCHMARK_CAPTURE(ExportAs, RTF, exporttypes::kRTF)->Apply(Lengths);
BENCHMARK_CAPTURE(ExportAs, HTML, exporttypes::kHTML)->Apply(Lengths);
BENCHMARK_CAPTURE(ExportAs, Table, exporttypes::kTabDelimited)->Apply(Lengths);
BENCHMARK_CAPTURE(ExportAs, Scheduling, exporttypes::kScheduling)->Apply(Lengths);

} // namespace

int main(int argc, char** argv) {
    return bench::RunOffscreenBenchmarks(argc, argv);
}
