// What a key that moves lines leaves on the screen. Such a key moves the pixels of the lines below it instead of
// painting them again, so after each key the backing store must hold exactly what a whole paint gives. These tests
// run twice: on an ordinary screen and once with QT_SCALE_FACTOR=2.

#include "tests/views/support/TextWindowTest.h"

#include "script/alternates/PWAlternateLines.h"
#include "script/notes/PWScriptNoteMgr.h"
#include "script/pagination/PWMoreContinued.h"
#include "script/pagination/PWSceneNumberMgr.h"
#include "script/revisions/PWRevisionMgr.h"
#include "script/text/PWSPParagraphDataMgr.h"
#include "tests/views/support/PaintedRegion.h"
#include "tests/views/support/ShownPixels.h"
#include "text/embeds/PWEmbeddedHeaderObject.h"
#include "text/engine/PWEngineConversions.h"
#include "text/pages/PWHeaderMgr.h"
#include "textengine/layout/Pages.h"
#include "textengine/view/Coordinates.h"
#include "views/commands/PXCommandActions.h"
#include "views/text/PXKeystrokeRepaint.h"

#include <fmt/format.h>

#include <QScreen>
#include <QScrollBar>

#include <algorithm>
#include <functional>

namespace {

struct Key {
    const char* name;
    int key;
    Qt::KeyboardModifiers modifiers = {};
};

class KeystrokeScrollTest : public TextWindowTest {
protected:
    KeystrokeScrollTest() {
        // Undo and Redo reach the script's window through the main window's shortcuts, as in the program.
        PXCommandActions::InstallShortcuts(frame);
        mDocumentCommands.On(CommandId::Undo, [this] { document->PWUndoCmdHandler::Undo(); });
        mDocumentCommands.On(CommandId::Redo, [this] { document->PWUndoCmdHandler::Redo(); });
        PXCommandRouter::Get().SetRouteSource([this] {
            const auto* focused = dynamic_cast<PXTextWindow*>(frame.focusWidget());
            return focused ? PXCommandRoute{&focused->GetCommands(), &mDocumentCommands} : PXCommandRoute();
        });
    }

    /// Presses the key, and compares what shows with a whole paint. A key that leaves its paragraph where it was
    /// may leave the rest to the pause after the typing, unless `atOnce`. Answers the height that the key painted.
    /// Only the key's own paint is counted: the pause after it, and after an earlier key, waits for the program's
    /// clock, which stands still until the key has painted, however slow the machine.
    int PressAndCompare(PXSPDisplay& window, const Key& key, const std::string& where, bool atOnce = false) {
        QWidget& view = *window.viewport();
        QApplication::processEvents();
        const PaintedRegion painted(view);
        QTest::keyClick(&window, static_cast<Qt::Key>(key.key), key.modifiers);
        QImage shown = Shown(view);
        lastPainted = painted.region;
        const int height = HeightOfRows(lastPainted);
        // A fresh paint of its own, which leaves the screen as it is.
        if (!atOnce && shown != view.grab().toImage().convertToFormat(QImage::Format_RGB32)) {
            scheduler.Advance(PXKeystrokeRepaint::kPause);
            shown = Shown(view);
        }
        view.repaint();
        const QImage whole = Shown(view);
        EXPECT_EQ(shown.size(), whole.size());
        if (shown != whole) {
            ADD_FAILURE() << key.name << " " << where << ": the screen differs from a whole paint";
            shown.save(QString::fromStdString("keystroke-scroll-shown.png"));
            whole.save(QString::fromStdString("keystroke-scroll-whole.png"));
        }
        scheduler.Advance(1000);
        return height;
    }

    /// Puts the caret at the offset, with the view where the scroll bar says.
    void Place(PXSPDisplay& window, int scroll, int offset) {
        window.verticalScrollBar()->setValue(scroll);
        QApplication::processEvents();
        Text().SetSelection(PWRange(offset, offset));
        window.verticalScrollBar()->setValue(scroll);
        QApplication::processEvents();
        scheduler.Advance(1000);
    }

    /// The offset of the first paragraph that shows, at least `lines` lines below the view's top.
    int OffsetInView(PXSPDisplay& window, int lines) {
        const PWScopedHandler loan = window.BorrowText();
        const PWShownLines shown = Text().GetShownLines();
        const std::size_t index = std::min<std::size_t>(lines, shown.lines.size() - 1);
        return shown.lines[index].begin;
    }

