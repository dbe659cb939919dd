#include "navigator/qt/PXDynamicTableCellDelegate.h"

#include "core/color/PWColorMenuMgr.h"
#include "core/color/PWColorUtils.h"
#include "navigator/delegates/PWSceneDynamicTableDelegate.h"
#include "navigator/qt/PXCellText.h"
#include "navigator/qt/PXDynamicTable.h"
#include "navigator/qt/PXDynamicTableModel.h"
#include "navigator/tables/PWDynamicTable.h"
#include "platform/qt/PXConversions.h"
#include "platform/qt/ui/PXApp.h"

#include <QApplication>
#include <QColorDialog>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>
#include <QTextEdit>

namespace {

using DataType = PWTableTypes::Column::DataType;

/// A text editor that ends its edit on Enter; with several lines, Shift+Enter breaks the line.
class CellTextEdit final : public QTextEdit {
public:
    CellTextEdit(bool multiline, bool capitals, QWidget* parent)
        : QTextEdit(parent), mMultiline(multiline), mCapitals(capitals) {
        setAcceptRichText(false);
        setFrameShape(QFrame::NoFrame);
        setTabChangesFocus(true);
        if (capitals) {
            QFont shown = font();
            shown.setCapitalization(QFont::AllUppercase);
            setFont(shown);
        }
        if (!multiline) {
            setLineWrapMode(QTextEdit::NoWrap);
            setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        }
    }

    [[nodiscard]] bool IsMultiline() const { return mMultiline; }

protected:
    void keyPressEvent(QKeyEvent* event) override {
        const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
        if (enter && mMultiline && event->modifiers().testFlag(Qt::ShiftModifier)) {
            textCursor().insertText(QStringLiteral("\n"));
            return;
        }
        // Enter is the table's: it ends the edit and moves on.
        if (enter) {
            event->ignore();
            return;
        }
        // What is typed into a heading shown in capitals is stored in capitals.
        if (mCapitals && !event->text().isEmpty() && event->text() != event->text().toUpper()) {
            QKeyEvent upper(event->type(), event->key(), event->modifiers(), event->text().toUpper(),
                            event->isAutoRepeat(), static_cast<quint16>(event->count()));
            QTextEdit::keyPressEvent(&upper);
            event->setAccepted(upper.isAccepted());
            return;
        }
        QTextEdit::keyPressEvent(event);
    }

    void insertFromMimeData(const QMimeData* source) override {
        // Pasted line breaks would make a one-line cell several lines long.
        if (mMultiline || !source->hasText()) {
            QTextEdit::insertFromMimeData(source);
            return;
        }
        textCursor().insertText(source->text().replace(QRegularExpression(QStringLiteral("[\r\n]+")), " "));
    }

private:
    bool mMultiline;
    bool mCapitals;
};

QIcon SwatchIcon(const PWColor& color) {
    QPixmap pixmap(14, 14);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(QColor(0, 0, 0, 90));
    painter.setBrush(ToQColor(color));
    painter.drawRect(0, 0, 13, 13);
    return QIcon(pixmap);
}

DataType TypeOf(const QModelIndex& index) {
    return static_cast<DataType>(index.data(PXDynamicTableModel::kDataTypeRole).toInt());
}

/// Keeps the old text's line breaks when it used carriage returns, as script text does.
void KeepLineBreaks(const PWAttributedString& old, PWAttributedString& edited) {
    const std::string& before = old.GetText();
    if (before.find('\r') == std::string::npos || before.find('\n') != std::string::npos)
        return;
    std::string text = edited.GetText();
    std::ranges::replace(text, '\n', '\r');
    edited.SetText(text);
}

/// A figure of a person: filled for a speaker, outlined for one who is there without a word.
void DrawPerson(QPainter& painter, const QRectF& cell, float value, const QColor& ink) {
    const qreal size = std::min(cell.height() - 4, 14.0);
    const QRectF box(cell.center().x() - size / 2, cell.center().y() - size / 2, size, size);
    QPainterPath person;
    person.addEllipse(QRectF(box.left() + size * 0.3, box.top(), size * 0.4, size * 0.4));
    person.addRoundedRect(QRectF(box.left() + size * 0.1, box.top() + size * 0.5, size * 0.8, size * 0.5),
                          size * 0.2, size * 0.2);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    if (value == PWSceneDynamicTableDelegate::kSpeaking) {
        painter.fillPath(person, ink);
    } else {
        painter.setOpacity(value == PWSceneDynamicTableDelegate::kNotSpeaking ? 1.0 : 0.35);
        painter.setPen(QPen(ink, 1.2));
        painter.drawPath(person);
    }
    painter.restore();
}

} // namespace

