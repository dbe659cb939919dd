#pragma once

#include "boards/qt/PXItemBoxView.h"
#include "boards/qt/PXPreviewPresentation.h"
#include "core/color/PWColor.h"
#include "core/geometry/PWGenericPoint.h"
#include "core/geometry/PWGenericRect.h"
#include "core/input/PWMouseEvent.h"
#include "core/messaging/PWObserver.h"
#include "core/scheduling/PWClock.h"
#include "core/values/PWUUID.h"
#include "panes/qt/PXScrollHelper.h"
#include "script/PWScript.h"
#include "views/commands/PXCommandMap.h"

#include <QAbstractScrollArea>
#include <QPixmap>
#include <QPointF>
#include <QPointer>
#include <deque>
#include <list>
#include <memory>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

class PWCommandUIObject;
class PWDisplayBoard;
class PWItem;
class PWSPDocument;
class PWSubscriberList;
class PXBeatBoardPane;
class PXItemBox;
class PXItemBoxPopoverController;
class PXBoardViewAutoScrollStarter;
class PXDisplayBoardDelegate;
class PXEmojiPicker;
class PXFillBatch;
class PXMassRecacheItemsMgr;
class PXOverlayWindow;
class QMimeData;

/// The window of one display board: the Beat Board of a script's panel, the board of the Story Map, the
/// Navigator's board. The board owns hit tests, selection, the lasso, moves, resizes, pans, snapping and undo, in
/// board units (1/72 inch); the view turns input into board calls, and paints.
///
/// Every item is painted from a picture of its face that the view keeps per item, made at the view's scale and
/// the screen's pixel ratio, with alpha, beside its picture of the zoom before. Painting walks the board order over the damaged region only. The pictures
/// of the area three screens across and down around the visible one are made a slice at a time when the view is
/// idle, and farther ones are dropped past the cache's budget.
class PXBoardView : public QAbstractScrollArea, public PWObserver, public PXItemBoxView {
public:
    /// Around this the pictures of items outside the pre-cache area are let go.
    static constexpr std::size_t kImageCacheBudget = std::size_t{192} << 20;
    /// The margin of the view in which a resting pointer scrolls a drag or a lasso.
    static constexpr int kAutoScrollMargin = 25;
    /// More selection changes than this at once are painted as one rectangle and told as one change of the list.
    static constexpr std::size_t kManySelectionChanges = 32;
    /// A paint whose clip is smaller than the view or the board by more than this looks only at the items near it.
    static constexpr int kWholeOrderShare = 4;
    /// How long one paint spends making pictures unless told otherwise.
    static constexpr PWTicks kPictureTimePerPaint = 8;
    /// Below this scale a paint makes no pictures: a 12-point title is under a pixel and a half high, so the cards'
    /// bodies and frames stand in at once, drawn together, and the queue makes the pictures when the view is idle.
    static constexpr double kSmallestScalePicturedInPaint = 0.125;
    /// A wheel turns this much for one notch.
    static constexpr int kWheelNotch = 120;
    /// A wheel notch with Control held changes the zoom by this many percent.
    static constexpr int kWheelZoomStep = 10;

    explicit PXBoardView(PWSPDocument* document, QWidget* parent = nullptr);
    ~PXBoardView() override;

    /// Shows the board that the script keeps in the slot; forgets any board it showed before.
    void AttachBoard(PWScript::BoardSlot slot, unsigned index = 0);
    /// Shows that board; null shows none.
    void AttachBoard(const std::shared_ptr<PWDisplayBoard>& board);
    [[nodiscard]] PWSPDocument* GetDocument() const { return mDocument; }
    [[nodiscard]] PXDisplayBoardDelegate& GetDelegate() const { return *mDelegate; }
    /// The Beat Board's pane object, made the first time it is asked for.
    [[nodiscard]] PXBeatBoardPane& GetPane();
    [[nodiscard]] const PXCommandMap& GetCommands() const { return mCommands; }
    /// False when the Story Map embeds the view, which then takes no part in the frame's activation.
    void SetActivatesAsView(bool activates) { mActivatesAsView = activates; }

