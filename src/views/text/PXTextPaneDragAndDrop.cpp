#include "views/text/PXTextPaneDragAndDrop.h"

#include "core/ranges/RangeSpecs.h"
#include "core/streams/PWMemObject.h"
#include "core/streams/PWOStream.h"
#include "editing/drop/PXEngineImageFileDragAndDropDelegate.h"
#include "platform/graphics/PWGraphics.h"
#include "platform/qt/PXConversions.h"
#include "script/text/PWSPText.h"
#include "text/scraps/PWEngineScrapText.h"
#include "text/undo/PWUndoRecorder.h"
#include "views/text/PXEngineWindow.h"
#include "views/text/PXTextPaneDragSelectAutoscroller.h"

#include <QDrag>
#include <QDropEvent>
#include <QMimeData>
#include <QPointer>
#include <QUrl>

namespace {
constexpr char kTextFormat[] = "PWText";
/// The height of the bands at the top and the bottom in which a drag scrolls.
constexpr int kScrollBand = 24;

/// A piece of a text on its way. It never leaves the program.
class DraggedText final : public QMimeData {
public:
    explicit DraggedText(PWStyledText& text) : mText(text.weak_from_this()), mRange(text.GetSelectionOffsets()) {
        setData(kTextFormat, {});
    }

    [[nodiscard]] std::shared_ptr<PWStyledText> GetSource() const { return mText.lock(); }
    [[nodiscard]] PWRange GetRange() const { return mRange; }

private:
    std::weak_ptr<PWStyledText> mText;
    PWRange mRange;
};

PWMemObjectMap StreamScrap(PWStyledText& source, const PWRange& range) {
    const std::unique_ptr<PWEngineScrapText> scrap = source.CopyToScrap(range);
    scrap->SetSource(source, range);
    auto memory = std::make_unique<PWMemObject>();
    {
        PWOStream stream(*memory);
        stream << *scrap;
    }
    PWMemObjectMap items;
    items[datatypes::kScrap] = std::make_unique<PWMemObject>(memory->GetBytes());
    return items;
}

PXDragAndDropDelegate::Paths GetFiles(const QMimeData& data) {
    PXDragAndDropDelegate::Paths files;
    for (const QUrl& url : data.urls()) {
        if (url.isLocalFile())
            files.push_back(url.toLocalFile().toStdString());
    }
    return files;
}

bool WantsCopy(const QDropEvent& event) {
    return event.modifiers().testFlag(Qt::ControlModifier);
}
} // namespace

PXTextPaneDragAndDrop::PXTextPaneDragAndDrop(PXEngineWindow& window) : mWindow(window), mDragAutoscroller(window) {}
PXTextPaneDragAndDrop::~PXTextPaneDragAndDrop() = default;

std::unique_ptr<QMimeData> PXTextPaneDragAndDrop::MakeDragData() const {
    return std::make_unique<DraggedText>(*mWindow.GetStyledText());
}

void PXTextPaneDragAndDrop::BeginDrag() {
    const auto script = std::dynamic_pointer_cast<PWSPText>(mWindow.GetPlug());
    const PWScopedHandler keepOpen = script ? script->KeepDualDialogueOpen() : PWScopedHandler();
    auto* drag = new QDrag(&mWindow);
    drag->setMimeData(MakeDragData().release());
    const QPointer<PXEngineWindow> window(&mWindow);
    mDragFollower = mDragAutoscroller.FollowPointer();
    drag->exec(Qt::MoveAction | Qt::CopyAction);
    if (window)
        mDragFollower.reset();
}

bool PXTextPaneDragAndDrop::HandleEvent(QEvent& event) {
    switch (event.type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove:
        DragOver(static_cast<QDropEvent&>(event));
        return true;
    case QEvent::Drop:
        Drop(static_cast<QDropEvent&>(event));
        return true;
    case QEvent::DragLeave:
        Reset();
        return true;
    default:
        return false;
    }
}

/// Nothing where the text cannot go: into a suspended text, or into itself, in whichever window that shows.
std::optional<int> PXTextPaneDragAndDrop::FindDropOffset(const QMimeData& data, const QPoint& point) const {
    const auto* dragged = dynamic_cast<const DraggedText*>(&data);
    const PWStyledText* text = mWindow.GetStyledText();
    if (!dragged || !dragged->GetSource() || !text || text->IsSuspended())
        return std::nullopt;
    const PWScopedHandler loan = mWindow.BorrowText();
    const int offset = text->OffsetAtPoint(ToPWPoint(point));
    const PWRange range = dragged->GetRange();
    if (offset < 0 || (dragged->GetSource().get() == text && range.start <= offset && offset <= range.end))
        return std::nullopt;
    return offset;
}

