#include "views/notes/PXCRichEditCtrl.h"

#include "core/errors/PWErrors.h"
#include "core/ranges/RangeSpecs.h"
#include "core/streams/PWOStream.h"
#include "core/strings/PWStringUtils.h"
#include "editing/clipboard/ClipboardTypes.h"
#include "platform/launcher/PWApplicationLauncher.h"
#include "platform/qt/PXConversions.h"
#include "platform/qt/ui/PXClipboard.h"
#include "text/PWStyledText.h"
#include "text/scraps/PWEngineScrapText.h"
#include "text/edit/PWLinkDetection.h"
#include "text/styled/PWStyleWalker.h"
#include "text/undo/PWUndoMgr.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QTextBlock>

#include <cmath>

namespace {

constexpr std::int64_t kKeptStyles = PWStyleBits::Bold | PWStyleBits::Italic | PWStyleBits::Underline |
                                     PWStyleBits::Strikeout | PWStyleBits::AllCaps;

/// The body follows the card's theme: the text's own black and white stand for the defaults.
bool IsDefaultColor(const PWColor& color, const PWColor& plain) {
    return color == PWColor::kUnset || color == plain;
}

QTextCharFormat ToCharFormat(PWStyleWalker& run) {
    QTextCharFormat format;
    if (const std::string name = run.GetFontName(); !name.empty())
        format.setFontFamilies({ToQString(name)});
    if (run.GetPointSize() > 0)
        format.setFontPointSize(run.GetPointSize() * PXCRichEditCtrl::kZoom);
    const std::int64_t bits = run.GetStyleBits();
    SetEmphasisBits(format, bits);
    // Shown in capitals, but kept as typed, so that saving writes back what the writer wrote.
    format.setFontCapitalization(bits & PWStyleBits::AllCaps ? QFont::AllUppercase : QFont::MixedCase);
    if (const PWColor color = run.GetTextColor(); !IsDefaultColor(color, PWColor::kBlack))
        format.setForeground(ToQColor(color));
    if (const PWColor color = run.GetBackColor(); !IsDefaultColor(color, PWColor::kWhite))
        format.setBackground(ToQColor(color));
    return format;
}

PWFontDesc ToFontDesc(const QTextCharFormat& format) {
    PWFontDesc desc;
    if (const QStringList families = format.fontFamilies().toStringList(); !families.isEmpty())
        desc.SetName(families.front().toStdString());
    if (format.fontPointSize() > 0)
        desc.SetSize(static_cast<int>(std::lround(format.fontPointSize() / PXCRichEditCtrl::kZoom)));
    std::int64_t bits = EmphasisBitsOf(format);
    if (format.fontCapitalization() == QFont::AllUppercase)
        bits |= PWStyleBits::AllCaps;
    desc.SetStyle(bits);
    desc.SetValidStyles(kKeptStyles);
    if (format.hasProperty(QTextFormat::ForegroundBrush))
        desc.SetTextColor(ToPWColor(format.foreground().color()));
    if (format.hasProperty(QTextFormat::BackgroundBrush))
        desc.SetBackColor(ToPWColor(format.background().color()));
    return desc;
}

} // namespace

PXCRichEditCtrl::PXCRichEditCtrl(QWidget* parent) : QTextEdit(parent) {
    setAcceptRichText(false);
    setTabChangesFocus(true);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setViewportMargins(4, 4, 0, 0);
    ResetTypingFormat();
}

void PXCRichEditCtrl::SetFocusHandlers(std::function<void()> gained, std::function<void()> lost) {
    mGained = std::move(gained);
    mLost = std::move(lost);
}

void PXCRichEditCtrl::SetPlaceholder(const std::string& text) {
    setPlaceholderText(ToQString(text));
}

bool PXCRichEditCtrl::IsShowingPlaceholder() const {
    return document()->isEmpty() && !placeholderText().isEmpty();
}

