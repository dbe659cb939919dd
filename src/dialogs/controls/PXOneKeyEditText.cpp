#include "dialogs/controls/PXOneKeyEditText.h"

#include "platform/qt/ui/PXKeyTranslation.h"

#include <QKeyEvent>

namespace {

bool IsVisibleAscii(int key) {
    return key >= Qt::Key_Exclam && key <= Qt::Key_AsciiTilde;
}

QString NameModifiers(Qt::KeyboardModifiers held) {
    return QString(held.testAnyFlags(Qt::ControlModifier | Qt::AltModifier) ? "Ctrl+" : "") +
           (held.testFlag(Qt::ShiftModifier) ? "Shift+" : "") + (held.testFlag(Qt::AltModifier) ? "Alt+" : "");
}

} // namespace

PXOneKeyEditText::PXOneKeyEditText(Mode mode, std::function<void()> onChange)
    : mMode(mode), mOnChange(std::move(onChange)) {
    setContextMenuPolicy(Qt::NoContextMenu);
    setAttribute(Qt::WA_InputMethodEnabled, false);
    setAcceptDrops(false);
}

void PXOneKeyEditText::SetKey(const std::string& key) {
    setText(QString::fromStdString(key));
    if (hasFocus())
        selectAll();
}

bool PXOneKeyEditText::event(QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride && mMode == Mode::Combination &&
        static_cast<QKeyEvent*>(event)->modifiers().testFlag(Qt::ControlModifier)) {
        event->accept();
        return true;
    }
    return QLineEdit::event(event);
}

void PXOneKeyEditText::keyPressEvent(QKeyEvent* event) {
    const QString name = NameOf(*event);
    if (name.isEmpty() && event->key() != Qt::Key_Backspace && event->key() != Qt::Key_Delete)
        return event->ignore();
    SetKey(name.toStdString());
    if (mOnChange)
        mOnChange();
}

QString PXOneKeyEditText::NameOf(const QKeyEvent& event) const {
    const int key = event.key();
    const QString character = IsVisibleAscii(key) ? QString(QChar(key)) : QString();
    if (mMode == Mode::Character)
        return character;

    const bool isFunctionKey = key >= Qt::Key_F1 && key <= Qt::Key_F16;
    const QString name = isFunctionKey ? QString("F%1").arg(key - Qt::Key_F1 + 1) : character;
    if (mMode == Mode::Combination)
        return name.isEmpty() ? name : NameModifiers(event.modifiers()) + name;
    if (key == Qt::Key_Space)
        return " ";
    // The key is named whatever Shift does, as its letter keys are.
    if (const char digit = GetShiftedDigitKey(static_cast<char32_t>(key));
        digit != 0 && event.modifiers().testFlag(Qt::ShiftModifier))
        return QString(QChar(digit));
    return !name.isEmpty() && name.front().isLetterOrNumber() ? name : QString();
}
