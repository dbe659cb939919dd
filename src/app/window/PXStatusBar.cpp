#include "app/window/PXStatusBar.h"

#include "app/window/CommandLayout.h"
#include "core/errors/PWErrors.h"
#include "core/messaging/PWNotificationCenter.h"
#include "core/messaging/PWNotificationNames.h"
#include "productivity/PWProductivityMgr.h"
#include "views/commands/PXCommandActions.h"
#include "views/commands/PXCommandRouter.h"

#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QToolButton>

namespace {

constexpr QChar kEntryStart = u'[';
constexpr QStringView kLeftOut = u" \u2026";

/// Holds the hint with no layout of its own. Qt's status bar repaints itself whole whenever one of its widgets asks for
/// a new layout, as a label does at each change of its text; the hint changes with most keys but never changes what
/// the bar's layout gives it, so its requests end here and a new hint repaints the hint alone.
class HintHolder final : public QWidget {
public:
    explicit HintHolder(QWidget* hint) : mHint(hint) {
        hint->setParent(this);
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    }

    [[nodiscard]] QSize sizeHint() const override { return {0, mHint->sizeHint().height()}; }
    [[nodiscard]] QSize minimumSizeHint() const override { return {0, mHint->minimumSizeHint().height()}; }

protected:
    void resizeEvent(QResizeEvent* /*event*/) override { mHint->setGeometry(rect()); }

private:
    QWidget* mHint;
};

} // namespace

PXHintLabel::PXHintLabel() {
    setAccessibleName("Hint");
    setTextFormat(Qt::PlainText);
    // A long hint must not widen the window.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

void PXHintLabel::SetHint(const QString& hint) {
    // Measuring the hint against the width is what costs.
    if (hint == mHint)
        return;
    mHint = hint;
    Fit();
}

QString PXHintLabel::FitHint(int width) const {
    const QFontMetrics metrics = fontMetrics();
    if (metrics.horizontalAdvance(mHint) <= width)
        return mHint;
    for (qsizetype end = mHint.lastIndexOf(kEntryStart); end > 0; end = mHint.lastIndexOf(kEntryStart, end - 1)) {
        const QString shown = mHint.left(end).trimmed().append(kLeftOut);
        if (metrics.horizontalAdvance(shown) <= width)
            return shown;
    }
    return {};
}

void PXHintLabel::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    Fit();
}

void PXHintLabel::Fit() {
    const QString shown = FitHint(contentsRect().width());
    setText(shown);
    setToolTip(shown == mHint ? QString() : mHint);
}

PXPaneLabel::PXPaneLabel() {
    setTextFormat(Qt::PlainText);
    setContentsMargins(8, 0, 8, 0);
    Fit();
}

void PXPaneLabel::SetPaneText(const QString& text) {
    if (text == this->text())
        return;
    // With its size fixed, the label asks no new layout of the bar when its text changes and repaints only itself.
    setText(text);
    Fit();
}

void PXPaneLabel::changeEvent(QEvent* event) {
    const bool measureAgain = event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange;
    // The size hint keeps to the minimum size, so the widest text so far is let go of before measuring.
    if (measureAgain) {
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    }
    QLabel::changeEvent(event);
    if (measureAgain)
        Fit();
}

void PXPaneLabel::Fit() {
    const QSize size = sizeHint().expandedTo(minimumSize());
    if (size != minimumSize() || size != maximumSize())
        setFixedSize(size);
}

PXStatusBar::PXStatusBar(QWidget* parent)
    : QStatusBar(parent), mText(new PXHintLabel), mWriting(new QLabel), mProgress(new QProgressBar) {
    setSizeGripEnabled(false);
    setContentsMargins(8, 0, 4, 0);
    addWidget(new HintHolder(mText), 1);
    mWriting->setAccessibleName("Writing so far");
    mWriting->hide();
    addPermanentWidget(mWriting);
    pw::Notifications().AddObserver(this, notifications::kUpdateProductivityStatusBar);
    mProgress->setAccessibleName("Progress");
    addPermanentWidget(mProgress);
    mProgress->hide();

    AddPane(CommandId::CurrentElement, "Current element");
    AddPane(CommandId::CurrentScene, "Current scene");
    AddPane(CommandId::CurrentPage, "Current page");
    AddZoomButton();
    AddButton(CommandId::FocusMode);
    AddButton(CommandId::Appearance);
}

PXStatusBar::~PXStatusBar() {
    pw::Notifications().RemoveObserver(this);
}

void PXStatusBar::Notify(const PWNotification& /*measured*/) {
    const PWProductivityMgr& manager = PWProductivityMgrFactory::GetInstance()->GetProductivityMgr();
    const int words = static_cast<int>(manager.GetActivityWordsAdded());
    const int minutes = manager.GetActivityWritingTime() / 60;
    mWriting->setVisible(PWProductivityMgr::IsTracking() && (words > 0 || minutes > 0));
    mWriting->setText(QString("%1 words, %2 min.").arg(words).arg(minutes));
}

void PXStatusBar::ShowText(const QString& text) {
    mText->SetHint(text);
}

void PXStatusBar::Refresh() {
    for (const Pane& pane : mPanes) {
        pw::RunGuarded([&] {
            pane.label->SetPaneText(QString::fromStdString(PXCommandRouter::Get().GetState(pane.id).text.value_or("")));
        });
    }
    for (QAction* action : mActions)
        PXCommandActions::Refresh(*action);
}

void PXStatusBar::AddPane(CommandId id, const QString& name) {
    auto* label = new PXPaneLabel;
    label->setAccessibleDescription(name);
    label->setToolTip(name);
    addPermanentWidget(label);
    mPanes.push_back({id, label});
}

void PXStatusBar::AddButton(CommandId id) {
    auto* button = new QToolButton;
    mActions.push_back(PXCommandActions::Create(id, PXCommandActions::Place::Button, button));
    button->setDefaultAction(mActions.back());
    button->setPopupMode(QToolButton::InstantPopup);
    addPermanentWidget(button);
}

void PXStatusBar::AddZoomButton() {
    auto* button = new QToolButton;
    button->setText("Zoom");
    button->setMenu(CreateMenu(GetZoomMenu(), button));
    button->setPopupMode(QToolButton::InstantPopup);
    addPermanentWidget(button);
}