PXDynamicTableCellDelegate::PXDynamicTableCellDelegate(PWDynamicTable& table, QObject* parent)
    : QStyledItemDelegate(parent), mTable(table) {}

std::optional<float> PXDynamicTableCellDelegate::ToggledPresence(float value) {
    if (value == PWSceneDynamicTableDelegate::kSpeaking)
        return std::nullopt;
    return value == PWSceneDynamicTableDelegate::kNotSpeaking ? 0.0F : PWSceneDynamicTableDelegate::kNotSpeaking;
}

QWidget* PXDynamicTableCellDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                                  const QModelIndex& index) const {
    const DataType type = TypeOf(index);
    QWidget* editor = nullptr;
    const QString title = index.model()->headerData(index.column(), Qt::Horizontal).toString();
    switch (type) {
    case DataType::Text:
    case DataType::RichText:
        editor = new CellTextEdit(type == DataType::RichText,
                                  index.data(PXDynamicTableModel::kCapitalsRole).toBool(), parent);
        break;
    case DataType::Choice:
    case DataType::Voice: {
        auto* box = new QComboBox(parent);
        // Free values where the column takes any; the voice list names the actors there are.
        box->setEditable(type == DataType::Choice);
        box->setInsertPolicy(QComboBox::NoInsert);
        for (const PWAttributedString& choice : mTable.GetCellChoices(title.toStdString()))
            box->addItem(QString::fromStdString(choice.GetText()));
        editor = box;
        break;
    }
    case DataType::Color: {
        auto* box = new QComboBox(parent);
        for (const PWColor& color : PWColorMenuMgr::GetDefaultColorList())
            box->addItem(SwatchIcon(color), QString::fromStdString(PWColorUtils::GetColorName(color)),
                         QString::fromStdString(PWColorUtils::GetHEXStringFromColor(color)));
        box->addItem(QString::fromLatin1(kCustomColor));
        connect(box, &QComboBox::activated, box, [box](int chosen) {
            if (box->itemText(chosen) != QLatin1String(kCustomColor))
                return;
            QColorDialog dialog(Qt::white, box);
            dialog.setWindowTitle(QStringLiteral("Custom Colour"));
            const QColor picked = PXApp::RunModal(dialog) ? dialog.selectedColor() : QColor();
            if (!picked.isValid())
                return;
            const PWColor color = ToPWColor(picked);
            box->insertItem(chosen, SwatchIcon(color), QString::fromStdString(PWColorUtils::GetColorName(color)),
                            QString::fromStdString(PWColorUtils::GetHEXStringFromColor(color)));
            box->setCurrentIndex(chosen);
        });
        editor = box;
        break;
    }
    default:
        return nullptr;
    }
    editor->setAccessibleName(title);
    if (mOpenEditors++ == 0)
        mDeferredBefore = mTable.SetShouldDeferUpdates(true);
    return editor;
}

void PXDynamicTableCellDelegate::destroyEditor(QWidget* editor, const QModelIndex& index) const {
    if (mOpenEditors > 0 && --mOpenEditors == 0)
        mTable.SetShouldDeferUpdates(mDeferredBefore);
    QStyledItemDelegate::destroyEditor(editor, index);
}

void PXDynamicTableCellDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    const QVariant value = index.data(PXDynamicTableModel::kCellTextRole);
    const auto text = value.value<PWAttributedString>();
    // A key typed on the cell takes the place of its text; F2 and a click add to it.
    const auto* view = dynamic_cast<const PXDynamicTable*>(parent());
    const bool replacing = view && view->IsOpeningByTyping();
    if (auto* edit = dynamic_cast<CellTextEdit*>(editor)) {
        PXCellText::Fill(*edit->document(), text);
        if (replacing)
            edit->selectAll();
        else
            edit->moveCursor(QTextCursor::End);
    } else if (auto* box = qobject_cast<QComboBox*>(editor)) {
        const QString current = QString::fromStdString(text.GetText());
        int found = box->findData(current, Qt::UserRole, Qt::MatchFixedString);
        if (found < 0)
            found = box->findText(current, Qt::MatchFixedString);
        if (found >= 0)
            box->setCurrentIndex(found);
        else if (box->isEditable())
            box->setEditText(current);
        if (replacing && box->lineEdit())
            box->lineEdit()->selectAll();
    }
}

void PXDynamicTableCellDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                              const QModelIndex& index) const {
    const auto old = index.data(PXDynamicTableModel::kCellTextRole).value<PWAttributedString>();
    PWAttributedString edited;
    if (auto* edit = dynamic_cast<CellTextEdit*>(editor)) {
        edited = PXCellText::Read(*edit->document());
        KeepLineBreaks(old, edited);
        if (edited == PXCellText::Normalized(old))
            return;
    } else if (auto* box = qobject_cast<QComboBox*>(editor)) {
        const QVariant hex = box->currentData();
        const QString chosen = hex.isValid() ? hex.toString() : box->currentText();
        if (!hex.isValid() && chosen == QLatin1String(kCustomColor))
            return;
        edited = PWAttributedString(chosen.toStdString());
        if (edited.GetText() == old.GetText())
            return;
    } else {
        return;
    }
    // The edit goes through at once; the table's updates wait only for edits still open.
    const bool deferred = mTable.SetShouldDeferUpdates(false);
    model->setData(index, QVariant::fromValue(edited), Qt::EditRole);
    mTable.SetShouldDeferUpdates(deferred);
}

void PXDynamicTableCellDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                                      const QModelIndex& index) const {
    QRect area = option.rect;
    // Several lines need room below the row.
    if (TypeOf(index) == DataType::RichText)
        area.setHeight(std::max(area.height() * 4, 80));
    editor->setGeometry(area);
}

void PXDynamicTableCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                       const QModelIndex& index) const {
    if (TypeOf(index) != DataType::CharacterIcon) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    QStyleOptionViewItem shown = option;
    initStyleOption(&shown, index);
    shown.text.clear();
    const QWidget* widget = option.widget;
    (widget ? widget->style() : QApplication::style())->drawControl(QStyle::CE_ItemViewItem, &shown, painter, widget);
    const float value = index.data(PXDynamicTableModel::kCellValueRole).toFloat();
    if (value < 0)
        return;
    const bool selected = option.state.testFlag(QStyle::State_Selected);
    DrawPerson(*painter, option.rect, value,
               option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
}

bool PXDynamicTableCellDelegate::editorEvent(QEvent* event, QAbstractItemModel* model,
                                             const QStyleOptionViewItem& option, const QModelIndex& index) {
    if (TypeOf(index) == DataType::CharacterIcon && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton && (index.flags() & Qt::ItemIsEditable)) {
        const float value = index.data(PXDynamicTableModel::kCellValueRole).toFloat();
        if (const std::optional<float> toggled = ToggledPresence(value))
            model->setData(index, *toggled, PXDynamicTableModel::kCellValueRole);
        return true;
    }
    return QStyledItemDelegate::editorEvent(event, model, option, index);
}

bool PXDynamicTableCellDelegate::eventFilter(QObject* object, QEvent* event) {
    // Enter and Tab end the edit and leave the move to the table, which wraps at the ends as the Navigator does.
    auto* editor = qobject_cast<QWidget*>(object);
    if (event->type() == QEvent::KeyPress && editor) {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        const bool tab = key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
        const auto* text = dynamic_cast<CellTextEdit*>(editor);
        const bool lineBreak = enter && text && text->IsMultiline() && key->modifiers().testFlag(Qt::ShiftModifier);
        if ((enter || tab) && !lineBreak) {
            Q_EMIT commitData(editor);
            Q_EMIT closeEditor(editor, QAbstractItemDelegate::NoHint);
            if (auto* view = qobject_cast<QWidget*>(parent())) {
                // A commit may ask first (renaming a character everywhere does): the window then comes back with no
                // editor to give the keys to, and they must go back to the rows, not to the next control in line.
                view->setFocus(Qt::OtherFocusReason);
                QCoreApplication::sendEvent(view, event);
            }
            return true;
        }
    }
    return QStyledItemDelegate::eventFilter(object, event);
}
