#include "panes/qt/PXScenePane.h"

#include "core/commands/CommandId.h"
#include "core/commands/PWCommandUIObject.h"
#include "core/errors/PWErrors.h"
#include "core/input/PWKeyEvent.h"
#include "core/messaging/PWNotificationCenter.h"
#include "panes/PaneNotifications.h"
#include "panes/qt/PXSceneMimeData.h"
#include "panes/qt/PXScenePaneAccessible.h"
#include "panes/scenes/PWScenePaneArea.h"
#include "platform/qt/PXConversions.h"
#include "platform/qt/ui/PXAccessibleFactory.h"
#include "platform/qt/ui/PXKeyTranslation.h"
#include "platform/themes/PWThemes.h"
#include "platform/themes/ThemeKeys.h"
#include "script/PWScript.h"
#include "script/text/PWSPText.h"
#include "tables/keys/UndoStrings.h"
#include "text/undo/PWUndoMgr.h"
#include "views/commands/PXCommandRouter.h"
#include "views/text/PXExitFocusModeCommand.h"

#include <QAccessible>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QWheelEvent>

#include <cmath>

namespace {

constexpr int kWheelNotch = 120;
constexpr int kLinesPerRow = 3;
/// A size change of one scene pane that resizes another does not lay the first out again.
int gResizing = 0;

[[nodiscard]] bool Has(Qt::KeyboardModifiers modifiers, Qt::KeyboardModifier modifier) {
    return (modifiers & modifier) != 0;
}

} // namespace

PXScenePane::PXScenePane(QWidget* parent)
    : PXFlexiList(parent), mSummaryEditor(new PXSceneSummaryEdit(true, viewport())) {
    mSummaryEditor->setObjectName(QStringLiteral("summary editor"));
    // A screen reader reads the summary being edited as a text of that name.
    mSummaryEditor->setAccessibleName(QStringLiteral("Summary"));
    mSummaryEditor->hide();
    mSummaryEditor->installEventFilter(this);
    PXInstallAccessibleFactory<&PXScenePaneAccessible::Create>();
    // While a screen reader listens, the pane is read already as it is being made, before it is a scene pane; the
    // plain interface made then would stand for it for good, without its cards.
    if (QAccessible::isActive()) {
        if (QAccessibleInterface* made = QAccessible::queryAccessibleInterface(this);
            made && !dynamic_cast<PXScenePaneAccessible*>(made))
            QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
    }
    setAccessibleName(QStringLiteral("Scenes"));
}

PXScenePane::~PXScenePane() = default;

void PXScenePane::SetScenePane(PWScenePane& pane) {
    mScenePane = &pane;
    AddCommands();
}

PXCommandRoute PXScenePane::GetCommandRoute() const {
    PXCommandRoute route;
    if (mScenePane && mScenePane->IsEditing())
        route.push_back(&mSummaryEditor->GetCommands());
    route.push_back(&mCommands);
    return route;
}

void PXScenePane::AddCommands() {
    using enum CommandId;
    const auto execute = [this](CommandId id) { mScenePane->ExecuteCommand(id); };
    const auto update = [this](PWCommandUIObject& ui) {
        if (!mScenePane->UpdateCommand(ui))
            ui.Enable(false);
    };
    mCommands.OnEach({Cut, Copy, Clear, Paste, Font, NewScene, SelectAll, NonSpeakingCharacter}, execute, update);
    mCommands.OnRange(
        kColorCommands, [execute](int index) { execute(kColorCommands.At(index)); }, update);
    mCommands.OnEach(
        {Undo, Redo},
        [this](CommandId id) {
            PWScript* script = mScenePane->GetScript();
            PWUndoMgr* history = script ? script->GetUndoMgr() : nullptr;
            if (!history)
                return;
            id == Undo ? history->Undo() : history->Redo();
            // Every scene pane of the script brings the script's scene list up to date.
            pw::Notifications().PostGenericNotification(notifications::kBuildSceneList, script);
            mScenePane->ReloadScenes();
        },
        [this](PWCommandUIObject& ui) {
            PWScript* script = mScenePane->GetScript();
            const PWUndoMgr* history = script ? script->GetUndoMgr() : nullptr;
            const bool undo = ui.GetCommandId() == Undo;
            const bool possible = history && (undo ? history->CanUndo() : history->CanRedo());
            // The item names the step, as it does beside the script's page.
            if (possible)
                ui.SetText(undo ? history->GetUndoMenuText() : history->GetRedoMenuText());
            else
                ui.SetText((undo ? strings::kCannotUndo : strings::kCannotRedo).GetString());
            ui.Enable(possible);
        });
}

