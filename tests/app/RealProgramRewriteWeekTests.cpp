// Runs the program itself on a display of its own through a rewrite week: a script of locked pages with an A page,
// revised in revision mode, with a scene omitted and a tracked deletion, which the writer rejects with the keys; a
// line added at the end; the script saved and printed to PDF, where only what changed carries a mark; then exported
// in the formats that come back in, each opened again and printed, with its scenes where they were.

#include "tests/app/support/RealProgramTest.h"

#include "core/ranges/RangeSpecs.h"
#include "document/PWSPDocument.h"
#include "platform/files/PWFile.h"
#include "platform/qt/graphics/PXGraphicsServices.h"
#include "script/PWScript.h"
#include "script/pagination/PWLockedPageMgr.h"
#include "script/revisions/PWRevisionMgr.h"
#include "script/scenes/PWScene.h"
#include "script/text/PWSPText.h"
#include "script/undo/ScriptUndoKinds.h"
#include "text/undo/PWUndoRecorder.h"
#include "xml/XMLFormat.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTest>
#include <gmock/gmock.h>

using testing::HasSubstr;

namespace {

constexpr char kStruck[] = "Turns ";
constexpr char kAdded[] = "They sit at last.";

/// The script as the week finds it: locked, with page 1A, revision mode on, its third scene omitted under the
/// active set, and the first action's first word struck out with tracking on. Gives the omitted scene's heading.
std::string PrepareWeek(const std::string& path) {
    [[maybe_unused]] static const bool installed = (InstallGraphicsServices(), true);
    InstallXMLFormat();
    const auto document = std::make_shared<PWSPDocument>();
    EXPECT_TRUE(document->ReadXMLFile(PWFile(PWFileSpec(path))));
    PWScript& script = *document->GetScript();
    PWSPText& text = *document->GetScriptText();

    // The first heading that starts inside a page starts a locked page of its own after it, an A page.
    PWLockedPageMgr& pages = text.GetLockedPageMgr();
    pages.LockPages();
    int heading = -1;
    int page = 0;
    for (; page < text.CountPages() && heading < 0; ++page) {
        const PWRange range = text.GetPageRange(page);
        for (int scene = 1; scene < script.GetSceneCount() && heading < 0; ++scene) {
            if (const int start = script.GetSceneStart(scene); start > range.start && start < range.end)
                heading = start;
        }
    }
    EXPECT_GE(heading, 0) << "no heading inside a page";
    pages.InsertLockedPageAt(PWTextPosition(heading));
    EXPECT_EQ(pages.GetPageNumberString(PWTextPosition(heading)), std::to_string(page) + "A");

    text.GetRevisionMgr().SetRevisionMode(true);
    const PWRange omitted = script.GetSceneRange(2);
    const std::string words = text.GetText(PWRangeSpec(omitted.start, omitted.end));
    {
        const PWUndoRecorder step(text, undokinds::kOmitScene);
        script.GetScene(2).Omit();
    }
    const std::string action = text.GetText(PWRangeSpec(0, 200));
    const int struck = static_cast<int>(action.find(kStruck));
    EXPECT_GT(struck, 0);
    text.SetTrackChanges(true, true);
    text.RecordChange({struck, struck + static_cast<int>(std::string_view(kStruck).size())}, text.GetWriterNumber(),
                      false);
    EXPECT_TRUE(text.HasTrackedChanges());
    document->SaveToFile(PWFile(PWFileSpec(path)));
    return words.substr(0, words.find('\r'));
}

/// The lines of a PDF's text that carry a mark in the right margin, without it.
QStringList MarkedLines(const QString& text) {
    QStringList marked;
    for (const QString& line : text.split('\n')) {
        if (const QString shown = line.trimmed(); shown.endsWith('*') && shown.size() > 1)
            marked << shown.chopped(1).trimmed();
    }
    return marked;
}

class RealProgramRewriteWeek : public RealProgramTest {
protected:
    /// Set PENWICK_PICTURES to a folder to keep a picture of the screen at each step.
    void KeepPicture(const QString& name) {
        if (const QString pictures = qEnvironmentVariable("PENWICK_PICTURES"); !pictures.isEmpty())
            Run("import", {"-window", "root", pictures + "/Week " + name + ".png"});
    }
    QString PdfText(const QString& path) { return Run("pdftotext", {"-layout", path, "-"}); }

