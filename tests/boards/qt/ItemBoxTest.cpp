// The live box of a board item: its field controls, how typing reaches the list item and its history, the
// fields' faces drawn without widgets, and the box's geometry at a zoom.

#include "boards/beatboard/PWBeatDisplayBoard.h"
#include "boards/factory/PWDisplayBoardFactory.h"
#include "boards/items/PWItem.h"
#include "boards/qt/PXItemBox.h"
#include "boards/qt/PXItemBoxView.h"
#include "boards/qt/PXItemFacePainter.h"
#include "core/PWCoreUtils.h"
#include "core/PWScopedHandler.h"
#include "core/attributes/PWAttributeKey.h"
#include "core/attributes/PWAttributeValue.h"
#include "core/color/PWColorMenuMgr.h"
#include "core/color/PWColorUtils.h"
#include "platform/graphics/PWGraphicsFactory.h"
#include "platform/qt/PXConversions.h"
#include "platform/qt/graphics/PXGraphicsFactory.h"
#include "platform/themes/PWThemes.h"
#include "platform/themes/ThemeKeys.h"
#include "script/lists/PWListItem.h"
#include "script/lists/PWListMgr.h"
#include "script/text/PWSPScrapText.h"
#include "tests/core/support/Descendants.h"
#include "tests/core/support/NotificationLog.h"
#include "tests/platform/support/RecordingGraphics.h"
#include "tests/script/support/ScriptFixture.h"
#include "tests/views/support/ShownPixels.h"
#include "text/PWStyledText.h"
#include "text/input/PWAutocorrector.h"
#include "text/undo/PWUndoMgr.h"
#include "views/commands/PXCommandRouter.h"
#include "views/fields/PXStyledTextEditControl.h"
#include "views/fields/PXTextEditControl.h"

#include <fmt/format.h>

#include <cstdlib>

#include <QApplication>
#include <QMenu>
#include <QTest>
#include <gmock/gmock.h>

using namespace attributes;

namespace {

using Rect = PWGenericRect<int>;
using testing::ElementsAre;

/// A board view that shows its board at a zoom and writes down what the box tells it.
class TestBoardView : public QWidget, public PXItemBoxView {
public:
    ~TestBoardView() override { qDeleteAll(Descendants<PXItemBox>(*this, Qt::FindDirectChildrenOnly)); }

    [[nodiscard]] double GetZoomFactor() const override { return zoom; }
    [[nodiscard]] std::shared_ptr<PWDisplayBoard> GetBoard() const override { return board.lock(); }
    [[nodiscard]] QWidget* GetViewWidget() override { return this; }
    void ItemBoxMouseDown(const QPoint& point, Qt::KeyboardModifiers) override { presses.push_back(point); }
    void ItemBoxMouseUp(const QPoint&, Qt::KeyboardModifiers) override {}
    void ItemBoxDoubleClick(const QPoint& point, Qt::KeyboardModifiers) override { doubleClicks.push_back(point); }
    void RedrawBoardRect(const Rect& rect) override { redrawn.push_back(rect); }
    void RecordViewChange(const PWUUID&, const std::string& key, PWScript*) override { changes.push_back(key); }

    double zoom = 1.0;
    std::weak_ptr<PWDisplayBoard> board;
    std::vector<QPoint> presses;
    std::vector<QPoint> doubleClicks;
    std::vector<Rect> redrawn;
    std::vector<std::string> changes;
};

/// Notes a value each time its object is about to take the focus.
class FocusProbe : public QObject {
public:
    explicit FocusProbe(std::function<int()> value) : mValue(std::move(value)) {}
    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        if (event->type() == QEvent::FocusIn)
            seen.push_back(mValue());
        return false;
    }
    std::vector<int> seen;

private:
    std::function<int()> mValue;
};

/// The toolkit's warnings while it lives, which the controls give when asked for what they cannot do.
class WarningLog {
public:
    WarningLog() : mPrevious(qInstallMessageHandler(&WarningLog::Note)) { Messages().clear(); }
    ~WarningLog() { qInstallMessageHandler(mPrevious); }
    WarningLog(const WarningLog&) = delete;
    WarningLog& operator=(const WarningLog&) = delete;

