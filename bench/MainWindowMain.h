#pragma once

#include "app/PXPenwickApp.h"
#include "online/PWFirstRun.h"
#include "platform/prefs/PWPreference.h"
#include "platform/qt/PXPlatformServices.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QtTest/QTest>
#include <benchmark/benchmark.h>

namespace bench {

/// Runs the benchmarks that the command line names in the program's own main window, offscreen, with settings and
/// data of their own and as a writer who has used the program before. `app` points to the program while they run.
inline int RunInMainWindow(int argc, char** argv, PXPenwickApp*& app) {
    constexpr QSize kWindowSize(1200, 1000);
    const QTemporaryDir settings;
    qputenv("XDG_CONFIG_HOME", settings.path().toLocal8Bit());
    qputenv("XDG_DATA_HOME", settings.path().toLocal8Bit());
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const QApplication application(argc, argv);
    const PXPlatformServices services;
    PXPenwickApp program;
    app = &program;
    PWPreference().Save(PWFirstRun::kKey, false);
    program.StartSession({});
    QWidget& window = program.GetMainFrame();
    window.setWindowState(Qt::WindowNoState);
    window.resize(kWindowSize);
    window.activateWindow();
    if (!QTest::qWaitForWindowActive(&window))
        qFatal("The window did not get the keyboard.");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    app = nullptr;
    return 0;
}

} // namespace bench
