// Runs the program itself on a display of its own through a rewrite week: a script of locked pages with an A page,
// revised in revision mode, with a scene omitted and a tracked deletion, which the writer rejects with the keys; a
// line added at the end; the script saved and printed to PDF, where only what changed carries a mark, and one
// character's sides printed, which are that character's pages alone; then exported in every format the Export list
// offers, each file read as another program would, and those that come back in opened again and printed, with their
// scenes where they were.

#include "tests/app/support/RealProgramTest.h"
#include "tests/app/support/SavedScript.h"

#include "core/ranges/RangeSpecs.h"
#include "document/PWSPDocument.h"
#include "platform/files/PWFile.h"
#include "script/PWScript.h"
#include "script/pagination/PWLockedPageMgr.h"
#include "script/revisions/PWRevisionMgr.h"
#include "script/scenes/PWScene.h"
#include "script/text/PWSPText.h"
#include "script/undo/ScriptUndoKinds.h"
#include "text/undo/PWUndoRecorder.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>
#include <QTest>
#include <gmock/gmock.h>

#include <map>
#include <set>

using testing::HasSubstr;

namespace {

constexpr char kStruck[] = "Turns ";
constexpr char kAdded[] = "They sit at last.";

/// The script as the week finds it: locked, with page 1A, revision mode on, its third scene omitted under the
/// active set, and the first action's first word struck out with tracking on. Gives the omitted scene's heading.
std::string PrepareWeek(const std::string& path) {
    const auto document = ReadScriptFile(path);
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

/// The pages of a PDF's text, as pdftotext parts them.
QStringList Pages(const QString& text) {
    QStringList pages = text.split('\f');
    if (!pages.isEmpty() && pages.back().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

/// The label at the top of each page ("2.", "1A."), alone on the page's first line; empty for a page without one.
QStringList PageLabels(const QString& text) {
    static const QRegularExpression label(R"re(^\s*([0-9]+[A-Z]*)\.\s*$)re");
    QStringList labels;
    for (const QString& page : Pages(text)) {
        const QRegularExpressionMatch found = label.match(page.left(page.indexOf('\n', 1) + 1));
        labels << (found.hasMatch() ? found.captured(1) : QString());
    }
    return labels;
}

/// Whether the page holds a cue of the character, continued or not.
bool HasCue(const QString& page, const QString& character) {
    const QRegularExpression cue("^\\s{10,}" + QRegularExpression::escape(character) + R"re((\s*\(CONT'D\))?\s*$)re",
                                 QRegularExpression::MultilineOption);
    return cue.match(page).hasMatch();
}

/// The scheduling export's chunks, kind and content, in order; fails the test where one is not well formed.
std::vector<std::pair<int, QByteArray>> SchedulingChunks(const QByteArray& file) {
    std::vector<std::pair<int, QByteArray>> chunks;
    EXPECT_TRUE(file.startsWith("SSI*"));
    const auto byte = [&](qsizetype at) { return static_cast<quint32>(static_cast<unsigned char>(file[at])); };
    for (qsizetype at = 4; at < file.size();) {
        if (at + 8 > file.size() || byte(at) != 0x00 || byte(at + 1) != 0x23) {
            ADD_FAILURE() << "no chunk head at byte " << at;
            break;
        }
        const quint32 length = byte(at + 2) << 24 | byte(at + 3) << 16 | byte(at + 4) << 8 | byte(at + 5);
        const int kind = static_cast<int>(byte(at + 6) << 8 | byte(at + 7));
        if (length < 2 || static_cast<quint64>(at) + 6 + length > static_cast<quint64>(file.size())) {
            ADD_FAILURE() << "a chunk at byte " << at << " claims " << length << " bytes";
            break;
        }
        chunks.emplace_back(kind, file.mid(at + 8, length - 2));
        at += 6 + length;
    }
    return chunks;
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
        EXPECT_TRUE(Focus("^Export")) << name.toStdString();
        QTest::qWait(500);
        const QString path = QString::fromStdString(folder.Path(name.toStdString()));
        Press("ctrl+a");
        Type(path);
        Press("Tab");
        Press("Home");
        for (int step = 0; step < type; ++step)
            Press("Down");
        KeepPicture("Exporting " + name);
        Press("Return");
        EXPECT_TRUE(QTest::qWaitFor([&] { return QFile::exists(path) && QFile(path).size() > 0; }, kPatience))
            << name.toStdString();
        QTest::qWait(500);
        KeepPicture("Exported " + name);
        return path;
    }

    QByteArray ReadExport(const char* name) {
        QFile file(QString::fromStdString(folder.Path(name)));
        EXPECT_TRUE(file.open(QFile::ReadOnly)) << name;
        return file.readAll();
    }

    /// What another program finds in each export of the week's script, whose scenes have those headings.
    void CheckExports(const QStringList& headings, const QString& omittedHeading) {
        const auto hasLineEnds = [](const QByteArray& text) {
            return text.count('\n') > 0 && text.count('\n') == text.count("\r\n");
        };
        const QByteArray templ = ReadExport("Week-template.pwxt");
        EXPECT_TRUE(templ.startsWith("<?xml"));
        EXPECT_TRUE(templ.contains(kAdded));
        EXPECT_TRUE(ReadExport("Week-rtf.rtf").startsWith("{\\rtf1"));
        const QByteArray text = ReadExport("Week-text.txt");
        EXPECT_TRUE(hasLineEnds(text));
        EXPECT_TRUE(text.startsWith(QString(headings[0] + "\r\n").toUtf8()));

        // Text with layout: the page's indents as spaces, ten to the inch, from the headings' edge.
        const QString layout = QString::fromUtf8(ReadExport("Week-layout.txt"));
        EXPECT_TRUE(hasLineEnds(layout.toUtf8()));
        const auto indentOf = [&](const QRegularExpression& line) {
            const QRegularExpressionMatch found = line.match(layout);
            return found.hasMatch() ? static_cast<int>(found.capturedLength(1)) : -1;
        };
        const int headingIndent = indentOf(QRegularExpression("^( *)" + QRegularExpression::escape(headings[0]) + "\r$",
                                                              QRegularExpression::MultilineOption));
        const int cueIndent =
            indentOf(QRegularExpression(R"re(^( +)(MARA|OTIS|JUNE|LUIS)\r$)re", QRegularExpression::MultilineOption));
        ASSERT_GE(headingIndent, 0);
        EXPECT_EQ(cueIndent - headingIndent, 20);
        EXPECT_TRUE(layout.contains("OMITTED"));
        EXPECT_TRUE(layout.contains(kAdded));
        EXPECT_FALSE(layout.contains(omittedHeading));

        const QString web = QString::fromUtf8(ReadExport("Week-web.html"));
        EXPECT_TRUE(web.contains("<html", Qt::CaseInsensitive));
        EXPECT_TRUE(web.contains(headings[0].toHtmlEscaped()));
        EXPECT_TRUE(web.contains(kAdded));
        EXPECT_FALSE(web.contains(omittedHeading.toHtmlEscaped()));

        // Scheduling: the categories, then for every scene in order its heading chunk and its length.
        const std::vector<std::pair<int, QByteArray>> chunks = SchedulingChunks(ReadExport("Week-schedule.sex"));
        ASSERT_FALSE(chunks.empty());
        EXPECT_EQ(chunks.front().first, 0);
        QStringList sets;
        for (const auto& [kind, content] : chunks) {
            if (kind != 1 || content.size() < 3)
                continue;
            EXPECT_EQ((static_cast<unsigned char>(content[0]) << 8) + static_cast<unsigned char>(content[1]),
                      sets.size() + 1);
            EXPECT_TRUE(content.endsWith('\0'));
            sets << QString::fromUtf8(content.mid(2).chopped(1)).section('\t', 2);
        }
        EXPECT_EQ(sets.size(), headings.size()) << sets.join(" | ").toStdString();
        EXPECT_EQ(std::ranges::count_if(chunks, [](const auto& chunk) { return chunk.first == 3; }), headings.size());
        EXPECT_EQ(sets.count("OMITTED"), 1) << sets.join(" | ").toStdString();
        EXPECT_TRUE(sets.contains("INT NIGHT MARKET-DAY")) << sets.join(" | ").toStdString();

        // Script-based editing: each page after the first starts with a form feed and its header at column 70.
        const QString editing = QString::fromUtf8(ReadExport("Week-editing.txt"));
        EXPECT_TRUE(editing.contains(headings[0]));
        const QStringList editedPages = editing.split('\f');
        EXPECT_GT(editedPages.size(), 2);
        for (const QString& page : editedPages.mid(1))
            EXPECT_EQ(page.section("\r\n", 0, 0).size(), 70) << page.left(80).toStdString();

        // Tab-delimited dialogue: seven fields a row, the title first and the speaker fourth.
        const QString dialogue = QString::fromUtf8(ReadExport("Week-dialogue.txt"));
        EXPECT_FALSE(dialogue.endsWith("\r\n"));
        const QStringList rows = dialogue.split("\r\n");
        EXPECT_GT(rows.size(), 10);
        for (const QString& row : rows) {
            const QStringList fields = row.split('\t');
            ASSERT_EQ(fields.size(), 7) << row.toStdString();
            EXPECT_EQ(fields[0], QString("Week")) << row.toStdString();
            EXPECT_FALSE(fields[3].isEmpty()) << row.toStdString();
            EXPECT_EQ(fields[3], fields[3].toUpper()) << row.toStdString();
            EXPECT_FALSE(fields[6].isEmpty()) << row.toStdString();
        }
    }

    /// File > Print, the sides of one character alone, to PDF.
    void PrintSides(const QString& character, const QString& path) {
        Press("ctrl+p");
        ASSERT_TRUE(Focus("^Print Script"));
        QTest::qWait(500);
        Press("alt+h");
        Type(character);
        QTest::qWait(500);
        KeepPicture("Sides chosen");
        Press("alt+d");
        ASSERT_TRUE(Focus("^Save As PDF"));
        QTest::qWait(500);
        Press("ctrl+a");
        Type(path);
        Press("Return");
        ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(path) && QFile(path).size() > 0; }, kPatience));
        QTest::qWait(1000);
        ASSERT_TRUE(Focus("^Week - Penwick"));
    }
};

