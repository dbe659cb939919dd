#pragma once

#include "tests/app/support/RealProgramTest.h"

#include <QImage>
#include <QJsonObject>
#include <QProcess>
#include <QRect>
#include <QStringList>

#include <functional>
#include <memory>

/// A real program on the desktop's accessibility bus, worked with keys that wait for the bus to hear of them and read
/// as a screen reader reads it. Each test begins with NeedAccessibilityBus.
class RealProgramBusTest : public RealProgramTest {
protected:
    static constexpr int kReadPatience = 45'000;

    void SetUp() override;

    QJsonObject Read(const QStringList& question) { return ReadBus(question); }
    QJsonObject ReadUntil(const QStringList& question, const std::function<bool(const QJsonObject&)>& met) {
        return ReadBusUntil(question, met, kReadPatience);
    }
    /// Starts a reader that waits for what the program says next, such as a context menu that opens; it listens once
    /// this returns. `Heard` gives its answer.
    std::unique_ptr<QProcess> Listen(const QStringList& question);
    QJsonObject Heard(QProcess& listener);

    /// The bridge tells a screen reader what has the keyboard only after each key has been handled.
    void Press(const QString& keys);
    void Type(const QString& text);

    /// Tab, or Shift+Tab, until what has the keyboard, as the bus reader's focus tells it, is what `wanted`
    /// accepts; whether it came.
    [[nodiscard]] bool TabUntil(const std::function<bool(const QJsonObject&)>& wanted, bool backwards = false);
    /// Tab, or Shift+Tab, until the control of that name has the keyboard; whether it came.
    [[nodiscard]] bool TabTo(const QString& name, bool backwards = false);

    /// What has the keyboard, as the bus reader tells it.
    [[nodiscard]] QJsonObject Focused() { return Read({"focus"})["focus"].toObject(); }
    /// Whether what has the keyboard is a cell of the Navigator's table, rather than of the list of its columns.
    [[nodiscard]] static bool InNavigatorTable(const QJsonObject& at);
    /// Saves the Navigator's table as `name` in the test's folder, through its Export button and the file dialog, and
    /// gives the file's text once it is written. The keyboard then goes back to the window of that title, as a
    /// window manager would give it.
    std::string ExportNavigatorTable(const std::string& name, const QString& window);

    /// A click of the pointer's button (1 left, 3 right) at the point of the screen.
    void Click(const QPoint& at, int button = 1);
    /// The screen as it shows now.
    QImage Screen();
    /// A rectangle of the screen as the bus reader gives it: x, y, width and height.
    [[nodiscard]] static QRect RectOf(const QJsonValue& at);

    /// Set PENWICK_PICTURES to a folder to keep a picture of the screen at each step.
    void KeepPicture(const QString& name);
    /// Every button, box, field, list and table on the screen has a name that a screen reader can say.
    void ExpectEveryControlNamed(const char* when);
};
