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

PXStatusBar::PXStatusBar(QWidget* parent)
    : QStatusBar(parent), mText(new PXHintLabel), mWriting(new QLabel), mProgress(new QProgressBar) {
    setSizeGripEnabled(false);
    setContentsMargins(8, 0, 4, 0);
    addWidget(mText, 1);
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
            pane.label->setText(QString::fromStdString(PXCommandRouter::Get().GetState(pane.id).text.value_or("")));
        });
    }
    for (QAction* action : mActions)
        PXCommandActions::Refresh(*action);
}

void PXStatusBar::AddPane(CommandId id, const QString& name) {
    auto* label = new QLabel;
    label->setAccessibleDescription(name);
    label->setToolTip(name);
    label->setTextFormat(Qt::PlainText);
    label->setContentsMargins(8, 0, 8, 0);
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