    [[nodiscard]] static std::vector<std::string>& Messages() {
        static std::vector<std::string> messages;
        return messages;
    }

private:
    static void Note(QtMsgType type, const QMessageLogContext& /*context*/, const QString& message) {
        if (type == QtWarningMsg)
            Messages().push_back(message.toStdString());
    }

    QtMessageHandler mPrevious;
};

/// Corrects one typo as it is typed, as the program's own list does.
class FixesTeh : public PWAutocorrector {
    [[nodiscard]] std::string GetCorrection(const std::string& word) const override {
        return word == "teh" ? "the" : "";
    }
};

class ItemBox : public ScriptTest {
protected:
    ItemBox() {
        Load({{"Action", ""}});
        board = std::dynamic_pointer_cast<PWBeatDisplayBoard>(
            Script().GetDisplayBoardAt(PWScript::BoardSlot::BeatBoard, 0));
        view.board = board;
        view.resize(900, 700);
        beat = PWListMgr::CreateListItem(kListItemTypeBeat);
        const Rect bounds = Rect::FromSize(100, 100, 240, 120);
        board->AddListItem(beat, &bounds);
        item = board->GetListItemData(beat->GetUUID());
    }

    PXItemBox& Open(double zoom = 1.0) {
        view.zoom = zoom;
        auto* box = new PXItemBox(beat->GetUUID(), beat, item, &view, &view);
        const Rect bounds = item->GetBounds();
        box->SetUp(Rect::FromSize(10, 10, qRound(bounds.width * zoom), qRound(bounds.height * zoom)));
        view.show();
        view.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&view));
        return *box;
    }

    /// The card has the board's focus, which its fields need before they take the keyboard's.
    void FocusCard() { board->SetFocusedItem(beat->GetUUID()); }

    template <typename Control>
    Control& ControlOf(PXItemBox& box, std::string_view name) {
        auto* control = dynamic_cast<Control*>(box.FindControlByKey(name));
        EXPECT_NE(control, nullptr) << name;
        return *control;
    }

    [[nodiscard]] std::string Title() const { return beat->FindValue(kTitle)->Get(); }
    [[nodiscard]] PWStyledText& Body() const { return *beat->FindValue(kContent)->Get()->GetText(); }

    PWScopedInstance<PWScriptBoardFactory> factory{std::make_unique<PWDisplayBoardFactory>()};
    PWScopedInstance<PWGraphicsFactory> graphics{std::make_unique<PXGraphicsFactory>()};
    PWScopedInstance<PXCommandRouter> router{std::make_unique<PXCommandRouter>()};
    std::shared_ptr<PWBeatDisplayBoard> board;
    std::shared_ptr<PWListItem> beat;
    std::shared_ptr<PWItem> item;
    TestBoardView view;
};

TEST_F(ItemBox, MakesAControlForEachShownFieldAtTheZoom) {
    PXItemBox& box = Open(2.0);
    auto& title = ControlOf<PXTextEditControl>(box, "Title");
    auto& body = ControlOf<PXStyledTextEditControl>(box, "Content");
    auto& goal = ControlOf<PXTextEditControl>(box, "GoalLength");
    EXPECT_EQ(box.FindControlByKey("Color"), nullptr) << "hidden fields have none";
    EXPECT_EQ(box.FindControlByKey("Titl"), nullptr) << "keys are matched whole";

    const Rect titleField = item->FindControlSpec("Title")->rect;
    EXPECT_EQ(title.geometry(), QRect(titleField.x * 2, titleField.y * 2, titleField.width * 2, titleField.height * 2));
    // Its pixels are the field's: 14 points at twice the size, less the points-to-pixels step the control adds.
    EXPECT_EQ(title.GetFieldFont().GetSize(), std::lround(28 * 72 / PWCoreUtils::GetDPI()));
    EXPECT_TRUE(title.isEnabled());
    EXPECT_TRUE(body.isEnabled());
    EXPECT_FALSE(goal.isEnabled()) << "a field that is only shown is never edited";
    EXPECT_EQ(box.GetFieldRect(item->FindControlSpec("Content")->controlId).width,
              item->FindControlSpec("Content")->rect.width * 2);
}

