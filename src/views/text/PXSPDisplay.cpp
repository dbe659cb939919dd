#include "views/text/PXSPDisplay.h"

#include "core/input/PWKey.h"
#include "core/input/PWKeyEvent.h"
#include "core/ranges/RangeSpecs.h"
#include "document/PWSPDocument.h"
#include "panes/script/PWScriptPaneCommandFactory.h"
#include "panes/script/PWScriptPaneKeyHandlerFactory.h"
#include "platform/prefs/PWAppPrefs.h"
#include "platform/qt/PXConversions.h"
#include "platform/qt/ui/PXApp.h"
#include "script/elements/PWElement.h"
#include "script/tags/PWTagManager.h"
#include "script/text/PWSPText.h"
#include "script/typewise/PWTypewiseMgr.h"
#include "textengine/Text.h"
#include "views/text/PXExitFocusModeCommand.h"
#include "views/text/PXTrackChangesPopoverController.h"
#include "views/text/PXTypewiseWindow.h"

#include <QKeyEvent>
#include <QScrollBar>

namespace {
/// No marker lies there.
constexpr PWPoint kOutsideView{-1000, -1000};

bool IsTypewiseOffering() {
    const PWTypewiseMgr* typewise = PWTypewiseMgr::GetInstance();
    return typewise && typewise->GetState() != TypewiseState::Idle;
}
} // namespace

PXSPDisplay::PXSPDisplay(PWSPDocument& document, QWidget* parent)
    : PXEngineWindow(document, parent),
      mDocument(std::static_pointer_cast<PWSPDocument>(document.weak_from_this().lock())),
      mChangesPopover(std::make_unique<PXTrackChangesPopoverController>(*this)) {
    if (document.IsSecure())
        SetCommandFactory(std::make_unique<PWSecureScriptPaneCommandFactory>());
    else
        SetCommandFactory(std::make_unique<PWScriptPaneCommandFactory>());
    InstallScriptKeys();
    AddScriptCommands();
    AddElementCommands();
    AddTypewriterCommands();
    AddStatusPanes();
    StartSpelling();
    connect(verticalScrollBar(), &QScrollBar::actionTriggered, this, &PXSPDisplay::OnVerticalScroll);
    connect(horizontalScrollBar(), &QScrollBar::actionTriggered, this, &PXSPDisplay::OnHorizontalScroll);
}

// A list or a popover that stayed behind would point at the wrong line.

void PXSPDisplay::OnVerticalScroll() {
    if (PWSPText* text = GetSPText())
        text->EndScriptNoteEditing();
    EndTransientEditing();
    mChangesPopover->SuppressTrackChangesPopover();
}

void PXSPDisplay::OnHorizontalScroll() {
    if (PWSPText* text = GetSPText())
        text->EndScriptNoteEditing();
    EndTransientEditing();
    mChangesPopover->SuppressTrackChangesPopover();
}

PXSPDisplay::~PXSPDisplay() {
    if (hasFocus())
        PXSPDisplay::Deactivate();
}

void PXSPDisplay::Initialize() {
    PXEngineWindow::Initialize();
    InstallScriptKeys();
}

void PXSPDisplay::InstallScriptKeys() {
    if (PWSPText* text = GetSPText())
        SetKeyHandlerFactory(std::make_unique<PWScriptPaneKeyHandlerFactory>(*text));
}

PWSPText* PXSPDisplay::GetSPText() const {
    return dynamic_cast<PWSPText*>(GetStyledText());
}

PXTrackChangesPopoverController& PXSPDisplay::GetTrackChangesPopover() const {
    return *mChangesPopover;
}

void PXSPDisplay::SetLayoutMode(int mode) {
    PWScriptDisplay::SetLayoutMode(mode);
    if (HoldsText())
        GetStyledText()->FitViewToSurface();
    Refresh(TextUpdate::Appearance);
}

void PXSPDisplay::Deactivate() {
    PXSPDisplay::EndTransientEditing();
    PXMainFrameInterface::RestoreStatusText();
    mHintShownFor.reset();
    PXEngineWindow::Deactivate();
}

void PXSPDisplay::EndTransientEditing() {
    mChangesPopover->Hide();
    if (PWTypewiseMgr* typewise = PWTypewiseMgr::GetInstance())
        typewise->CancelSession();
    if (PWSPText* text = GetSPText(); text && text->IsMacroPending())
        text->CancelMacroPreview();
}

void PXSPDisplay::RefreshTypewise() {
    if (PWTypewiseMgr* typewise = PWTypewiseMgr::GetInstance(); typewise && GetSPText())
        typewise->RefreshAtSelection(*GetSPText());
}

