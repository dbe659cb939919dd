#include "views/controls/PXPopover.h"

#include "core/errors/PWErrors.h"
#include "views/controls/PXPopoverDelegate.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGraphicsOpacityEffect>
#include <QKeyEvent>
#include <QPropertyAnimation>
#include <QPushButton>

#include <algorithm>
#include <array>
#include <vector>

namespace {

constexpr std::array<PXPopoverPreferredEdge, 4> kTryAfter(PXPopoverPreferredEdge side) {
    using enum PXPopoverPreferredEdge;
    switch (side) {
    case None:
    case Above:
        return {Above, Below, Right, Left};
    case Below:
        return {Below, Above, Right, Left};
    case Left:
        return {Left, Right, Above, Below};
    case Right:
    default:
        return {Right, Left, Above, Below};
    }
}

} // namespace

PXPopoverDelegate::~PXPopoverDelegate() {
    // A card that fades out after its delegate has gone asks nothing more of it.
    if (mPopover && !mPopover->IsFadingAway())
        delete mPopover;
}

PXPopover* PXPopoverDelegate::GetPopover() const {
    return mPopover;
}

PXPopover& PXPopoverDelegate::CreatePopover(QWidget& window, int margin) {
    if (mPopover)
        mPopover->Dispose();
    mPopover = new PXPopover(*this, window);
    mPopover->SetMargin(margin);
    mPlacedRect = mPopover->geometry();
    return *mPopover;
}

PXPopover::PXPopover(PXPopoverDelegate& delegate, QWidget& window) : QFrame(&window), mDelegate(delegate) {
    hide();
    setFrameShape(StyledPanel);
    setAutoFillBackground(true);
    setAttribute(Qt::WA_NoMousePropagation);
    setFocusPolicy(Qt::NoFocus);
    qApp->installEventFilter(this);
}

std::vector<QWidget*> PXPopover::GetTabStops() const {
    std::vector<QWidget*> controls;
    for (QWidget* widget = nextInFocusChain(); widget && widget != this; widget = widget->nextInFocusChain()) {
        if (isAncestorOf(widget) && widget->isVisibleTo(this) && widget->isEnabled() &&
            (widget->focusPolicy() & Qt::TabFocus) == Qt::TabFocus)
            controls.push_back(widget);
    }
    return controls;
}

bool PXPopover::focusNextPrevChild(bool next) {
    const std::vector<QWidget*> controls = GetTabStops();
    if (controls.empty())
        return false;
    const auto current = std::ranges::find(controls, QApplication::focusWidget());
    const auto count = static_cast<std::ptrdiff_t>(controls.size());
    std::ptrdiff_t at = current == controls.end() ? (next ? -1 : 0) : current - controls.begin();
    at = ((at + (next ? 1 : -1)) % count + count) % count;
    controls[static_cast<std::size_t>(at)]->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

PXPopover* PXPopover::FindInPaneRound(const QWidget& window) {
    // The card has no meta-object of its own, so it is told from the other frames by its type.
    for (QWidget* child : window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (auto* card = dynamic_cast<PXPopover*>(child); card && card->mInPaneRound && card->IsShown())
            return card;
    }
    return nullptr;
}

bool PXPopover::FocusFirstControl() {
    const std::vector<QWidget*> controls = GetTabStops();
    if (controls.empty())
        return false;
    controls.front()->setFocus(Qt::TabFocusReason);
    return true;
}

void PXPopover::keyPressEvent(QKeyEvent* event) {
    // As in a dialog, Enter that no control of the card took presses its default button, when that may be pressed.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        const QList<QPushButton*> buttons = findChildren<QPushButton*>();
        const auto isDefault = [](const QPushButton* button) {
            return button->isDefault() && button->isEnabled() && button->isVisible();
        };
        if (const auto found = std::ranges::find_if(buttons, isDefault); found != buttons.end())
            (*found)->click();
    }
    // Nothing typed in the card reaches the script under it.
    event->accept();
}

void PXPopover::SetCommand(QAbstractButton& button, int command) {
    // A card that is fading out no longer speaks for what its delegate shows.
    connect(&button, &QAbstractButton::clicked, this, [this, command] {
        if (IsShown())
            pw::RunGuarded([&] { mDelegate.OnCommand(command); });
    });
}