// The Story Map's previews of a Beat Board card are boxes too: a board that only shows another writer's cards
// opened their fields for typing there.
TEST_F(ItemBox, ACardOfABoardThatOnlyShowsItsCardsOpensNoFieldForTyping) {
    board->SetEnabled(false);
    PXItemBox& box = Open();
    auto& title = ControlOf<PXTextEditControl>(box, "Title");
    EXPECT_FALSE(title.isEnabled());
    EXPECT_FALSE(ControlOf<PXStyledTextEditControl>(box, "Content").isEnabled());

    board->SetEnabled(true);
    PXItemBox& again = Open();
    EXPECT_TRUE(ControlOf<PXTextEditControl>(again, "Title").isEnabled());
}

TEST_F(ItemBox, AKeyOnTheCardOutsideItsFieldsIsAnEditOfItsScript) {
    PXItemBox& box = Open();
    const NotificationLog log{notifications::kBeatBoardWasEdited};
    QTest::keyClick(&box, Qt::Key_Delete);
    ASSERT_THAT(log.senders, ElementsAre(&Script()));
}

TEST_F(ItemBox, TypedTitleIsOneUndoStepAndReachesTheRecordedView) {
    PXItemBox& box = Open();
    FocusCard();
    auto& title = ControlOf<PXTextEditControl>(box, "Title");
    title.setFocus();
    ASSERT_TRUE(title.hasFocus());
    EXPECT_EQ(box.GetEditControlId(), item->FindControlSpec("Title")->controlId);
    QTest::keyClicks(&title, "Storm");
    view.setFocus();

    EXPECT_EQ(Title(), "Storm");
    EXPECT_EQ(box.GetEditControlId(), -1);
    EXPECT_THAT(view.changes, ElementsAre("Title"));
    ASSERT_TRUE(History().CanUndo());
    History().Undo();
    EXPECT_EQ(Title(), "");
}

TEST_F(ItemBox, AnUnchangedTitleMakesNoStep) {
    beat->FindValue(kTitle)->Set("Calm");
    PXItemBox& box = Open();
    FocusCard();
    const bool before = History().CanUndo();
    auto& title = ControlOf<PXTextEditControl>(box, "Title");
    title.setFocus();
    view.setFocus();
    EXPECT_EQ(Title(), "Calm");
    EXPECT_EQ(History().CanUndo(), before);
    EXPECT_TRUE(view.changes.empty());
}

TEST_F(ItemBox, ALongTitleShowsShortenedButIsNeverWrittenBackSo) {
    const std::string longTitle = "The night the harbour lights went out and nobody came looking for the boat";
    beat->FindValue(kTitle)->Set(longTitle);
    PXItemBox& box = Open();
    auto& title = ControlOf<PXTextEditControl>(box, "Title");
    EXPECT_NE(title.text().toStdString(), longTitle);
    EXPECT_TRUE(title.text().endsWith(QStringLiteral("...")) || title.text().endsWith(QChar(0x2026)));
    EXPECT_EQ(title.cursorPosition(), 0) << "a field not being edited shows its start, as the card's face does";

    // The card has no focus on the board: the field hands the focus back, and its focus loss must not commit.
    title.setFocus();
    EXPECT_FALSE(title.hasFocus());
    view.setFocus();
    EXPECT_EQ(Title(), longTitle);

    FocusCard();
    title.setFocus();
    ASSERT_TRUE(title.hasFocus());
    EXPECT_EQ(title.text().toStdString(), longTitle) << "focused, the whole text";
    view.setFocus();
    EXPECT_EQ(Title(), longTitle);
    EXPECT_EQ(title.cursorPosition(), 0);
}

