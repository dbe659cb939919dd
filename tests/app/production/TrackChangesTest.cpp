#include "tests/app/production/ProductionTest.h"
#include "core/PWScopedHandler.h"
#include "panes/windows/PWThemeCommand.h"
#include "platform/prefs/PWAppPrefs.h"
#include "platform/qt/PXConversions.h"
#include "platform/themes/ThemeKeys.h"
#include "text/writers/PWWriter.h"
#include "views/commands/PXCommandRouter.h"
#include "views/controls/PXPopover.h"
#include "views/text/PXSPDisplay.h"
#include "views/text/PXTrackChangesPopoverController.h"

#include <QLabel>

namespace {

/// "Cold " has been added and "hard" struck out.
class TrackChangesTest : public ProductionTest {
protected:
    TrackChangesTest() {
        PWWriter::SetCurrentWriter("Dana", kDanasColor);
        Load({{"Action", "Now rain falls hard."}, {"Character", "ANNA"}, {"Dialogue", "Come in."}, {"Character", "BEN"}, {"Dialogue", "Go out."}});
        EXPECT_FALSE(Run(CommandId::AcceptAllChanges));
        Run(CommandId::TrackChanges);
        Insert(u"rain", "cold ");
        PutCaret(OffsetOf(u"hard") + 4);
        Type("\b\b\b\b");
    }

    void Insert(std::u16string_view before, std::string_view keys) {
        PutCaret(OffsetOf(before));
        Type(keys);
    }

    /// A dark blue, which turns light in the night theme.
    static constexpr PWColor kDanasColor{0, 16000, 36000};

    PXSPDisplay& Display() { return dynamic_cast<PXSPDisplay&>(Editor()); }
    PXTrackChangesPopoverController& Controller() {
        return dynamic_cast<PXTrackChangesPopoverController&>(Display().GetTrackChangesPopover());
    }
    PXPopover& Popover() { return *Controller().GetPopover(); }
    QLabel& Label(const char* name) { return Find<QLabel>(Popover(), name); }
    std::string FirstParagraph() { return Dump().front().second; }

