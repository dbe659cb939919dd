#include "tests/app/support/RealProgramTest.h"

#include "core/files/PWProgramPaths.h"
#include "document/safety/PWRecoveryRecord.h"
#include "navigator/shell/PWNavigatorPalette.h"
#include "online/PWFirstRun.h"
#include "platform/prefs/PWAppPrefs.h"
#include "platform/prefs/PWPreference.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QTest>

#include <csignal>

namespace {

constexpr char kSystemCertificates[] = "/etc/ssl/certs";
constexpr int kBusPatience = 10'000;
constexpr std::string_view kCrashReportEnding = ".dmp";
/// Set to 1 where every machine has the accessibility bus, as in CI: a test that needs it then fails without it.
constexpr char kRequireBusVariable[] = "PENWICK_REQUIRE_ACCESSIBILITY_BUS";

/// Where the desktop keeps the launcher of its accessibility bus.
QString BusLauncher() {
    for (const char* folder : {"/usr/libexec", "/usr/lib/at-spi2-core", "/usr/lib/at-spi2"}) {
        const QString launcher = QString(folder) + "/at-spi-bus-launcher";
        if (QFileInfo(launcher).isExecutable())
            return launcher;
    }
    return {};
}

/// Runs a tool to its end and gives what it wrote, trimmed.
QString Output(const QString& tool, const QStringList& arguments, const QProcessEnvironment& environment) {
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(tool, arguments);
    EXPECT_TRUE(process.waitForFinished(RealProgramTest::kPatience)) << tool.toStdString();
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

} // namespace

void RealProgramTest::SetUp() {
    mDisplay.start("Xvfb", {"-displayfd", "1", "-screen", "0", screenSize + "x24", "-nolisten", "tcp", "-noreset"});
    ASSERT_TRUE(mDisplay.waitForReadyRead(kPatience)) << "Xvfb did not start";
    environment.insert("DISPLAY", ":" + mDisplay.readAllStandardOutput().trimmed());
    environment.insert("QT_QPA_PLATFORM", "xcb");
    environment.insert("TMPDIR", QString::fromStdString(folder.Path()));

    // The desktop's opener, first on the path, only notes what it was given.
    const std::string opener =
        folder.Write("bin/xdg-open", "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" + folder.Path("opened.txt") + "'\n");
    QFile::setPermissions(QString::fromStdString(opener), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    environment.insert("PATH", QString::fromStdString(folder.Path("bin")) + ":" + environment.value("PATH"));

    PWRecoveryRecord::Clear();
    PWPreference().Save(PWFirstRun::kKey, false);
    // Hidden, as on a first start, whatever the program of the test before left open.
    PWPreference().Save(PWNavigatorPalette::kVisibleKey, false);
    // The classic menus, reached with Alt and their mnemonics.
    PWAppPrefs::GetAppPrefs().SetRibbonShown(false);
}

void RealProgramTest::TearDown() {
    // The program leaves the buses before they go.
    for (QProcess* process : {&program, &mBusLauncher, &mSessionBus}) {
        process->terminate();
        if (!process->waitForFinished(kPatience / 4))
            process->kill();
        process->waitForFinished(kPatience / 4);
    }
    mDisplay.terminate();
    mDisplay.waitForFinished(kPatience);
    // Only now: a program that outlived the test may have crashed as the display went.
    KeepCrashReports();
    PWAppPrefs::GetAppPrefs().SetRibbonShown(true);
    PWRecoveryRecord::Clear();
}

void RealProgramTest::KeepCrashReports() {
    // The test's folder is the temporary one of every program that it starts, where a crash report goes.
    for (const std::string& name : folder.List()) {
        if (crashMeant || !name.ends_with(kCrashReportEnding))
            continue;
        ADD_FAILURE() << "a program of the test saved a crash report, " << name << ":\n" << folder.Read(name);
    }
}

void RealProgramTest::Start(QProcess& process, const QStringList& arguments) {
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.start(QString::fromStdString(pw::paths::GetProgramFolder()) + "penwick", arguments);
}

bool RealProgramTest::Signal(QProcess& process, int signal) {
    const qint64 id = process.processId();
    return process.state() == QProcess::Running && id > 0 && ::kill(static_cast<pid_t>(id), signal) == 0;
}

void RealProgramTest::StartTrusting(const QSslCertificate& authority, const QStringList& arguments) {
    const QString certificates = MakeCertificateFolder(authority);
    program.setProcessEnvironment(environment);
    program.setProcessChannelMode(QProcess::ForwardedChannels);
    // unshare and the shell exec in turn, so the process started is the program itself.
    program.start("unshare",
                  QStringList{"--map-root-user", "--mount", "sh", "-c",
                              QString("mount --bind \"$0\" %1 && exec \"$@\"").arg(kSystemCertificates), certificates,
                              QString::fromStdString(pw::paths::GetProgramFolder()) + "penwick"} +
                      arguments);
}

void RealProgramTest::EndDisplay() {
    mDisplay.terminate();
    mDisplay.waitForFinished(kPatience);
}

bool RealProgramTest::CanHaveMountNamespace() {
    return QProcess::execute("unshare", {"--map-root-user", "--mount", "true"}) == 0;
}

QString RealProgramTest::MakeCertificateFolder(const QSslCertificate& authority) {
    const QString copy = QString::fromStdString(folder.Path("certs"));
    EXPECT_EQ(QProcess::execute("cp", {"-a", QString(kSystemCertificates) + "/.", copy}), 0);

    // The folder is looked up by subject hash, and the bundle beside it read whole: the authority goes in both.
    const std::string pem = authority.toPem().toStdString();
    const std::string authorityFile = folder.Write("authority.pem", pem);
    const QString hash = Output(
        "openssl", {"x509", "-subject_hash", "-noout", "-in", QString::fromStdString(authorityFile)}, environment);
    EXPECT_FALSE(hash.isEmpty());
    QFile::copy(QString::fromStdString(authorityFile), copy + "/" + hash + ".0");

    const QString bundle = copy + "/ca-certificates.crt";
    QFile system(QString(kSystemCertificates) + "/ca-certificates.crt");
    QByteArray all = system.open(QFile::ReadOnly) ? system.readAll() : QByteArray();
    QFile::remove(bundle);
    QFile written(bundle);
    EXPECT_TRUE(written.open(QFile::WriteOnly));
    written.write(all + "\n" + QByteArray::fromStdString(pem));
    return copy;
}

QString RealProgramTest::Run(const QString& tool, const QStringList& arguments) {
    return Output(tool, arguments, environment);
}

QString RealProgramTest::XDoTool(const QStringList& arguments) {
    return Run("xdotool", arguments);
}

QRect RealProgramTest::Geometry(const QString& window) {
    QRect geometry;
    for (const QString& line : XDoTool({"getwindowgeometry", "--shell", window}).split('\n')) {
        const int value = line.section('=', 1).toInt();
        if (line.startsWith("X="))
            geometry.moveLeft(value);
        else if (line.startsWith("Y="))
            geometry.moveTop(value);
        else if (line.startsWith("WIDTH="))
            geometry.setWidth(value);
        else if (line.startsWith("HEIGHT="))
            geometry.setHeight(value);
    }
    return geometry;
}

QRect RealProgramTest::GeometryOf(const QString& title) {
    const QString window = XDoTool({"search", "--onlyvisible", "--name", title}).section('\n', -1, -1);
    return window.isEmpty() ? QRect() : Geometry(window);
}

QString RealProgramTest::FindWindow(const QString& title) {
    QString window;
    const auto appeared = [&] {
        // Of several windows of that title, the one on top: a dialog opened over another of the same name.
        window = XDoTool({"search", "--onlyvisible", "--name", title}).section('\n', -1, -1);
        return !window.isEmpty() || program.state() == QProcess::NotRunning;
    };
    return QTest::qWaitFor(appeared, kPatience) ? window : QString();
}

bool RealProgramTest::Focus(const QString& title) {
    const QString window = FindWindow(title);
    if (window.isEmpty())
        return false;
    XDoTool({"windowfocus", "--sync", window});
    return true;
}

bool RealProgramTest::Activate(const QString& title) {
    const QString window = FindWindow(title);
    if (window.isEmpty())
        return false;
    XDoTool({"windowactivate", "--sync", window});
    XDoTool({"windowfocus", "--sync", window});
    return true;
}

QString RealProgramTest::WindowOf(const QProcess& process, const QString& title) {
    QString window;
    (void)QTest::qWaitFor(
        [&] {
            window = XDoTool({"search", "--all", "--onlyvisible", "--pid", QString::number(process.processId()),
                              "--name", title})
                         .section('\n', -1, -1);
            return !window.isEmpty();
        },
        kPatience);
    return window;
}

bool RealProgramTest::Activate(const QProcess& process, const QString& title) {
    const QString window = WindowOf(process, title);
    if (window.isEmpty())
        return false;
    XDoTool({"windowactivate", "--sync", window});
    XDoTool({"windowfocus", "--sync", window});
    return true;
}

int RealProgramTest::Count(const QString& title) {
    const QString found = XDoTool({"search", "--onlyvisible", "--name", title}).trimmed();
    return found.isEmpty() ? 0 : static_cast<int>(found.count('\n')) + 1;
}

bool RealProgramTest::Shows(const QString& title) {
    return !XDoTool({"search", "--onlyvisible", "--name", title}).isEmpty();
}

void RealProgramTest::Type(const QString& text) {
    XDoTool({"type", text});
}

void RealProgramTest::DoubleClick(const QPoint& at) {
    XDoTool({"mousemove", "--sync", QString::number(at.x()), QString::number(at.y())});
    XDoTool({"click", "--repeat", "2", "--delay", "60", "1"});
}

void RealProgramTest::Drag(const QPoint& from, const QPoint& to) {
    XDoTool({"mousemove", "--sync", QString::number(from.x()), QString::number(from.y())});
    XDoTool({"mousedown", "1"});
    constexpr int kSteps = 8;
    for (int step = 1; step <= kSteps; ++step) {
        const QPoint at = from + (to - from) * step / kSteps;
        XDoTool({"mousemove", "--sync", QString::number(at.x()), QString::number(at.y())});
        QTest::qWait(40);
    }
    XDoTool({"mouseup", "1"});
}

void RealProgramTest::Press(const QString& keys) {
    XDoTool(QStringList("key") + keys.split(' '));
}

void RealProgramTest::PressInTurn(const QStringList& keys, int pause) {
    for (const QString& key : keys) {
        Press(key);
        QTest::qWait(pause);
    }
}

int RealProgramTest::CountMenus() {
    // A menu is a window of the program's that is named after the program alone, as its messages are; a search by
    // that name does not find it.
    int menus = 0;
    for (const QString& window : XDoTool({"search", "--onlyvisible", "--class", "^Penwick$"}).split('\n'))
        if (!window.isEmpty() && XDoTool({"getwindowname", window}) == "Penwick")
            ++menus;
    return menus;
}

bool RealProgramTest::OpenMenus(const QStringList& keys) {
    const int before = CountMenus();
    for (int opened = 1; opened <= keys.size(); ++opened) {
        const auto shows = [&] { return CountMenus() == before + opened; };
        // Now and then the menu bar does not hear the key that opens it, as just after a menu has closed: that one
        // key is pressed again. A key in a menu is pressed once, for twice could choose an item.
        const int tries = opened == 1 ? 3 : 1;
        bool shown = false;
        for (int tried = 1; tried <= tries && !shown; ++tried) {
            Press(keys[opened - 1]);
            shown = QTest::qWaitFor(shows, tried < tries ? kPatience / 12 : kPatience);
        }
        if (!shown) {
            ADD_FAILURE() << "the menu of " << keys[opened - 1].toStdString() << " did not show; " << CountMenus()
                          << " of " << before + opened << " show";
            return false;
        }
    }
    return true;
}

bool RealProgramTest::CloseMenus() {
    // One Escape for each menu, once the one before has closed: one more would reach the window beneath.
    for (int open = CountMenus(); open > 0; --open) {
        Press("Escape");
        if (!QTest::qWaitFor([&] { return CountMenus() == open - 1; }, kPatience))
            return false;
    }
    return true;
}

void RealProgramTest::SaveAsPDF(const QString& path, int settle) {
    Press("ctrl+shift+p");
    ASSERT_TRUE(Focus("^Save As PDF"));
    Press("Return");
    ASSERT_TRUE(QTest::qWaitFor([&] { return Count("^Save As PDF") == 2; }, kPatience));
    QTest::qWait(500);
    ASSERT_TRUE(Focus("^Save As PDF"));
    Press("ctrl+a");
    Type(path);
    Press("Return");
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(path) && QFile(path).size() > 0; }, kPatience));
    QTest::qWait(settle);
}