TEST_F(ItemBox, TabAndEnterMoveOnToTheNextEditableField) {
    PXItemBox& box = Open();
    FocusCard();
    auto& title = ControlOf<PXTextEditControl>(box, "Title");
    auto& body = ControlOf<PXStyledTextEditControl>(box, "Content");
    title.setFocus();
    // What the item edits when the body hears that the focus comes, once the title has let it go.
    FocusProbe probe([&box] { return box.GetEditControlId(); });
    body.installEventFilter(&probe);
    QTest::keyClick(&title, Qt::Key_Tab);
    body.removeEventFilter(&probe);
    EXPECT_TRUE(body.hasFocus());
    EXPECT_EQ(box.GetEditControlId(), item->FindControlSpec("Content")->controlId);
    EXPECT_THAT(probe.seen, ElementsAre(item->FindControlSpec("Content")->controlId))
        << "the item never stops editing in between";
    QTest::keyClick(&body, Qt::Key_Tab);
    EXPECT_TRUE(title.hasFocus()) << "round to the first";
    QTest::keyClick(&title, Qt::Key_Return);
    EXPECT_TRUE(body.hasFocus());
    EXPECT_TRUE(title.text().isEmpty()) << "neither key reaches the text";
}

TEST_F(ItemBox, AFieldTheFocusMovesToIsGivenNoSelectionOfTheFieldItLeaves) {
    beat->FindValue(kTitle)->Set("Sea");
    PXItemBox& box = Open();
    FocusCard();
    auto& title = ControlOf<PXTextEditControl>(box, "Title");
    auto& body = ControlOf<PXStyledTextEditControl>(box, "Content");
    body.setFocus();
    QTest::keyClicks(&body, "Rain falls");
    const WarningLog warnings;
    // The body's caret, past the title's end, is the body's own: the title opens at its own end.
    QTest::keyClick(&body, Qt::Key_Tab);
    ASSERT_TRUE(title.hasFocus());
    EXPECT_EQ(title.cursorPosition(), 3);
    EXPECT_THAT(WarningLog::Messages(), testing::IsEmpty());
}

TEST_F(ItemBox, ASelectionKeptFromALongerTextSelectsAsFarAsThePlainFieldGoes) {
    beat->FindValue(kTitle)->Set("Sea");
    PXItemBox& box = Open();
    FocusCard();
    auto& title = ControlOf<PXTextEditControl>(box, "Title");
    title.setFocus();
    const WarningLog warnings;
    const struct {
        PWRange range;
        int start;
        int length;
    } cases[] = {{{1, 10}, 1, 2}, {{7, 9}, 3, 0}, {{0, 2}, 0, 2}};
    for (const auto& [range, start, length] : cases) {
        title.SelectRange(range);
        EXPECT_EQ(title.hasSelectedText() ? title.selectionStart() : title.cursorPosition(), start) << range.start;
        EXPECT_EQ(title.selectedText().size(), length) << range.start;
    }
    EXPECT_THAT(WarningLog::Messages(), testing::IsEmpty());
}

TEST_F(ItemBox, TheBodyEditsTheItemsOwnTextAndKeepsItsSelection) {
    PXItemBox& box = Open();
    FocusCard();
    auto& body = ControlOf<PXStyledTextEditControl>(box, "Content");
    body.setFocus();
    ASSERT_TRUE(body.hasFocus());
    QTest::keyClicks(&body, "Rain");
    EXPECT_EQ(Body().GetText(PWDocumentRangeSpec()), "Rain");
    EXPECT_FALSE(view.changes.empty());
    body.SelectRange({1, 3});
    view.setFocus();
    EXPECT_EQ(item->GetEditSelection(), (PWItem::EditSelection{1, 3, false}));

    body.setFocus();
    EXPECT_EQ(body.GetSelectionOffsets(), PWRange(1, 3));
}