    // ---- Geometry: board units, device pixels (the board scaled, before scrolling) and window pixels

    /// The zoom times the screen's logical DPI over 72; 1.0 without a board.
    [[nodiscard]] double GetViewScale() const;
    [[nodiscard]] PWGenericPoint<int> ScaleToDevice(const PWGenericPoint<int>& point) const;
    [[nodiscard]] PWGenericRect<int> ScaleToDevice(const PWGenericRect<int>& rect) const;
    [[nodiscard]] PWGenericPoint<int> ScaleFromDevice(const PWGenericPoint<int>& point) const;
    [[nodiscard]] PWGenericRect<int> ScaleFromDevice(const PWGenericRect<int>& rect) const;
    [[nodiscard]] PWGenericPoint<int> GetScrollOrigin() const;
    [[nodiscard]] PWGenericPoint<int> BoardToWindowPoint(const PWGenericPoint<int>& point) const;
    [[nodiscard]] PWGenericRect<int> BoardToWindowRect(const PWGenericRect<int>& rect) const;
    [[nodiscard]] PWGenericPoint<int> WindowToBoardPoint(const PWGenericPoint<int>& point) const;
    /// As `WindowToBoardPoint` for the pointer, which may stand between window units where a unit holds several
    /// pixels: the exact point is rounded once, in board units.
    [[nodiscard]] PWGenericPoint<int> PointerToBoardPoint(const QPointF& point) const;
    /// The viewport's size with the scroll origin as its position.
    [[nodiscard]] PWGenericRect<int> GetClientDeviceRect() const;
    /// The board's bounds, scaled, within the client area.
    [[nodiscard]] PWGenericRect<int> GetVisibleDeviceRect() const;
    [[nodiscard]] bool NeedsScrollBar(PXScrollHelper::Bar bar) const;
    void SetContentSize(int width, int height);
    /// Scrolls by the distance from the current scroll position to the point, in device pixels.
    void ScrollToDevicePoint(const PWGenericPoint<int>& point);
    /// Moves the scroll position by that many device pixels, as far as there is room.
    void ScrollByDevice(int dx, int dy);
    /// The board's visible part, in board units.
    [[nodiscard]] PWGenericRect<int> GetVisibleBoardRect() const;
    /// The board item of the frontmost visible item whose region holds the board point, as this view's hit test
    /// finds it; null without a board or where no item is.
    [[nodiscard]] std::shared_ptr<PWItem> GetItemAt(const PWGenericPoint<int>& point) const;
    /// True while this view is the one that the writer works in.
    [[nodiscard]] bool IsBoardFocused() const;
    /// True while the board only shows its cards, as a shared script's Beat Board does to a writer without control.
    /// The view then keeps the keyboard, and its keys walk and read the cards, scroll and zoom, but change nothing.
    [[nodiscard]] bool IsReadOnly() const;
    /// The card that the keys last chose on a read-only board, which takes no selection; nil when none is.
    [[nodiscard]] const PWUUID& GetReadCard() const { return mReadCard; }
    /// Chooses the card to read on a read-only board, as its keys do, and tells the screen reader; nil chooses none.
    void ChooseReadCard(const PWUUID& id);
    /// The board became read-only or editable again: a card being edited lets go, and the keys stay in the view.
    void ReadOnlyChanged();

    // ---- The pictures of the items

