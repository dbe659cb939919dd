#include "app/Conversion.h"
#include "app/PWPenwickApp.h"
#include "app/PXPenwickApp.h"
#include "app/startup/PWCrashHandler.h"
#include "app/startup/PXCommandLineInfo.h"
#include "app/startup/PXSingleInstance.h"
#include "core/errors/PWErrors.h"
#include "platform/analytics/PWAnalytics.h"
#include "platform/linux/PXCodePages.h"
#include "platform/qt/PXPlatformServices.h"
#include "platform/qt/ui/PXStrayKeys.h"

#include <QApplication>
#include <fmt/format.h>

namespace {

constexpr int kUsageFailure = 2;

/// Catches whatever an event handler throws, since Qt cannot pass it on.
class GuardedApplication final : public QApplication {
public:
    using QApplication::QApplication;

    bool notify(QObject* receiver, QEvent* event) override {
        bool handled = true;
        pw::RunGuarded([&] { handled = QApplication::notify(receiver, event); });
        return handled;
    }
};

int Edit(const PXCommandLineInfo& commandLine, char** programName) {
    // Before Qt starts a thread. A conversion, over in a moment, has no use for it.
    PXCodePages::MoveOntoLargePages();
    int argumentCount = 1; // The rest are ours, not Qt's.
    const GuardedApplication application(argumentCount, programName);

    PXSingleInstance instance;
    if (instance.HandOver(commandLine.requests))
        return EXIT_SUCCESS;

    const PXPlatformServices services;
    const PXStrayKeys strayKeys;
    if (commandLine.shareUsage)
        PWAnalytics::GetInstance()->SetOptIn(*commandLine.shareUsage);
    PXPenwickApp penwick;
    const PWCrashHandler crashHandler([&penwick] { penwick.RescueDocuments(); });
    // A program whose main window has closed shows nothing that it is handed, however long it takes to end.
    instance.Listen([&penwick](const PXSingleInstance::Requests& requests) { penwick.OpenRequests(requests); },
                    [&penwick] { return penwick.IsStartingUp() || penwick.GetMainFrame().isVisible(); });
    penwick.GetMainFrame().HoldIdleWorkUntilPainted();
    penwick.StartSession(commandLine.requests);
    return QApplication::exec();
}

int Convert(const PXCommandLineInfo& commandLine, char** programName) {
    // Neither a display nor the desktop's look is needed, or waited for.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qunsetenv("QT_QPA_PLATFORMTHEME");
    // What Qt has to remark, on a missing runtime folder for one, is no failure of the conversion.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
        if (type == QtFatalMsg)
            fmt::print(stderr, "penwick: {}\n", message.toStdString());
    });
    int argumentCount = 1;
    const QGuiApplication application(argumentCount, programName);

    const PXPlatformServices services(PXPlatformServices::Mode::Headless);
    PWPenwickApp penwick;
    penwick.Start();
    ConvertToPDF(commandLine);
    return EXIT_SUCCESS;
}

int Run(const PXCommandLineInfo& commandLine, char** programName) {
    switch (commandLine.job) {
    case PXCommandLineInfo::Job::ShowHelp:
        fmt::print("{}", PXCommandLineInfo::GetHelp());
        return EXIT_SUCCESS;
    case PXCommandLineInfo::Job::ShowVersion:
        fmt::print("Penwick {}\n", PENWICK_VERSION);
        return EXIT_SUCCESS;
    case PXCommandLineInfo::Job::Convert:
        return Convert(commandLine, programName);
    default:
        return Edit(commandLine, programName);
    }
}

} // namespace

int main(int argc, char** argv) {
    try {
        return Run(PXCommandLineInfo::Parse(std::vector<std::string>(argv + 1, argv + argc)), argv);
    } catch (const PXCommandLineInfo::UsageError& mistake) {
        fmt::print(stderr, "penwick: {}; try --help\n", mistake.what());
        return kUsageFailure;
    } catch (const std::exception& failure) {
        fmt::print(stderr, "penwick: {}\n", pw::DescribeException(failure));
        return EXIT_FAILURE;
    }
}