std::string RealProgramTest::EmptyScript() {
    QFile screenplay(QString::fromStdString(pw::paths::GetDataFolder()) + "Templates/Script/Screenplay.pwxt");
    EXPECT_TRUE(screenplay.open(QFile::ReadOnly));
    return screenplay.readAll().replace("Template=\"Yes\"", "Template=\"No\"").toStdString();
}

QString RealProgramTest::MakeScript(const std::string& name) {
    return QString::fromStdString(folder.Write(name, EmptyScript()));
}

std::vector<std::string> RealProgramTest::OpenedAddresses() const {
    std::vector<std::string> addresses;
    QFile opened(QString::fromStdString(folder.Path("opened.txt")));
    if (!opened.open(QFile::ReadOnly))
        return addresses;
    for (const QByteArray& line : opened.readAll().split('\n'))
        if (!line.isEmpty())
            addresses.push_back(line.toStdString());
    return addresses;
}

bool RealProgramTest::StartAccessibilityBus() {
    const QString launcher = BusLauncher();
    if (launcher.isEmpty()) {
        mBusTrouble = "the desktop's bus launcher, at-spi-bus-launcher (at-spi2-core), is not installed";
        return false;
    }
    mSessionBus.start("dbus-daemon", {"--session", "--nofork", "--print-address=1"});
    if (!mSessionBus.waitForReadyRead(kBusPatience)) {
        mBusTrouble = mSessionBus.error() == QProcess::FailedToStart
                          ? "dbus-daemon, for the test's session bus, is not installed"
                          : "dbus-daemon gave no address for the test's session bus";
        return false;
    }
    environment.insert("DBUS_SESSION_BUS_ADDRESS", QString::fromUtf8(mSessionBus.readLine()).trimmed());
    environment.insert("QT_ACCESSIBILITY", "1");
    environment.insert("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
    environment.remove("NO_AT_BRIDGE");
    mBusLauncher.setProcessEnvironment(environment);
    mBusLauncher.start(launcher, {"--launch-immediately"});
    const auto answers = [&] {
        QProcess ask;
        ask.setProcessEnvironment(environment);
        ask.start("dbus-send",
                  {"--session", "--print-reply", "--dest=org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus.GetAddress"});
        return ask.waitForFinished(kBusPatience) && ask.exitCode() == 0 &&
               ask.readAllStandardOutput().contains("unix:");
    };
    if (!QTest::qWaitFor(answers, kBusPatience)) {
        mBusTrouble = launcher.toStdString() + " gave no accessibility bus on the session bus in " +
                      std::to_string(kBusPatience / 1000) + " s";
        return false;
    }
    mBusTrouble.clear();
    return true;
}

bool RealProgramTest::NeedAccessibilityBus() {
    if (mBusTrouble.empty())
        return true;
    if (qEnvironmentVariable(kRequireBusVariable) == "1")
        ADD_FAILURE() << "the accessibility bus could not start, and " << kRequireBusVariable
                      << "=1 lets no test that reads it skip: " << mBusTrouble;
    else
        [this] { GTEST_SKIP() << "the accessibility bus could not start here: " << mBusTrouble; }();
    return false;
}

QJsonObject RealProgramTest::ReadBus(const QStringList& question) {
    QProcess reader;
    reader.setProcessEnvironment(environment);
    reader.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    reader.start(QT_TESTCASE_SOURCEDIR "/app/bus/read-bus", question);
    if (!reader.waitForFinished(kPatience) || reader.exitCode() != 0)
        return {};
    return QJsonDocument::fromJson(reader.readAllStandardOutput()).object();
}

QJsonObject RealProgramTest::ReadBusUntil(const QStringList& question,
                                          const std::function<bool(const QJsonObject&)>& met, int patience) {
    QJsonObject answer;
    // The caller judges the last answer, whichever way the wait ended.
    [[maybe_unused]] const bool settled = QTest::qWaitFor(
        [&] { return met(answer = ReadBus(question)) || program.state() == QProcess::NotRunning; }, patience);
    return answer;
}
