// Runs the program itself on a display of its own and compares two drafts as a writer does: Tools > Script Compare
// from the keyboard, the other draft typed into the file dialog, and the result saved and read back from disk.

#include "core/color/PWColorUtils.h"
#include "tests/app/support/RealProgramTest.h"

#include <QFile>
#include <QTest>
#include <QXmlStreamReader>
#include <gmock/gmock.h>

using testing::HasSubstr;

namespace {

/// The words of a saved script's body by how they are marked, each run ended by "|".
struct Marks {
    std::string removed, added, common, other;
};

Marks ReadMarks(const std::string& xml) {
    Marks marks;
    QXmlStreamReader reader(QByteArray::fromStdString(xml));
    while (!reader.atEnd() && !(reader.readNext() == QXmlStreamReader::EndElement && reader.name() == u"Content")) {
        if (reader.isStartElement() && reader.name() == u"SceneProperties") {
            reader.skipCurrentElement();
        } else if (reader.isStartElement() && reader.name() == u"Text") {
            const QString colour = reader.attributes().value("Color").toString();
            const PWColor color =
                colour.isEmpty() ? PWColor::kBlack : PWColorUtils::GetColorFromHEXString(colour.toStdString());
            const bool struck = reader.attributes().value("Style").contains(u"Strikeout");
            std::string* kind = &marks.other;
            if (color == PWColor(65535, 0, 0) && struck)
                kind = &marks.removed;
            else if (color == PWColor(0, 0, 65535) && !struck)
                kind = &marks.added;
            else if (color == PWColor::kBlack && !struck)
                kind = &marks.common;
            *kind += reader.readElementText().toStdString() + "|";
        }
    }
    return marks;
}

class RealProgramCompare : public RealProgramTest {
protected:
    /// LastPost as it ships, in the test's folder.
    QString Sample() {
        QFile file(QT_TESTCASE_SOURCEDIR "/../data/Samples/LastPost.pwx");
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
        return QString::fromUtf8(file.readAll());
    }

    /// Tools > Script Compare, with `path` typed into its file dialog.
    void Compare(const QString& path) {
        Press("alt+t");
        Press("r");
        ASSERT_TRUE(Focus("^Choose a Script to Compare With$"));
        Press("ctrl+a");
        Type(path + '\r');
    }

    /// Saves the front document under `name` through Save As and gives what was written.
    std::string SaveAs(const std::string& name) {
        Press("ctrl+shift+s");
        EXPECT_TRUE(Focus("^Save"));
        Press("ctrl+a");
        Type(QString::fromStdString(folder.Path(name)) + '\r');
        std::string saved;
        EXPECT_TRUE(QTest::qWaitFor([&] { return !(saved = folder.Read(name)).empty(); }, kPatience));
        EXPECT_TRUE(Focus("^" + QString::fromStdString(name).section('.', 0, 0) + " - Penwick$"));
        return saved;
    }
};

TEST_F(RealProgramCompare, ADraftAgainstItsChangedCopyShowsTheChangesInColourAndTheyAreSaved) {
    const QString sample = Sample();
    const std::string original = folder.Write("LastPost.pwx", sample.toStdString());
    // The copy: a line longer, a speech taken out and a scene added before the end.
    QString changed = sample;
    const QString line = "On both sides the tide is coming in.";
    const QString speech = "<Paragraph Type=\"Character\"><Text>NELL</Text></Paragraph>\n"
                           "    <Paragraph Type=\"Dialogue\"><Text>Then it won’t mind another minute.</Text></Paragraph>\n";
    const QString end = "<Paragraph Type=\"Transition\"><Text>FADE OUT.</Text></Paragraph>";
    ASSERT_TRUE(changed.contains(line) && changed.contains(speech) && changed.contains(end));
    changed.replace(line, line + " Suddenly lightning.");
    changed.replace(speech, "");
    changed.replace(end, "<Paragraph Type=\"Scene Heading\"><Text>INT. CHANGED PLACE - NIGHT</Text></Paragraph>\n"
                         "    <Paragraph Type=\"Action\"><Text>Something new happens.</Text></Paragraph>\n    " +
                             end);
    const std::string copy = folder.Write("Copy.pwx", changed.toStdString());
    const std::string copyBytes = folder.Read("Copy.pwx");

    Start(program, {QString::fromStdString(original)});
    ASSERT_TRUE(Focus("^LastPost - Penwick$"));
    Compare(QString::fromStdString(copy));
    // Untitled and modified: the title carries the mark of unsaved changes. The result has the keyboard, which the
    // window that shows the comparison's progress took for a while.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return XDoTool({"getwindowfocus", "getwindowname"}) == "LastPost Changes* - Penwick"; }, kPatience))
        << "the keyboard went to no window";
    ASSERT_TRUE(Focus("^LastPost Changes\\* - Penwick$"));

    const Marks marks = ReadMarks(SaveAs("Changes.pwx"));
    EXPECT_EQ(marks.other, "");
    EXPECT_THAT(marks.added, HasSubstr("Suddenly lightning"));
    EXPECT_THAT(marks.added, HasSubstr("INT. CHANGED PLACE - NIGHT"));
    EXPECT_THAT(marks.added, HasSubstr("Something new happens."));
    EXPECT_THAT(marks.removed, HasSubstr("Then it won’t mind another minute."));
    EXPECT_THAT(marks.common, HasSubstr("On both sides the tide is coming in"));
    EXPECT_THAT(marks.common, HasSubstr("Low water’s at five."));
    EXPECT_THAT(marks.added + marks.removed, testing::Not(HasSubstr("Low water")));

    // The colours are the text's own: the saved result opens with them and saves them again as they were.
    Press("ctrl+w");
    ASSERT_TRUE(Focus("^LastPost - Penwick$"));
    Press("ctrl+o");
    ASSERT_TRUE(Focus("^Open$"));
    Press("ctrl+a");
    Type(QString::fromStdString(folder.Path("Changes.pwx")) + '\r');
    ASSERT_TRUE(Focus("^Changes - Penwick$"));
    const Marks reopened = ReadMarks(SaveAs("Again.pwx"));
    EXPECT_EQ(reopened.removed, marks.removed);
    EXPECT_EQ(reopened.added, marks.added);
    EXPECT_EQ(reopened.common, marks.common);
    Press("ctrl+w");
    // The draft is as it was: not modified, so that it quits without a question.
    ASSERT_TRUE(Focus("^LastPost - Penwick$"));

    Press("ctrl+q");
    ASSERT_TRUE(program.waitForFinished(kPatience));
    EXPECT_EQ(program.exitCode(), 0);
    // Neither source was touched.
    EXPECT_EQ(folder.Read("LastPost.pwx"), sample.toStdString());
    EXPECT_EQ(folder.Read("Copy.pwx"), copyBytes);
}

TEST_F(RealProgramCompare, ADraftAgainstItselfIsAllBlack) {
    const std::string original = folder.Write("LastPost.pwx", Sample().toStdString());
    Start(program, {QString::fromStdString(original)});
    ASSERT_TRUE(Focus("^LastPost - Penwick$"));
    Compare(QString::fromStdString(original));
    ASSERT_TRUE(Focus("^LastPost Changes\\* - Penwick$"));

    const Marks marks = ReadMarks(SaveAs("Same.pwx"));
    EXPECT_EQ(marks.removed + marks.added + marks.other, "");
    EXPECT_THAT(marks.common, HasSubstr("Low water’s at five."));

    Press("ctrl+q");
    ASSERT_TRUE(program.waitForFinished(kPatience));
    EXPECT_EQ(program.exitCode(), 0);
}

} // namespace
