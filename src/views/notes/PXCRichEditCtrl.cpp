#include "views/notes/PXCRichEditCtrl.h"

#include "core/commands/ContextMenuLists.h"
#include "core/errors/PWErrors.h"
#include "core/ranges/RangeSpecs.h"
#include "core/streams/PWOStream.h"
#include "core/strings/PWStringUtils.h"
#include "editing/clipboard/ClipboardTypes.h"
#include "platform/graphics/PWPaintSurface.h"
#include "platform/launcher/PWApplicationLauncher.h"
#include "platform/qt/PXConversions.h"
#include "platform/qt/ui/PXClipboard.h"
#include "spelling/PWAutoSpellChecker.h"
#include "spelling/SpellingCommands.h"
#include "text/PWStyledText.h"
#include "text/edit/PWLinkDetection.h"
#include "text/scraps/PWEngineScrapText.h"
#include "text/styled/PWStyleWalker.h"
#include "text/undo/PWUndoMgr.h"
#include "views/commands/PXContextMenuFactory.h"
#include "views/text/TextPaneSpelling.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QTextBlock>
#include <QTimer>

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

/// Wider and taller than any note, so that all of the words count as in view.
constexpr int kSpellTextExtent = 100'000;

/// Where the words' own text would be drawn: nowhere. It is told when the text would be drawn again, which its
/// spelling marks changing makes it.
class SpellMarksSurface final : public PWPaintSurfaceImp {
public:
    SpellMarksSurface(PWWindowHandle owner, std::function<void()> changed)
        : PWPaintSurfaceImp(owner, PWRect::FromSize(0, 0, kSpellTextExtent, kSpellTextExtent), {}, 1.0),
          mChanged(std::move(changed)) {}
    void Invalidate(const PWRect& /*rect*/) override { mChanged(); }

private:
    std::function<void()> mChanged;
};

} // namespace

PXCRichEditCtrl::PXCRichEditCtrl(QWidget* parent) : QTextEdit(parent), mSpellText(std::make_shared<PWStyledText>()) {
    setAcceptRichText(false);
    setTabChangesFocus(true);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setViewportMargins(4, 4, 0, 0);
    ResetTypingFormat();
    mSpellText->SetDisplay(PWPaintSurface(std::make_shared<SpellMarksSurface>(this, [this] { ScheduleMarks(); })));
    connect(document(), &QTextDocument::contentsChange, this,
            [this](int position, int removed, int added) { FollowChange(position, removed, added); });
    connect(this, &QTextEdit::cursorPositionChanged, this, [this] { FollowSelection(); });
    connect(this, &QTextEdit::selectionChanged, this, [this] { FollowSelection(); });
}

PXCRichEditCtrl::~PXCRichEditCtrl() {
    // The note's checker may be handed on to the next card, and must not keep these words.
    if (mSpellChecker && mSpellChecker->GetText() == mSpellText.get())
        DetachAutoSpellChecker();
    mSpellChecker.reset();
    mSpellText->DetachDisplay();
}

// ---- Spelling

QString PXCRichEditCtrl::GetSpellingWords(int start, int end) const {
    QTextCursor cursor(document());
    cursor.setPosition(start);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    QString words = cursor.selectedText();
    // A paragraph's end and a line's end are one unit each, as in the styled text that the box gives.
    words.replace(QChar::ParagraphSeparator, u'\r').replace(QChar::LineSeparator, u'\r');
    return words;
}

void PXCRichEditCtrl::FollowChange(int position, int removed, int added) {
    const int length = mSpellText->GetLength();
    const int shown = document()->characterCount() - 1;
    const int addedEnd = std::clamp(position + added, position, std::max(position, shown));
    const QString words = GetSpellingWords(std::min(position, shown), addedEnd);
    // A change of look alone, or one that the words already have, as a word's command makes, leaves them be.
    if (length == shown && position + words.size() <= length &&
        mSpellText->GetText(PWRangeSpec(position, position + static_cast<int>(words.size()))) == words.toStdString())
        return;
    if (position <= length)
        mSpellText->SetText(words.toStdString(), PWRangeSpec(position, std::min(position + removed, length)));
    if (mSpellText->GetLength() != shown)
        mSpellText->SetText(GetSpellingWords(0, shown).toStdString(), PWDocumentRangeSpec());
}

