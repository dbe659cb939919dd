#pragma once

#include "tests/core/support/TemporaryFolder.h"

#include <QJsonObject>
#include <QPoint>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRect>
#include <QSslCertificate>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

/// The base of tests that run the program itself on an X display of their own and work it with real key events.
/// The program shares the test's scratch settings and data, starts with no first-run questions, the Navigator hidden
/// and the classic menus, and hands every web address to a recording stand-in for the desktop's opener.
class RealProgramTest : public testing::Test {
public:
    /// Only a failure waits this long, in milliseconds.
    static constexpr int kPatience = 60'000;

protected:
    void SetUp() override;
    void TearDown() override;

    /// `program` ends with the test; any other process is the caller's to wait for.
    void Start(QProcess& process, const QStringList& arguments = {});
    /// Sends the signal to the program alone, and only while it runs: a process that has ended has no id, and a
    /// signal sent to id 0 would reach every process of the tests' own group.
    static bool Signal(QProcess& process, int signal);
    /// Starts the program in a mount namespace of its own, where the system's certificate folder is a copy of the
    /// real one that also holds `authority`: it trusts a test server the way it trusts any other, with every check on.
    void StartTrusting(const QSslCertificate& authority, const QStringList& arguments = {});
    /// Ends the X display under the programs on it, as the end of a desktop session does.
    void EndDisplay();
    /// Whether this machine lets an ordinary user have a mount namespace, as StartTrusting needs.
    [[nodiscard]] static bool CanHaveMountNamespace();

    /// Runs a tool on the program's display to its end and gives what it wrote, trimmed.
    QString Run(const QString& tool, const QStringList& arguments);
    QString XDoTool(const QStringList& arguments);
    /// Where the window of that id lies on the screen, as xdotool reads it.
    QRect Geometry(const QString& window);
    /// Where the top visible window of that title lies on the screen; empty when none shows now.
    QRect GeometryOf(const QString& title);
    /// Waits for a visible window with such a title and gives it the keyboard, as a window manager would.
    [[nodiscard]] bool Focus(const QString& title);
    /// Like Focus, and raises the window too, as a click on it would.
    [[nodiscard]] bool Activate(const QString& title);
    /// The top visible window of that process with such a title, once one shows; empty if none came.
    QString WindowOf(const QProcess& process, const QString& title);
    /// Like Activate, for a window of that process: for copies of the program whose windows have the same titles.
    [[nodiscard]] bool Activate(const QProcess& process, const QString& title);
    /// Whether a visible window has such a title now.
    [[nodiscard]] bool Shows(const QString& title);
    /// How many windows of that title show.
    [[nodiscard]] int Count(const QString& title);
    void Type(const QString& text);
    /// Keys as xdotool names them, separated by spaces.
    void Press(const QString& keys);
    /// A double click of the first button there.
    void DoubleClick(const QPoint& at);
    /// Presses the first button there, moves to `to` in steps and lets go, as a hand does.
    void Drag(const QPoint& from, const QPoint& to);
    /// Presses the keys one after another, giving the program `pause` milliseconds after each to open what it opens.
    void PressInTurn(const QStringList& keys, int pause);
    /// Opens a menu for each key, pressing the next one only once the menu that the last one opened shows, for a key
    /// pressed sooner goes to the window beneath. False if a menu did not show.
    [[nodiscard]] bool OpenMenus(const QStringList& keys);
    /// Escape for each menu that shows, in turn; false if one stays.
    [[nodiscard]] bool CloseMenus();
    /// File > Save As PDF of the window in front, by Ctrl+Shift+P, with the options it offers first as they stand,
    /// into `path`; returns once the file holds something, and then `settle` milliseconds more.
    void SaveAsPDF(const QString& path, int settle);
    /// How many of the program's menus show, and messages too.
    [[nodiscard]] int CountMenus();

    /// The text of a script that is empty, made from the screenplay template.
    [[nodiscard]] static std::string EmptyScript();
    /// An empty script with a file of its own, so that saving it asks nothing; gives its path.
    QString MakeScript(const std::string& name);

    /// The addresses that the program gave the desktop to open, in order.
    [[nodiscard]] std::vector<std::string> OpenedAddresses() const;

    /// A session bus of the test's own and the desktop's accessibility bus on it, which a program started after
    /// this joins; false where the desktop's bus launcher is not installed or does not answer.
    bool StartAccessibilityBus();
    /// Whether the bus that StartAccessibilityBus started is up, asked by a test that cannot go on without it. When
    /// it is not, the test is skipped, saying why; and where `PENWICK_REQUIRE_ACCESSIBILITY_BUS` is 1, as in CI, it
    /// fails instead, so that it cannot pass unseen. The test returns at once either way.
    [[nodiscard]] bool NeedAccessibilityBus();
    /// What the bus reader (tests/app/bus/read-bus) answers; empty until the program is on the bus.
    QJsonObject ReadBus(const QStringList& question);
    /// Asks the bus again until `met` holds of its answer, the program ends or the patience runs out; the last answer.
    QJsonObject ReadBusUntil(const QStringList& question, const std::function<bool(const QJsonObject&)>& met,
                             int patience = kPatience);

    /// The size of the program's screen, which a fixture may change before SetUp.
    QString screenSize = "1280x960";
    /// Whether the test crashes the program on purpose. Otherwise a crash report that a program of the test saves
    /// fails the test, and the report is printed into its log: it would go with the test's temporary folder.
    bool crashMeant = false;
    const TemporaryFolder folder;
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();

private:
    /// A copy of the system's certificate folder that also trusts `authority`.
    QString MakeCertificateFolder(const QSslCertificate& authority);
    /// Waits for a visible window with such a title; empty if none came, or the program ended first.
    QString FindWindow(const QString& title);
    /// Fails the test for each crash report in its temporary folder, printing the report, unless it meant a crash.
    void KeepCrashReports();

    QProcess mDisplay;
    QProcess mSessionBus;
    QProcess mBusLauncher;
    /// Why the accessibility bus is not up; empty once it is.
    std::string mBusTrouble = "the test did not start the accessibility bus";
};