bool PXScenePane::eventFilter(QObject* watched, QEvent* event) {
    // An edit that ends hides the editor, which Qt leaves holding the keyboard: the cards take it back, so that
    // the keys, Undo among them, reach the pane and the script's history again.
    if (watched == mSummaryEditor && event->type() == QEvent::Hide && mSummaryEditor->hasFocus())
        setFocus(Qt::OtherFocusReason);
    // The open field is read after the scenes: a screen reader hears that the list's children changed.
    if (watched == mSummaryEditor && (event->type() == QEvent::Show || event->type() == QEvent::Hide) &&
        QAccessible::isActive()) {
        QAccessibleEvent notice(this, QAccessible::ObjectReorder);
        QAccessible::updateAccessibility(&notice);
    }
    return PXFlexiList::eventFilter(watched, event);
}

// ---- Painting and the selection

void PXScenePane::DrawCell(int index, PWGraphics& graphics, const PWPoint& size) {
    mScenePane->DrawScene(graphics, index, size, false);
}

PWColor PXScenePane::GetGroundColor() const {
    PWThemes& themes = PWThemes::GetInstance();
    if (themes.GetCurrentThemeName() == PWThemeIdConstants::kFileMode)
        return PXFlexiList::GetGroundColor();
    return themes.GetColor(themes::kBackgroundColor);
}

void PXScenePane::SelectionChanged() {
    InvalidateCells(GetSelection());
    mScenePane->PostSelectedSceneChanged();
    if (QAccessible::isActive()) {
        QAccessibleEvent selection(this, QAccessible::SelectionWithin);
        QAccessible::updateAccessibility(&selection);
        if (const int current = GetCurrentCell(); current >= 0 && hasFocus()) {
            QAccessibleEvent focus(this, QAccessible::Focus);
            focus.setChild(current);
            QAccessible::updateAccessibility(&focus);
        }
    }
}

// ---- Keys

void PXScenePane::keyPressEvent(QKeyEvent* event) {
    const PWKeyEvent stroke = MakeKeyEvent(*event);
    // Escape leaves focus mode, and is then a key of the pane's like any other; it goes no further than the pane.
    const bool leftFocusMode = PXExitFocusModeCommand(stroke.GetKey().GetCode()).Execute();
    if (mScenePane->HandleKey(stroke) || leftFocusMode)
        return;
    PXFlexiList::keyPressEvent(event);
}

// ---- The mouse

void PXScenePane::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return PXFlexiList::mousePressEvent(event);
    mScenePane->EndEditing();
    setFocus(Qt::MouseFocusReason);
    const QPoint point = event->position().toPoint();
    const int index = HitTest(point);
    if (index >= 0) {
        const Qt::KeyboardModifiers modifiers = event->modifiers();
        const bool shift = Has(modifiers, Qt::ShiftModifier);
        const bool control = Has(modifiers, Qt::ControlModifier);
        if (shift && !control) {
            mScenePane->ExtendSelectionTo(index);
        } else if (control && !shift) {
            ToggleCell(index);
        } else if (!IsCellSelected(index)) {
            mSelectedOnPress = true;
            mScenePane->SelectOnly(index);
        }
        viewport()->update();
        ArmDrag(point);
    }
}

void PXScenePane::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return PXFlexiList::mouseReleaseEvent(event);
    if (std::exchange(mDoubleClicked, false))
        return;
    const QPoint point = event->position().toPoint();
    const int index = HitTest(point);
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    if (!IsDragging() && !mSelectedOnPress && !Has(modifiers, Qt::ShiftModifier) &&
        !Has(modifiers, Qt::ControlModifier) && index >= 0) {
        // Only a click on a scene that was selected already opens the field under the pointer, a moment later.
        mScenePane->OnAreaClicked(index, PWPoint(point.x(), point.y() + GetScrollPosition()));
        mScenePane->ClearSelection();
        mScenePane->SelectOnly(index);
        viewport()->update();
    }
    mSelectedOnPress = false;
    PXFlexiList::mouseReleaseEvent(event);
    if (index >= 0)
        mScenePane->ScrollIntoView(index);
}

void PXScenePane::mouseDoubleClickEvent(QMouseEvent* event) {
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    const bool shift = Has(modifiers, Qt::ShiftModifier);
    const bool control = Has(modifiers, Qt::ControlModifier);
    if (event->button() == Qt::LeftButton && HitTest(event->position().toPoint()) >= 0 && shift == control) {
        mScenePane->OnSceneDoubleClicked();
        mDoubleClicked = true;
    }
}

