#include "views/text/PXTextWindow.h"

#include "core/commands/PWContextMenu.h"
#include "core/errors/PWErrors.h"
#include "core/fonts/FontNames.h"
#include "core/fonts/PWCharsetDetector.h"
#include "core/input/PWKeyEvent.h"
#include "core/messaging/PWNotificationCenter.h"
#include "core/ranges/RangeSpecs.h"
#include "platform/graphics/PWGraphics.h"
#include "platform/qt/PXConversions.h"
#include "platform/qt/fonts/PXLanguageUtils.h"
#include "platform/qt/graphics/PXGraphicsImp.h"
#include "platform/qt/ui/PXInterfaceUtils.h"
#include "text/PWStyledText.h"
#include "text/display/ViewScale.h"
#include "text/input/LanguageFontTarget.h"
#include "views/commands/CommandTable.h"
#include "views/commands/PXCommandRouter.h"
#include "views/text/PXTextAreaProvider.h"
#include "views/text/PXTextSurface.h"

#include <QApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

using pw::textinterface::range::SELECTION;
using pw::textinterface::range::SELECTION_ACTIVE_END;

namespace {
/// How far one of the wheel's lines scrolls, in points.
constexpr int kWheelLine = 16;

/// Scroll bars count in the text's points, so that a zoom leaves their values alone.
void SetUpScrollBar(QScrollBar& bar, int value, int maximum, int line, int page) {
    bar.setRange(0, std::max(maximum, value));
    bar.setSingleStep(line);
    bar.setPageStep(page);
    bar.setValue(value);
}

/// Whether a typed character is a letter or digit of the Latin script.
bool IsLatinLetterOrDigit(const std::string& text) {
    const PWCharsetDetector detector(text, PWScripts::ForScreenplay);
    const auto& runs = detector.GetAttributedString().GetAttr();
    return !runs.empty() && runs.front().second.IsFontValid() && runs.front().second.GetName() == fontnames::kCourier;
}

} // namespace

PXTextWindow::PXTextWindow(QWidget* parent, int margin, double pixelsToPoint)
    : QAbstractScrollArea(parent),
      mSurface(std::make_shared<PXTextSurface>(*viewport(), margin, pixelsToPoint,
                                               [this](const PWRect& rect) { OnTextInvalidated(rect); })) {
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    viewport()->setCursor(Qt::IBeamCursor);
}

PXTextWindow::~PXTextWindow() {
    mSurface->Detach();
}

void PXTextWindow::SetTextMargin(int margin) {
    mSurface->SetMargin(margin);
}

bool PXTextWindow::event(QEvent* event) {
    bool handled = true;
    pw::RunGuarded([&] { handled = QAbstractScrollArea::event(event); });
    return handled;
}

bool PXTextWindow::viewportEvent(QEvent* event) {
    bool handled = true;
    pw::RunGuarded([&] { handled = QAbstractScrollArea::viewportEvent(event); });
    return handled;
}

// ---- The surface

PWRect PXTextWindow::GetViewBounds() const {
    return ToPWRect(viewport()->rect());
}

PWPaintSurface PXTextWindow::CreatePaintSurface() {
    return PWPaintSurface(mSurface);
}

bool PXTextWindow::HoldsText() const {
    const PWStyledText* text = GetStyledText();
    return text && text->GetDisplay().GetImp() == mSurface.get();
}

PWScopedHandler PXTextWindow::BorrowText() const {
    PWStyledText* text = GetStyledText();
    if (!text || HoldsText())
        return {};
    const PWPaintSurface former = text->GetDisplay();
    PXTextSurface::Silently([&] { text->SetDisplay(PWPaintSurface(mSurface)); });
    // A text that nobody shows is better off staying.
    if (!former.IsValid())
        return {};
    PWDrawPrepMgr* context = text->GetDrawContext();
    text->SetDrawContext(nullptr);
    return PWScopedHandler([text, former, context] {
        PXTextSurface::Silently([&] { text->SetDisplay(former); });
        text->SetDrawContext(context);
    });
}

void PXTextWindow::Invalidate() {
    viewport()->update();
}

void PXTextWindow::NotifyAutomation(const PWRange& previous) {
    if (PXTextAreaProvider* provider = PXTextAreaProvider::Find(*this))
        provider->RaiseSelectionChanged(previous);
}

