// Runs the program itself on a display of its own, makes reports from Tools > Reports with the keyboard alone, and
// reads their PDFs back.

#include "tests/app/support/RealProgramTest.h"
#include "tests/app/support/SavedScript.h"

#include "core/strings/PWStringUtils.h"
#include "core/styles/PWFontDesc.h"
#include "document/PWSPDocument.h"
#include "platform/files/PWFile.h"
#include "script/PWScript.h"
#include "script/alternates/PWAltManager.h"
#include "script/elements/PWElement.h"
#include "script/elements/PWElementList.h"
#include "script/notes/PWScriptNote.h"
#include "script/notes/PWScriptNoteMgr.h"
#include "script/pagination/PWLockedPageMgr.h"
#include "script/pagination/PWSceneNumberMgr.h"
#include "script/tags/PWTagManager.h"
#include "script/text/PWSPParagraphDataMgr.h"
#include "script/text/PWSPParagraphRun.h"
#include "script/text/PWSPText.h"
#include "text/PWStyledText.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <gmock/gmock.h>

#include <algorithm>
#include <map>
#include <ostream>

using testing::HasSubstr;

namespace {

/// A tag and a note on each of three scenes, given so that creation and script order differ.
struct Annotation {
    int scene;
    const char* tag;
    const char* note;
};
constexpr Annotation kAnnotations[] = {
    {2, "Lantern", "Check the lantern"}, {0, "Rope", "Shorter rope"}, {1, "Ledger", "Whose ledger"}};

/// An alternate line of the script's first speech.
constexpr char kAlternate[] = "Keep the lamp lit.";

/// What Annotate made: the headings of the annotated scenes, by scene, and the speaker of the speech with an alternate.
struct Annotated {
    std::map<int, std::string> headings;
    std::string speaker;
};

/// Adds to a script file what make-script does not write, as a writer's commands would: a block of dual dialogue, the
/// tags and notes above on the scenes' first action, an alternate line of the first speech, scene numbers, and locked
/// pages with a page 2A, which a scene heading of page 2 now starts.
Annotated Annotate(const std::string& path) {
    const auto document = ReadScriptFile(path);
    PWScript& script = *document->GetScript();
    PWSPText& text = *document->GetScriptText();
    EXPECT_GT(script.GetSceneCount(), 3);
    // First, so that the places of the others stay: a cue of the last scene, with the speech after it.
    const PWRange last = script.GetSceneRange(script.GetSceneCount() - 1);
    const std::string lastScene = text.GetText(PWRangeSpec(last.start, last.end));
    const auto offsetOf = [](const std::string& before) {
        return static_cast<int>(PWStringUtils::GetWStringFromUTF8(before).size());
    };
    bool folded = false;
    for (std::size_t start = 0, end = 0; !folded && end != std::string::npos; start = end + 1) {
        end = lastScene.find('\r', start);
        const int offset = last.start + offsetOf(lastScene.substr(0, start));
        const PWElement* element = text.FindElement(offset);
        if (element && element->GetElementType() == ElementType::Character)
            folded = text.InsertDualDialogue(PWRangeSpec(offset), true, false) >= 0;
    }
    EXPECT_TRUE(folded);
    PWTagManager& tags = script.AccessTagManager();
    // A category that a new script does not have already.
    const PWUUID lights = tags.CreateCategory("Lighting", PWFontDesc());
    EXPECT_FALSE(lights.IsNil());
    Annotated annotated;
    std::map<int, std::string>& headings = annotated.headings;
    for (const Annotation& annotation : kAnnotations) {
        const PWRange scene = script.GetSceneRange(annotation.scene);
        const std::string words = text.GetText(PWRangeSpec(scene.start, scene.end));
        headings[annotation.scene] = words.substr(0, words.find('\r'));
        const int action = scene.start + offsetOf(headings[annotation.scene]) + 1;
        tags.TagRange(tags.CreateDefinition(annotation.tag, lights), PWRange(action, action + 3), false);
        PWScriptNoteMgr& notes = *text.GetScriptNoteMgr();
        const auto note = notes.CreateNote(PWScriptNoteMgr::NextNoteId());
        notes.AddNoteAt(note, PWRange(action, action + 3));
        note->SetName(annotation.note);
    }

    // The first speech gets an alternate line; the cue before it is its speaker.
    const PWRange first = script.GetSceneRange(0);
    const std::string firstScene = text.GetText(PWRangeSpec(first.start, first.end));
    int speech = -1;
    for (std::size_t start = 0, end = 0; speech < 0 && end != std::string::npos; start = end + 1) {
        end = firstScene.find('\r', start);
        const int offset = first.start + offsetOf(firstScene.substr(0, start));
        const PWElement* element = text.FindElement(offset);
        if (element && element->GetElementType() == ElementType::Character)
            annotated.speaker = firstScene.substr(start, end - start);
        else if (element && element->GetElementType() == ElementType::Dialogue)
            speech = offset;
    }
    EXPECT_GE(speech, 0);
    EXPECT_FALSE(annotated.speaker.empty());
    auto alternate = std::make_shared<PWStyledText>();
    alternate->SetText(kAlternate, PWRangeSpec(0));
    text.GetParagraphRuns().CreateRun(PWTextPosition(speech)).SetAltIds({text.GetAltManager().Add(alternate)});

    text.GetSceneNumberMgr().NumberScenes(*text.GetElementList()->GetSceneHeadingElement(), false, "1",
                                          PWTextPosition(0));
    // The last heading that starts inside page 2 starts a locked page of its own, which comes before page 3.
    PWLockedPageMgr& pages = text.GetLockedPageMgr();
    pages.LockPages();
    const PWRange second = text.GetPageRange(1);
    int heading = -1;
    for (int scene = 0; scene < script.GetSceneCount(); ++scene) {
        const int start = script.GetSceneStart(scene);
        if (start > second.start && start < second.end)
            heading = start;
    }
    EXPECT_GE(heading, 0) << "no heading inside page 2";
    pages.InsertLockedPageAt(PWTextPosition(heading));
    EXPECT_EQ(pages.GetPageNumberString(PWTextPosition(heading)), "2A");

    document->SaveToFile(PWFile(PWFileSpec(path)));
    return annotated;
}

class RealProgramReports : public RealProgramTest {
protected:
    /// The report from its menu entry, OK in its dialog, and its PDF read back as text.
    QString MakeReport(const QString& key, const QString& dialog, const QString& tab, const QString& pdf,
                       bool script = false, const QStringList& choices = {}) {
        EXPECT_TRUE(OpenMenus({"alt+t", "e"}));
        Press(key);
        EXPECT_TRUE(Focus("^" + dialog + "$")) << dialog.toStdString();
        // A mnemonic clicks its button as a click would look, which takes a moment.
        for (const QString& keys : choices) {
            Press(keys);
            QTest::qWait(300);
        }
        Press("Return");
        EXPECT_TRUE(Focus("^Story - " + tab + " - Penwick")) << tab.toStdString();
        const QString text = SaveAsPDF(pdf, script);
        // The report was never changed, so it closes without a question, and the script is in front again.
        EXPECT_TRUE(Focus("^Story - " + tab + " - Penwick"));
        Press("ctrl+w");
        EXPECT_TRUE(Focus("^Story - Penwick"));
        return text;
    }

