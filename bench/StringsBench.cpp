#include "core/strings/PWStringUtils.h"
#include "core/styles/PWAttributedString.h"

#include <benchmark/benchmark.h>

namespace {

constexpr std::string_view kLine = "JOHN'S hat  falls;   Éva and John laugh.\r";

std::string Lines(std::int64_t count) {
    std::string text;
    while (count-- > 0)
        text += kLine;
    return text;
}

void AppendStyledText(benchmark::State& state) {
    const PWFontDesc styles[] = {PWFontDesc::StyleOn(PWStyleBits::Bold), PWFontDesc::StyleOff(PWStyleBits::Bold)};
    for (auto _ : state) {
        PWAttributedString string;
        for (std::int64_t line = 0; line < state.range(0); ++line)
            string.AppendText(kLine, styles[line % 2]);
        benchmark::DoNotOptimize(string);
    }
}

void CollapseSpaces(benchmark::State& state) {
    const std::string text = Lines(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(PWStringUtils::ReplaceAll(text, "  ", " "));
}

void RenameCharacter(benchmark::State& state) {
    const std::string original = Lines(state.range(0));
    for (auto _ : state) {
        std::string text = original;
        PWStringUtils::ReplaceWords(text, "john", "Ann", true, true, true);
        benchmark::DoNotOptimize(text);
    }
}

// Ten times the lines should take ten times as long.
BENCHMARK(AppendStyledText)->Arg(1'000)->Arg(10'000)->Unit(benchmark::kMillisecond);
BENCHMARK(CollapseSpaces)->Arg(1'000)->Arg(10'000)->Unit(benchmark::kMillisecond);
BENCHMARK(RenameCharacter)->Arg(1'000)->Arg(10'000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