void PXTextWindow::OnTextInvalidated(const PWRect& rect) {
    viewport()->update(ToQRect(rect));
}

void PXTextWindow::paintEvent(QPaintEvent* event) {
    // A change of theme does not reach the scroll bars by itself, but it does repaint the page.
    if (const QPalette current = QApplication::palette(); palette().button() != current.button())
        setPalette(current);
    QPainter painter(viewport());
    if (!GetStyledText()) {
        painter.fillRect(event->rect(), palette().window());
        return;
    }
    const auto imp = std::make_shared<PXGraphicsImp>(painter);
    imp->SetStrokeCache(&mStrokes);
    PWGraphics graphics(imp);
    PaintText(graphics, event->region());
    PaintPreedit(painter);
    RunCallbacks();
    // Painting lays the text out, and so is where its length becomes known.
    UpdateScrollBars();
}

void PXTextWindow::resizeEvent(QResizeEvent* /*event*/) {
    const PWScopedHandler loan = BorrowText();
    if (PWStyledText* text = GetStyledText()) {
        text->SetDisplay(CreatePaintSurface(), true);
        text->Post(notifications::kCheckMaxScroll);
        UpdateScrollBars();
    }
}

// ---- Scrolling

PWPoint PXTextWindow::GetScrollPosition() const {
    return HoldsText() ? GetStyledText()->GetScrollPosition() : mSurface->GetOrigin();
}

void PXTextWindow::SetScrollPosition(const PWPoint& position) {
    PWStyledText* text = GetStyledText();
    if (text && position != GetScrollPosition()) {
        const PWScopedHandler loan = BorrowText();
        text->ScrollToPosition(position.x, position.y);
        Invalidate();
    }
    UpdateScrollBars();
    pw::Notifications().PostGenericNotification(notifications::kScrollPositionChanged, this);
}

void PXTextWindow::ScrollLine(ScrollDirection direction) {
    const bool vertical = direction == ScrollDirection::Up || direction == ScrollDirection::Down;
    const bool forward = direction == ScrollDirection::Down || direction == ScrollDirection::Right;
    UpdateScrollBars();
    // The bar's move scrolls the text, through scrollContentsBy.
    (vertical ? verticalScrollBar() : horizontalScrollBar())
        ->triggerAction(forward ? QAbstractSlider::SliderSingleStepAdd : QAbstractSlider::SliderSingleStepSub);
    Invalidate();
}

void PXTextWindow::UpdateScrollBars() {
    const PWStyledText* text = GetStyledText();
    if (!text || mSettingScrollBars)
        return;
    const PWScopedHandler setting([this] { mSettingScrollBars = true; }, [this] { mSettingScrollBars = false; });
    const PWScopedHandler loan = BorrowText();
    const PWPoint position = text->GetScrollPosition();
    const PWPoint maximum = text->GetScrollMaximum();
    const auto toPoints = [text](int pixels) { return pixels * kActualSizePercent / GetViewScale(*text); };
    SetUpScrollBar(*horizontalScrollBar(), position.x, maximum.x, kWheelLine, toPoints(viewport()->width()));
    SetUpScrollBar(*verticalScrollBar(), position.y, maximum.y, kWheelLine, toPoints(viewport()->height()));
}

void PXTextWindow::scrollContentsBy(int /*dx*/, int /*dy*/) {
    if (!mSettingScrollBars)
        pw::RunGuarded([this] { SetScrollPosition({horizontalScrollBar()->value(), verticalScrollBar()->value()}); });
}

void PXTextWindow::wheelEvent(QWheelEvent* event) {
    if (!event->modifiers().testFlag(Qt::ShiftModifier)) {
        QAbstractScrollArea::wheelEvent(event);
        return;
    }
    QWheelEvent sideways(event->position(), event->globalPosition(), event->pixelDelta().transposed(),
                         event->angleDelta().transposed(), event->buttons(), Qt::NoModifier, event->phase(),
                         event->inverted());
    QAbstractScrollArea::wheelEvent(&sideways);
}

// ---- Typing