    /// Save As PDF of the window in front, read back as text.
    QString SaveAsPDF(const QString& pdf, bool script) {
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
        return Run("pdftotext", {"-layout", path, "-"});
    }

    /// A scene heading as a PDF shows it: with its scene number, if it has one, and the label of its page.
    struct Heading {
        std::string number;
        std::string heading;
        std::string page;
        bool operator==(const Heading&) const = default;
    };
    friend std::ostream& operator<<(std::ostream& stream, const Heading& heading) {
        return stream << heading.number << " " << heading.heading << " on " << heading.page;
    }

    /// The label at the top of each page of a script's PDF: its header's "12A.", which the first page does not show.
    static QStringList PageLabels(const QString& text) {
        QStringList labels;
        const QRegularExpression label(R"(^\s*(\d+[A-Z]*)\.\s*$)");
        for (const QString& page : text.split('\f')) {
            const QRegularExpressionMatch match = label.match(page.trimmed().section('\n', 0, 0));
            labels.push_back(match.hasMatch() ? match.captured(1) : QString::number(labels.size() + 1));
        }
        return labels;
    }

    /// Each scene heading of a script's PDF text, in order, with the scene number on either side of it.
    static std::vector<Heading> HeadingsOnPages(const QString& text) {
        std::vector<Heading> headings;
        const QStringList pages = text.split('\f');
        const QStringList labels = PageLabels(text);
        const QRegularExpression heading(R"(^\s*(?:(\d+[A-Z]*) +)?((?:INT|EXT)\. .*?\S)(?: {2,}\d+[A-Z]*)?\s*$)",
                                         QRegularExpression::MultilineOption);
        for (int page = 0; page < pages.size(); ++page) {
            for (auto match = heading.globalMatch(pages[page]); match.hasNext();) {
                const QRegularExpressionMatch next = match.next();
                headings.push_back(
                    {next.captured(1).toStdString(), next.captured(2).toStdString(), labels[page].toStdString()});
            }
        }
        return headings;
    }