    /// Null when the item has none at the current scale.
    [[nodiscard]] const QPixmap* GetCachedImage(const PWUUID& id) const;
    /// Makes the item's picture again now.
    void CacheItemById(const PWUUID& id);
    /// Queues the pictures that the area around the visible part lacks; `clearFirst` drops all pictures and lays
    /// the board out again first.
    void PrecacheItems(bool clearFirst);
    /// Queues that listing as the queue's next turn, so that a paint that comes first is spent on the cards in view.
    void PrecacheItemsLater();
    void ClearItemImageCache();
    [[nodiscard]] std::size_t GetImageCacheBytes() const { return mImageBytes; }
    [[nodiscard]] std::size_t GetImageCacheCount() const { return mImages.size(); }
    /// Drops the item's picture.
    void RemoveItem(const PWUUID& id);
    /// Marks the item to be laid out and painted again, with a margin of 10 board units.
    void InvalidateItem(const PWUUID& id);
    /// Lays the item out, makes its picture again and repaints where it was and where it is.
    void RefreshItem(const PWUUID& id);
    /// Repaints where the item was last painted and where it is now.
    void ItemMoved(const PWUUID& id);
    /// Repaints a rectangle of the board, with a margin of 10 board units for the shadows and frames drawn round it.
    void InvalidateBoardRect(const PWGenericRect<int>& rect);
    /// The card was selected or left: it is painted again, and a screen reader told, together with the other
    /// changes of the selection before the event loop next turns.
    void NoteSelectionChange(const PWUUID& id, bool selected);
    /// Asks the board to lay out again and repaints; `recache` remakes every picture.
    void RebuildView(bool recache);
    [[nodiscard]] PXMassRecacheItemsMgr& GetRecacheManager();
    /// Drops the queued pictures and starts a new queue.
    void ResetRecacheManager();
    /// How long one paint may spend making pictures before the cards it reaches stand in for theirs.
    void SetPictureTimePerPaint(PWTicks ticks) { mPictureTimePerPaint = ticks; }
    /// How many item faces the last paint drew, for the benchmarks.
    [[nodiscard]] int GetItemsPaintedLastTime() const { return mItemsPainted; }

    // ---- Input the board takes

    [[nodiscard]] PWMouseEvent MakeMouseEvent(const QPointF& windowPoint, int clickKind,
                                              MouseButton button = MouseButton::Left) const;
    /// Ends a running mouse action as Escape does: items that a drag moved go back.
    void CancelMouseAction();
    /// The auto-scroll step of a pointer resting in the margin: continues the lasso, move or resize there.
    void AutoScrollStep();
    [[nodiscard]] QPoint GetLastMousePoint() const { return mLastMousePoint.toPoint(); }
    /// Offers the command to the field being edited on a card, then to the board, then to the script's document;
    /// false when none ran it.
    bool OnBoardCommand(CommandId id);
    /// The state of such a command, or of one carried out further along the route, as the field being edited or
    /// the board decides it; false leaves it to the route.
    bool OnUpdateBoardCommand(PWCommandUIObject& ui);
    /// Ctrl+Enter: a new beat, whose title takes the typing.
    void AddBeatFromKeyboard();
    /// Gives the selection's connectors the colour that the ribbon's button shows.
    void OnConnectionColor();
    /// Undo and Redo go to the script's document, whose history holds the board's edits too.
    void OnUndo();
    void OnRedo();
    void OnUpdateUndoRedo(PWCommandUIObject& ui);
    /// Opens the picker of emoji and symbols for whatever has the focus.
    void OnInsertEmoji();

    // ---- The live box of the focused card, in which its fields are edited

    /// The cards that the board shows, in the board's order, as a screen reader lists them: no links between
    /// cards, nor the Story Map's line at the caret.
    [[nodiscard]] std::deque<PWUUID> GetCards() const;
    /// Chooses the card after (or before) the one chosen alone in reading order, the first (or last) when none
    /// is; false past either end, where Tab leaves the board.
    bool ChooseNeighbourCard(bool next);

    /// Lays the focused card's box over it; another card's box goes.
    void ShowFocusBox(const PWUUID& id);
    /// The box goes, unless one of its fields is being edited and `force` is false.
    void ReleaseFocusBox(bool force = false);
    [[nodiscard]] PXItemBox* GetFocusItemBox() const { return mFocusBox; }
    /// Puts the box where its card now lies.
    void PlaceFocusBox();

    [[nodiscard]] double GetZoomFactor() const override { return GetViewScale(); }
    [[nodiscard]] std::shared_ptr<PWDisplayBoard> GetBoard() const override { return mBoard.lock(); }
    /// The board, brought up to date with its script first: for what acts on the cards where they lie or reads
    /// them. A paint takes the board as it is.
    [[nodiscard]] std::shared_ptr<PWDisplayBoard> GetCurrentBoard() const;
    [[nodiscard]] QWidget* GetViewWidget() override { return viewport(); }
    void ItemBoxMouseDown(const QPoint& point, Qt::KeyboardModifiers modifiers) override;
    void ItemBoxMouseUp(const QPoint& point, Qt::KeyboardModifiers modifiers) override;
    void ItemBoxDoubleClick(const QPoint& point, Qt::KeyboardModifiers modifiers) override;
    void RedrawBoardRect(const PWGenericRect<int>& rect) override;
    /// Undoing what was typed in a card brings back the panels as they were.
    void RecordViewChange(const PWUUID& listItemId, const std::string& key, PWScript* script) override;