void PXTextWindow::TypeCharacters(const QString& characters, bool shift) {
    for (const char32_t character : characters.toUcs4()) {
        if (QChar::category(character) != QChar::Other_Control) {
            const PWKey key(QString::fromUcs4(&character, 1).toStdString());
            TypeCharacter(PWKeyEvent(false, false, shift, PWEvent::GetCurrentTicks(), key));
        }
    }
}

void PXTextWindow::ChooseFontForKey(const PWKey& key, bool forElement, const PWFontSpec* elementFont) {
    PWStyledText* text = GetStyledText();
    const PWLanguageUtils* languages = PWAbstractSingleton<PWLanguageUtils>::GetInstance();
    if (!text || !languages || text->IsSuspended())
        return;
    PWFontDesc font = text->GetFontDesc(SELECTION);
    const std::string name = font.GetName();
    // The keyboard's language says which layout typed a Latin letter or digit, but not what an input method commits
    // nor what one layout of the desktop types under another's language. Any other character takes the font of its
    // own writing system, as it would when pasted, and a space or punctuation mark keeps the font before it: Japanese
    // or Cyrillic typed under an English keyboard otherwise went back to the Latin font every other character.
    const bool byKeyboard = PXLanguageUtils::FontHasGlyph(name, ToQString(key.GetText()).toUcs4().value(0)) &&
                            IsLatinLetterOrDigit(key.GetText());
    languages->ApplyLanguageFont(key.GetText(), forElement, font, byKeyboard, MakeLanguageFontTarget(*text), name,
                                 elementFont);
}

void PXTextWindow::inputMethodEvent(QInputMethodEvent* event) {
    const PWStyledText* text = GetStyledText();
    if (!text || text->IsSuspended())
        return;
    if (std::exchange(mPreedit, event->preeditString()) != mPreedit)
        Invalidate();
    TypeCharacters(event->commitString());
}

QRect PXTextWindow::GetCaretRect() const {
    const PWStyledText* text = GetStyledText();
    if (!text)
        return {};
    const PWScopedHandler loan = BorrowText();
    const PWRect character = text->GetOffsetRect(text->ResolvePosition(SELECTION_ACTIVE_END));
    return {character.x, character.y, 1, character.height};
}

QVariant PXTextWindow::inputMethodQuery(Qt::InputMethodQuery query) const {
    if (query == Qt::ImCursorRectangle)
        return GetCaretRect().translated(viewport()->pos());
    if (query == Qt::ImEnabled)
        return GetStyledText() && !GetStyledText()->IsSuspended();
    return QAbstractScrollArea::inputMethodQuery(query);
}

void PXTextWindow::PaintPreedit(QPainter& painter) const {
    if (mPreedit.isEmpty())
        return;
    const PWStyledText& text = *GetStyledText();
    QFont font = ToQFont(GetTypingFormat());
    font.setPixelSize(std::max(1, GetTypingFormat().GetSize() * GetViewScale(text) / kActualSizePercent));
    font.setUnderline(true);
    QRect box = GetCaretRect();
    box.setWidth(QFontMetrics(font).horizontalAdvance(mPreedit));
    painter.fillRect(box, ToQColor(text.GetPageColor()));
    painter.setFont(font);
    painter.setPen(ToQColor(text.GetTextColor()));
    painter.drawText(box, Qt::AlignVCenter | Qt::TextDontClip, mPreedit);
}

// ---- Context menus

std::shared_ptr<PWContextMenuItem> PXTextWindow::MakeMenuItem(CommandId id, const char* title) {
    const PXCommandState state = PXCommandRouter::Get().GetState(id);
    return MakeCommandItem(title ? title : FindCommandInfo(id)->text, id, state.enabled, state.checked.value_or(false));
}

PWContextMenuItems PXTextWindow::MakeClipboardItems() {
    return {MakeMenuItem(CommandId::Cut), MakeMenuItem(CommandId::Copy), MakeMenuItem(CommandId::Paste)};
}

void PXTextWindow::ShowContextMenu(const PWContextMenuItems& items, const QPoint& screenPoint) {
    const CommandId chosen = PWContextMenu().Show(items, ToPWPoint(screenPoint)).commandId;
    if (chosen != CommandId::None)
        PXCommandRouter::Get().Execute(chosen);
    PWEvent::SetLastInputTicks(PWEvent::GetCurrentTicks());
}