void PXCRichEditCtrl::FollowSelection() {
    const QTextCursor cursor = textCursor();
    const int length = mSpellText->GetLength();
    mSpellText->SetSelection(
        PWRangeSpec(std::min(cursor.selectionStart(), length), std::min(cursor.selectionEnd(), length)), false);
}

void PXCRichEditCtrl::StartSpelling(std::shared_ptr<PWAutoSpellChecker> checker) {
    mSpellChecker = std::move(checker);
    SetAutoSpellChecker(mSpellChecker);
    QueueRangeForChecking(PWRange(0, mSpellText->GetLength()));
    SetAutoSpellCheckerEnabled(true);
}

void PXCRichEditCtrl::StopSpelling() {
    SetAutoSpellCheckerEnabled(false);
}

void PXCRichEditCtrl::ScheduleMarks() {
    if (mMarksScheduled)
        return;
    mMarksScheduled = true;
    QTimer::singleShot(0, this, [this] {
        mMarksScheduled = false;
        ShowMarks();
    });
}

void PXCRichEditCtrl::ShowMarks() {
    std::vector<PWRange> marked;
    for (PWStyleWalker run(*mSpellText, PWDocumentRangeSpec()); run.Current();) {
        if (run.GetAdornmentStyle() != PWFontSpec::kMisspeltAdornment)
            continue;
        const PWRange range = run.GetClippedRange();
        if (!marked.empty() && marked.back().end == range.start)
            marked.back().end = range.end;
        else
            marked.push_back(range);
    }
    if (marked == mMisspelt)
        return;
    mMisspelt = std::move(marked);
    QList<QTextEdit::ExtraSelection> waves;
    const int shown = document()->characterCount() - 1;
    for (const PWRange& range : mMisspelt) {
        QTextEdit::ExtraSelection wave;
        wave.cursor = QTextCursor(document());
        wave.cursor.setPosition(std::min(range.start, shown));
        wave.cursor.setPosition(std::min(range.end, shown), QTextCursor::KeepAnchor);
        wave.format.setUnderlineStyle(QTextCharFormat::SpellCheckUnderline);
        wave.format.setUnderlineColor(Qt::red);
        waves.append(wave);
    }
    setExtraSelections(waves);
}

void PXCRichEditCtrl::AddWordItems(QMenu& menu) {
    PWContextMenuItems items = text_spelling::GetWordMenuItems(*this, *mSpellText);
    if (items.empty())
        return;
    AddMenuItems(menu, items, [this](const PWContextMenuItem& item) {
        const CommandId id = item.commandId;
        // After the menu has closed, since the command changes the box.
        QTimer::singleShot(0, this, [this, id] { pw::RunGuarded([this, id] { RunWordCommand(id); }); });
    });
}

void PXCRichEditCtrl::RunWordCommand(CommandId id) {
    const PWCommand command = kThesaurusSuggestionCommands.IndexOf(id) ? MakeThesaurusCommand(id, *mSpellText)
                                                                       : MakeSpellingCommand(id, *this, *mSpellText);
    if (command.Execute())
        TakeChangeFromSpellText();
}

void PXCRichEditCtrl::TakeChangeFromSpellText() {
    const QString wanted = QString::fromStdString(mSpellText->GetText(PWDocumentRangeSpec()));
    const QString shown = GetSpellingWords(0, document()->characterCount() - 1);
    qsizetype front = 0;
    while (front < wanted.size() && front < shown.size() && wanted[front] == shown[front])
        ++front;
    qsizetype back = 0;
    while (back < wanted.size() - front && back < shown.size() - front &&
           wanted[wanted.size() - 1 - back] == shown[shown.size() - 1 - back])
        ++back;
    if (front == shown.size() && front == wanted.size())
        return;
    QTextCursor cursor(document());
    cursor.setPosition(static_cast<int>(front));
    cursor.setPosition(static_cast<int>(shown.size() - back), QTextCursor::KeepAnchor);
    QString replacement = wanted.mid(front, wanted.size() - back - front);
    replacement.replace(u'\r', QChar::ParagraphSeparator);
    cursor.insertText(replacement);
    cursor.clearSelection();
    setTextCursor(cursor);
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
    if (!isReadOnly())
        AddWordItems(menu);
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