std::string PXCRichEditCtrl::GetText(int start, int end) const {
    QString text = toPlainText();
    if (start == kWhole && end == 0)
        return text.remove(u'\n').toStdString();
    start = std::clamp(start, 0, static_cast<int>(text.size()));
    end = std::clamp(end, start, static_cast<int>(text.size()));
    return text.mid(start, end - start).toStdString();
}

std::shared_ptr<PWStyledText> PXCRichEditCtrl::CreateStyledText() const {
    std::shared_ptr<PWStyledText> body = mMakeText ? mMakeText() : std::make_shared<PWStyledText>();
    if (document()->isEmpty())
        return body;
    // Blocks and paragraphs both end in one unit, so offsets are the same in the box and in the text.
    QString plain = toPlainText();
    plain.replace(u'\n', u'\r');
    body->SetText(plain.toStdString(), PWDocumentRangeSpec());
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        const int start = block.position();
        const int end = start + block.length();
        if (const QVariant sheet = block.blockFormat().property(kStyleSheetProperty); sheet.isValid())
            body->ApplyStyleSheetID(PWStyleSheetID(sheet.toInt()), PWRangeSpec(start, std::min(end, body->GetLength())));
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
            const QTextFragment piece = fragment.fragment();
            const PWRange range(piece.position(), piece.position() + piece.length());
            body->SetFontDesc(ToFontDesc(piece.charFormat()), PWRangeSpec(range), false, false);
        }
    }
    return body;
}

void PXCRichEditCtrl::SetEngineText(const PWStyledText* text) {
    const QSignalBlocker quiet(this);
    clear();
    if (text && text->GetLength() > 0) {
        QString plain = ToQString(text->GetText(PWDocumentRangeSpec()));
        plain.replace(u'\r', u'\n');
        QTextCursor cursor(document());
        cursor.insertText(plain);
        PWStyleWalker run(*text, PWDocumentRangeSpec());
        while (run.Current()) {
            const PWRange range = run.GetClippedRange();
            cursor.setPosition(range.start);
            cursor.setPosition(std::min(range.end, static_cast<int>(plain.size())), QTextCursor::KeepAnchor);
            cursor.setCharFormat(ToCharFormat(run));
        }
        for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
            QTextBlockFormat format = block.blockFormat();
            format.setProperty(kStyleSheetProperty, text->GetParagraphStyleSheetAt(block.position()));
            cursor.setPosition(block.position());
            cursor.setBlockFormat(format);
        }
    }
    moveCursor(QTextCursor::End);
    document()->clearUndoRedoStacks();
    document()->setModified(false);
}

void PXCRichEditCtrl::ResetTypingFormat() {
    QTextCharFormat format;
    format.setFontPointSize(kDefaultPointSize * kZoom);
    format.setFontWeight(QFont::Normal);
    format.setFontItalic(false);
    format.setFontCapitalization(QFont::MixedCase);
    setCurrentCharFormat(format);
}

// ---- Undo: the box's own steps first, then the script's

bool PXCRichEditCtrl::Undo() {
    if (document()->isUndoAvailable()) {
        undo();
        ResetTypingFormat();
        return true;
    }
    if (!mUndoMgr || !mUndoMgr->CanUndo())
        return false;
    mUndoMgr->Undo();
    return true;
}

bool PXCRichEditCtrl::Redo() {
    if (document()->isRedoAvailable()) {
        redo();
        ResetTypingFormat();
        return true;
    }
    if (!mUndoMgr || !mUndoMgr->CanRedo())
        return false;
    mUndoMgr->Redo();
    ResetTypingFormat();
    return true;
}

// ---- Events

void PXCRichEditCtrl::focusInEvent(QFocusEvent* event) {
    QTextEdit::focusInEvent(event);
    if (!isEnabled())
        return;
    if (mGained)
        pw::RunGuarded(mGained);
    if (document()->isEmpty())
        ResetTypingFormat();
}

void PXCRichEditCtrl::focusOutEvent(QFocusEvent* event) {
    QTextEdit::focusOutEvent(event);
    // A change of the box's own window, or a menu of its own, is no end of editing.
    if (event->reason() == Qt::PopupFocusReason || event->reason() == Qt::ActiveWindowFocusReason)
        return;
    if (mLost)
        pw::RunGuarded(mLost);
    document()->clearUndoRedoStacks();
    // What was typed has been handed on.
    document()->setModified(false);
}

