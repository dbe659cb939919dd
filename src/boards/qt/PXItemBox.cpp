#include "boards/qt/PXItemBox.h"

#include "boards/board/PWDisplayBoard.h"
#include "boards/items/PWItem.h"
#include "boards/qt/PXItemBoxView.h"
#include "core/PWCoreUtils.h"
#include "core/attributes/PWAttributeValue.h"
#include "core/messaging/PWNotificationCenter.h"
#include "core/messaging/messages/PWAnalyticsMessage.h"
#include "platform/graphics/PWGraphics.h"
#include "platform/qt/PXConversions.h"
#include "platform/qt/graphics/PXGraphicsImp.h"
#include "script/PWScript.h"
#include "script/ScriptNotifications.h"
#include "script/boards/BoardTokens.h"
#include "script/lists/PWListItem.h"
#include "script/text/PWSPScrapText.h"
#include "script/text/PWSPText.h"
#include "text/PWStyledText.h"
#include "views/fields/PXStyledTextEditControl.h"
#include "views/fields/PXTextEditControl.h"

#include <fmt/format.h>

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

/// What a screen reader calls a field: what the card shows while it is empty ("Body"), or else the attribute's name
/// in words ("PageGoal" reads "Page Goal").
QString FieldLabel(const std::string& name, const PWAttributeControlSpec& field) {
    if (!field.placeholder.empty())
        return QString::fromStdString(field.placeholder);
    QString label;
    for (const QChar letter : QString::fromStdString(name)) {
        if (letter.isUpper() && !label.isEmpty() && label.back().isLower())
            label += ' ';
        label += letter;
    }
    return label;
}

using Rect = PWGenericRect<int>;
using Spec = PWAttributeControlSpec;

[[nodiscard]] int Round(double value) {
    return static_cast<int>(std::lround(value));
}

/// The item's fields in the order of their ids, which is the order in which they are laid out and edited.
[[nodiscard]] std::vector<std::pair<std::string, const Spec*>> FieldsInOrder(PWItem& item) {
    std::vector<std::pair<std::string, const Spec*>> fields;
    for (const auto& [name, spec] : item.GetControlSpecs())
        fields.emplace_back(name, &spec);
    std::ranges::sort(fields, {}, [](const auto& field) { return field.second->controlId; });
    return fields;
}

[[nodiscard]] PWFontSpec SizedFont(const Spec& field, double size) {
    PWFontSpec font = field.font;
    font.SetSize(std::max(1, Round(size)));
    return font;
}

/// The font a plain field's control takes at a zoom: a shown field keeps its size, an edited one takes its scale.
/// The zoom turns board units into pixels, and the control turns points into pixels too: the screen's share of
/// that comes out once, so that the text fits the field as the card's face draws it.
[[nodiscard]] PWFontSpec PlainFieldFont(const Spec& field, double zoom) {
    zoom *= PWCoreUtils::kPointsPerInch / static_cast<double>(PWCoreUtils::GetDPI());
    if (field.kind == Spec::kShown)
        return SizedFont(field, field.font.GetSize() * zoom);
    return SizedFont(field, static_cast<float>(field.fontScale) * static_cast<float>(zoom) *
                                static_cast<float>(field.font.GetSize()));
}

[[nodiscard]] bool HasArea(const Rect& rect) {
    return rect.width > 0 && rect.height > 0;
}

} // namespace

PXItemBox::PXItemBox(const PWUUID& listItemId, std::weak_ptr<PWListItem> listItem, std::weak_ptr<PWItem> item,
                     PXItemBoxView* view, QWidget* parent)
    : QWidget(parent), mListItemId(listItemId), mListItem(std::move(listItem)), mItem(std::move(item)), mView(view) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
    setMouseTracking(true);
    hide();
}

PXItemBox::~PXItemBox() {
    // The controls outlive this part of the box, and must not report their last focus loss to it.
    for (const auto& [id, control] : mControls)
        control->SetHost(nullptr);
}

const PWColor& PXItemBox::GetBackgroundColor() {
    static const PWColor background(0x0E0E, 0x0B0B, 0x0909);
    return background;
}

// ---- Setting up