// A key repaints only what it changed in the body; what it leaves must be what a whole paint shows, whether the key
// was corrected, moved words to another line, or the checker marked or cleared a word on another line between keys.
TEST_F(ItemBox, EachKeyInAWrappedBodyLeavesTheScreenAsAWholePaintShowsIt) {
    const PWScopedInstance<PWAutocorrector> corrector(std::make_unique<FixesTeh>());
    PXItemBox& box = Open();
    FocusCard();
    auto& body = ControlOf<PXStyledTextEditControl>(box, "Content");
    body.setFocus();
    ASSERT_TRUE(body.hasFocus());
    const auto mark = [&](std::string_view word, bool marked) {
        const std::string text = Body().GetText(PWDocumentRangeSpec());
        const auto at = static_cast<int>(text.find(word));
        if (at >= 0)
            Body().SetFontSpec(PWFontDesc::AdornmentStyle(marked ? PWFontSpec::kMisspeltAdornment : 0),
                               PWRangeSpec(at, at + static_cast<int>(word.size())), false);
    };
    const auto wholePaint = [&] {
        QImage whole = body.grab().toImage().convertToFormat(QImage::Format_RGB32);
        whole.setDevicePixelRatio(body.devicePixelRatioF());
        return whole;
    };
    const std::string typed = "Mara waits by teh gate as rain runs down the wall and teh lamps go out one by one.";
    for (std::size_t index = 0; index < typed.size(); ++index) {
        QTest::keyClick(&body, typed[index]);
        // The checker marks a word once it is typed, and clears the mark of one that the writer put right.
        if (typed[index] == ' ') {
            mark("Mara", index % 2 == 0);
            mark("rain", index % 3 == 0);
            mark("teh", true);
        }
        ASSERT_EQ(Shown(body), wholePaint()) << "after " << typed.substr(0, index + 1);
    }
    // Words typed early on move the rest along and wrap them again.
    body.SelectRange({5, 5});
    for (const char key : std::string_view("teh and teh "))
        QTest::keyClick(&body, key), mark("teh", true), mark("gate", key == ' ');
    ASSERT_EQ(Shown(body), wholePaint());
    for (int stroke = 0; stroke < 12; ++stroke) {
        QTest::keyClick(&body, Qt::Key_Backspace);
        mark("wall", stroke % 2 == 0);
        ASSERT_EQ(Shown(body), wholePaint()) << stroke;
    }
    EXPECT_GT(Body().GetText(PWDocumentRangeSpec()).find("by the gate"), 0U);
    EXPECT_GE(body.GetStyledText()->GetShownLines().lines.size(), 3U) << "the body wraps";
}

TEST_F(ItemBox, TypingAfterTheFocusReturnsIsAStepOfItsOwn) {
    PXItemBox& box = Open();
    FocusCard();
    auto& body = ControlOf<PXStyledTextEditControl>(box, "Content");
    body.setFocus();
    QTest::keyClicks(&body, "ab");
    view.setFocus();
    const std::string typed = Body().GetText(PWDocumentRangeSpec());
    body.setFocus();
    body.SelectEnd();
    QTest::keyClicks(&body, "cd");
    view.setFocus();
    History().Undo();
    EXPECT_EQ(Body().GetText(PWDocumentRangeSpec()), typed);
    EXPECT_EQ(typed, "Ab") << "a beat's text begins its sentences with capitals";
}

TEST_F(ItemBox, ResizingSetsTheUnzoomedBoundsOnceSetUp) {
    PXItemBox loose(beat->GetUUID(), beat, item, &view, nullptr);
    loose.resize(50, 50);
    EXPECT_EQ(item->GetBounds().width, 240) << "not set up";

    PXItemBox& box = Open(2.0);
    box.resize(600, 300);
    EXPECT_EQ(item->GetBounds(), Rect::FromSize(100, 100, 300, 150));
    ASSERT_FALSE(view.redrawn.empty());
    EXPECT_EQ(view.redrawn.back(), Rect::FromSize(100, 100, 300, 150));
}