    /// The first Dialogue paragraph of a script file.
    static QString FirstSpeechOf(const QString& path) {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        const QRegularExpression speech(R"re(<Paragraph Type="Dialogue"><Text>([^<]+)</Text>)re");
        return speech.match(QString::fromUtf8(file.readAll())).captured(1);
    }

    /// How many paragraphs a script file holds.
    static int ParagraphsOf(const QString& path) {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return static_cast<int>(QString::fromUtf8(file.readAll()).count("<Paragraph Type="));
    }

    /// How many cues each character has in a script file.
    static std::map<QString, int> CuesOf(const QString& path) {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(file.readAll());
        std::map<QString, int> cues;
        const QRegularExpression cue(R"re(<Paragraph Type="Character"><Text>([^<]+)</Text>)re");
        for (auto match = cue.globalMatch(text); match.hasNext();)
            ++cues[match.next().captured(1)];
        return cues;
    }

    /// The title and page number head every page but the first, the date ends every page, and the text is in the
    /// chosen font, which is the report's own.
    void ExpectHeadersFootersAndFont(const QString& pdf, const QString& title) {
        const QRegularExpression pages(R"(Pages:\s+(\d+))");
        const int count = pages.match(Run("pdfinfo", {pdf})).captured(1).toInt();
        ASSERT_GE(count, 2) << pdf.toStdString();
        const QRegularExpression date(R"(\d{1,2}/\d{1,2}/\d{2}\s*$)");
        for (int page = 1; page <= count; ++page) {
            const QString number = QString::number(page);
            const QString text = Run("pdftotext", {"-f", number, "-l", number, "-layout", pdf, "-"});
            const QString header = text.trimmed().section('\n', 0, 0).simplified();
            if (page == 1)
                EXPECT_EQ(text.count(title), 1) << text.toStdString();
            else
                EXPECT_EQ(header, title + " " + number) << text.toStdString();
            EXPECT_TRUE(text.contains(date)) << page << "\n" << text.toStdString();
        }
        const QString fonts = Run("pdffonts", {pdf});
        EXPECT_TRUE(fonts.contains("CourierPrime")) << fonts.toStdString();
        EXPECT_FALSE(fonts.contains(QRegularExpression("Liberation|Noto|DejaVu"))) << fonts.toStdString();
    }
};

TEST_F(RealProgramReports, ReportsFromTheToolsMenuReachTheirPDFsAndLeaveTheScriptUntouched) {
    const std::string script = folder.Path("Story.pwx");
    QProcess make;
    make.start("python3", {QT_TESTCASE_SOURCEDIR "/../scripts/make-script", "6", QString::fromStdString(script),
                           "--scenes", "12"});
    ASSERT_TRUE(make.waitForFinished(kPatience));
    ASSERT_EQ(make.exitCode(), 0);
    // Folding speeches into dual dialogue leaves their cues.
    const std::map<QString, int> cues = CuesOf(QString::fromStdString(script));
    const int paragraphs = ParagraphsOf(QString::fromStdString(script));
    const QString firstWords = FirstSpeechOf(QString::fromStdString(script)).section(' ', 0, 2);
    const Annotated annotation = Annotate(script);
    const std::map<int, std::string>& annotated = annotation.headings;
    ASSERT_EQ(annotated.size(), std::size(kAnnotations));

    Start(program, {QString::fromStdString(script)});
    ASSERT_TRUE(Focus("^Story - Penwick"));

    // The script's own PDF, for the pages that its headings fall on.
    const QString printed = SaveAsPDF("script.pdf", true);
    ASSERT_TRUE(Focus("^Story - Penwick"));
    const auto headings = HeadingsOnPages(printed);
    ASSERT_FALSE(headings.empty()) << printed.toStdString();
    // The script as the writer numbered and locked it: scenes 1, 2, 3 ..., and a heading on page 2A.
    for (std::size_t scene = 0; scene < headings.size(); ++scene)
        EXPECT_EQ(headings[scene].number, std::to_string(scene + 1)) << printed.toStdString();
    EXPECT_TRUE(std::ranges::any_of(headings, [](const Heading& heading) { return heading.page == "2A"; }))
        << printed.toStdString();
    const QStringList labels = PageLabels(printed.left(printed.lastIndexOf(QRegularExpression(R"(\S)")) + 1));

    const QString scenes = MakeReport("s", "Scene Report", "Scene Report", "scenes.pdf");
    EXPECT_THAT(scenes.toStdString(), HasSubstr("STORY -- SCENE REPORT"));
    EXPECT_THAT(scenes.toStdString(), HasSubstr("THE SCRIPT ENDS ON PAGE " + labels.back().toStdString()));
    // Every heading in script order with its number, then its page and its length in pages and eighths.
    std::vector<Heading> listed;
    const QRegularExpression row(R"(^(\d+[A-Z]*) +((?:INT|EXT)\. .*?\S) {2,}(\d+[A-Z]*) +(?:\d+ \d/8|\d/8|\d+)$)",
                                 QRegularExpression::MultilineOption);
    const QString body = scenes.section("LONGEST SCENE", 0, 0);
    for (auto match = row.globalMatch(body); match.hasNext();) {
        const QRegularExpressionMatch next = match.next();
        listed.push_back(
            {next.captured(1).toStdString(), next.captured(2).toStdString(), next.captured(3).toStdString()});
    }
    EXPECT_EQ(listed, headings) << scenes.toStdString();

    // The alternate line of the first speech is no cue of its own.
    const QString cast = MakeReport("a", "Cast Report", "Cast Report", "cast.pdf");
    EXPECT_THAT(cast.toStdString(), HasSubstr("STORY -- CAST REPORT"));
    // A name, then its four counts, right-aligned under their titles; the first is its cues in the script.
    EXPECT_TRUE(cast.contains(QRegularExpression(R"(\n[A-Z]+ +\d+ +\d+ +\d+ +\d+)"))) << cast.toStdString();
    ASSERT_FALSE(cues.empty());
    for (const auto& [name, count] : cues) {
        const QRegularExpressionMatch row =
            QRegularExpression("\n" + QRegularExpression::escape(name) + R"( +(\d+) +\d+ +\d+ +\d+)").match(cast);
        ASSERT_TRUE(row.hasMatch()) << name.toStdString() << "\n" << cast.toStdString();
        EXPECT_EQ(row.captured(1).toInt(), count) << name.toStdString();
    }

    const QString statistics = MakeReport("t", "Statistics Report", "Statistics Report", "statistics.pdf");
    EXPECT_THAT(statistics.toStdString(), HasSubstr("Words:"));
    // Every paragraph that make-script wrote, those of the dual dialogue among them.
    EXPECT_THAT(statistics.toStdString(), HasSubstr("Paragraphs: " + std::to_string(paragraphs)));
    ExpectHeadersFootersAndFont(QString::fromStdString(folder.Path("statistics.pdf")), "STORY -- STATISTICS REPORT");

    // Each place with the number of its scenes.
    const QString locations = MakeReport("l", "Location Report", "Location Report", "locations.pdf");
    std::map<std::string, int> places;
    for (const Heading& scene : headings) {
        const std::string& heading = scene.heading;
        ++places[heading.substr(heading.find(". ") + 2, heading.rfind(" - ") - heading.find(". ") - 2)];
    }
    for (const auto& [place, count] : places) {
        const QString line =
            QString::fromStdString(place) + (count == 1 ? " (1 SCENE)" : QString(" (%1 SCENES)").arg(count));
        EXPECT_TRUE(locations.contains(
            QRegularExpression("^" + QRegularExpression::escape(line) + "$", QRegularExpression::MultilineOption)))
            << line.toStdString() << "\n"
            << locations.toStdString();
    }

    const QString character = MakeReport("c", "Character Report", "Character Report for .+", "character.pdf");
    EXPECT_THAT(character.toStdString(), HasSubstr("APPEARANCES"));

    // The notes in the order of their places, not of their making.
    const QString notes = MakeReport("n", "ScriptNote Report", "ScriptNote Report", "notes.pdf");
    EXPECT_THAT(notes.toStdString(), HasSubstr("SCRIPTNOTE REPORT"));
    std::map<int, qsizetype> noteAt;
    for (const Annotation& annotation : kAnnotations) {
        noteAt[annotation.scene] = notes.indexOf(annotation.note);
        EXPECT_GE(noteAt[annotation.scene], 0) << annotation.note << "\n" << notes.toStdString();
    }
    EXPECT_LT(noteAt[0], noteAt[1]);
    EXPECT_LT(noteAt[1], noteAt[2]);

    // Each tag under the heading of its scene.
    const QString tags = MakeReport("g", "Tags Report", "Tags Report By Scene", "tags.pdf", true);
    EXPECT_THAT(tags.toStdString(), HasSubstr("TAGS REPORT BY SCENE"));
    for (const Annotation& annotation : kAnnotations) {
        const qsizetype tag = tags.indexOf(QRegularExpression(QString("\\b") + annotation.tag + "\\b"));
        ASSERT_GE(tag, 0) << annotation.tag << "\n" << tags.toStdString();
        const auto heading = HeadingsOnPages(tags.left(tag));
        ASSERT_FALSE(heading.empty()) << annotation.tag;
        EXPECT_EQ(heading.back().heading, annotated.at(annotation.scene)) << annotation.tag;
    }

    // The dialogue alone, chosen from the keyboard: every element left out, then Dialogue checked in the list.
    const QString dialogue =
        MakeReport("p", "Script Report", "Script Report", "dialogue.pdf", true, {"alt+x", "alt+e", "d", "space"});
    EXPECT_TRUE(HeadingsOnPages(dialogue).empty()) << dialogue.toStdString();
    EXPECT_FALSE(dialogue.contains(QRegularExpression(R"(^ *(MARA|OTIS|JUNE)$)", QRegularExpression::MultilineOption)))
        << dialogue.toStdString();
    EXPECT_TRUE(dialogue.contains(firstWords)) << firstWords.toStdString() << "\n" << dialogue.toStdString();
    // The first speech's alternate line after it, under its speaker's name.
    const qsizetype alternateCue = dialogue.indexOf(QString::fromStdString(annotation.speaker) + " ALT 2");
    EXPECT_GT(alternateCue, dialogue.indexOf(firstWords)) << dialogue.toStdString();
    EXPECT_GT(dialogue.indexOf(kAlternate), alternateCue) << dialogue.toStdString();
    // Every element again, as the other tests expect.
    EXPECT_FALSE(
        HeadingsOnPages(MakeReport("p", "Script Report", "Script Report", "all.pdf", true, {"alt+i"})).empty());

    Press("ctrl+q");
    EXPECT_TRUE(program.waitForFinished(kPatience));
    EXPECT_EQ(program.exitCode(), 0);
}

// A choice made in a report's dialog is the one that it offers after a restart.
TEST_F(RealProgramReports, AReportsChoicesSurviveARestart) {
    const QString script = MakeScript("Story.pwx");
    const QRegularExpression scenes("^SCENES$", QRegularExpression::MultilineOption);
    const auto quit = [&] {
        Press("ctrl+q");
        ASSERT_TRUE(program.waitForFinished(kPatience));
        ASSERT_EQ(program.exitCode(), 0);
    };
    Start(program, {script});
    ASSERT_TRUE(Focus("^Story - Penwick"));
    EXPECT_TRUE(MakeReport("t", "Statistics Report", "Statistics Report", "all.pdf").contains(scenes));
    // Without the scenes.
    EXPECT_FALSE(
        MakeReport("t", "Statistics Report", "Statistics Report", "fewer.pdf", false, {"alt+c"}).contains(scenes));
    quit();

    Start(program, {script});
    ASSERT_TRUE(Focus("^Story - Penwick"));
    EXPECT_FALSE(MakeReport("t", "Statistics Report", "Statistics Report", "again.pdf").contains(scenes));
    // As the other tests expect it.
    EXPECT_TRUE(
        MakeReport("t", "Statistics Report", "Statistics Report", "back.pdf", false, {"alt+c"}).contains(scenes));
    quit();
}

} // namespace