    // ---- Dropping

    /// Hands script text or picture files to the Beat Board at the window point; false when nothing was taken.
    bool DropData(const QMimeData& data, const QPoint& windowPoint);
    [[nodiscard]] bool CanAcceptDrop(const QMimeData& data) const;

    // ---- The Story Map's previews of the Beat Board cards that its items stand for

    /// Null unless the view shows a Story Map.
    [[nodiscard]] PXItemBoxPopoverController* GetPopoverController() const { return mPopoverController.get(); }
    /// Previews come as the setting says; this asks for another way, which a Story Map then uses.
    void UsePreviewPresentation(PreviewPresentation presentation);
    void HidePreviewPopover();

    /// The picture of the cards dragged over another window; null while none is dragged out of the view.
    [[nodiscard]] PXOverlayWindow* GetDragOverlay() const;

    /// The white border, in points, that the PDF page keeps round the cards.
    static constexpr int kPDFPageMargin = 36;

    /// The colour round a connector on the PDF page, which the page leaves out: each channel of it lies at the end
    /// of its range farthest from the connector's.
    [[nodiscard]] static PWColor GetExportKeyColor(const PWColor& fill);
    /// Writes the Beat Board as one PDF page; the old file stays when that fails, and the reason is returned.
    [[nodiscard]] std::optional<std::string> ExportToPDF(const std::string& path);

    void Notify(const PWNotification& notification) override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    /// Opens the chosen card's menu just inside it, or the board's own menu where no card is chosen.
    void ShowKeyboardMenu();
    /// Gives the typing to the card being edited, when a menu's command has left one so.
    void FocusEditedCard();
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool viewportEvent(QEvent* event) override;

private:
    /// A picture of an item's face at one scale and pixel ratio. A stretched one was drawn from the item's picture
    /// of another scale, and stands in for the item's own until the queue has made it.
    struct Picture {
        QPixmap pixmap;
        double scale = 0;
        double ratio = 0;
        bool stretched = false;

        [[nodiscard]] bool IsMadeAt(double atScale, double atRatio) const {
            return !stretched && !pixmap.isNull() && scale == atScale && ratio == atRatio;
        }
        [[nodiscard]] std::size_t Bytes() const {
            return static_cast<std::size_t>(pixmap.width()) * static_cast<std::size_t>(pixmap.height()) * 4;
        }
    };
    /// The item's picture made last, and one more: its picture of the zoom before, or one stretched to the zoom of
    /// the moment, whichever came last. Zoomed back, the item has its picture at once; zoomed on, every paint until
    /// the queue has made its picture copies the stretched one rather than stretch again.
    struct CachedImage {
        Picture made;
        Picture other;

        [[nodiscard]] std::size_t Bytes() const { return made.Bytes() + other.Bytes(); }
    };
    /// What a running mouse action needs to be undone by Escape.
    struct MouseAction {
        int undoCount = 0;
        bool watchingEscape = false;
    };

