#include "views/notes/PXRichEditAccessible.h"

#include "views/notes/PXCRichEditCtrl.h"

#include <QFontMetrics>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <cmath>

namespace {

/// How a screen reader names the caret's offset.
constexpr int kCaretOffset = -2;

QAccessibleInterface* MakeAccessible(const QString& /*className*/, QObject* object) {
    auto* box = dynamic_cast<PXCRichEditCtrl*>(object);
    return box ? new PXRichEditAccessible(*box) : nullptr;
}

/// A run's look as the accessibility bridges read it, in the script window's words.
QString Describe(const QTextCharFormat& format, bool misspelt) {
    QString described;
    if (const QStringList families = format.fontFamilies().toStringList(); !families.isEmpty()) {
        QString family = families.front();
        described += "font-family:" + family.remove(':').remove(';') + ';';
    }
    if (format.fontPointSize() > 0)
        described += QString("font-size:%1pt;").arg(std::lround(format.fontPointSize() / PXCRichEditCtrl::kZoom));
    described += QString("font-weight:%1;").arg(format.fontWeight() >= QFont::Bold ? 700 : 400);
    described += format.fontItalic() ? "font-style:italic;" : "font-style:normal;";
    if (format.fontUnderline())
        described += "text-underline-style:solid;text-underline-type:single;";
    if (format.fontStrikeOut())
        described += "text-line-through-type:single;strikethrough:true;";
    if (format.hasProperty(QTextFormat::ForegroundBrush)) {
        const QColor shown = format.foreground().color();
        described += QString("color:rgb(%1,%2,%3);").arg(shown.red()).arg(shown.green()).arg(shown.blue());
    }
    if (misspelt)
        described += "invalid:spelling;";
    return described;
}

} // namespace

PXRichEditAccessible::PXRichEditAccessible(PXCRichEditCtrl& box) : QAccessibleWidget(&box, QAccessible::EditableText) {}

void PXRichEditAccessible::Install() {
    QAccessible::installFactory(MakeAccessible);
}

PXCRichEditCtrl& PXRichEditAccessible::Box() const {
    return *static_cast<PXCRichEditCtrl*>(widget());
}

int PXRichEditAccessible::Clamp(int offset) const {
    return std::clamp(offset, 0, characterCount());
}

void* PXRichEditAccessible::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface*>(this);
    if (type == QAccessible::EditableTextInterface)
        return static_cast<QAccessibleEditableTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

QAccessible::State PXRichEditAccessible::state() const {
    QAccessible::State state = QAccessibleWidget::state();
    state.editable = !Box().isReadOnly();
    state.readOnly = Box().isReadOnly();
    state.multiLine = true;
    state.selectableText = true;
    return state;
}

QString PXRichEditAccessible::text(QAccessible::Text kind) const {
    if (kind == QAccessible::Value)
        return text(0, characterCount());
    return QAccessibleWidget::text(kind);
}

int PXRichEditAccessible::characterCount() const {
    return Box().document()->characterCount() - 1;
}

QString PXRichEditAccessible::text(int start, int end) const {
    QTextCursor cursor(Box().document());
    cursor.setPosition(Clamp(start));
    cursor.setPosition(Clamp(end), QTextCursor::KeepAnchor);
    return cursor.selectedText().replace(QChar::ParagraphSeparator, u'\n').replace(QChar::LineSeparator, u'\n');
}

QString PXRichEditAccessible::attributes(int offset, int* start, int* end) const {
    const int count = characterCount();
    if (offset == kCaretOffset)
        offset = cursorPosition();
    if (offset == -1 || offset == count)
        offset = count - 1;
    if (offset < 0 || offset >= count) {
        *start = *end = -1;
        return {};
    }
    const QTextBlock block = Box().document()->findBlock(offset);
    // The run is the fragment that holds the offset, or the paragraph's end, cut where a mark begins or ends.
    QTextCharFormat format = block.charFormat();
    int runStart = offset;
    int runEnd = offset + 1;
    for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
        const QTextFragment piece = fragment.fragment();
        if (piece.contains(offset)) {
            format = piece.charFormat();
            runStart = piece.position();
            runEnd = piece.position() + piece.length();
        }
    }
    bool misspelt = false;
    for (const PWRange& mark : Box().GetMisspeltRanges()) {
        if (mark.end <= offset) {
            runStart = std::max(runStart, mark.end);
        } else if (mark.start <= offset) {
            misspelt = true;
            runStart = std::max(runStart, mark.start);
            runEnd = std::min(runEnd, mark.end);
        } else {
            runEnd = std::min(runEnd, mark.start);
            break;
        }
    }
    *start = runStart;
    *end = std::min(runEnd, count);
    return Describe(format, misspelt);
}

int PXRichEditAccessible::cursorPosition() const {
    return Box().textCursor().position();
}

int PXRichEditAccessible::selectionCount() const {
    return Box().textCursor().hasSelection() ? 1 : 0;
}

void PXRichEditAccessible::selection(int index, int* start, int* end) const {
    const QTextCursor cursor = Box().textCursor();
    if (index != 0 || !cursor.hasSelection()) {
        *start = *end = 0;
        return;
    }
    *start = cursor.selectionStart();
    *end = cursor.selectionEnd();
}

void PXRichEditAccessible::setSelection(int /*index*/, int start, int end) {
    QTextCursor cursor(Box().document());
    cursor.setPosition(Clamp(start));
    cursor.setPosition(Clamp(end), QTextCursor::KeepAnchor);
    Box().setTextCursor(cursor);
}

QRect PXRichEditAccessible::characterRect(int offset) const {
    if (offset < 0 || offset >= characterCount())
        return {};
    QTextCursor cursor(Box().document());
    cursor.setPosition(offset);
    QRect rect = Box().cursorRect(cursor);
    cursor.setPosition(offset + 1, QTextCursor::KeepAnchor);
    rect.setWidth(std::max(1, QFontMetrics(cursor.charFormat().font()).horizontalAdvance(cursor.selectedText())));
    return {Box().viewport()->mapToGlobal(rect.topLeft()), rect.size()};
}

int PXRichEditAccessible::offsetAtPoint(const QPoint& point) const {
    const QPoint inside = Box().viewport()->mapFromGlobal(point);
    if (!Box().viewport()->rect().contains(inside))
        return -1;
    return Box().cursorForPosition(inside).position();
}

void PXRichEditAccessible::scrollToSubstring(int start, int end) {
    setSelection(0, start, end);
    Box().ensureCursorVisible();
}

void PXRichEditAccessible::replaceText(int start, int end, const QString& text) {
    if (Box().isReadOnly())
        return;
    setSelection(0, start, end);
    Box().textCursor().insertText(text);
}