    /// Empty while the popover is hidden.
    std::string Shown() { return Controller().IsShown() ? Label("Change").text().toStdString() : std::string(); }
};

TEST_F(TrackChangesTest, NextAndPreviousWrapAndLeadIntoDualDialogue) {
    Insert(u" in.", " on");
    Insert(u" out.", " far");
    Text().InsertDualDialogue(PWRangeSpec(OffsetOf(u"ANNA")), true);
    PutCaret(0);
    for (const char* expected : {"Added: cold", "Deleted: hard", "Added: on", "Added: far", "Added: cold"}) {
        Run(CommandId::NextChange);
        EXPECT_EQ(Shown(), expected);
    }
    Click(Popover(), "<");
    EXPECT_EQ(Shown(), "Added: far");
    Click(Popover(), "Reject");
    EXPECT_EQ(Shown(), "");
    Run(CommandId::PreviousChange);
    EXPECT_EQ(Shown(), "Added: on");
    Run(CommandId::AcceptChange);

    Text().ExpandDualDialogue(OffsetOf(u"[]"));
    EXPECT_EQ(Dump().at(2).second, "Come on in.");
    EXPECT_EQ(Dump().at(4).second, "Go out.");
}

TEST_F(TrackChangesTest, TheCommandsSettleTheWholeChangeBehindTheCaret) {
    PutCaret(OffsetOf(u"rain"));
    Run(CommandId::RejectChange);
    EXPECT_EQ(FirstParagraph(), "Now cold rain falls hard.");
    PutCaret(OffsetOf(u"ld "));
    Run(CommandId::RejectChange);
    EXPECT_EQ(FirstParagraph(), "Now rain falls hard.");
    Run(CommandId::AcceptAllChanges);
    EXPECT_EQ(FirstParagraph(), "Now rain falls .");
    EXPECT_FALSE(Run(CommandId::NextChange));
}

// The ribbon keeps Accept and Reject Change ready while tracking is on; the classic menus offer them only where the
// caret stands before a change.
TEST_F(TrackChangesTest, WithTheMenusAcceptingOneChangeNeedsAChangeAtTheCaret) {
    PWAppPrefs& prefs = PWAppPrefs::GetAppPrefs();
    const PWScopedHandler restore([&prefs, ribbon = prefs.GetRibbonShown()] { prefs.SetRibbonShown(ribbon); });
    const auto enabled = [](CommandId id) { return PXCommandRouter::Get().GetState(id).enabled; };

    PutCaret(OffsetOf(u"falls"));
    for (const bool ribbon : {true, false}) {
        prefs.SetRibbonShown(ribbon);
        EXPECT_EQ(enabled(CommandId::AcceptChange), ribbon);
        EXPECT_EQ(enabled(CommandId::RejectChange), ribbon);
        EXPECT_TRUE(enabled(CommandId::AcceptAllChanges));
    }
    PutCaret(OffsetOf(u"old"));
    EXPECT_TRUE(enabled(CommandId::AcceptChange));
    EXPECT_TRUE(enabled(CommandId::RejectChange));
    Text().SetEngineSelection(PWRangeSpec(OffsetOf(u"old"), OffsetOf(u"rain")));
    EXPECT_FALSE(enabled(CommandId::AcceptChange)) << "a selection is no caret";

    PutCaret(OffsetOf(u"old"));
    EXPECT_TRUE(Run(CommandId::AcceptChange));
    EXPECT_EQ(FirstParagraph(), "Now cold rain falls hard.");
}

TEST_F(TrackChangesTest, TurningOffAsksAboutTheChangesAndIsOneUndoStep) {
    dialogs->threeButtonAnswers = {PW3BttnResult::Third, PW3BttnResult::First};
    Run(CommandId::TrackChanges);
    EXPECT_TRUE(Document().IsTracking());
    Run(CommandId::TrackChanges);
    EXPECT_FALSE(Document().IsTracking());
    EXPECT_EQ(FirstParagraph(), "Now rain falls hard.");

    Run(CommandId::Undo);
    EXPECT_TRUE(Document().IsTracking());
    EXPECT_EQ(FirstParagraph(), "Now cold rain falls hard.");
}

TEST_F(TrackChangesTest, ThePopoverFollowsThePointerAndGoesOnTyping) {
    const auto hover = [this](std::u16string_view word) {
        const int offset = OffsetOf(word);
        const QPoint point = ToQRect(Text().GetRangeBounds(PWRange(offset, offset + 2))).center();
        QMouseEvent move(QEvent::MouseMove, point, Display().viewport()->mapToGlobal(point), {}, {}, {});
        QApplication::sendEvent(Display().viewport(), &move);
    };
    hover(u"hard");
    EXPECT_EQ(Shown(), "");
    EXPECT_TRUE(QTest::qWaitFor([this] { return Shown() == "Deleted: hard"; }));
    hover(u"Come");
    EXPECT_EQ(Shown(), "");

    Run(CommandId::NextChange);
    hover(u"Come");
    EXPECT_EQ(Shown(), "Deleted: hard");
    Type("x");
    EXPECT_EQ(Shown(), "");
}

TEST_F(TrackChangesTest, TheButtonsSettleOrStepAndKeepDualDialogueOpenMeanwhile) {
    PutCaret(0);
    Run(CommandId::NextChange);
    EXPECT_FALSE(Text().CanAutoEndDualDialogue());
    Click(Popover(), ">");
    EXPECT_EQ(Shown(), "Deleted: hard");
    Click(Popover(), "Accept");
    EXPECT_EQ(Shown(), "");
    EXPECT_TRUE(Text().CanAutoEndDualDialogue());
    EXPECT_EQ(FirstParagraph(), "Now cold rain falls .");
    EXPECT_EQ(QApplication::focusWidget(), &Editor());
}

TEST_F(TrackChangesTest, AScrollAfterASelectionMovesThePopoverAndALongerOneHidesIt) {
    PutCaret(0);
    Run(CommandId::NextChange);
    const int top = Controller().GetPlacedRect().top();

    Text().SetScrollPosition({0, 20});
    ASSERT_EQ(Shown(), "Added: cold");
    const int followed = Controller().GetPlacedRect().top();
    EXPECT_LT(followed, top);
    // Only the first scroll after a change of selection moves it; the next ones may only hide it.
    Text().SetScrollPosition({0, 40});
    EXPECT_EQ(Shown(), "Added: cold");
    EXPECT_EQ(Controller().GetPlacedRect().top(), followed);
    Text().SetScrollPosition({0, 500});
    EXPECT_EQ(Shown(), "");
}

// In a shared script another writer's command is replayed with the window's selection held quiet: the text's
// selection goes to that writer's place and comes back. A writer reading a change keeps the popover while the other
// types elsewhere; an edit that moves the change, or the writer's own caret leaving it, hides it.
TEST_F(TrackChangesTest, ThePopoverStaysWhileAnotherWriterTypesElsewhere) {
    PutCaret(0);
    Run(CommandId::NextChange);
    ASSERT_EQ(Shown(), "Added: cold");
    const auto replayAt = [this](int offset, const char* typed) {
        const PWRange own = Text().GetSelectionOffsets();
        const PWScopedHandler quiet = Display().HoldSelectionQuiet();
        PutCaret(offset);
        Text().TypeText(typed);
        const int moved = offset <= own.start ? static_cast<int>(std::string_view(typed).size()) : 0;
        Text().SetEngineSelection(PWRangeSpec(own.start + moved, own.end + moved));
    };
    replayAt(OffsetOf(u"out."), "right ");
    EXPECT_EQ(Shown(), "Added: cold");
    replayAt(OffsetOf(u"falls"), "still ");
    EXPECT_EQ(Shown(), "Added: cold");

    PutCaret(OffsetOf(u"Come"));
    EXPECT_EQ(Shown(), "");

    PutCaret(0);
    Run(CommandId::NextChange);
    ASSERT_EQ(Shown(), "Added: cold");
    replayAt(0, "And ");
    EXPECT_EQ(Shown(), "");
}

TEST_F(TrackChangesTest, ThePopoverNamesTheWriterInTheirColourInEitherTheme) {
    for (const char* theme : {PWThemeIdConstants::kFileMode, PWThemeIdConstants::kNightMode}) {
        PWThemeCommand(theme).Execute();
        PutCaret(0);
        Run(CommandId::NextChange);
        ASSERT_EQ(Shown(), "Added: cold") << theme;
        EXPECT_EQ(Label("Writer").text(), "Dana");
        const QColor name = Label("Writer").palette().color(QPalette::WindowText);
        EXPECT_EQ(name.hue(), ToQColor(kDanasColor).hue());
        EXPECT_GT(std::abs(name.lightnessF() - Popover().palette().window().color().lightnessF()), 0.3F) << theme;
        EXPECT_EQ(Label("Writer").font().weight(), QFont::DemiBold);
        // A date and a time without seconds.
        EXPECT_EQ(Label("Time of the change").text().count(", "), 1);
        EXPECT_EQ(Label("Time of the change").text().count(':'), 1);
        EXPECT_EQ(Label("Time of the change").palette().color(QPalette::WindowText), QColor(128, 128, 128));
        const bool dark = std::string_view(theme) == PWThemeIdConstants::kNightMode;
        EXPECT_EQ(Popover().palette().window().color().lightnessF() < 0.5F, dark) << theme;

        QTest::qWait(PXPopover::kFadeOutMilliseconds * 2);
        if (const QString pictures = qEnvironmentVariable("PENWICK_PICTURES"); !pictures.isEmpty())
            Display().window()->grab().save(pictures + '/' + theme + " - Tracked change.png");
        Controller().Hide();
    }
}

} // namespace
