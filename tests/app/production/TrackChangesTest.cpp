#include "tests/app/production/ProductionTest.h"
#include "views/text/PXSPDisplay.h"
#include "panes/changes/PWTrackChangesPopoverController.h"
#include "platform/qt/PXConversions.h"

#include <QLabel>

namespace {

/// "Cold " has been added and "hard" struck out.
class TrackChangesTest : public ProductionTest {
protected:
    TrackChangesTest() {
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

    PXSPDisplay& Display() { return dynamic_cast<PXSPDisplay&>(Editor()); }
    QWidget& Popover() { return Find<QWidget>(Editor(), "Tracked change"); }
    std::string FirstParagraph() { return Dump().front().second; }

    /// Empty while the popover is hidden.
    std::string Shown() {
        for (const QLabel* label : Popover().findChildren<QLabel*>()) {
            if (label->wordWrap() && label->isVisible())
                return label->text().toStdString();
        }
        return {};
    }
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

} // namespace