// ---- Colours

PWColor PXSPDisplay::GetPageColor() const {
    return GetStyledText() ? GetStyledText()->GetPageColor() : PWColor::kUnset;
}

void PXSPDisplay::SetPageColor(const PWColor& color) {
    ChangeColor(&PWStyledText::SetPageColor, color);
}

PWColor PXSPDisplay::GetTextColor() const {
    return GetStyledText() ? GetStyledText()->GetTextColor() : PWColor::kUnset;
}

void PXSPDisplay::SetTextColor(const PWColor& color) {
    ChangeColor(&PWStyledText::SetTextColor, color);
}

PWColor PXSPDisplay::GetInvisiblesColor() const {
    return GetStyledText() ? GetStyledText()->GetInvisiblesColor() : PWColor::kUnset;
}

void PXSPDisplay::SetInvisiblesColor(const PWColor& color) {
    ChangeColor(&PWStyledText::SetInvisiblesColor, color);
}

void PXSPDisplay::ChangeColor(void (PWStyledText::*set)(const PWColor&), const PWColor& color) {
    if (PWStyledText* text = GetStyledText()) {
        (text->*set)(color);
        text->InvalidateAll();
    }
}

PWColor PXSPDisplay::GetTypewiseColor() const {
    const PWTypewiseMgr* typewise = PWTypewiseMgr::GetInstance();
    return typewise ? typewise->color : PWTypewiseMgr::GetDefaultColor();
}

void PXSPDisplay::SetTypewiseColor(const PWColor& color) {
    if (PWTypewiseMgr* typewise = PWTypewiseMgr::GetInstance())
        typewise->color = color;
    Invalidate();
}

// ---- Input

const PWElement* PXSPDisplay::GetCurrentElement() const {
    const PWSPText* text = GetSPText();
    return text ? text->FindElement(pw::textinterface::range::SELECTION_START) : nullptr;
}

const PWFontSpec* PXSPDisplay::GetElementFont() const {
    const PWElement* element = GetCurrentElement();
    return element ? &element->GetFontSpec() : nullptr;
}

void PXSPDisplay::keyPressEvent(QKeyEvent* event) {
    mTypewiseWasOffering = IsTypewiseOffering();
    PXEngineWindow::keyPressEvent(event);
    ShowStatusHint(GetModifiersAfter(*event));
}

bool PXSPDisplay::AfterKeyDown(const PWKeyEvent& event) {
    // Escape first closes what is open, and only then leaves focus mode.
    return !mTypewiseWasOffering && PXExitFocusModeCommand(event.GetKey().GetCode()).Execute();
}

void PXSPDisplay::keyReleaseEvent(QKeyEvent* event) {
    PXEngineWindow::keyReleaseEvent(event);
    ShowStatusHint(GetModifiersAfter(*event));
}

void PXSPDisplay::focusInEvent(QFocusEvent* event) {
    PXEngineWindow::focusInEvent(event);
    ShowStatusHint();
    // Making the Typewise list takes longer than a key should: it is made as the keys come here, after the events
    // already waiting, rather than at the first cue.
    QMetaObject::invokeMethod(this, [this] { PrepareTypewiseList(); }, Qt::QueuedConnection);
}

void PXSPDisplay::PrepareTypewiseList() {
    PWTypewiseMgr* typewise = PWTypewiseMgr::GetInstance();
    auto* list = typewise ? dynamic_cast<PXTypewiseWindow*>(&typewise->GetWindow()) : nullptr;
    if (list && hasFocus())
        list->Prepare(window());
}

void PXSPDisplay::RefreshAfterKey() {
    // One revised letter colours its whole page.
    if (const PWSPText* text = GetSPText(); text && text->ShowsRevisionPageColors())
        Invalidate();
}

void PXSPDisplay::OnTextInvalidated(const PWRect& rect) {
    PXEngineWindow::OnTextInvalidated(rect);
    RepaintMovedMarker();
}

void PXSPDisplay::PaintText(PWGraphics& graphics, const QRegion& area) {
    PXEngineWindow::PaintText(graphics, area);
    RepaintMovedMarker();
}