void PXItemBox::SetUp(const PWGenericRect<int>& bounds, std::weak_ptr<PWDisplayBoard> board) {
    mBoard = std::move(board);
    const auto displayBoard = GetDisplayBoard();
    if (!displayBoard)
        return;
    mBoardId = displayBoard->GetListID();
    setGeometry(bounds.x, bounds.y, bounds.width, bounds.height);
    ApplyWindowRegion();
    show();
    const auto item = mItem.lock();
    const auto listItem = mListItem.lock();
    if (!item || !listItem)
        return;
    const double zoom = GetZoom();
    // Moved or resized at the same zoom, the controls stay: one of them may have the focus, or be losing it.
    if (!mControls.empty() && zoom == mSetUpZoom) {
        PlaceControls(false);
        return;
    }
    mSetUpZoom = zoom;
    item->InvalidateLayout();
    for (const auto& [name, field] : FieldsInOrder(*item))
        CreateControl(name, *field, *item, *listItem, zoom);
    mFieldsColour = item->GetBackgroundColor();
    FollowEditing();
}

void PXItemBox::CreateControl(const std::string& name, const PWAttributeControlSpec& field, PWItem& item,
                              PWListItem& listItem, double zoom) {
    if (field.kind == Spec::kHidden)
        return;
    const std::shared_ptr<PWValueBase> value = listItem.FindSharedValueByName(name);
    const Rect rect = ZoomRect(field.rect);
    PXDisplayItemControl* control = nullptr;
    if (field.kind == Spec::kShown || field.kind == Spec::kPlainText) {
        auto* plain = new PXTextEditControl(name, value, mItem);
        plain->CreateInItemBox(this, *this, rect.x, rect.y, rect.width, rect.height);
        plain->SetFieldFont(PlainFieldFont(field, zoom));
        // The picture draws the field's board units at the zoom exactly; whole points would round them.
        plain->SetTextPixelSize(PXTextEditControl::PictureFont(field).GetSize() * zoom);
        const int ascent =
            PWGraphics::CreateMeasuringGraphics()->GetFontMetrics(PXTextEditControl::PictureFont(field)).ascent;
        plain->SetTextBaseline((ascent - PWGraphics::kLabelRise) * zoom);
        plain->setEnabled(field.kind == Spec::kPlainText && item.IsEditable());
        control = plain;
    } else if (field.kind == Spec::kStyledText) {
        auto* styled = new PXStyledTextEditControl(name, value, mItem);
        styled->SetZoomPercent(static_cast<int>(100 * field.fontScale));
        styled->SetTextScale(zoom * field.fontScale);
        styled->CreateInItemBox(this, *this, PWRect::FromSize(rect.x, rect.y, rect.width, rect.height));
        styled->SetPlaceholder(field.placeholder);
        styled->setEnabled(item.IsEditable());
        control = styled;
    } else {
        return;
    }
    control->GetWidget().setAccessibleName(FieldLabel(name, field));
    if (field.kind != Spec::kShown && !HasArea(rect))
        control->GetWidget().hide();
    if (const auto earlier = mControls.find(field.controlId); earlier != mControls.end())
        delete &earlier->second->GetWidget();
    mControls[field.controlId] = control;
}

void PXItemBox::ApplyWindowRegion() {
    const auto item = mItem.lock();
    if (!item)
        return;
    // A zoomed region would be the item's shape scaled, which a rectangle stands for closely enough.
    if (GetZoom() != 1.0) {
        clearMask();
        return;
    }
    const QRegion shape = ToQRegion(item->GetLocalRegion());
    if (shape.isEmpty() || shape == QRegion(rect()))
        clearMask();
    else
        setMask(shape);
}

// ---- Geometry

std::shared_ptr<PWDisplayBoard> PXItemBox::GetDisplayBoard() const {
    if (auto board = mBoard.lock())
        return board;
    return mView ? mView->GetBoard() : nullptr;
}

double PXItemBox::GetZoom() const {
    return mView ? mView->GetZoomFactor() : 1.0;
}

PWGenericRect<int> PXItemBox::ZoomRect(const PWGenericRect<int>& rect) const {
    const double zoom = GetZoom();
    return Rect::FromSize(Round(rect.x * zoom), Round(rect.y * zoom), Round(rect.width * zoom),
                          Round(rect.height * zoom));
}

PWGenericRect<int> PXItemBox::UnzoomSize(const PWGenericRect<int>& rect) const {
    const double zoom = GetZoom();
    return Rect::FromSize(rect.x, rect.y, Round(rect.width / zoom), Round(rect.height / zoom));
}

PWGenericRect<int> PXItemBox::GetFieldRect(int id) const {
    const auto item = mItem.lock();
    const Spec* field = item ? item->FindControlSpecById(id) : nullptr;
    return field ? ZoomRect(field->rect) : Rect();
}

PWGenericRect<int> PXItemBox::GetRectInParent() const {
    const QRect inParent = geometry();
    return Rect::FromSize(inParent.x(), inParent.y(), inParent.width(), inParent.height());
}