    /// What the last key of PressAndCompare painted.
    QRegion lastPainted;

private:
    PXCommandMap mDocumentCommands;
};

const Key kKeys[] = {
    {"Enter", Qt::Key_Return},
    {"a letter", Qt::Key_W},
    {"Enter again", Qt::Key_Return},
    {"Backspace joining", Qt::Key_Backspace},
    {"Enter at a word", Qt::Key_Return},
    {"Undo", Qt::Key_Z, Qt::ControlModifier},
    {"Redo", Qt::Key_Y, Qt::ControlModifier},
    {"Delete", Qt::Key_Delete},
    {"Enter before a selection", Qt::Key_Return},
    {"Shift+Down", Qt::Key_Down, Qt::ShiftModifier},
    {"Enter over a selection", Qt::Key_Return},
};

TEST_F(KeystrokeScrollTest, AfterEveryKeyTheScreenHoldsWhatAWholePaintDraws) {
    PXSPDisplay& window = Open(GenerateScreenplay(6));
    frame.resize(1100, 700);
    QApplication::processEvents();
    const int all = window.viewport()->height();
    int fewest = all;
    for (const bool revisions : {false, true}) {
        Text().GetRevisionMgr().SetRevisionMode(revisions);
        for (const int zoom : {100, 75, 150, 110}) {
            window.SetZoomPercent(zoom);
            scheduler.Advance(1000);
            // The top of the script; across the first page break, with the footer and the next page's header; and
            // down the second page.
            for (const int scroll : {0, 560, 900}) {
                Place(window, scroll, OffsetInView(window, 4));
                for (const Key& key : kKeys) {
                    const std::string where =
                        fmt::format("at {}%, scrolled to {}{}", zoom, scroll, revisions ? ", revising" : "");
                    fewest = std::min(fewest, PressAndCompare(window, key, where));
                }
            }
        }
    }
    // Some key moved what it could instead of painting the whole view.
    EXPECT_LT(fewest, all / 2);
}

TEST_F(KeystrokeScrollTest, AnEnterPaintsItsParagraphAndTheLineThatItOpensButNotTheLinesThatItMoves) {
    PXSPDisplay& window = Open(Paragraphs(40, {"Action", "A line of action."}));
    Place(window, 0, 3);
    const int all = window.viewport()->height();
    const int painted = PressAndCompare(window, {"Enter", Qt::Key_Return}, "in a short paragraph", true);
    // Above the paragraph is the page's top margin; below the line that opens, two strips where neighbours' ink
    // may reach.
    EXPECT_GT(painted, 0);
    EXPECT_LT(painted, all / 2);
    // A key that shortens the text paints all of the view.
    EXPECT_GT(PressAndCompare(window, {"Backspace", Qt::Key_Backspace}, "joining", true), all / 2);
}

TEST_F(KeystrokeScrollTest, AnEnterHighInTheViewKeepsTheLinesThatItMovesDownToTheViewsBottom) {
    PXSPDisplay& window = Open(Paragraphs(12, {"Action", "A line of action."}));
    Place(window, 0, OffsetInView(window, 3));
    QWidget& view = *window.viewport();
    const QRect bottom(0, view.height() - 1, view.width(), 1);
    PressAndCompare(window, {"Enter", Qt::Key_Return}, "high in the view", true);
    // The lines that it moved run on past the view's bottom: no neighbour's ink can reach into the view there.
    EXPECT_FALSE(lastPainted.intersects(bottom));
    EXPECT_FALSE(lastPainted.isEmpty());
}

TEST_F(KeystrokeScrollTest, AnEnterLowInTheViewKeepsTheLinesAboveItsParagraph) {
    PXSPDisplay& window = Open(Paragraphs(40, {"Action", "A line of action."}));
    const int all = window.viewport()->height();
    // Three quarters of the way down, with most of the view's lines above the paragraph.
    const int lines = [&] {
        const PWScopedHandler loan = window.BorrowText();
        return static_cast<int>(Text().GetShownLines().lines.size());
    }();
    ASSERT_GT(lines, 8);
    Place(window, 0, OffsetInView(window, 3 * lines / 4));
    const int low = PressAndCompare(window, {"Enter", Qt::Key_Return}, "low in the view", true);
    // What is painted is the paragraph, the line that opens and what lies below them, not the lines above.
    EXPECT_LT(low, 2 * all / 3);
}

TEST_F(KeystrokeScrollTest, AnEnterThatLeavesItsParagraphsLinesAsTheyWereKeepsAllOfTheLineAboveThem) {
    // Accents above the capitals and descenders below, so that the lines' ink reaches towards their neighbours.
    PXSPDisplay& window =
        Open(Paragraphs(40, {"Action", "\u01FAngstr\u00F6m \u00C9\u00C0\u00CE gypsy quays, pygmy yaks."}));
    for (const int zoom : {100, 75, 150}) {
        window.SetZoomPercent(zoom);
        scheduler.Advance(1000);
        // At the end of a paragraph the Enter leaves its line as it was; inside it, the line is split.
        for (const bool atEnd : {true, false}) {
            // A written line below another, past the paragraphs that the Enters before have opened and split.
            const auto [start, above] = [&] {
                const PWScopedHandler loan = window.BorrowText();
                const PWShownLines shown = Text().GetShownLines();
                const auto written = [](const PWShownLine& line) { return line.characters.size() > 10; };
                std::size_t index = 2;
                while (!written(shown.lines.at(index)))
                    ++index;
                const PWShownLine& previous = shown.lines[index - 1];
                return std::pair(shown.lines[index].begin, QRect(0, previous.viewTop, window.viewport()->width(),
                                                                 previous.viewBottom - previous.viewTop));
            }();
            Place(window, window.verticalScrollBar()->value(), start + 5);
            if (atEnd)
                QTest::keyClick(&window, Qt::Key_End);
            const std::string where = fmt::format("{} a paragraph at {}%", atEnd ? "at the end of" : "inside", zoom);
            PressAndCompare(window, {"Enter", Qt::Key_Return}, where, true);
            EXPECT_FALSE(lastPainted.isEmpty()) << where;
            // Split, the paragraph's first line is another, whose ink may reach up into the line above.
            EXPECT_EQ(lastPainted.intersects(above), !atEnd) << where;
        }
    }
}

TEST_F(KeystrokeScrollTest, AnEnterThatTakesTheNameTypewiseCompletesLeavesTheScreenAsAWholePaintDoes) {
    Paragraphs script{{"Action", "Rain."}};
    script.insert(script.end(), 20, {"Action", "The boats come in with the tide."});
    PXSPDisplay& window = Open(script);
    Place(window, 0, static_cast<int>(script[0].second.size()));
    // A cue and its speech, from which Typewise learns the name.
    QTest::keyClick(&window, Qt::Key_Return);
    QTest::keyClick(&window, Qt::Key_Tab);
    QTest::keyClicks(&window, "AARON");
    QTest::keyClick(&window, Qt::Key_Return);
    QTest::keyClicks(&window, "Hello.");
    QTest::keyClick(&window, Qt::Key_Return);
    QTest::keyClick(&window, Qt::Key_Tab);
    scheduler.Advance(1000);
    // Typed in small letters, the name is spelt as the cast list has it.
    for (const int letter : {Qt::Key_A, Qt::Key_A})
        PressAndCompare(window, {"a letter of the name", letter}, "in the cue");
    PressAndCompare(window, {"Enter taking the name", Qt::Key_Return}, "in the cue", true);
    const Paragraphs shown = Dump();
    ASSERT_GE(shown.size(), 5U);
    EXPECT_EQ(shown[3], (Paragraph{"Character", "AARON"}));
    EXPECT_EQ(shown[4].first, "Dialogue");
}

TEST_F(KeystrokeScrollTest, AnEnterMovesTheMarkersOfAlternatesThatStandBesideThePageWithTheirLines) {
    PXSPDisplay& window = Open(Paragraphs(40, {"Action", "A line of action."}));
    {
        const PWScopedHandler loan = window.BorrowText();
        for (int paragraph = 4; paragraph < 40; paragraph += 3)
            PWAlternateLines(Text(), Text().GetParagraphRangeByNumber(paragraph).start).Add();
    }
    for (const int zoom : {100, 150}) {
        window.SetZoomPercent(zoom);
        scheduler.Advance(1000);
        Place(window, 0, OffsetInView(window, 3));
        PressAndCompare(window, {"Enter", Qt::Key_Return}, fmt::format("above alternates at {}%", zoom), true);
    }
}

TEST_F(KeystrokeScrollTest, EveryMoveOfTheCaretTakesTheMarkerOfAlternatesFromTheSpeechThatItLeft) {
    Paragraphs script;
    for (int speech = 0; speech < 8; ++speech)
        script.insert(script.end(), {{"Character", "ANN"}, {"Dialogue", "Words that she says."}});
    PXSPDisplay& window = Open(script);
    const auto startOf = [&](int paragraph) {
        const PWScopedHandler loan = window.BorrowText();
        return Text().GetParagraphRangeByNumber(paragraph).start;
    };
    // From the words of the fourth speech, beside which the caret shows the marker that adds an alternate, to those of
    // another speech, which show it instead, or to a cue, which shows none.
    const std::pair<const char*, std::function<void(int)>> kMoves[] = {
        {"from code", [&](int offset) { Text().SetSelection(PWRange(offset, offset)); }},
        {"from code, then a scroll",
         [&](int offset) {
             Text().SetSelection(PWRange(offset, offset));
             window.verticalScrollBar()->setValue(window.verticalScrollBar()->value() + 3);
         }},
        {"by the mouse",
         [&](int offset) { QTest::mouseClick(window.viewport(), Qt::LeftButton, {}, PointAt(window, offset)); }},
        {"by a key", [&](int) { QTest::keyClick(&window, Qt::Key_Up); }},
    };
    for (const auto& [name, move] : kMoves) {
        for (const int to : {5, 2}) {
            window.verticalScrollBar()->setValue(0);
            Text().SetSelection(PWRange(startOf(7) + 2, startOf(7) + 2));
            QApplication::processEvents();
            window.viewport()->repaint();
            move(startOf(to) + 2);
            const QImage shown = Shown(*window.viewport());
            window.viewport()->repaint();
            EXPECT_TRUE(shown == Shown(*window.viewport())) << "a caret moved " << name << " to paragraph " << to;
            scheduler.Advance(1000);
        }
    }
}

/// The columns of the view beside the sheet, which lies at its left: a strip a little before the sheet's left edge,
/// and from well past its right edge, where the markers of alternates may stand, to the view's.
std::pair<QRect, QRect> GroundBeside(PXSPDisplay& window, PWSPText& text) {
    const PWScopedHandler loan = window.BorrowText();
    textengine::TextRecord& engine = text.EngineRef();
    const PWRect sheet = PWEngineRectToRect(textengine::TextToDeviceRect(engine, textengine::GetPageRect(engine, 0)));
    const QWidget& view = *window.viewport();
    const int pastMarkers = sheet.GetRight() + 160;
    return {QRect(0, 0, sheet.x - 8, view.height()), QRect(pastMarkers, 0, view.width() - pastMarkers, view.height())};
}

TEST_F(KeystrokeScrollTest, AKeyPaintsOnlyTheSheetsColumnsWhileTheGroundBesideThemStays) {
    PXSPDisplay& window = Open(Paragraphs(40, {"Action", "A line of action."}));
    for (const int zoom : {100, 75}) {
        window.SetZoomPercent(zoom);
        scheduler.Advance(1000);
        const auto [left, right] = GroundBeside(window, Text());
        ASSERT_GT(left.width(), 0);
        ASSERT_GT(right.width(), 100);
        // Inside a written paragraph, which Enter splits.
        Place(window, 0, OffsetInView(window, zoom == 100 ? 3 : 9) + 2);
        for (const Key& key : {Key{"Enter", Qt::Key_Return}, Key{"a letter", Qt::Key_W}}) {
            PressAndCompare(window, key, fmt::format("at {}%", zoom), true);
            EXPECT_FALSE(lastPainted.isEmpty()) << key.name << " at " << zoom << "%";
            EXPECT_FALSE(lastPainted.intersects(left)) << key.name << " at " << zoom << "%";
            EXPECT_FALSE(lastPainted.intersects(right)) << key.name << " at " << zoom << "%";
        }
    }
}

TEST_F(KeystrokeScrollTest, AKeyThatBringsANewPageIntoViewPaintsTheGroundBesideIt) {
    // A page nearly full, with the ground below it in view, at a zoom that shows a second page once there is one.
    PXSPDisplay& window = Open(Paragraphs(24, {"Action", "A line of action."}));
    frame.resize(1400, 900);
    QApplication::processEvents();
    window.SetZoomPercent(50);
    scheduler.Advance(1000);
    const auto pages = [&] {
        const PWScopedHandler loan = window.BorrowText();
        return Text().CountPages();
    };
    ASSERT_EQ(pages(), 1);
    const int end = [&] {
        const PWScopedHandler loan = window.BorrowText();
        return Text().GetLength();
    }();
    Place(window, 0, end);
    const int scroll = window.verticalScrollBar()->value();
    const QRect right = GroundBeside(window, Text()).second;
    ASSERT_GT(right.width(), 100);
    bool newPage = false;
    // A letter in each new paragraph, since Enter in an empty one offers the elements.
    for (int key = 0; key < 40 && !newPage; ++key) {
        const Key typed = key % 2 ? Key{"a letter", Qt::Key_W} : Key{"Enter", Qt::Key_Return};
        PressAndCompare(window, typed, fmt::format("{} at the end, key {}", typed.name, key), true);
        ASSERT_EQ(window.verticalScrollBar()->value(), scroll);
        newPage = pages() == 2;
        // The ground beside the sheet is painted only by the key that brings the second page.
        EXPECT_EQ(lastPainted.intersects(right), newPage) << typed.name << ", key " << key;
    }
    EXPECT_TRUE(newPage);
}

/// The view scrolled so that the page's sheet begins `below` pixels under its top, with the page above's bottom
/// margin, the gap and the page's header in view. Answers the band from the view's top to the end of the page's top
/// margin, less a strip where its first line's ink may reach.
QRect ShowPageBelowTheTop(PXSPDisplay& window, PWSPText& text, int page, int below) {
    const auto sheetTop = [&] {
        const PWScopedHandler loan = window.BorrowText();
        textengine::TextRecord& engine = text.EngineRef();
        return PWEngineRectToRect(textengine::TextToDeviceRect(engine, textengine::GetPageRect(engine, page))).y;
    };
    // The scroll bar counts the text's units, the sheet the view's pixels.
    const double scale = [&] {
        const PWScopedHandler loan = window.BorrowText();
        return text.GetShownLines().scale;
    }();
    window.verticalScrollBar()->setValue(window.verticalScrollBar()->value() +
                                         static_cast<int>(std::lround((sheetTop() - below) / scale)));
    QApplication::processEvents();
    const PWScopedHandler loan = window.BorrowText();
    const PWShownLines shown = text.GetShownLines();
    const auto first = std::ranges::find_if(
        shown.lines, [&](const PWShownLine& line) { return line.begin >= text.GetPageRangeOfLinked(page).start; });
    EXPECT_NE(first, shown.lines.end());
    return first == shown.lines.end() ? QRect() : QRect(0, 0, window.viewport()->width(), first->viewTop - 20);
}

/// The start of the paragraph `count` paragraphs after the one at the offset, or before it when negative.
int ParagraphFrom(PWSPText& text, int offset, int count) {
    int start = text.GetParagraphRange(offset).start;
    for (; count > 0; --count)
        start = text.GetParagraphRange(start).end;
    for (; count < 0 && start > 0; ++count)
        start = text.GetParagraphRange(start - 1).start;
    return start;
}

/// A header of a dash and the field.
void SetHeaderField(PWSPText& text, HeaderField field) {
    PWHeaderMgr& headers = text.GetHeaderMgr();
    const auto header = headers.CreateHeaderText(text.GetPageRect());
    header->SetText("-", PWDocumentRangeSpec());
    header->InsertEmbeddedRefAt(PWEmbeddedHeaderObject(field), PWRangeSpec(1));
    headers.SetHeaderText(*header);
    headers.SetHeaderVisible(true);
}

/// The words that the header of the page shows.
std::vector<std::string> HeaderWords(PXSPDisplay& window, PWSPText& text, int page) {
    const PWScopedHandler loan = window.BorrowText();
    const std::optional<PWSheetGround> ground = text.GetSheetGround(PWRange(0, 0));
    const std::optional<PWPageDressing> dressing = ground ? text.GetPageDressing(*ground) : std::nullopt;
    if (!dressing)
        return {"no dressing"};
    for (const PWPageDressing::Page& dressed : dressing->pages) {
        if (dressed.number == page)
            return dressed.top.words;
    }
    return {"not in view"};
}

TEST_F(KeystrokeScrollTest, AnEnterBelowAPageBreakKeepsTheMarginsAboveItWhileTheyDrawTheSame) {
    PXSPDisplay& window = Open(Paragraphs(80, {"Action", "A line of action."}));
    SetHeaderField(Text(), HeaderField::PageNumber);
    for (const int zoom : {100, 75}) {
        window.SetZoomPercent(zoom);
        scheduler.Advance(1000);
        const QRect band = ShowPageBelowTheTop(window, Text(), 1, 120);
        ASSERT_GT(band.height(), 120);
        const int start = [&] {
            const PWScopedHandler loan = window.BorrowText();
            return ParagraphFrom(Text(), Text().GetPageRangeOfLinked(1).start, 3);
        }();
        Place(window, window.verticalScrollBar()->value(), start + 2);
        // Inside a written paragraph, which Enter splits, and then a letter and Enter in the new one.
        for (const Key& key :
             {Key{"Enter", Qt::Key_Return}, Key{"a letter", Qt::Key_W}, Key{"Enter", Qt::Key_Return}}) {
            PressAndCompare(window, key, fmt::format("below the break at {}%", zoom), true);
            EXPECT_FALSE(lastPainted.isEmpty()) << key.name << " at " << zoom << "%";
            EXPECT_FALSE(lastPainted.intersects(band)) << key.name << " at " << zoom << "%";
        }
    }
}

TEST_F(KeystrokeScrollTest, AnEnterInAPagesFirstParagraphKeepsTheMarginsAboveItWhileTheyDrawTheSame) {
    PXSPDisplay& window = Open(Paragraphs(80, {"Action", "A line of action."}));
    SetHeaderField(Text(), HeaderField::PageNumber);
    // Where in the page's first paragraph: inside its words, at their end and at their start.
    const std::pair<const char*, std::function<int(const PWRange&)>> kPlaces[] = {
        {"inside it", [](const PWRange& paragraph) { return paragraph.start + 2; }},
        {"at its end", [](const PWRange& paragraph) { return paragraph.end - 1; }},
        {"at its start", [](const PWRange& paragraph) { return paragraph.start; }},
    };
    for (const int zoom : {100, 75}) {
        window.SetZoomPercent(zoom);
        scheduler.Advance(1000);
        const int page = zoom == 100 ? 1 : 2;
        for (const auto& [name, place] : kPlaces) {
            // Less a strip more, since the line whose ink may reach into it is the paragraph's, which the key
            // changes.
            const QRect band = ShowPageBelowTheTop(window, Text(), page, 120).adjusted(0, 0, 0, -10);
            ASSERT_GT(band.height(), 110);
            const int caret = [&] {
                const PWScopedHandler loan = window.BorrowText();
                return place(Text().GetParagraphRange(Text().GetPageRangeOfLinked(page).start));
            }();
            Place(window, window.verticalScrollBar()->value(), caret);
            PressAndCompare(window, {"Enter", Qt::Key_Return}, fmt::format("{} at {}%", name, zoom), true);
            EXPECT_FALSE(lastPainted.isEmpty()) << name << " at " << zoom << "%";
            EXPECT_FALSE(lastPainted.intersects(band)) << name << " at " << zoom << "%";
        }
    }
}

TEST_F(KeystrokeScrollTest, AnEnterThatChangesTheHeaderAboveItPaintsIt) {
    PXSPDisplay& window = Open(Paragraphs(160, {"Action", "A line of action."}));
    SetHeaderField(Text(), HeaderField::CollatedRevisions);
    Text().GetRevisionMgr().SetRevisionMode(true);
    for (const int zoom : {100, 150}) {
        window.SetZoomPercent(zoom);
        scheduler.Advance(1000);
        // Pages that hold no revision yet, whose header's field stands empty until the Enter revises them, in their
        // first paragraph or lower.
        for (const int count : {3, 0}) {
            const int page = (zoom == 100 ? 1 : 3) + (count == 0 ? 1 : 0);
            ShowPageBelowTheTop(window, Text(), page, 120);
            const int start = [&] {
                const PWScopedHandler loan = window.BorrowText();
                return ParagraphFrom(Text(), Text().GetPageRangeOfLinked(page).start, count);
            }();
            Place(window, window.verticalScrollBar()->value(), start + 2);
            const std::vector<std::string> before = HeaderWords(window, Text(), page);
            PressAndCompare(window, {"Enter", Qt::Key_Return},
                            fmt::format("revising paragraph {} of page {} at {}%", count, page, zoom), true);
            EXPECT_NE(HeaderWords(window, Text(), page), before) << count << " at " << zoom << "%";
        }
    }
}

TEST_F(KeystrokeScrollTest, AnEnterBelowAPageBreakPaintsTheDateInTheHeaderAboveItOnceTheDayHasTurned) {
    PXSPDisplay& window = Open(Paragraphs(80, {"Action", "A line of action."}));
    SetHeaderField(Text(), HeaderField::Date);
    constexpr PWTicks kDay = 24 * 60 * 60 * PWClock::kTicksPerSecond;
    for (const int zoom : {100, 75}) {
        window.SetZoomPercent(zoom);
        scheduler.Advance(1000);
        // Written paragraphs, which Enter splits, on a page that the keys at another zoom left as it was.
        const int page = zoom == 100 ? 1 : 2;
        const QRect band = ShowPageBelowTheTop(window, Text(), page, 120);
        const auto paragraph = [&](int count) {
            const PWScopedHandler loan = window.BorrowText();
            return ParagraphFrom(Text(), Text().GetPageRangeOfLinked(page).start, count) + 2;
        };
        Place(window, window.verticalScrollBar()->value(), paragraph(3));
        const std::vector<std::string> today = HeaderWords(window, Text(), page);
        PressAndCompare(window, {"Enter", Qt::Key_Return}, fmt::format("on the same day at {}%", zoom), true);
        EXPECT_FALSE(lastPainted.intersects(band)) << zoom << "%";
        // Midnight passes between two keys, once what the first asked to paint has been painted: the header shows
        // the day before until a key paints it.
        Place(window, window.verticalScrollBar()->value(), paragraph(5));
        QApplication::processEvents();
        PWClock::Advance(kDay);
        PressAndCompare(window, {"Enter", Qt::Key_Return}, fmt::format("on the next day at {}%", zoom), true);
        EXPECT_TRUE(lastPainted.intersects(band)) << zoom << "%";
        EXPECT_NE(HeaderWords(window, Text(), page), today) << zoom << "%";
    }
}

TEST_F(KeystrokeScrollTest, KeysThatMoveABreakAcrossASpeechOrASceneShowTheirMarksAsAWholePaintDoes) {
    Paragraphs script;
    for (int scene = 0; scene < 6; ++scene) {
        script.insert(script.end(), {{"Scene Heading", "INT. HALL - NIGHT"},
                                     {"Action", "A line of action that runs on for a while."},
                                     {"Character", "ANN"},
                                     {"Dialogue", "Words that she says, on and on, for a line or two at least."},
                                     {"Dialogue", "More words that she says."},
                                     {"Action", "Another line of action."}});
    }
    PXSPDisplay& window = Open(script);
    frame.resize(1100, 700);
    QApplication::processEvents();
    SetHeaderField(Text(), HeaderField::PageNumber);
    Text().GetMoreContinued()->SetSceneBottomOfPage(true);
    Text().GetMoreContinued()->SetSceneTopOfNext(true);
    for (const int zoom : {100, 75}) {
        window.SetZoomPercent(zoom);
        scheduler.Advance(1000);
        // High on the second page, in its first paragraph and lower, and on the first page a little above its
        // break, so that the Enters push its last lines over it.
        for (const auto& [below, count] : {std::pair(120, 2), std::pair(120, 0), std::pair(400, -2)}) {
            ShowPageBelowTheTop(window, Text(), 1, below);
            const int start = [&] {
                const PWScopedHandler loan = window.BorrowText();
                return ParagraphFrom(Text(), Text().GetPageRangeOfLinked(1).start, count);
            }();
            Place(window, window.verticalScrollBar()->value(), start + 1);
            for (int key = 0; key < 6; ++key) {
                const Key typed = key % 2 ? Key{"a letter", Qt::Key_W} : Key{"Enter", Qt::Key_Return};
                PressAndCompare(window, typed, fmt::format("{} {} below the break at {}%", typed.name, below, zoom),
                                true);
            }
        }
    }
}

TEST_F(KeystrokeScrollTest, TheWorkInThePauseAfterKeysThatMakeAndUnmakeASceneLeavesTheScreenAsAWholePaintDoes) {
    Paragraphs script;
    for (int scene = 0; scene < 4; ++scene) {
        script.insert(script.end(), {{"Scene Heading", "INT. HALL - NIGHT"},
                                     {"Character", "ANN"},
                                     {"Dialogue", "Words that she says."},
                                     {"Action", "A line of action that runs on for a while."},
                                     {"Character", "ANN"},
                                     {"Dialogue", "More words."}});
    }
    PXSPDisplay& window = Open(script);
    frame.resize(1100, 700);
    PWSceneNumberMgr& numbers = Text().GetSceneNumberMgr();
    numbers.SetShowOnLeft(true);
    numbers.SetShowOnRight(true);
    Text().GetMoreContinued()->SetAutomaticCharacterContinueds(true);
    scheduler.Advance(1000);
    QWidget& view = *window.viewport();
    const int cue = [&] {
        const PWScopedHandler loan = window.BorrowText();
        return Text().GetParagraphRange(OffsetInView(window, 7)).start;
    }();
    Place(window, 0, cue + 3);
    // What the pause paints, and the scene list announced after it, leave the screen showing each new scene, its
    // numbers and the continueds that follow a cue.
    const std::pair<const char*, std::function<void()>> kSteps[] = {
        {"a letter in a cue", [&] { QTest::keyClick(&window, Qt::Key_W); }},
        {"the letter taken back", [&] { QTest::keyClick(&window, Qt::Key_Backspace); }},
        {"an Enter", [&] { QTest::keyClick(&window, Qt::Key_Return); }},
        {"a new scene", [&] { ASSERT_TRUE(PXCommandRouter::Get().Execute(CommandId::SceneHeading)); }},
        {"its heading", [&] { QTest::keyClicks(&window, "EXT. YARD"); }},
        {"a letter more", [&] { QTest::keyClick(&window, Qt::Key_W); }},
        {"the heading undone", [&] { QTest::keyClick(&window, Qt::Key_Z, Qt::ControlModifier); }},
        {"all of it undone",
         [&] {
             while (Dump() != script && document->CanUndo())
                 QTest::keyClick(&window, Qt::Key_Z, Qt::ControlModifier);
         }},
    };
    for (const auto& [name, step] : kSteps) {
        step();
        scheduler.Advance(1000);
        const QImage shown = Shown(view);
        view.repaint();
        EXPECT_EQ(shown, Shown(view)) << "after " << name;
    }
    EXPECT_EQ(Dump(), script);
}

/// Lines that draw beside their text, in the sheet's margins or past their indents.
struct MarginCase {
    const char* name;
    /// Whether they take all of the sheet's width, or only reach past their text's right edge.
    bool wholeSheet;
    std::function<void(PWSPText&, const std::vector<int>& headings, const std::vector<int>& cues)> mark;
};

const MarginCase kMarginCases[] = {
    {"scene numbers on both sides", true,
     [](PWSPText& text, const std::vector<int>& headings, const std::vector<int>&) {
         PWSceneNumberMgr& numbers = text.GetSceneNumberMgr();
         numbers.SetShowOnLeft(true);
         numbers.SetShowOnRight(true);
         for (std::size_t index = 0; index < headings.size(); ++index)
             numbers.SetSceneNumberAt(std::to_string(index + 12), PWTextPosition(headings[index]));
     }},
    {"continueds after long cues", false,
     [](PWSPText& text, const std::vector<int>&, const std::vector<int>& cues) {
         text.GetMoreContinued()->SetAutomaticCharacterContinueds(true);
         for (const int cue : cues)
             text.GetParagraphRuns().CreateRun(PWTextPosition(cue)).SetAutoContinued(true);
     }},
    {"a script note", true,
     [](PWSPText& text, const std::vector<int>& headings, const std::vector<int>&) {
         text.SetSelection(PWRange(headings[2], headings[2] + 3));
         text.GetScriptNoteMgr()->InsertNote(true);
     }},
    {"a revised line", true,
     [](PWSPText& text, const std::vector<int>& headings, const std::vector<int>&) {
         text.GetRevisionMgr().SetRevisionMode(true);
         text.SetSelection(PWRange(headings[2], headings[2]));
         TypeKeys(text, "NEW ");
     }},
};

class KeystrokeMarginTest : public KeystrokeScrollTest, public testing::WithParamInterface<MarginCase> {};

TEST_P(KeystrokeMarginTest, AnEnterMovesWhatItsLinesDrawBesideTheirText) {
    Paragraphs script;
    for (int scene = 0; scene < 10; ++scene) {
        script.insert(script.end(), {{"Scene Heading", "INT. HALL - NIGHT"},
                                     {"Action", "A line of action."},
                                     {"Character", "BARTHOLOMEW ALEXANDER OF THE SEAS"},
                                     {"Dialogue", "Words."}});
    }
    PXSPDisplay& window = Open(script);
    {
        const PWScopedHandler loan = window.BorrowText();
        std::vector<int> headings;
        std::vector<int> cues;
        for (std::size_t index = 0; index < script.size(); ++index) {
            const int start = Text().GetParagraphRangeByNumber(static_cast<int>(index)).start;
            if (script[index].first == "Scene Heading")
                headings.push_back(start);
            else if (script[index].first == "Character")
                cues.push_back(start);
        }
        // The first page's lines, which the Enters below move: a move of their pixels takes only the columns that
        // they draw in, and all that they draw.
        const PWRange lines(0, Text().GetPageRange(0).end);
        // The caret's paragraph may show markers beside the page: it stands on another page while the bounds are
        // compared.
        const auto awayFromThePage = [&] { Text().SetSelection(PWRange(Text().GetLength(), Text().GetLength())); };
        awayFromThePage();
        textengine::TextRecord& engine = Text().EngineRef();
        const PWRect sheet =
            PWEngineRectToRect(textengine::TextToDeviceRect(engine, textengine::GetPageRect(engine, 0)));
        const std::optional<PWRect> plain = Text().GetInkBounds(lines, 0);
        ASSERT_TRUE(plain);
        EXPECT_GT(plain->x, sheet.x);
        EXPECT_LT(plain->GetRight(), sheet.GetRight());
        GetParam().mark(Text(), headings, cues);
        awayFromThePage();
        const std::optional<PWRect> marked = Text().GetInkBounds(lines, 0);
        ASSERT_TRUE(marked);
        if (GetParam().wholeSheet) {
            EXPECT_EQ(*marked, sheet);
        } else {
            EXPECT_EQ(marked->x, plain->x);
            EXPECT_GT(marked->GetRight(), plain->GetRight());
        }
    }
    for (const int zoom : {100, 150}) {
        window.SetZoomPercent(zoom);
        scheduler.Advance(1000);
        Place(window, 0, OffsetInView(window, 2));
        PressAndCompare(window, {"Enter", Qt::Key_Return}, fmt::format("above {} at {}%", GetParam().name, zoom), true);
    }
}

INSTANTIATE_TEST_SUITE_P(Margins, KeystrokeMarginTest, testing::ValuesIn(kMarginCases),
                         [](const testing::TestParamInfo<MarginCase>& info) {
                             std::string name = info.param.name;
                             std::erase(name, ' ');
                             return name;
                         });

TEST_F(KeystrokeScrollTest, AnEnterInEitherWindowOfASplitPaintsTheDateInTheHeaderAboveItThatTheOtherHasPaintedSince) {
    // Two windows side by side over one script, each as wide as a window alone.
    frame.resize(2 * frame.width(), frame.height());
    PXSPDisplay& first = Open(Paragraphs(80, {"Action", "A line of action."}));
    PXSPDisplay& second = AddWindow();
    SetHeaderField(Text(), HeaderField::Date);
    constexpr PWTicks kDay = 24 * 60 * 60 * PWClock::kTicksPerSecond;
    constexpr int kPage = 1;
    for (const auto& [typing, other] : {std::pair{&second, &first}, std::pair{&first, &second}}) {
        const std::string where = typing == &first ? "in the first window" : "in the second window";
        typing->SetFocus();
        QApplication::processEvents();
        ShowPageBelowTheTop(*other, Text(), kPage, 120);
        const QRect band = ShowPageBelowTheTop(*typing, Text(), kPage, 120);
        const auto paragraph = [&](int count) {
            const PWScopedHandler loan = typing->BorrowText();
            return ParagraphFrom(Text(), Text().GetPageRangeOfLinked(kPage).start, count) + 2;
        };
        Place(*typing, typing->verticalScrollBar()->value(), paragraph(3));
        PressAndCompare(*typing, {"Enter", Qt::Key_Return}, where + " on the same day", true);
        EXPECT_FALSE(lastPainted.intersects(band)) << where;
        // Midnight passes, and the other window paints its header with the new date, as when it is uncovered, while
        // this one still shows the day before.
        Place(*typing, typing->verticalScrollBar()->value(), paragraph(5));
        QApplication::processEvents();
        PWClock::Advance(kDay);
        other->viewport()->repaint();
        PressAndCompare(*typing, {"Enter", Qt::Key_Return}, where + " on the next day", true);
        EXPECT_TRUE(lastPainted.intersects(band)) << where;
    }
}

} // namespace
