// Runs the program itself on a display of its own, makes reports from Tools > Reports with the keyboard alone, and
// reads their PDFs back.

#include "online/PWFirstRun.h"
#include "platform/prefs/PWPreference.h"
#include "core/files/PWProgramPaths.h"
#include "document/safety/PWRecoveryRecord.h"
#include "platform/prefs/PWAppPrefs.h"
#include "tests/core/support/TemporaryFolder.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <gmock/gmock.h>

using testing::HasSubstr;

namespace {

constexpr int kPatience = 60'000;

class RealProgramReports : public testing::Test {
protected:
    void SetUp() override {
        mDisplay.start("Xvfb", {"-displayfd", "1", "-screen", "0", "1280x960x24", "-nolisten", "tcp", "-noreset"});
        ASSERT_TRUE(mDisplay.waitForReadyRead(kPatience)) << "Xvfb did not start";
        mEnvironment.insert("DISPLAY", ":" + mDisplay.readAllStandardOutput().trimmed());
        mEnvironment.insert("QT_QPA_PLATFORM", "xcb");
        mEnvironment.insert("TMPDIR", QString::fromStdString(folder.Path()));
        PWRecoveryRecord::Clear();
        PWPreference().Save(PWFirstRun::kKey, false);
        // The classic menus, so that Tools > Reports is reached with Alt and mnemonics.
        PWAppPrefs::GetAppPrefs().SetRibbonShown(false);
    }

    void TearDown() override {
        PWAppPrefs::GetAppPrefs().SetRibbonShown(true);
        for (QProcess* process : {&program, &mDisplay}) {
            process->terminate();
            process->waitForFinished(kPatience);
        }
        PWRecoveryRecord::Clear();
    }

    QString Run(const QString& tool, const QStringList& arguments) {
        QProcess process;
        process.setProcessEnvironment(mEnvironment);
        process.start(tool, arguments);
        EXPECT_TRUE(process.waitForFinished(kPatience)) << tool.toStdString();
        return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
    }

    [[nodiscard]] bool Focus(const QString& title) {
        QString window;
        const auto appeared = [&] {
            window = Run("xdotool", {"search", "--onlyvisible", "--name", title}).section('\n', 0, 0);
            return !window.isEmpty() || program.state() == QProcess::NotRunning;
        };
        if (!QTest::qWaitFor(appeared, kPatience) || window.isEmpty())
            return false;
        Run("xdotool", {"windowfocus", "--sync", window});
        return true;
    }

    void Start(const QStringList& arguments) {
        program.setProcessEnvironment(mEnvironment);
        program.setProcessChannelMode(QProcess::ForwardedChannels);
        program.start(QString::fromStdString(pw::paths::GetProgramFolder()) + "penwick", arguments);
    }

    void Press(const QString& keys) { Run("xdotool", QStringList("key") + keys.split(' ')); }

    /// The report from its menu entry, OK in its dialog, and its PDF read back as text.
    QString MakeReport(const QString& key, const QString& dialog, const QString& tab, const QString& pdf,
                       bool script = false) {
        Press("alt+t");
        Press("r");
        Press(key);
        EXPECT_TRUE(Focus("^" + dialog + "$")) << dialog.toStdString();
        Press("Return");
        EXPECT_TRUE(Focus("^Story - " + tab + " - Penwick")) << tab.toStdString();
        Press("ctrl+shift+p");
        EXPECT_TRUE(Focus("^Save As PDF"));
        // A script asks first whether to include its title page.
        if (script) {
            Press("Return");
            EXPECT_TRUE(QTest::qWaitFor([&] { return !Run("xdotool", {"search", "--onlyvisible", "--name", "^Save As PDF"}).isEmpty(); }, kPatience));
            QTest::qWait(500);
            EXPECT_TRUE(Focus("^Save As PDF"));
        }
        Press("ctrl+a");
        Run("xdotool", {"type", QString::fromStdString(folder.Path(pdf.toStdString()))});
        Press("Return");
        const QString path = QString::fromStdString(folder.Path(pdf.toStdString()));
        EXPECT_TRUE(QTest::qWaitFor([&] { return QFile::exists(path) && QFile(path).size() > 0; }, kPatience));
        // The report was never changed, so it closes without a question, and the script is in front again.
        EXPECT_TRUE(Focus("^Story - " + tab + " - Penwick"));
        Press("ctrl+w");
        EXPECT_TRUE(Focus("^Story - Penwick"));
        return Run("pdftotext", {"-layout", path, "-"});
    }

    const TemporaryFolder folder;
    QProcess program;

private:
    QProcess mDisplay;
    QProcessEnvironment mEnvironment = QProcessEnvironment::systemEnvironment();
};

TEST_F(RealProgramReports, ReportsFromTheToolsMenuReachTheirPDFsAndLeaveTheScriptUntouched) {
    const std::string script = folder.Path("Story.pwx");
    QProcess make;
    make.start("python3", {QT_TESTCASE_SOURCEDIR "/../scripts/make-script", "4", QString::fromStdString(script)});
    ASSERT_TRUE(make.waitForFinished(kPatience));
    ASSERT_EQ(make.exitCode(), 0);

    Start({QString::fromStdString(script)});
    ASSERT_TRUE(Focus("^Story - Penwick"));

    const QString scenes = MakeReport("s", "Scene Report", "Scene Report", "scenes.pdf");
    EXPECT_THAT(scenes.toStdString(), HasSubstr("STORY -- SCENE REPORT"));
    EXPECT_THAT(scenes.toStdString(), HasSubstr("THE SCRIPT ENDS ON PAGE"));
    EXPECT_TRUE(scenes.contains(QRegularExpression(R"((INT|EXT)\. \S.*\s+1\s+\d)"))) << scenes.toStdString();

    const QString cast = MakeReport("a", "Cast Report", "Cast Report", "cast.pdf");
    EXPECT_THAT(cast.toStdString(), HasSubstr("STORY -- CAST REPORT"));
    // A name, then its four counts, right-aligned under their titles.
    EXPECT_TRUE(cast.contains(QRegularExpression(R"(\n[A-Z]+ +\d+ +\d+ +\d+ +\d+)"))) << cast.toStdString();

    const QString statistics = MakeReport("t", "Statistics Report", "Statistics Report", "statistics.pdf");
    EXPECT_THAT(statistics.toStdString(), HasSubstr("Words:"));

    const QString locations = MakeReport("l", "Location Report", "Location Report", "locations.pdf");
    EXPECT_TRUE(locations.contains(QRegularExpression(R"(\(\d+ SCENES?\))"))) << locations.toStdString();

    const QString character = MakeReport("c", "Character Report", "Character Report for .+", "character.pdf");
    EXPECT_THAT(character.toStdString(), HasSubstr("APPEARANCES"));

    const QString notes = MakeReport("n", "ScriptNote Report", "ScriptNote Report", "notes.pdf");
    EXPECT_THAT(notes.toStdString(), HasSubstr("SCRIPTNOTE REPORT"));

    const QString tags = MakeReport("g", "Tags Report", "Tags Report By Scene", "tags.pdf", true);
    EXPECT_THAT(tags.toStdString(), HasSubstr("TAGS REPORT BY SCENE"));

    Press("ctrl+q");
    EXPECT_TRUE(program.waitForFinished(kPatience));
    EXPECT_EQ(program.exitCode(), 0);
}

} // namespace