PWScript* PXItemBox::GetScript() const {
    const auto board = GetDisplayBoard();
    return board ? board->GetScript() : nullptr;
}

PXDisplayItemControl* PXItemBox::FindControlById(int id) const {
    const auto found = mControls.find(id);
    return found == mControls.end() ? nullptr : found->second;
}

PXDisplayItemControl* PXItemBox::FindControlByKey(std::string_view name) const {
    for (const auto& [id, control] : mControls) {
        if (control->GetFieldName() == name)
            return control;
    }
    return nullptr;
}

void PXItemBox::RelayoutControls() {
    const auto item = mItem.lock();
    if (!item)
        return;
    item->InvalidateLayout();
    item->EnsureLayout();
    PlaceControls(false);
}

void PXItemBox::PlaceControls(bool refit) {
    const auto item = mItem.lock();
    if (!item)
        return;
    for (const auto& [id, control] : mControls) {
        const Spec* field = item->FindControlSpecById(id);
        if (!field)
            continue;
        const Rect rect = ZoomRect(field->rect);
        QWidget& widget = control->GetWidget();
        widget.setGeometry(rect.x, rect.y, rect.width, rect.height);
        widget.setVisible(field->rect.width >= 1 && field->rect.height >= 1);
        if (!refit)
            continue;
        if (auto* plain = dynamic_cast<PXTextEditControl*>(control); plain && field->truncate)
            plain->LoadValue();
    }
}

void PXItemBox::resizeEvent(QResizeEvent* /*event*/) {
    const auto item = mItem.lock();
    if (!item || !IsSetUp())
        return;
    ApplyWindowRegion();
    const Rect former = item->GetBounds();
    const Rect zoomed = ZoomRect(former);
    Rect bounds = former;
    // A size that the item's bounds zoom to is no new size, whatever rounding would make of it unzoomed.
    if (zoomed.width != width() || zoomed.height != height()) {
        const Rect size = UnzoomSize(Rect::FromSize(0, 0, width(), height()));
        bounds = Rect::FromSize(former.x, former.y, size.width, size.height);
        if (bounds != former)
            item->SetBounds(bounds);
    }
    const auto board = GetDisplayBoard();
    if (!board || !mView)
        return;
    PlaceControls(board->GetMouseMode() == BoardMouseMode::Resize);
    mView->RedrawBoardRect(former.Union(Rect::FromSize(former.x, former.y, bounds.width, bounds.height)));
}

// ---- Editing

void PXItemBox::BeginEditing(PXDisplayItemControl& control) {
    const auto item = mItem.lock();
    const Spec* field = item ? item->FindControlSpec(control.GetFieldName()) : nullptr;
    SetEditControlId(field ? field->controlId : -1);
}

void PXItemBox::EndEditing(PXDisplayItemControl& control) {
    const auto item = mItem.lock();
    const auto value = control.GetValue();
    const auto board = GetDisplayBoard();
    const Spec* field = item ? item->FindControlSpec(control.GetFieldName()) : nullptr;
    if (item && value && board && field) {
        const PWUUID id = item->GetUUID();
        const std::string key = control.GetFieldName();
        if (field->kind == Spec::kPlainText) {
            const std::string text = value->GetAsString();
            PWBoardToken<const PWUUID&, const std::string&, const std::string&> token(
                *board, board_tokens::kSetListItemString, id, key, text);
            std::ignore = token.IsAccepted();
        } else if (field->kind == Spec::kStyledText) {
            const auto scrap = std::dynamic_pointer_cast<PWAttributeValue<std::shared_ptr<PWSPScrapText>>>(value);
            if (scrap && scrap->Get()) {
                PWBoardToken<const PWUUID&, const std::string&, const PWSPScrapText&> token(
                    *board, board_tokens::kSetListItemScrap, id, key, *scrap->Get());
                std::ignore = token.IsAccepted();
                PostBeatWritten(id, *scrap->Get(), *board);
            }
        }
    }
    // Tab has already named the next field: the item goes on editing, and its box is never left idle between.
    if (!field || !item || item->GetEditControlId() == field->controlId)
        SetEditControlId(-1);
}