    /// File > Export into `name`, as the format at that place of the dialog's list of types.
    QString Export(const QString& name, int type) {
        EXPECT_TRUE(OpenMenus({"alt+f"}));
        Press("x");
        EXPECT_TRUE(Focus("^Export"));
        QTest::qWait(500);
        const QString path = QString::fromStdString(folder.Path(name.toStdString()));
        Press("ctrl+a");
        Type(path);
        Press("Tab");
        Press("Home");
        for (int step = 0; step < type; ++step)
            Press("Down");
        Press("Return");
        EXPECT_TRUE(QTest::qWaitFor([&] { return QFile::exists(path) && QFile(path).size() > 0; }, kPatience))
            << name.toStdString();
        QTest::qWait(500);
        KeepPicture("Exported " + name);
        return path;
    }
};

TEST_F(RealProgramRewriteWeek, OnlyWhatChangedIsMarkedAndEveryExportThatComesBackHasTheScenes) {
    const std::string script = folder.Path("Week.pwx");
    QProcess make;
    make.start("python3", {QT_TESTCASE_SOURCEDIR "/../scripts/make-script", "6", QString::fromStdString(script)});
    ASSERT_TRUE(make.waitForFinished(kPatience));
    ASSERT_EQ(make.exitCode(), 0);
    const std::string omittedHeading = PrepareWeek(script);
    ASSERT_FALSE(omittedHeading.empty());

    Start(program, {QString::fromStdString(script)});
    ASSERT_TRUE(Focus("^Week - Penwick"));
    QTest::qWait(1500);

    // The struck word stands first in the first action: the caret before it, and the deletion is rejected.
    Press("ctrl+Home Down Home");
    KeepPicture("Struck");
    Press("ctrl+alt+r");
    QTest::qWait(300);
    KeepPicture("Rejected");
    // A line at the end of the script: Enter at the end of the last line, which itself is not changed.
    Press("ctrl+End");
    Press("Return");
    Type(kAdded);
    QTest::qWait(300);
    Press("ctrl+s");
    ASSERT_TRUE(QTest::qWaitFor([&] { return folder.Read("Week.pwx").find(kAdded) != std::string::npos; }, kPatience));

    // Saved: the word is back as it was, not struck and not revised.
    const std::string saved = folder.Read("Week.pwx");
    const QRegularExpression struckRun(R"re(<Text[^>]*>[^<]*Turns )re");
    const QRegularExpressionMatch run = struckRun.match(QString::fromStdString(saved));
    ASSERT_TRUE(run.hasMatch());
    EXPECT_THAT(run.captured(0).toStdString(), testing::Not(testing::ContainsRegex("RevisionID=\"[1-9]")));
    EXPECT_THAT(run.captured(0).toStdString(), testing::Not(HasSubstr("Delet")));

    // Printed: page 1A follows page 1, and only the omission and the added line carry the mark.
    const QString pdf = QString::fromStdString(folder.Path("Week.pdf"));
    SaveAsPDF(pdf, 1000);
    const QString printed = PdfText(pdf);
    EXPECT_THAT(printed.toStdString(), testing::ContainsRegex("[0-9]A\\."));
    EXPECT_THAT(printed.toStdString(), HasSubstr("OMITTED"));
    EXPECT_THAT(printed.toStdString(), testing::Not(HasSubstr(omittedHeading)));
    const QStringList marked = MarkedLines(printed);
    EXPECT_EQ(marked.size(), 2) << marked.join(" | ").toStdString();
    EXPECT_TRUE(std::ranges::any_of(marked, [](const QString& line) { return line.contains("OMITTED"); }))
        << marked.join(" | ").toStdString();
    EXPECT_TRUE(std::ranges::any_of(marked, [](const QString& line) { return line.contains(kAdded); }))
        << marked.join(" | ").toStdString();

    // Exported in every format that opens again, then opened and printed: the scenes come back.
    struct Format {
        const char* name;
        int type;
    };
    const Format formats[] = {{"Week-rtf.rtf", 1}, {"Week-text.txt", 2}, {"Week-fcf.fcf", 6}};
    std::vector<QString> exported;
    for (const Format& format : formats)
        exported.push_back(Export(format.name, format.type));
    exported.push_back(pdf);
    for (const QString& path : exported) {
        QProcess second;
        Start(second, {path});
        ASSERT_TRUE(second.waitForFinished(kPatience));
        const QString base = QFileInfo(path).completeBaseName();
        QTest::qWait(1500);
        // A text file is asked about: it opens as a script.
        if (!Shows("^" + base + "( [0-9]+)?\\*? - Penwick")) {
            KeepPicture("Asked " + base);
            Press("alt+s");
            QTest::qWait(1500);
        }
        KeepPicture("Opened " + base);
        // A second script of one name is numbered.
        ASSERT_TRUE(Focus("^" + base + "( [0-9]+)?\\*? - Penwick")) << base.toStdString();
        QTest::qWait(1000);
        const QString again = QString::fromStdString(folder.Path(base.toStdString() + "-again.pdf"));
        SaveAsPDF(again, 1000);
        const QString back = PdfText(again);
        EXPECT_THAT(back.toStdString(), HasSubstr("INT. NIGHT MARKET - DAY")) << base.toStdString();
        EXPECT_THAT(back.toStdString(), HasSubstr(kAdded)) << base.toStdString();
        EXPECT_THAT(back.toStdString(), HasSubstr("OMITTED")) << base.toStdString();
        Press("ctrl+w");
        QTest::qWait(1000);
        KeepPicture("Closing " + base);
        // An import is a new script: closing it asks whether to save it, which it need not be.
        if (!Shows("^Week - Penwick"))
            Press("alt+d");
        ASSERT_TRUE(Focus("^Week - Penwick")) << base.toStdString();
    }
}

} // namespace
