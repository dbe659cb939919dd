#pragma once

#include "core/PWAbstractSingleton.h"
#include "platform/qt/graphics/PXGraphicsServices.h"

#include <QGuiApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <functional>

namespace bench {

/// Runs the benchmarks that the command line names, offscreen and with settings of their own, so that nothing a
/// benchmark does (tracking makes up a writer, for one) ends up in the user's preferences. `Application` is
/// QApplication where the benchmarks show widgets; `prepare` runs once the application and the graphics are there.
template <typename Application = QGuiApplication>
int RunOffscreenBenchmarks(int argc, char** argv, const std::function<void()>& prepare = {}) {
    const QTemporaryDir settings;
    qputenv("XDG_CONFIG_HOME", settings.path().toLocal8Bit());
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const Application application(argc, argv);
    InstallGraphicsServices();
    if (prepare)
        prepare();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    pw::ShutDownSingletons();
    return 0;
}

} // namespace bench