TEST_F(RealProgramRewriteWeek, OnlyWhatChangedIsMarkedAndEveryExportThatComesBackHasTheScenes) {
    const std::string script = folder.Path("Week.pwx");
    QProcess make;
    make.start("python3", {QT_TESTCASE_SOURCEDIR "/../scripts/make-script", "6", QString::fromStdString(script)});
    ASSERT_TRUE(make.waitForFinished(kPatience));
    ASSERT_EQ(make.exitCode(), 0);
    QStringList sceneHeadings;
    static const QRegularExpression heading(R"re(Type="Scene Heading"[^>]*>\s*<Text>([^<]*)<)re");
    for (const QRegularExpressionMatch& found : heading.globalMatch(QString::fromStdString(folder.Read("Week.pwx"))))
        sceneHeadings << found.captured(1);
    ASSERT_GT(sceneHeadings.size(), 3);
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

    // The sides of one who speaks on some pages and not all: those pages and no other, with their labels.
    const QStringList pages = Pages(printed);
    const QStringList labels = PageLabels(printed);
    QString character;
    QStringList spoken;
    // Names of one word: a space typed into the list of names opens it.
    for (const char* name : {"JUNE", "LUIS", "OTIS", "MARA"}) {
        QStringList on;
        for (int page = 0; page < pages.size(); ++page) {
            if (HasCue(pages[page], name))
                on << labels[page];
        }
        if (!on.isEmpty() && on.size() < pages.size() - 1) {
            character = name;
            spoken = on;
            break;
        }
    }
    ASSERT_FALSE(character.isEmpty()) << "no one speaks on only some pages";
    const QString sides = QString::fromStdString(folder.Path("Week-sides.pdf"));
    ASSERT_NO_FATAL_FAILURE(PrintSides(character, sides));
    const QString sidesText = PdfText(sides);
    QStringList sideLabels = PageLabels(sidesText);
    sideLabels.removeAll(QString());
    EXPECT_EQ(sideLabels.join(' ').toStdString(), spoken.join(' ').toStdString()) << character.toStdString();
    for (const QString& page : Pages(sidesText)) {
        if (!PageLabels(page).value(0).isEmpty()) {
            EXPECT_TRUE(HasCue(page, character)) << page.toStdString();
        }
    }
    // Its first page as a picture: the page carries its lines, not a blank.
    const QString picture = QString::fromStdString(folder.Path("Sides"));
    Run("pdftoppm", {"-png", "-r", "50", "-f", "1", "-l", "1", "-singlefile", sides, picture});
    const QImage page(picture + ".png");
    ASSERT_FALSE(page.isNull());
    int inked = 0;
    for (int y = 0; y < page.height(); ++y) {
        for (int x = 0; x < page.width(); ++x)
            inked += qGray(page.pixel(x, y)) < 128;
    }
    EXPECT_GT(inked, page.width() * page.height() / 100);

    // Exported in every format that the list offers but PDF, which is printed above, each file read as another
    // program reads it.
    struct Format {
        const char* name;
        int type;
        /// The title of the window that opening it again shows; empty for a format that does not come back in.
        const char* opened;
    };
    const Format formats[] = {{"Week-template.pwxt", 0, "Untitled( [0-9]+)?"},
                              {"Week-rtf.rtf", 1, "Week-rtf( [0-9]+)?"},
                              {"Week-text.txt", 2, "Week-text( [0-9]+)?"},
                              {"Week-layout.txt", 3, ""},
                              {"Week-web.html", 4, ""},
                              {"Week-schedule.sex", 5, ""},
                              {"Week-fcf.fcf", 6, "Week-fcf( [0-9]+)?"},
                              {"Week-editing.txt", 7, ""},
                              {"Week-dialogue.txt", 9, ""}};
    std::vector<std::pair<QString, QString>> exported;
    for (const Format& format : formats) {
        const QString path = Export(format.name, format.type);
        if (*format.opened)
            exported.emplace_back(path, format.opened);
    }
    exported.emplace_back(pdf, "Week( [0-9]+)");
    CheckExports(sceneHeadings, QString::fromStdString(omittedHeading));
    for (const auto& [path, title] : exported) {
        QProcess second;
        Start(second, {path});
        ASSERT_TRUE(second.waitForFinished(kPatience));
        const QString base = QFileInfo(path).completeBaseName();
        const QString window = "^" + title + "\\*? - Penwick";
        QTest::qWait(1500);
        // A text file is asked about: it opens as a script.
        if (!Shows(window)) {
            KeepPicture("Asked " + base);
            Press("alt+s");
            QTest::qWait(1500);
        }
        KeepPicture("Opened " + base);
        // A second script of one name is numbered.
        ASSERT_TRUE(Focus(window)) << base.toStdString();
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
