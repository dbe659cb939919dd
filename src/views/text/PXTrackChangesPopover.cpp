#include "views/text/PXTrackChangesPopover.h"


#include "panes/changes/PWTrackChangesPopoverController.h"
#include "platform/qt/PXConversions.h"

#include <QApplication>
#include <QBoxLayout>
#include <QDateTime>
#include <QLabel>
#include <QToolButton>

namespace {

constexpr int kWidthInCharacters = 44;
constexpr int kLongestQuotation = 120;

/// In the user's short form, with a short year and without seconds.
QString FormatTime(int seconds) {
    const QLocale locale;
    const QDateTime time = QDateTime::fromSecsSinceEpoch(seconds);
    return locale.toString(time.date(), locale.dateFormat(QLocale::ShortFormat).replace("yyyy", "yy")) + ", " +
           locale.toString(time.time(), locale.timeFormat(QLocale::ShortFormat).remove(":ss"));
}

QString Describe(const PWChangeRecord& record) {
    QString words = ToQString(record.text).simplified();
    if (words.size() > kLongestQuotation)
        words = words.left(kLongestQuotation) + u'\u2026';
    return (record.change.IsDeletion() ? "Deleted: " : "Added: ") + words;
}

void SetTextColor(QLabel& label, const QColor& color) {
    QPalette palette = label.palette();
    if (color.isValid())
        palette.setColor(QPalette::WindowText, color);
    label.setPalette(palette);
}

} // namespace

PXTrackChangesPopover::PXTrackChangesPopover(QWidget* window, const std::function<void(Button)>& onButton)
    : QFrame(window), mName(new QLabel), mTime(new QLabel), mContents(new QLabel) {
    hide();
    setAccessibleName("Tracked change");
    setFrameShape(StyledPanel);
    setAutoFillBackground(true);
    setAttribute(Qt::WA_NoMousePropagation);
    setFixedWidth(kWidthInCharacters * fontMetrics().averageCharWidth());

    QFont semiBold = font();
    semiBold.setWeight(QFont::DemiBold);
    mName->setFont(semiBold);
    mName->setTextFormat(Qt::PlainText);
    mContents->setTextFormat(Qt::PlainText);
    mContents->setWordWrap(true);

    auto* heading = new QHBoxLayout;
    heading->addWidget(mName, 1);
    heading->addWidget(mTime);
    auto* buttons = new QHBoxLayout;
    const auto addButton = [&](Button id, const char* label, const char* name) {
        auto* button = new QToolButton;
        button->setText(label);
        button->setAccessibleName(name);
        button->setToolTip(name);
        button->setFocusPolicy(Qt::NoFocus);
        connect(button, &QToolButton::clicked, this, [onButton, id] { onButton(id); });
        buttons->addWidget(button);
    };
    addButton(Button::Accept, "Accept", "Accept Change");
    addButton(Button::Reject, "Reject", "Reject Change");
    buttons->addStretch();
    addButton(Button::Previous, "<", "Previous Change");
    addButton(Button::Next, ">", "Next Change");

    auto* rows = new QVBoxLayout(this);
    rows->addLayout(heading);
    rows->addWidget(mContents);
    rows->addLayout(buttons);
}

void PXTrackChangesPopover::Show(const PWChangeRecord& record, const QRect& view) {
    // Under the main window's style sheet, nothing inherits a change of theme.
    setPalette(QApplication::palette());
    for (QWidget* child : findChildren<QWidget*>())
        child->setPalette(QApplication::palette());
    SetTextColor(*mTime, Qt::darkGray);
    mName->setText(ToQString(record.writer.GetName()));
    SetTextColor(*mName, ToQColor(record.writer.GetColor()));
    mTime->setText(FormatTime(record.change.GetTime()));
    mContents->setText(Describe(record));
    resize(width(), heightForWidth(width()));
    Place(ToQRect(record.rect).translated(view.topLeft()).adjusted(-1, 0, 1, 0), view);
    show();
    raise();
}

void PXTrackChangesPopover::Place(const QRect& change, const QRect& view) {
    const int level = change.center().y() - height() / 2;
    const int middle = change.center().x() - width() / 2;
    const QPoint corners[] = {{change.right() + 1, level},
                              {change.left() - width(), level},
                              {middle, change.top() - height()},
                              {middle, change.bottom() + 1}};
    for (const QPoint& corner : corners) {
        move(std::max(view.left(), std::min(corner.x(), view.right() + 1 - width())),
             std::max(view.top(), std::min(corner.y(), view.bottom() + 1 - height())));
        if (!geometry().intersects(change))
            return;
    }
}
