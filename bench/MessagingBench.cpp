#include "core/messaging/PWNotificationCenter.h"
#include "core/streams/PWMemObject.h"
#include "core/streams/PWOStream.h"

#include <benchmark/benchmark.h>

namespace {

struct Listener : PWObserver {
    void Notify(const PWNotification& notification) override { benchmark::DoNotOptimize(&notification); }
};

/// A post must cost the same however many observers wait for other names.
void PostAmongOtherObservers(benchmark::State& state) {
    std::vector<Listener> others(state.range());
    for (Listener& other : others)
        pw::Notifications().AddObserver(&other, notifications::kUpdateBoards);
    Listener listener;
    pw::Notifications().AddObserver(&listener, notifications::kTextChanged);
    for (auto _ : state)
        pw::Notifications().PostGenericNotification(notifications::kTextChanged);
}
BENCHMARK(PostAmongOtherObservers)->Arg(10)->Arg(100'000);

/// Writing must grow in line with the length.
void WriteIntegersToMemory(benchmark::State& state) {
    for (auto _ : state) {
        PWMemObject memory;
        PWOStream stream(memory);
        for (int i = 0; i < state.range(); ++i)
            stream << i;
    }
    state.SetItemsProcessed(state.iterations() * state.range());
}
BENCHMARK(WriteIntegersToMemory)->Arg(1'000)->Arg(1'000'000);

} // namespace

BENCHMARK_MAIN();