void PXPopover::Show(const QRect& target, QWidget& owner, PXPopoverPreferredEdge side, bool activate,
                     int fadeInMilliseconds) {
    ApplyColors();
    if (layout())
        resize(width(), hasHeightForWidth() ? heightForWidth(width()) : sizeHint().height());
    const QPoint origin = owner.mapTo(parentWidget(), QPoint());
    const QRect area(origin, owner.size());
    move(Place(target.translated(origin), area, side));
    mDelegate.mPlacedRect = geometry().translated(-origin);

    mFadingOut = false;
    show();
    raise();
    if (activate)
        setFocus();
    if (fadeInMilliseconds > 0)
        Blend(1, fadeInMilliseconds);
    else
        FinishBlend();
}

void PXPopover::FadeOut() {
    if (!IsShown())
        return;
    mFadingOut = true;
    Blend(0, kFadeOutMilliseconds);
}

void PXPopover::Dispose() {
    mDisposing = true;
    if (!mFadingOut)
        deleteLater();
}

bool PXPopover::eventFilter(QObject* watched, QEvent* event) {
    if (watched == qApp && event->type() == QEvent::ApplicationPaletteChange)
        ApplyColors();
    return QFrame::eventFilter(watched, event);
}

void PXPopover::ApplyColors() {
    // Under the main window's style sheet a change of theme reaches no child by inheritance.
    setPalette(QApplication::palette());
    for (QWidget* control : findChildren<QWidget*>()) {
        control->setPalette(QApplication::palette());
        mDelegate.OnControlColor(*control);
    }
}

QPoint PXPopover::Place(const QRect& target, const QRect& area, PXPopoverPreferredEdge side) const {
    const int level = target.center().y() - height() / 2;
    const int middle = target.center().x() - width() / 2;
    const auto cornerAt = [&](PXPopoverPreferredEdge at) -> QPoint {
        switch (at) {
        case PXPopoverPreferredEdge::None:
        case PXPopoverPreferredEdge::Above:
            return {middle, target.top() - mMargin - height()};
        case PXPopoverPreferredEdge::Below:
            return {middle, target.bottom() + 1 + mMargin};
        case PXPopoverPreferredEdge::Left:
            return {target.left() - mMargin - width(), level};
        case PXPopoverPreferredEdge::Right:
        default:
            return {target.right() + 1 + mMargin, level};
        }
    };
    const auto clamped = [&](const QPoint& corner) {
        return QPoint(std::max(area.left(), std::min(corner.x(), area.right() + 1 - width())),
                      std::max(area.top(), std::min(corner.y(), area.bottom() + 1 - height())));
    };
    for (const PXPopoverPreferredEdge at : kTryAfter(side)) {
        const QPoint corner = clamped(cornerAt(at));
        if (!QRect(corner, size()).intersects(target))
            return corner;
    }
    return clamped(cornerAt(side == PXPopoverPreferredEdge::None ? PXPopoverPreferredEdge::Above : side));
}

void PXPopover::Blend(qreal to, int milliseconds) {
    auto* effect = qobject_cast<QGraphicsOpacityEffect*>(graphicsEffect());
    if (!effect) {
        effect = new QGraphicsOpacityEffect(this);
        effect->setOpacity(to > 0 ? 0 : 1);
        setGraphicsEffect(effect);
    }
    StopBlend();
    mBlend = new QPropertyAnimation(effect, "opacity", this);
    mBlend->setDuration(milliseconds);
    mBlend->setEndValue(to);
    connect(mBlend, &QPropertyAnimation::finished, this, &PXPopover::FinishBlend);
    mBlend->start(QAbstractAnimation::DeleteWhenStopped);
}

void PXPopover::StopBlend() {
    if (mBlend) {
        mBlend->disconnect(this);
        mBlend->stop();
    }
}

void PXPopover::FinishBlend() {
    StopBlend();
    // An effect left in place would paint the card through a pixmap for as long as it is shown.
    setGraphicsEffect(nullptr);
    if (!mFadingOut)
        return;
    mFadingOut = false;
    hide();
    if (mDisposing)
        deleteLater();
}