void PXCRichEditCtrl::keyPressEvent(QKeyEvent* event) {
    const bool control = (event->modifiers() & Qt::ControlModifier) != 0;
    const bool shift = (event->modifiers() & Qt::ShiftModifier) != 0;
    if (control && event->key() == Qt::Key_Z && !shift) {
        if (Undo())
            return event->accept();
    } else if (control && (event->key() == Qt::Key_Y || (event->key() == Qt::Key_Z && shift))) {
        if (Redo())
            return event->accept();
    }
    QTextEdit::keyPressEvent(event);
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        ResetTypingFormat();
}

void PXCRichEditCtrl::mouseReleaseEvent(QMouseEvent* event) {
    QTextEdit::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton || textCursor().hasSelection())
        return;
    if (const std::string link = FindLinkAt(event->position().toPoint()); !link.empty()) {
        if (PWApplicationLauncher* launcher = PWApplicationLauncher::GetInstance())
            launcher->Open(link);
    }
}

std::string PXCRichEditCtrl::FindLinkAt(const QPoint& point) const {
    const QTextCursor at = cursorForPosition(point);
    const QTextBlock block = at.block();
    const int offset = at.position() - block.position();
    for (const PWDetectedLink& link : FindLinks(block.text().toStdU16String())) {
        if (link.range.start <= offset && offset < link.range.end)
            return PWStringUtils::GetUTF8FromWideChars(link.target);
    }
    return {};
}

void PXCRichEditCtrl::contextMenuEvent(QContextMenuEvent* event) {
    QTextCursor cursor = textCursor();
    const int under = cursorForPosition(event->pos()).position();
    if (under < cursor.selectionStart() || under > cursor.selectionEnd()) {
        cursor.setPosition(under);
        setTextCursor(cursor);
    }
    QMenu menu(this);
    const bool selected = textCursor().hasSelection();
    menu.addAction("Cu&t", this, &QTextEdit::cut)->setEnabled(selected && !isReadOnly());
    menu.addAction("&Copy", this, &QTextEdit::copy)->setEnabled(selected);
    const QMimeData* clipboard = QApplication::clipboard()->mimeData();
    menu.addAction("&Paste", this, &QTextEdit::paste)->setEnabled(clipboard && clipboard->hasText() && !isReadOnly());
    menu.exec(event->globalPos());
}

QMimeData* PXCRichEditCtrl::createMimeDataFromSelection() const {
    // What the box copies as usual, and beside it the words as a scrap, so that a paste into a script keeps their look.
    QMimeData* content = QTextEdit::createMimeDataFromSelection();
    const QTextCursor cursor = textCursor();
    if (!content || !cursor.hasSelection() || IsShowingPlaceholder())
        return content;
    const std::shared_ptr<PWStyledText> text = CreateStyledText();
    const int length = text->GetLength();
    const PWRange range(std::clamp(cursor.selectionStart(), 0, length), std::clamp(cursor.selectionEnd(), 0, length));
    if (range.start >= range.end)
        return content;
    const std::unique_ptr<PWEngineScrapText> scrap = text->CopyToScrap(PWRangeSpec(range));
    if (!scrap || !scrap->GetText())
        return content;
    scrap->SetOrigin(ScrapOrigin::TextField);
    PWMemObject streamed;
    PWOStream(streamed).WriteObject(*scrap);
    streamed.SetPosition(0);
    PXClipboard::Write(*content, clipboard_formats::Scrap(), streamed);
    return content;
}

bool PXCRichEditCtrl::canInsertFromMimeData(const QMimeData* source) const {
    return source->hasText();
}

void PXCRichEditCtrl::insertFromMimeData(const QMimeData* source) {
    // Only the words: markup from elsewhere never reaches a note.
    QString text = source->text();
    text.replace("\r\n", "\n");
    textCursor().insertText(text);
    ResetTypingFormat();
}