void PXTextPaneDragAndDrop::DragOver(QDropEvent& event) {
    event.ignore();
    PWStyledText* text = mWindow.GetStyledText();
    if (!text || text->IsSuspended())
        return;
    mPointer = event.position().toPoint();
    if (const auto* dragged = dynamic_cast<const DraggedText*>(event.mimeData())) {
        ShowDropCaret(FindDropOffset(*dragged, mPointer));
        const bool moves = dragged->GetSource().get() == text && !WantsCopy(event);
        event.setDropAction(moves ? Qt::MoveAction : Qt::CopyAction);
        // A drag that is refused as it enters, as one that starts here would be, sends no further moves.
        event.setAccepted(mDropCaret || event.type() == QEvent::DragEnter);
    } else {
        const PWScopedHandler loan = mWindow.BorrowText();
        if (!mFileDelegate)
            mFileDelegate = std::make_unique<PXEngineImageFileDragAndDropDelegate>(text->weak_from_this());
        if (mFileDelegate->DragOver(GetFiles(*event.mimeData()), ToPWPoint(mPointer)) == DropEffect::None) {
            Reset();
            return;
        }
        ShowDropCaret(text->GetSelectionOffsets().start);
        event.setDropAction(Qt::CopyAction);
        event.accept();
    }
    if (!mAutoscroll) {
        mAutoscroll = PWPeriodicActionFactory::GetInstance()->CreateTimerInvoker(
            this, PXTextPaneDragSelectAutoscroller::kStepsPerSecond);
    }
}

void PXTextPaneDragAndDrop::Drop(QDropEvent& event) {
    const QPoint point = event.position().toPoint();
    const std::unique_ptr<PXDragAndDropDelegate> fileDelegate = std::move(mFileDelegate);
    const std::optional<int> offset = FindDropOffset(*event.mimeData(), point);
    Reset();
    event.setAccepted(offset || fileDelegate);
    if (!event.isAccepted())
        return;
    mWindow.SetFocus();
    mWindow.Activate();
    if (offset)
        DropText(*event.mimeData(), *offset, WantsCopy(event));
    else
        event.setAccepted(fileDelegate->Drop(GetFiles(*event.mimeData()), DropEffect::Copy, ToPWPoint(point)));
    mWindow.RefreshAll();
}

void PXTextPaneDragAndDrop::DropText(const QMimeData& data, int offset, bool copy) {
    const auto& dragged = static_cast<const DraggedText&>(data);
    const std::shared_ptr<PWStyledText> source = dragged.GetSource();
    PWStyledText& text = *mWindow.GetStyledText();
    const PWMemObjectMap items = StreamScrap(*source, dragged.GetRange());
    const bool sameText = source.get() == &text;
    if (sameText)
        mWindow.SelectRange(dragged.GetRange(), false);
    const PWUndoRecorder step(text, UndoKind::DragAndDrop);
    mWindow.InsertDroppedData(items, offset, sameText, copy);
}

void PXTextPaneDragAndDrop::ShowDropCaret(std::optional<int> offset) {
    if (std::exchange(mDropCaret, offset) != offset)
        mWindow.Invalidate();
}

void PXTextPaneDragAndDrop::PaintDropCaret(PWGraphics& graphics) const {
    if (!mDropCaret)
        return;
    const PWStyledText& text = *mWindow.GetStyledText();
    PWRect caret = text.GetOffsetRect(*mDropCaret);
    caret.width = 1;
    graphics.FillRect(caret, text.GetTextColor());
}

void PXTextPaneDragAndDrop::Reset() {
    mAutoscroll.reset();
    mFileDelegate.reset();
    ShowDropCaret(std::nullopt);
}

void PXTextPaneDragAndDrop::PerformAction() {
    const int fromBottom = mWindow.GetViewBounds().height - mPointer.y();
    const int distance = std::max(kScrollBand - fromBottom, 0) - std::max(kScrollBand - mPointer.y(), 0);
    if (const PWPoint position = mWindow.GetScrollPosition(); distance != 0)
        mWindow.SetScrollPosition({position.x, std::max(position.y + 2 * distance, 0)});
}
