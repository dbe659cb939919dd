#include "platform/graphics/PWGraphics.h"
#include "platform/graphics/PWGraphicsFactory.h"

#include "OffscreenMain.h"

#include <benchmark/benchmark.h>

namespace {

constexpr std::u16string_view kLine = u"She crosses the empty hall and listens at the door a while.";
constexpr int kLinesOnPage = 54;

std::shared_ptr<const PWFont> GetScreenplayFont() {
    return PWGraphicsFactory::Get().GetFont(PWFontRequest{fontnames::kCourier});
}

void MeasureLine(benchmark::State& state) {
    const auto font = GetScreenplayFont();
    std::array<double, kLine.size()> advances{};
    for (auto _ : state) {
        font->GetAdvances(kLine, advances);
        benchmark::DoNotOptimize(advances);
    }
}
BENCHMARK(MeasureLine);

/// A page full of text at the zoom that the argument gives.
void PaintPage(benchmark::State& state) {
    const auto percent = static_cast<int>(state.range());
    const auto font = GetScreenplayFont();
    const auto graphics = PWGraphics::CreateBitmapGraphics(PWRect(0, 0, 612 * percent / 100, 792 * percent / 100));
    graphics->SetZoomPercent(percent);
    for (auto _ : state) {
        for (int line = 0; line < kLinesOnPage; ++line)
            graphics->DrawRun(*font, kLine, {}, {108, 81.0 + 12 * line}, PWColor::kBlack);
    }
}
BENCHMARK(PaintPage)->Arg(100)->Arg(150)->Arg(300)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return bench::RunOffscreenBenchmarks(argc, argv);
}