TEST_F(ItemBox, AGoneItemMakesTheBoxInert) {
    PXItemBox& box = Open();
    item.reset();
    beat->RemoveItem(board->GetListID());
    board->RemoveItem(beat->GetUUID());
    box.resize(10, 10);
    box.repaint();
    EXPECT_EQ(box.GetEditControlId(), -1);
    EXPECT_FALSE(box.IsEditing());
    EXPECT_EQ(box.GetFieldRect(0), Rect());
}

TEST_F(ItemBox, MouseInputReachesTheViewInItsCoordinates) {
    PXItemBox& box = Open();
    QTest::mousePress(&box, Qt::LeftButton, {}, QPoint(3, 4));
    QTest::mouseDClick(&box, Qt::LeftButton, {}, QPoint(3, 4));
    ASSERT_FALSE(view.presses.empty());
    EXPECT_EQ(view.presses.front(), QPoint(13, 14));
    EXPECT_THAT(view.doubleClicks, ElementsAre(QPoint(13, 14)));
}

TEST_F(ItemBox, APlaceholderReadsOnEveryCardColourByDayAndByNight) {
    PWThemes& themes = PWThemes::GetInstance();
    const PWScopedHandler former([&themes, name = themes.GetCurrentThemeName()] { themes.SetCurrentTheme(name); });
    PXItemBox& box = Open();
    auto& title = ControlOf<PXTextEditControl>(box, "Title");
    for (const char* theme :
         {PWThemeIdConstants::kFileMode, PWThemeIdConstants::kNightMode, PWThemeIdConstants::kMidnightMode}) {
        themes.SetCurrentTheme(theme);
        for (const PWColor& color : PWColorMenuMgr::GetDefaultColorList()) {
            beat->FindValue(kColor)->Set(color);
            const PWColor ground = item->GetBackgroundColor();
            const std::string where = fmt::format("{} on {}", theme, PWColorUtils::GetHEXStringFromColor(ground));
            // The card's picture, and the title's live control.
            RecordingGraphics picture(400, 300);
            PXItemFacePainter::Paint(picture, *item);
            for (const char* hint : {"Beat Title", "Body"}) {
                const RecordingGraphicsImp::Run* run = picture.Drawn().FindRun(hint);
                ASSERT_NE(run, nullptr) << hint << ", " << where;
                EXPECT_GE(PWColorUtils::GetContrastRatio(run->color, ground), PWColorUtils::kPlaceholderContrast)
                    << hint << ", " << where;
            }
            title.repaint();
            EXPECT_GE(
                PWColorUtils::GetContrastRatio(ToPWColor(title.palette().color(QPalette::PlaceholderText)), ground),
                PWColorUtils::kPlaceholderContrast)
                << "the title's control, " << where;
        }
    }
}

TEST_F(ItemBox, AShownFieldIsRightAlignedAndOffersOnlyCopy) {
    beat->FindValue(kTitle)->Set("Dock");
    PXItemBox& box = Open();
    auto& goal = ControlOf<PXTextEditControl>(box, "GoalLength");
    EXPECT_TRUE(goal.isReadOnly());
    EXPECT_TRUE(goal.alignment() & Qt::AlignRight);
    std::unique_ptr<QMenu> menu(goal.CreateContextMenu());
    ASSERT_EQ(menu->actions().size(), 3);
    EXPECT_EQ(menu->actions()[0]->text(), "&Copy");
    EXPECT_FALSE(menu->actions()[1]->isEnabled()) << "Cut";
    EXPECT_FALSE(menu->actions()[2]->isEnabled()) << "Paste";

    FocusCard();
    auto& title = ControlOf<PXTextEditControl>(box, "Title");
    title.setFocus();
    title.selectAll();
    std::unique_ptr<QMenu> editable(title.CreateContextMenu());
    EXPECT_TRUE(editable->actions()[0]->isEnabled());
    EXPECT_TRUE(editable->actions()[1]->isEnabled());
}