void PXScenePane::contextMenuEvent(QContextMenuEvent* event) {
    mScenePane->EndEditing();
    QPoint at = event->globalPos();
    if (event->reason() == QContextMenuEvent::Keyboard) {
        // The keys' menu is that of the scenes chosen, opened on the current one: the event's place, the middle of
        // the pane or the pointer's, says nothing of them.
        if (const int current = GetCurrentCell(); current >= 0 && current < GetCellCount()) {
            const PWRect cell = GetCellRect(current);
            at = viewport()->mapToGlobal(
                QPoint(cell.x + cell.width / 2, cell.y + cell.height / 2 - GetScrollPosition()));
        }
    } else {
        setFocus(Qt::MouseFocusReason);
        if (const int index = HitTest(event->pos()); index >= 0 && !IsCellSelected(index)) {
            mSelectedOnPress = true;
            mScenePane->SelectOnly(index);
        }
    }
    viewport()->update();
    EndDrag();
    const PWContextMenuItem chosen = mScenePane->GetContextMenuCommand(ToPWPoint(at));
    if (chosen.commandId != CommandId::None)
        PXCommandRouter::Get().Execute(chosen.commandId);
}

void PXScenePane::wheelEvent(QWheelEvent* event) {
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    if (GetScrollLimit() <= 0 || Has(modifiers, Qt::ShiftModifier) || Has(modifiers, Qt::ControlModifier))
        return event->ignore();
    event->accept();
    const int delta = event->angleDelta().y();
    if (delta == 0)
        return;
    // A touchpad turns by small steps: only whole notches scroll, each way on its own.
    if ((delta > 0) != (mWheelRemainder > 0) && mWheelRemainder != 0) {
        mWheelRemainder = 0;
        mWheelLines = 0;
    }
    mWheelRemainder += delta;
    const int notches = mWheelRemainder / kWheelNotch;
    if (notches == 0)
        return;
    mWheelRemainder -= notches * kWheelNotch;
    const int lines = QApplication::wheelScrollLines();
    if (lines <= 0)
        return;
    const double turned = std::abs(notches) * lines + mWheelLines;
    const int whole = static_cast<int>(turned);
    mWheelLines = turned - whole;
    const int rows = std::max(whole / kLinesPerRow, 1);
    const int step = std::max(1, GetRowHeight());
    SetScrollPosition(GetScrollPosition() + (notches > 0 ? -rows : rows) * step);
}

// ---- Focus and size

void PXScenePane::focusInEvent(QFocusEvent* event) {
    PXFlexiList::focusInEvent(event);
    if (PWSPText* text = mScenePane->GetText()) {
        text->SetDrawContext(nullptr);
        text->DetachDisplay();
    }
    mScenePane->Activate();
}

void PXScenePane::resizeEvent(QResizeEvent* event) {
    if (gResizing == 0) {
        ++gResizing;
        const PWScopedHandler done([] { --gResizing; });
        RelayoutCells();
        PXFlexiList::resizeEvent(event);
        mScenePane->ScrollIntoView(mScenePane->GetFocusedIndex());
    } else {
        PXFlexiList::resizeEvent(event);
    }
    viewport()->update();
    if (const auto& area = mScenePane->GetCurrentArea())
        area->Reposition();
}

void PXScenePane::scrollContentsBy(int dx, int dy) {
    PXFlexiList::scrollContentsBy(dx, dy);
    // The field being edited goes with its card, whatever moved the cards: the wheel, a key or the scroll bar.
    if (const auto& area = mScenePane->GetCurrentArea())
        area->Reposition();
}

void PXScenePane::changeEvent(QEvent* event) {
    // A new theme comes with a new palette.
    if (event->type() == QEvent::PaletteChange)
        viewport()->update();
    PXFlexiList::changeEvent(event);
}

// ---- Dragging scenes

std::unique_ptr<QMimeData> PXScenePane::CreateDragData() {
    PWScript* script = mScenePane->GetScript();
    const std::vector<PWScene> scenes = mScenePane->GetSelectedScenes();
    if (!script || scenes.empty())
        return nullptr;
    return std::make_unique<PXSceneMimeData>(std::make_shared<PWSceneCopyScrap>(*script, scenes),
                                             mScenePane->GetText());
}

bool PXScenePane::IsSameDocument(const PXScenePane& target) const {
    return target.mScenePane->GetText() == mScenePane->GetText();
}

bool PXScenePane::CanAccept(const QMimeData& data) const {
    const PWSPText* text = mScenePane->GetText();
    const auto* scenes = dynamic_cast<const PXSceneMimeData*>(&data);
    // Scenes go only between the panes of one script.
    return text && !text->IsSuspended() && scenes && scenes->GetScrap() && scenes->GetSourceText() == text;
}

bool PXScenePane::Drop(const QMimeData& data, Qt::DropAction /*action*/) {
    if (!CanAccept(data))
        return false;
    const auto& scrap = static_cast<const PXSceneMimeData&>(data).GetScrap();
    SetDropGap(std::clamp(GetInsertAfterCell(), 0, GetCellCount()));
    const bool dropped = mScenePane->DropScenes(*scrap);
    mScenePane->UpdateSceneList();
    return dropped;
}
