// Runs the program itself on a display of its own, makes reports from Tools > Reports with the keyboard alone, and
// reads their PDFs back.

#include "tests/app/support/RealProgramTest.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <gmock/gmock.h>

using testing::HasSubstr;

namespace {

class RealProgramReports : public RealProgramTest {
protected:
    /// The report from its menu entry, OK in its dialog, and its PDF read back as text.
    QString MakeReport(const QString& key, const QString& dialog, const QString& tab, const QString& pdf,
                       bool script = false) {
        Press("alt+t");
        Press("e");
        Press(key);
        EXPECT_TRUE(Focus("^" + dialog + "$")) << dialog.toStdString();
        Press("Return");
        EXPECT_TRUE(Focus("^Story - " + tab + " - Penwick")) << tab.toStdString();
        Press("ctrl+shift+p");
        EXPECT_TRUE(Focus("^Save As PDF"));
        // A script asks first whether to include its title page; the file is asked for over those options.
        if (script) {
            Press("Return");
            EXPECT_TRUE(QTest::qWaitFor([&] { return Count("^Save As PDF") == 2; }, kPatience));
            QTest::qWait(500);
            EXPECT_TRUE(Focus("^Save As PDF"));
        }
        Press("ctrl+a");
        Type(QString::fromStdString(folder.Path(pdf.toStdString())));
        Press("Return");
        const QString path = QString::fromStdString(folder.Path(pdf.toStdString()));
        EXPECT_TRUE(QTest::qWaitFor([&] { return QFile::exists(path) && QFile(path).size() > 0; }, kPatience));
        // The report was never changed, so it closes without a question, and the script is in front again.
        EXPECT_TRUE(Focus("^Story - " + tab + " - Penwick"));
        Press("ctrl+w");
        EXPECT_TRUE(Focus("^Story - Penwick"));
        return Run("pdftotext", {"-layout", path, "-"});
    }
};

TEST_F(RealProgramReports, ReportsFromTheToolsMenuReachTheirPDFsAndLeaveTheScriptUntouched) {
    const std::string script = folder.Path("Story.pwx");
    QProcess make;
    make.start("python3", {QT_TESTCASE_SOURCEDIR "/../scripts/make-script", "4", QString::fromStdString(script)});
    ASSERT_TRUE(make.waitForFinished(kPatience));
    ASSERT_EQ(make.exitCode(), 0);

    Start(program, {QString::fromStdString(script)});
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