TEST_F(ItemBox, AValueOfAnotherTypeCannotBeEditedAsStyledText) {
    auto title = beat->FindSharedValue(kTitle);
    QWidget parent;
    PXStyledTextEditControl control("Title", title, item);
    EXPECT_THROW(control.CreateInItemBox(nullptr, parent, PWRect::FromSize(0, 0, 50, 20)), std::runtime_error);
}

/// The first row from the top of `area` (or column from its left) that holds a pixel much darker or much lighter than
/// the area's top left corner, as ink is by day and by night; -1 for none.
int FirstInked(const QImage& image, const QRect& area, Qt::Orientation lines) {
    const QRgb ground = image.pixel(area.topLeft());
    const bool rows = lines == Qt::Horizontal;
    const int count = rows ? area.height() : area.width();
    const int length = rows ? area.width() : area.height();
    for (int line = 0; line < count; ++line) {
        for (int along = 0; along < length; ++along) {
            const QPoint point = area.topLeft() + (rows ? QPoint(along, line) : QPoint(line, along));
            if (std::abs(qGray(ground) - qGray(image.pixel(point))) > 60)
                return line;
        }
    }
    return -1;
}

int FirstInkedRow(const QImage& image, const QRect& area) {
    return FirstInked(image, area, Qt::Horizontal);
}

TEST_F(ItemBox, ATitleOrItsHintLiesWhereTheCardsPictureDrawsIt) {
    const PWAttributeControlSpec& spec = item->GetControlSpecs().at("Title");
    for (const char* title : {"", "Storm"}) {
        beat->FindValue(kTitle)->Set(title);
        for (const double zoom : {1.0, 1.5, 2.0}) {
            PXItemBox& box = Open(zoom);
            // The control's grab is in the screen's pixels, so the picture is drawn in them too.
            const double ratio = box.devicePixelRatioF();
            const double scale = zoom * ratio;
            const QImage picture = PXItemFacePainter::Render(*item, zoom, ratio).toImage();
            const QRect field(qRound(spec.rect.x * scale), qRound(spec.rect.y * scale), qRound(spec.rect.width * scale),
                              qRound(spec.rect.height * scale));
            const QImage shown = ControlOf<PXTextEditControl>(box, "Title").grab().toImage();
            const int pictured = FirstInkedRow(picture, field);
            ASSERT_GE(pictured, 0) << title << " at " << zoom;
            // With more screen pixels than the window's, the live line and the picture's may part by a screen pixel,
            // less than one of the window's: the box then opens with its title where the card showed it.
            const int drift = std::abs(FirstInkedRow(shown, QRect(QPoint(0, 0), shown.size())) - pictured);
            EXPECT_LT(drift, std::max(1.0, ratio))
                << "'" << title << "' at " << zoom << ", " << ratio << " screen pixels to one";
            delete &box;
        }
    }
}

TEST_F(ItemBox, ATitleThatStartsInARightToLeftScriptReadsLeftToRightAsTheCardsPictureDrawsIt) {
    // The picture sets every title from the left, whatever script it starts in; the live field may not turn it round
    // when the card is chosen, so that its words never change places under the writer's eyes.
    beat->FindValue(kTitle)->Set("\u05D0 storm");
    PXItemBox& box = Open();
    auto& title = ControlOf<PXTextEditControl>(box, "Title");
    const int middle = title.height() / 2;
    EXPECT_EQ(title.cursorPositionAt(QPoint(title.width() - 1, middle)), title.text().size())
        << "past its last letter on the right lies the title's end";
    EXPECT_LE(title.cursorPositionAt(QPoint(0, middle)), 1) << "its first letter is on the left";
    delete &box;
}

} // namespace

