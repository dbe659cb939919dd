#include "tests/app/support/RealProgramBusTest.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

void RealProgramBusTest::SetUp() {
    RealProgramTest::SetUp();
    StartAccessibilityBus();
}

std::unique_ptr<QProcess> RealProgramBusTest::Listen(const QStringList& question) {
    auto listener = std::make_unique<QProcess>();
    listener->setProcessEnvironment(environment);
    listener->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    listener->start(QT_TESTCASE_SOURCEDIR "/app/bus/read-bus", question);
    // Its first line says that it listens.
    EXPECT_TRUE(listener->waitForReadyRead(kPatience) && listener->readLine().trimmed() == "listening")
        << "the bus reader did not start listening";
    return listener;
}

QJsonObject RealProgramBusTest::Heard(QProcess& listener) {
    // A reader that has already finished answers no wait.
    if (listener.state() != QProcess::NotRunning && !listener.waitForFinished(kPatience))
        return {};
    if (listener.exitStatus() != QProcess::NormalExit || listener.exitCode() != 0)
        return {};
    return QJsonDocument::fromJson(listener.readAllStandardOutput()).object();
}

void RealProgramBusTest::Press(const QString& keys) {
    RealProgramTest::Press(keys);
    QTest::qWait(300);
}

void RealProgramBusTest::Type(const QString& text) {
    XDoTool({"type", "--delay", "30", text});
}

bool RealProgramBusTest::TabUntil(const std::function<bool(const QJsonObject&)>& wanted, bool backwards) {
    // More than any window of the program holds between two of its controls.
    constexpr int kMostTabStops = 20;
    for (int stop = 0; stop < kMostTabStops; ++stop) {
        if (wanted(Read({"focus"})["focus"].toObject()))
            return true;
        Press(backwards ? "shift+Tab" : "Tab");
    }
    return wanted(Read({"focus"})["focus"].toObject());
}

bool RealProgramBusTest::TabTo(const QString& name, bool backwards) {
    return TabUntil([&name](const QJsonObject& at) { return at["name"].toString() == name; }, backwards);
}

bool RealProgramBusTest::InNavigatorTable(const QJsonObject& at) {
    return at["role"] == "table cell" && at["window"] == "Navigator" && at["parent"] != "Columns shown";
}

std::string RealProgramBusTest::ExportNavigatorTable(const std::string& name, const QString& window) {
    // F6 reaches the Navigator from the script, and Ctrl+Tab leaves a table, whose cells Tab moves between.
    if (Focused()["window"] != "Navigator")
        Press("F6");
    if (InNavigatorTable(Focused()))
        Press("ctrl+Tab");
    EXPECT_TRUE(TabTo("Export"));
    Press("space");
    QTest::qWait(1500);
    Press("ctrl+a");
    Type(QString::fromStdString(folder.Path(name)) + '\r');
    EXPECT_TRUE(QTest::qWaitFor([&] { return !folder.Read(name).empty(); }, kPatience)) << name << " was not written";
    // The display has no window manager to give the window the keyboard again once the dialog has gone.
    EXPECT_TRUE(Activate(window));
    return folder.Read(name);
}

void RealProgramBusTest::Click(const QPoint& at, int button) {
    XDoTool({"mousemove", QString::number(at.x()), QString::number(at.y()), "click", QString::number(button)});
}

QImage RealProgramBusTest::Screen() {
    const QString picture = QString::fromStdString(folder.Path("screen.png"));
    Run("import", {"-window", "root", picture});
    return QImage(picture);
}

QRect RealProgramBusTest::RectOf(const QJsonValue& at) {
    return {at["x"].toInt(), at["y"].toInt(), at["width"].toInt(), at["height"].toInt()};
}

void RealProgramBusTest::KeepPicture(const QString& name) {
    if (const QString pictures = qEnvironmentVariable("PENWICK_PICTURES"); !pictures.isEmpty())
        Run("import", {"-window", "root", pictures + "/Bus " + name + ".png"});
}

void RealProgramBusTest::ExpectEveryControlNamed(const char* when) {
    const QJsonArray unnamed = Read({"unnamed"})["unnamed"].toArray();
    EXPECT_TRUE(unnamed.isEmpty()) << "unnamed controls " << when << ": "
                                   << QJsonDocument(unnamed).toJson().toStdString();
}