    void AddCommands();
    /// The focus box while one of its fields is being edited on a shown board; null otherwise.
    [[nodiscard]] PXItemBox* GetEditingBox() const;
    /// False when the board does not run the command.
    bool RunOnBoard(PWDisplayBoard& board, CommandId id);
    /// The script's document makes the command and runs it; false when none ran.
    bool RunOnDocument(CommandId id);
    /// The board's ground under the items; a ground of rectangles and straight lines only is filled in one batch.
    void PaintBackground(QPainter& painter, PXFillBatch& fills, PWDisplayBoard& board,
                         const PWGenericRect<int>& deviceClip);
    /// Stand-ins and overlays that only fill rectangles join `fills`, which is flushed before anything else is drawn.
    void PaintItems(QPainter& painter, PXFillBatch& fills, const QRect& clip, PWDisplayBoard& board);
    void PaintLasso(QPainter& painter, const PWDisplayBoard& board) const;
    /// The frame round the card chosen on a read-only board while the view has the keys.
    void PaintReadCard(QPainter& painter, const PWDisplayBoard& board) const;
    /// The dragged cards, faint, where they would land.
    void PaintDragPicture(QPainter& painter, const PWGenericRect<int>& deviceClip, PWDisplayBoard& board);
    /// The items that may meet the clip, from the end of the board's order to its start.
    [[nodiscard]] std::vector<std::pair<PWUUID, std::shared_ptr<PWItem>>> ItemsToPaint(
        PWDisplayBoard& board, const PWGenericRect<int>& boardClip, const QRect& clip);
    /// The item's body and frame at `device`, while its picture is still to be made.
    /// Draws an item that can be drawn from its picture: from the picture, or a stale one, or a picture made now
    /// while the paint has time for it; else its body and frame stand in, gathered into `fills`.
    void PaintFromImage(QPainter& painter, PXFillBatch& fills, const PWUUID& id, PWItem& item,
                        const PWGenericRect<int>& device, double scale, PWTicks pictureDeadline);
    void PaintStandIn(QPainter& painter, PWItem& item, const PWGenericRect<int>& device) const;
    [[nodiscard]] const QPixmap* EnsureImage(PWItem& item);
    /// Makes the item's picture when the view is next idle, unless it has one by then.
    void QueueImage(const PWUUID& id);
    /// What the queue does for an item: its picture, and a repaint where a stand-in showed it.
    void MakeQueuedImage(const PWUUID& id);
    void StoreImage(const PWUUID& id, QPixmap pixmap);
    /// The item's picture made at the scale of the moment, which becomes the one it made last; null when it has none.
    [[nodiscard]] const QPixmap* TakeMadePicture(CachedImage& kept, double scale);
    /// The item's picture at the scale of the moment, stretched from the one of its pictures whose scale is nearest.
    [[nodiscard]] const QPixmap* StretchPicture(CachedImage& kept, const PWGenericRect<int>& device, double scale);
    /// Forgets the item's picture, of any scale.
    void DropImage(const PWUUID& id);
    void EvictFarImages();
    [[nodiscard]] PWGenericRect<int> GetPrecacheArea() const;
    /// Repaints and tells the selection changes noted since the event loop last turned.
    void TellSelectionChanges();
    void UpdateLasso();
    void StartMouseAction();
    void EndMouseAction();
    void UpdateAutoScroll(const QPoint& point);
    void TrackDragOutside(const QPoint& point);
    void HandOverDrag(const QPoint& windowPoint);
    /// A new popover controller for a Story Map, none for any other board.
    void AttachPopoverController(const PWDisplayBoard* board);
    /// The previews for the items under the window point, after a click that moved nothing or a move of the
    /// pointer with no button down.
    void UpdateHoverPopover(const QPoint& point, bool press);
    /// Shows a Story Map beat's card beside it, as a click does, with the caret in its title; false where the view
    /// shows no such cards.
    bool OpenPreviewForTyping(const PWUUID& id);
    /// Shows the dragged cards over the window under the pointer, at a point of the screen.
    void FollowDragOutside(const QPoint& globalPoint, const std::list<PWUUID>& ids, QWidget* target);
    /// Back over the view, which paints the cards itself.
    void HideDragOverlay();
    /// Tells the board view that the dragged cards were last over that they are over it no more.
    void LeaveDragHover();
    void EndDragOverlay();
    /// The distance the dragged cards' picture is drawn from the cards, in board units; none while no move runs.
    void SetDragDelta(std::optional<PWGenericPoint<int>> delta);
    /// Moves the selected cards by the drag's travel, as one step, unless one of them would leave the board.
    void DropDraggedItems(const PWGenericPoint<int>& to);
    [[nodiscard]] PXBoardView* FindBoardViewAt(const QPoint& globalPoint) const;
    void HandleBoardMessage(const PWNotification& notification);
    void HitTestCursor(const QPointF& point);
    void Press(const QPointF& point);
    void Release(const QPointF& point, Qt::MouseButton button);
    void DoubleClick(const QPointF& point);
    /// Opens the one chosen card for editing, as a double click on its title does; a card without a title to type
    /// opens as a double click on it does.
    void EditChosenCard();
    /// After a click that moved nothing: the field under the point of the focused card takes the caret there.
    void EditFieldAt(const QPoint& point);
    bool HandleKey(QKeyEvent* event, bool pressed);
    /// The keys of a read-only board: the arrows walk the cards, Control with plus or minus zooms; false for the
    /// others, which change nothing here.
    bool HandleReadOnlyKey(QKeyEvent* event, bool pressed);
    /// A read-only board's command: only the zooms run, and every other board command is refused.
    [[nodiscard]] bool IsRefusedWhileReadOnly(CommandId id) const;
    void StoreScrollPosition();
    void ReadScaleChange();