namespace {

int FirstInkedColumn(const QImage& image, const QRect& area) {
    return FirstInked(image, area, Qt::Vertical);
}

TEST_F(ItemBox, TheBodyStartsWhereTheCardsPictureDrawsItWhileTypedInAndAfter) {
    const PWAttributeControlSpec& spec = item->GetControlSpecs().at("Content");
    Body().ReplaceText("Wind drops.", PWDocumentRangeSpec());
    PXItemBox& box = Open();
    const double ratio = box.devicePixelRatioF();
    const QImage picture = PXItemFacePainter::Render(*item, 1.0, ratio).toImage();
    const QRect field(qRound(spec.rect.x * ratio), qRound(spec.rect.y * ratio), qRound(spec.rect.width * ratio),
                      qRound(spec.rect.height * ratio));
    const int pictured = FirstInkedColumn(picture, field);
    const int picturedRow = FirstInkedRow(picture, field);
    ASSERT_GE(pictured, 0);
    auto& body = ControlOf<PXStyledTextEditControl>(box, "Content");
    // The first letter neither moves nor loses its left edge to a margin of the control's own. While it is typed in,
    // the caret stands from the top of the line, above the letters.
    const auto expectAsPictured = [&](const char* when, bool caret = false) {
        const QImage shown = body.grab().toImage();
        const QRect all(QPoint(0, 0), shown.size());
        EXPECT_EQ(FirstInkedColumn(shown, all), pictured) << when;
        if (!caret) {
            EXPECT_EQ(FirstInkedRow(shown, all), picturedRow) << when;
        }
    };
    expectAsPictured("on the chosen card");

    FocusCard();
    body.setFocus();
    ASSERT_TRUE(body.hasFocus());
    QTest::keyClick(&body, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(&body, " Mara");
    expectAsPictured("while it is typed in", true);
    view.setFocus();
    QApplication::processEvents();
    ASSERT_FALSE(body.hasFocus());
    expectAsPictured("once the keys are given back");
    EXPECT_EQ(Body().GetText(PWDocumentRangeSpec()), "Wind drops. Mara");
}

TEST_F(ItemBox, AChosenCardsBodyStandsWhereAnUnchosenCardsDoesOnTheBareCardByDayAndByNight) {
    PWThemes& themes = PWThemes::GetInstance();
    const PWScopedHandler former([&themes, name = themes.GetCurrentThemeName()] { themes.SetCurrentTheme(name); });
    const PWAttributeControlSpec& spec = item->GetControlSpecs().at("Content");
    Body().ReplaceText("Wind drops.", PWDocumentRangeSpec());
    for (const char* theme : {PWThemeIdConstants::kFileMode, PWThemeIdConstants::kNightMode}) {
        themes.SetCurrentTheme(theme);
        for (const double zoom : {1.0, 2.0}) {
            const std::string where = fmt::format("{} at {}", theme, zoom);
            PXItemBox& box = Open(zoom);
            const double ratio = box.devicePixelRatioF();
            const QImage unchosen = PXItemFacePainter::Render(*item, zoom, ratio).toImage();
            const QImage chosen = box.grab().toImage();
            ASSERT_EQ(chosen.size(), unchosen.size()) << where;
            const double scale = zoom * ratio;
            const QRect field(qRound(spec.rect.x * scale), qRound(spec.rect.y * scale), qRound(spec.rect.width * scale),
                              qRound(spec.rect.height * scale));
            const int row = FirstInkedRow(unchosen, field);
            ASSERT_GE(row, 0) << where;
            EXPECT_EQ(FirstInkedRow(chosen, field), row) << where;
            EXPECT_EQ(FirstInkedColumn(chosen, field), FirstInkedColumn(unchosen, field)) << where;
            // Below its one line of text the field is the bare card, on which the control draws nothing of its own.
            const QRect bare(field.left(), field.center().y(), field.width(), field.bottom() - field.center().y());
            int differing = 0;
            for (int y = bare.top(); y <= bare.bottom(); ++y) {
                for (int x = bare.left(); x <= bare.right(); ++x)
                    differing += (chosen.pixel(x, y) & RGB_MASK) != (unchosen.pixel(x, y) & RGB_MASK);
            }
            EXPECT_EQ(differing, 0) << where << ": pixels of the bare field unlike the card";
            delete &box;
        }
    }
}

} // namespace
