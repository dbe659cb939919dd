#include "tests/app/support/RealProgramBusTest.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

void RealProgramBusTest::SetUp() {
    RealProgramTest::SetUp();
    mBusUp = StartAccessibilityBus();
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
