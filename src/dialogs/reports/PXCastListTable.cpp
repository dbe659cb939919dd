#include "dialogs/reports/PXCastListTable.h"

#include "platform/qt/PXConversions.h"

#include <QDropEvent>
#include <QEvent>
#include <QIcon>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>

PXCastListTable::PXCastListTable(MoveHandler onMove) : mOnMove(std::move(onMove)) {
    setSelectionMode(QAbstractItemView::SingleSelection);
    if (mOnMove) {
        setDragDropMode(QAbstractItemView::InternalMove);
        setDefaultDropAction(Qt::MoveAction);
    }
    setAccessibleName("Characters");
}

void PXCastListTable::ShowList(const PWCastList& list, const QString& speaksTip, const QString& silentTip) {
    const int current = currentRow();
    clear();
    const QIcon speaks = MemberGlyph(true);
    const QIcon silent = MemberGlyph(false);
    for (const PWCastMember& member : list) {
        auto* item = new QListWidgetItem(ToQString(member.GetName()), this);
        item->setIcon(member.IsSpeaking() ? speaks : silent);
        item->setData(kSpeaksRole, member.IsSpeaking());
        item->setToolTip(member.IsSpeaking() ? speaksTip : silentTip);
    }
    setCurrentRow(current < count() ? current : -1);
}

QIcon PXCastListTable::MemberGlyph(bool speaking) const {
    // Drawn rather than taken from the icon theme, which may have no such pictures, and in the list's own ink so
    // that it reads in a dark theme too.
    const QColor ink = palette().color(QPalette::Text);
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath person;
    person.addEllipse(QRectF(5, 1, 6, 6));
    person.addRoundedRect(QRectF(2, 8, 12, 7), 3, 3);
    if (speaking) {
        painter.fillPath(person, ink);
    } else {
        painter.setPen(QPen(ink, 1.2));
        painter.drawPath(person);
    }
    return QIcon(pixmap);
}

void PXCastListTable::changeEvent(QEvent* event) {
    QListWidget::changeEvent(event);
    if (event->type() != QEvent::PaletteChange && event->type() != QEvent::StyleChange)
        return;
    // The glyphs are drawn in the ink of the theme they were made in: a new theme draws them again in its own.
    const QIcon speaks = MemberGlyph(true);
    const QIcon silent = MemberGlyph(false);
    for (int row = 0; row < count(); ++row) {
        QListWidgetItem* member = item(row);
        if (const QVariant speaking = member->data(kSpeaksRole); speaking.isValid())
            member->setIcon(speaking.toBool() ? speaks : silent);
    }
}

void PXCastListTable::keyPressEvent(QKeyEvent* event) {
    const int row = currentRow();
    if (mOnMove && event->modifiers() == Qt::ControlModifier && row >= 0 && isEnabled()) {
        // A member is put in front of the one at the target, so moving down skips one.
        if (event->key() == Qt::Key_Up && row > 0)
            return mOnMove(row, row - 1);
        if (event->key() == Qt::Key_Down && row + 1 < count())
            return mOnMove(row, row + 2);
    }
    QListWidget::keyPressEvent(event);
}

void PXCastListTable::dropEvent(QDropEvent* event) {
    const int from = currentRow();
    const QModelIndex target = indexAt(event->position().toPoint());
    int to = target.isValid() ? target.row() : count();
    if (target.isValid() && dropIndicatorPosition() == QAbstractItemView::BelowItem)
        ++to;
    event->setDropAction(Qt::IgnoreAction);
    event->accept();
    if (from >= 0 && mOnMove)
        mOnMove(from, to);
}