void PXItemBox::PostBeatWritten(const PWUUID& item, const PWSPScrapText& written, const PWDisplayBoard& board) {
    const int length = written.GetText() ? written.GetText()->GetLength() : 0;
    const PWScript* script = board.GetScript();
    const PWStyledText* scriptText = script ? script->GetText() : nullptr;
    if (length == 0 || !scriptText)
        return;
    // Only the size of what was written goes into the usage statistics, never a word of it.
    pw::Notifications().PostNotification(PWAnalyticsMessage(
        std::string(notifications::kWritingActivity), PWUUIDTools::UUIDToString(item),
        PWUUIDTools::UUIDToString(scriptText->GetUUID()), "Beat", fmt::format("{:f}", static_cast<float>(length))));
}

int PXItemBox::SetEditControlId(int id) {
    const auto item = mItem.lock();
    if (!item)
        return -1;
    item->SetEditControlId(id);
    FollowEditing();
    return item->GetEditControlId();
}

void PXItemBox::FollowEditing() {
    // A box in a popover lies in another window than the view's, which its clicks cannot reach by falling through.
    const bool onView = mView && parentWidget() == mView->GetViewWidget();
    setAttribute(Qt::WA_TransparentForMouseEvents, onView && !IsEditing());
}

int PXItemBox::GetEditControlId() const {
    const auto item = mItem.lock();
    return item ? item->GetEditControlId() : -1;
}

bool PXItemBox::IsEditing() const {
    return GetEditControlId() != -1;
}

bool PXItemBox::SelectAll(int id) {
    PXDisplayItemControl* control = FindControlById(id);
    if (!control)
        return false;
    if (auto* plain = dynamic_cast<PXTextEditControl*>(control))
        plain->SelectAll();
    else if (auto* styled = dynamic_cast<PXStyledTextEditControl*>(control))
        styled->SelectAll();
    return true;
}

PXDisplayItemControl* PXItemBox::GetFocusedControl() const {
    return dynamic_cast<PXDisplayItemControl*>(QApplication::focusWidget());
}

bool PXItemBox::OnControlCommand(CommandId id) {
    PXDisplayItemControl* control = GetFocusedControl();
    return control && control->DoCommand(id);
}

bool PXItemBox::OnControlUpdateUI(PWCommandUIObject& ui) {
    PXDisplayItemControl* control = GetFocusedControl();
    return control && control->UpdateCommand(ui);
}

void PXItemBox::FocusEditControl(const QPoint& point) {
    const auto item = mItem.lock();
    FollowEditing();
    if (!item || item->GetEditControlId() == -1)
        return;
    PXDisplayItemControl* control = FindControlById(item->GetEditControlId());
    if (!control) {
        if (QWidget* parent = parentWidget())
            parent->setFocus(Qt::OtherFocusReason);
        return;
    }
    // Taken before the focus moves: a field of this box that loses it stores its own selection in the item, which
    // belongs to that field and not to the one being edited now.
    const PWItem::EditSelection stored = item->GetEditSelection();
    QWidget& widget = control->GetWidget();
    widget.setFocus(Qt::OtherFocusReason);
    if (point.isNull() && stored.IsNone())
        return;
    if (!stored.IsNone()) {
        control->SelectRange({stored.start, stored.end});
    } else if (auto* plain = dynamic_cast<PXTextEditControl*>(control)) {
        plain->setCursorPosition(plain->cursorPositionAt(plain->mapFrom(this, point)));
    } else if (auto* styled = dynamic_cast<PXStyledTextEditControl*>(control)) {
        styled->ClickAt(ToPWPoint(styled->mapFrom(this, point)));
    }
}

bool PXItemBox::FocusNextField() {
    const auto item = mItem.lock();
    if (!item)
        return false;
    item->EditNextControl();
    // The next field opens at its end, whatever it kept.
    item->SetEditSelection({});
    FocusEditControl();
    if (PXDisplayItemControl* focused = GetFocusedControl())
        focused->SelectEnd();
    return true;
}

void PXItemBox::SetEditSelection(const PWRange& range) {
    const auto item = mItem.lock();
    if (!item)
        return;
    const int edited = item->GetEditControlId();
    PXDisplayItemControl* control = FindControlById(edited);
    if (!control)
        return;
    // The range is the one selection that the box shows.
    for (const auto& [id, other] : mControls)
        if (id != edited)
            other->SelectRange(PWRange(0, 0));
    control->SelectRange(range);
    item->SetEditSelection({range.start, range.end, false});
}

void PXItemBox::NoteEditedField(PXDisplayItemControl& control) {
    if (!mView || !mListItem.lock())
        return;
    mView->RecordViewChange(mListItemId, control.GetFieldName(), GetScript());
}

void PXItemBox::Refresh() {
    // A Beat Board's cards are always shown; the boxes of other boards follow their items' visibility.
    const PWScript* script = GetScript();
    if (script && script->GetListType(mBoardId) != kSubscriberTypeBeatBoard)
        UpdateVisibility();
}