    std::weak_ptr<PWDisplayBoard> mBoard;
    std::shared_ptr<PWSubscriberList> mBoardList;
    PWSPDocument* mDocument = nullptr;
    std::shared_ptr<PXDisplayBoardDelegate> mDelegate;
    std::unique_ptr<PXBeatBoardPane> mPane;
    PXScrollHelper mScrollHelper;
    PXCommandMap mCommands;

    std::unordered_map<PWUUID, CachedImage> mImages;
    std::unordered_map<PWUUID, PWGenericRect<int>> mPaintedFrames;
    /// The selection changes not yet repainted or told, in the order they came: a card, and whether it was chosen.
    std::vector<std::pair<PWUUID, bool>> mSelectionChanges;
    /// The board's order from its end, with each item, as of the order's revision that it was read at.
    std::vector<std::pair<PWUUID, std::weak_ptr<PWItem>>> mDrawingOrder;
    std::optional<std::uint64_t> mDrawingOrderRevision;
    /// False once the board's ground drew more than a batch of fills holds, as the Story Map's text does.
    bool mBackgroundFills = true;
    /// The cards last painted as stand-ins, which their pictures replace once they are made.
    std::unordered_set<PWUUID> mStandIns;
    /// A listing of the pictures around the view waits in the queue; until it runs, it queues what a paint lacks.
    bool mPrecachePending = false;
    std::size_t mImageBytes = 0;
    double mImageRatio = 0;
    std::shared_ptr<PXMassRecacheItemsMgr> mRecacheManager;
    int mItemsPainted = 0;
    PWTicks mPictureTimePerPaint = kPictureTimePerPaint;

    int mMouseClickKind = 0;
    QPointF mLastMousePoint{-1, -1};
    PWGenericRect<int> mPaintedLasso;
    std::optional<PWGenericPoint<int>> mDragDelta;
    std::unique_ptr<PXBoardViewAutoScrollStarter> mAutoScrollStarter;
    std::unique_ptr<PXItemBoxPopoverController> mPopoverController;
    std::optional<PreviewPresentation> mPreviewPresentation;
    /// The item that the pointer last rested on, whose previews then come without a delay.
    PWUUID mHoverItemId;
    /// A child of the main window, which deletes it should it go first.
    QPointer<PXOverlayWindow> mOverlayWindow;
    /// The other board view that the cards dragged out of this one are over, told so at each move.
    QPointer<PXBoardView> mDragHoverView;
    std::optional<MouseAction> mMouseAction;
    int mWheelRest = 0;
    /// The card that the keys chose on a read-only board, where choosing one must not select it for the others.
    PWUUID mReadCard;
    /// The one live box, a child of the viewport; null while no card has the focus.
    PXItemBox* mFocusBox = nullptr;
    bool mFocusInView = false; ///< The keys were last seen in this view or a widget inside it.
    /// The widget outside this view that last had the keys: where a board without live boxes hands them back.
    QPointer<QWidget> mFocusOutside;
    std::unique_ptr<PXEmojiPicker> mEmojiPicker;
    bool mActivatesAsView = true;
    /// While the view renders the board for a PDF, the screen is left alone.
    bool mExporting = false;
};