void PXSPDisplay::RepaintMovedMarker() {
    PWSPText* text = GetSPText();
    if (!text || !HoldsText())
        return;
    const PWRange paragraph = text->GetParagraphRange(text->GetSelectionOffsets().start);
    const std::optional<int> now =
        text->GetElementType(paragraph.start) == ElementType::Dialogue ? std::optional(paragraph.start) : std::nullopt;
    const std::optional<int> was = std::exchange(mMarkedParagraph, now);
    if (was == now || !PWAppPrefs::GetAppPrefs().GetAltsShown())
        return;
    for (const std::optional<int>& start : {was, now}) {
        if (!start)
            continue;
        const PWRect line = text->GetLineRectAt(std::min(*start, text->GetLength()));
        PXEngineWindow::OnTextInvalidated(PWRect::FromSize(0, line.y, viewport()->width(), line.height));
    }
}

bool PXSPDisplay::HoverAt(const std::optional<PWPoint>& point) {
    if (!HoldsText() || !GetSPText())
        return false;
    const bool onMarker = GetSPText()->HoverMarkerAt(point.value_or(kOutsideView));
    mChangesPopover->FollowPointer(onMarker ? std::nullopt : point);
    return onMarker;
}

void PXSPDisplay::contextMenuEvent(QContextMenuEvent* event) {
    const std::shared_ptr<PWSPText> text = std::dynamic_pointer_cast<PWSPText>(GetPlug());
    PWScopedHandler keepOpen;
    if (text) {
        int offset = event->reason() == QContextMenuEvent::Mouse ? text->OffsetAtPoint(ToPWPoint(event->pos()))
                                                                 : GetSelection().start;
        if (text->IsEditingDualDialogue(&offset))
            keepOpen = text->KeepDualDialogueOpen();
    }
    PXEngineWindow::contextMenuEvent(event);
}

// ---- The status bar's hint

void PXSPDisplay::PerformAction() {
    PXEngineWindow::PerformAction();
    // Keys and the focus show the hint as they come; this catches what a click or a command has changed.
    if (const Qt::KeyboardModifiers held = GetHeldModifiers(); !mHintShownFor || GetHintSource(held) != mHintShownFor)
        ShowStatusHint(held);
}

Qt::KeyboardModifiers PXSPDisplay::GetHeldModifiers() {
    Qt::KeyboardModifiers held;
    held.setFlag(Qt::ControlModifier, PWKey::IsKeyDown(HeldKey::Control));
    held.setFlag(Qt::ShiftModifier, PWKey::IsKeyDown(HeldKey::Shift));
    held.setFlag(Qt::AltModifier, PWKey::IsKeyDown(HeldKey::Alt));
    return held;
}

Qt::KeyboardModifiers PXSPDisplay::GetModifiersAfter(const QKeyEvent& event) {
    // The event itself may tell of the modifiers as they were before the key went down or up.
    static constexpr std::pair<Qt::Key, Qt::KeyboardModifier> kModifierKeys[]{
        {Qt::Key_Control, Qt::ControlModifier}, {Qt::Key_Shift, Qt::ShiftModifier}, {Qt::Key_Alt, Qt::AltModifier}};
    Qt::KeyboardModifiers held = GetHeldModifiers();
    for (const auto& [key, modifier] : kModifierKeys) {
        if (event.key() == key)
            held.setFlag(modifier, event.type() == QEvent::KeyPress);
    }
    return held;
}

void PXSPDisplay::ShowStatusHint() const {
    ShowStatusHint(GetHeldModifiers());
}

void PXSPDisplay::ShowStatusHint(Qt::KeyboardModifiers held) const {
    if (!hasFocus())
        return;
    PXMainFrameInterface::ShowStatusText(GetStatusHint(held));
    mHintShownFor = GetHintSource(held);
}

std::optional<PXSPDisplay::HintSource> PXSPDisplay::GetHintSource(Qt::KeyboardModifiers held) const {
    const std::shared_ptr<PWSPDocument> document = mDocument.lock();
    const PWSPText* text = document ? document->GetScriptText() : nullptr;
    if (!text)
        return std::nullopt;
    return HintSource{held, text->GetSelectionOffsets(), textengine::GetChangeCount(text->GetEngineRef()),
                      PWTagManager::InTagMode()};
}

std::string PXSPDisplay::GetStatusHint(Qt::KeyboardModifiers held) const {
    const std::shared_ptr<PWSPDocument> document = mDocument.lock();
    if (!document)
        return {};
    const bool control = held.testFlag(Qt::ControlModifier);
    const bool shift = held.testFlag(Qt::ShiftModifier);
    const bool alt = held.testFlag(Qt::AltModifier);
    if (alt ? control || shift : control && shift) {
        if (std::string macros = document->GetMacroHint(shift, control, alt); !macros.empty())
            return macros;
    }
    if (control)
        return shift ? document->GetShiftShortcutHint() : document->GetShortcutHint();
    return document->GetElementHint();
}