void PXItemBox::UpdateVisibility() {
    const auto item = mItem.lock();
    setVisible(item && item->IsVisible());
}

void PXItemBox::InvalidateAll() {
    update();
    // A new colour of the card is the ground of every field, and a field that scrolls paints in a viewport of its
    // own, which an update of the field alone leaves as it was. A key leaves the colour, and repaints only its part.
    const auto item = mItem.lock();
    const std::optional<PWColor> colour = item ? std::optional(item->GetBackgroundColor()) : std::nullopt;
    if (colour != mFieldsColour) {
        mFieldsColour = colour;
        for (QWidget* child : findChildren<QWidget*>())
            child->update();
        return;
    }
    for (const auto& [id, control] : mControls)
        control->GetWidget().update();
}

// ---- Painting

void PXItemBox::paintEvent(QPaintEvent* /*event*/) {
    const auto item = mItem.lock();
    if (!item)
        return;
    QPainter painter(this);
    PWGraphics graphics(std::make_shared<PXGraphicsImp>(painter));
    graphics.FillRect(PWRect::FromSize(0, 0, width(), height()), GetBackgroundColor());
    graphics.SetScale(GetZoom());
    const Rect bounds = item->GetBounds();
    item->DrawBackground(graphics, Rect::FromSize(0, 0, bounds.width, bounds.height));
    item->DrawFrame(graphics, MakeInclusiveRect({0, 0}, bounds.width, bounds.height));
    // What the board marks on the card, such as the tint of a beat that a drop would push, lies over its face.
    if (const auto board = GetDisplayBoard())
        board->DrawItemOverlay(graphics, *item, Rect::FromSize(0, 0, bounds.width, bounds.height));
}

// ---- Input

void PXItemBox::focusInEvent(QFocusEvent* /*event*/) {
    FocusEditControl();
}

void PXItemBox::keyPressEvent(QKeyEvent* event) {
    // Escape edits nothing, and is the window's: the popover that shows a Story Map beat's card goes with it.
    if (event->key() == Qt::Key_Escape) {
        event->ignore();
        return;
    }
    // From the board's script, so that only its document takes it for an edit.
    pw::Notifications().PostGenericNotification(notifications::kBeatBoardWasEdited, GetScript());
}

QPoint PXItemBox::ToView(const QPoint& point) const {
    const QWidget* view = mView ? mView->GetViewWidget() : nullptr;
    if (!view)
        return point;
    return view->isAncestorOf(this) ? mapTo(view, point) : view->mapFromGlobal(mapToGlobal(point));
}

void PXItemBox::OnChildMouseDown(const QPoint& point, Qt::KeyboardModifiers modifiers, bool rightButton) {
    if (!rightButton && mView)
        mView->ItemBoxMouseDown(ToView(point), modifiers);
}

void PXItemBox::OnChildMouseUp(const QPoint& point, Qt::KeyboardModifiers modifiers, bool rightButton) {
    if (rightButton)
        ControlRightClicked(point);
    else if (mView)
        mView->ItemBoxMouseUp(ToView(point), modifiers);
}

void PXItemBox::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && mView)
        mView->ItemBoxMouseDown(ToView(event->position().toPoint()), event->modifiers());
}

void PXItemBox::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::RightButton)
        ControlRightClicked(event->position().toPoint());
    else if (event->button() == Qt::LeftButton && mView)
        mView->ItemBoxMouseUp(ToView(event->position().toPoint()), event->modifiers());
}

void PXItemBox::mouseDoubleClickEvent(QMouseEvent* event) {
    // A box inside a popover lies in another window than the view's.
    if (event->button() == Qt::LeftButton && mView && parentWidget() == mView->GetViewWidget())
        mView->ItemBoxDoubleClick(ToView(event->position().toPoint()), event->modifiers());
}

void PXItemBox::mouseMoveEvent(QMouseEvent* event) {
    mLastMousePoint = event->position().toPoint();
    QWidget::mouseMoveEvent(event);
}

void PXItemBox::ControlRightClicked(const QPoint& boxPoint) {
    const auto listItem = mListItem.lock();
    const auto board = GetDisplayBoard();
    if (!listItem || !board)
        return;
    const Rect bounds = mItem.lock() ? mItem.lock()->GetBounds() : Rect();
    const double zoom = GetZoom();
    board->ShowContextMenu({bounds.x + Round(boxPoint.x() / zoom), bounds.y + Round(boxPoint.y() / zoom)}, listItem);
}
