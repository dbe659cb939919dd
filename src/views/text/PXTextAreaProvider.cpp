#include "views/text/PXTextAreaProvider.h"

#include "core/messaging/PWNotificationNames.h"
#include "core/ranges/RangeSpecs.h"
#include "core/strings/Ascii.h"
#include "platform/qt/PXConversions.h"
#include "script/ScriptNotifications.h"
#include "script/drawing/LineExtras.h"
#include "script/dual/PWEmbeddedDualDialogue.h"
#include "script/revisions/PWRevisionObject.h"
#include "script/text/PWSPText.h"
#include "script/text/ScriptTextNotifications.h"
#include "script/typewise/PWTypewiseMgr.h"
#include "text/styled/PWRecentEdits.h"
#include "text/styled/PWStyleWalker.h"
#include "views/commands/PXCommandRouter.h"
#include "views/controls/PXPopover.h"
#include "views/text/PXTextWindow.h"
#include "views/text/PXTypewiseWindow.h"

#include <QColor>
#include <QEvent>

#include <fmt/format.h>

#include <algorithm>

using namespace pw::textinterface::range;

namespace {
/// How a screen reader names the caret's offset.
constexpr int kCaretOffset = -2;

QAccessibleInterface* MakeProvider(const QString& /*className*/, QObject* object) {
    auto* window = dynamic_cast<PXTextWindow*>(object);
    return window ? new PXTextAreaProvider(*window) : nullptr;
}

std::string DescribeTypewiseList() {
    const PWTypewiseMgr* typewise = PWTypewiseMgr::GetInstance();
    const auto* list = typewise ? dynamic_cast<const PXTypewiseWindow*>(&typewise->GetWindow()) : nullptr;
    if (!list || !list->IsShown())
        return {};
    const PWTypewiseListItem item = list->GetSelectedItem();
    return fmt::format("{} {} {} of {} press {} to select", list->GetTitle(), item.GetName(),
                       list->GetSelectedIndex() + 1, list->GetItems().size(),
                       item.GetLetter() ? std::string(1, item.GetLetter()) : "Tab or Enter");
}

/// Said after the element of a line that a comparison of scripts marks with an asterisk.
constexpr char kChangedLine[] = ", Changed Line";
/// Said after the element of a line that a revision set marks in the margin, before the set's name.
constexpr char kRevisedLine[] = ", Revised Line";

/// A run's look in the text attributes that the accessibility bridges read: "name:value;" pairs, split at every
/// colon and semicolon, so a name that holds either loses it.
QString DescribeRun(const PWStyleWalker& run) {
    QString family = QString::fromStdString(run.GetFontName());
    family.remove(':').remove(';');
    const std::int64_t bits = run.GetStyleBits();
    QString described;
    if (!family.isEmpty())
        described += "font-family:" + family + ';';
    if (run.GetPointSize() > 0)
        described += QString("font-size:%1pt;").arg(run.GetPointSize());
    described += QString("font-weight:%1;").arg((bits & PWStyleBits::Bold) ? 700 : 400);
    described += (bits & PWStyleBits::Italic) ? "font-style:italic;" : "font-style:normal;";
    if (bits & (PWStyleBits::Underline | PWStyleBits::DoubleUnderline | PWStyleBits::WordUnderline |
                PWStyleBits::DottedUnderline)) {
        described +=
            (bits & PWStyleBits::DottedUnderline) ? "text-underline-style:dotted;" : "text-underline-style:solid;";
        described +=
            (bits & PWStyleBits::DoubleUnderline) ? "text-underline-type:double;" : "text-underline-type:single;";
    }
    // The desktop's bridge renames the underline and the colours for the bus, but passes a strike on under its
    // own name, which screen readers do not know: they read the bus's own name, which goes beside it.
    if (bits & PWStyleBits::Strikeout)
        described += "text-line-through-type:single;strikethrough:true;";
    if (const PWColor color = run.GetTextColor(); color.IsValid() && color != PWColor::kUnset) {
        const QColor shown = ToQColor(color);
        described += QString("color:rgb(%1,%2,%3);").arg(shown.red()).arg(shown.green()).arg(shown.blue());
    }
    // How screen readers learn of a word that the spelling check marked.
    if (run.GetAdornmentStyle() == PWFontSpec::kMisspeltAdornment)
        described += "invalid:spelling;";
    return described;
}

template <typename Event, typename... Arguments>
void Raise(Arguments&&... arguments) {
    Event event(std::forward<Arguments>(arguments)...);
    QAccessible::updateAccessibility(&event);
}

/// Tells the reader of a text window, as the window takes the keys, the element that the caret is in, if not the one
/// told last: the caret may have moved while the keys were elsewhere, as the Navigator and the Spelling dialog move
/// it, when nothing is announced. It asks for the window's reader each time, which may have been made anew.
class FocusAnnouncer final : public QObject {
public:
    explicit FocusAnnouncer(PXTextWindow& window) : QObject(&window) { window.installEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == parent() && event->type() == QEvent::FocusIn) {
            if (auto* reader = dynamic_cast<PXTextAreaProvider*>(QAccessible::queryAccessibleInterface(watched)))
                reader->AnnounceChange(PXTextAreaProvider::Announcement::Element);
        }
        return false;
    }
};
} // namespace

PXTextAreaProvider::PXTextAreaProvider(PXTextWindow& window)
    : QAccessibleWidget(&window, QAccessible::EditableText), mKnownLength(characterCount()), mEditedText(GetText()),
      mKnownEdits(mEditedText ? mEditedText->GetRecentEdits().GetCount() : 0) {
    // The window's first reader sets the watch, which lasts as long as the window. The watch has no meta-object of
    // its own, so it is told from the window's other children by its type.
    const auto isWatch = [](const QObject* child) { return dynamic_cast<const FocusAnnouncer*>(child) != nullptr; };
    if (std::ranges::none_of(window.children(), isWatch))
        new FocusAnnouncer(window);
}

void PXTextAreaProvider::Install() {
    QAccessible::installFactory(MakeProvider);
}

PXTextAreaProvider* PXTextAreaProvider::Find(PXTextWindow& window) {
    return QAccessible::isActive() ? dynamic_cast<PXTextAreaProvider*>(QAccessible::queryAccessibleInterface(&window))
                                   : nullptr;
}

PXTextWindow* PXTextAreaProvider::GetWindow() const {
    return dynamic_cast<PXTextWindow*>(object());
}

PWStyledText* PXTextAreaProvider::GetText() const {
    return GetWindow() ? GetWindow()->GetStyledText() : nullptr;
}

// ---- Events

void PXTextAreaProvider::Notify(std::string_view name) {
    using namespace notifications;
    if (!GetText())
        return;
    if (name == kTextChanged || name == kUndoOccurred || name == kBufferedDocumentWasPaginated)
        RaiseTextChanged();
    else if (name == kElementChanged || name == kTypewiseWindowClosed)
        Announce(Announcement::Element);
    else if (name == kSayPageNumber)
        Announce(Announcement::PageNumber);
    else if (name == kTypewiseWindowShown)
        Announce(Announcement::TypewiseList);
}

void PXTextAreaProvider::RaiseTextChanged() {
    for (const TextChange& change : TakeTextChanges()) {
        if (change.inserted)
            Raise<QAccessibleTextInsertEvent>(this, change.offset, change.text);
        else
            Raise<QAccessibleTextRemoveEvent>(this, change.offset, change.text);
    }
}

std::vector<PXTextAreaProvider::TextChange> PXTextAreaProvider::TakeTextChanges() {
    const int length = characterCount();
    const int growth = length - std::exchange(mKnownLength, length);
    const PWStyledText* edited = GetText();
    const std::uint64_t known = std::exchange(mKnownEdits, edited ? edited->GetRecentEdits().GetCount() : 0);
    const bool sameText = std::exchange(mEditedText, edited) == edited;
    // Only this writer's own deletions move the caret back from where it stood; another writer's, replayed with the
    // window's selection held quiet, do not.
    if (GetWindow() && !GetWindow()->IsSelectionQuiet())
        mDeletedSinceCaretMoved += std::max(-growth, 0);
    // Each edit is told where it happened, which for another writer's is not at this writer's caret.
    if (edited && sameText)
        if (auto changes = DescribeEditsSince(known, growth))
            return std::move(*changes);
    // Where the edits are no longer known, an edit is taken to leave the caret after what came, or where something
    // went.
    const int caret = GetSelection().end;
    if (growth > 0)
        return {{true, std::max(caret - growth, 0), text(caret - growth, caret)}};
    if (growth < 0)
        return {{false, caret, QString(-growth, QChar::ReplacementCharacter)}};
    return {};
}

std::optional<std::vector<PXTextAreaProvider::TextChange>> PXTextAreaProvider::DescribeEditsSince(std::uint64_t count,
                                                                                                  int growth) const {
    const auto edits = GetText()->GetRecentEdits().Since(count);
    if (!edits)
        return std::nullopt;
    int total = 0;
    for (const PWRecentEdits::Edit& edit : *edits)
        total += edit.delta;
    if (total != growth)
        return std::nullopt;
    const int length = characterCount();
    std::vector<TextChange> changes;
    for (const PWRecentEdits::Edit& edit : *edits) {
        const int offset = std::clamp(edit.offset, 0, length);
        if (edit.delta > 0)
            changes.push_back({true, offset, text(offset, std::min(offset + edit.delta, length))});
        else if (edit.delta < 0)
            changes.push_back({false, offset, QString(-edit.delta, QChar::ReplacementCharacter)});
    }
    return changes;
}

void PXTextAreaProvider::RaiseSelectionChanged(const PWRange& previous) {
    if (!GetText())
        return;
    RaiseTextChanged();
    const PWRange selected = GetSelection();
    if (!selected.IsEmpty() || !previous.IsEmpty())
        Raise<QAccessibleTextSelectionEvent>(this, selected.start, selected.end);
    Raise<QAccessibleTextCursorEvent>(this, cursorPosition());
    // What was deleted before the caret leaves the old caret as far past the paragraph's end as it took away; a
    // caret that only moved, and stood one past the end, came from the start of the paragraph after.
    const int deleted = std::exchange(mDeletedSinceCaretMoved, 0);
    const auto leaves = [&](const PWRange& range) {
        return previous.start < range.start || previous.start > range.end + deleted;
    };
    if (leaves(GetText()->ResolveRange(PARAGRAPH_TEXT)))
        Announce(Announcement::Element);
    else if (const auto* script = dynamic_cast<const PWSPText*>(GetText());
             script && leaves(GetText()->GetLineRange(cursorPosition())) &&
             (script->IsComparison() || DescribeLineMark(previous.start) != DescribeLineMark(cursorPosition())))
        AnnounceChange(Announcement::Element);
}

bool PXTextAreaProvider::IsLineMarkedAsChanged(int offset) const {
    const auto* script = dynamic_cast<const PWSPText*>(GetText());
    if (!script || offset < 0 || offset > characterCount())
        return false;
    const PWRange line = script->GetLineRange(offset);
    return PWLineDiffersInComparison(*script, *script, line.start, line.end);
}

std::string PXTextAreaProvider::DescribeLineMark(int offset) const {
    const auto* script = dynamic_cast<const PWSPText*>(GetText());
    if (!script || offset < 0 || offset > characterCount())
        return {};
    const PWRange line = script->GetLineRange(offset);
    // A dual dialogue's marks stand beside the lines of its columns, and the caret meets the block as one line.
    const std::optional<PWEmbeddedDualDialogue::LineMarks> block =
        script->IsDualDialogueAt(line.start)
            ? std::optional(PWEmbeddedDualDialogue(script, script->GetEmbedRefAt(line.start)).FindLineMarks(line.start))
            : std::nullopt;
    const PWRevisionObject* set = block ? block->revision
                                        : PWFindLineRevision(*script, *script, line, line.end == script->GetLength(),
                                                             line.start, script->GetDeletionMgr());
    if (set)
        return set->GetName().empty() ? kRevisedLine : fmt::format("{}, {}", kRevisedLine, set->GetName());
    const bool differs = block ? block->differs : PWLineDiffersInComparison(*script, *script, line.start, line.end);
    return differs ? kChangedLine : "";
}

void PXTextAreaProvider::Announce(Announcement kind) {
    const QString words = GetText() && GetWindow()->hasFocus() ? ToQString(Describe(kind)) : QString();
    if (words.isEmpty())
        return;
    mAnnouncement = words;
    Raise<QAccessibleEvent>(this, QAccessible::DescriptionChanged);
}

void PXTextAreaProvider::AnnounceChange(Announcement kind) {
    if (GetText() && ToQString(Describe(kind)) != mAnnouncement)
        Announce(kind);
}

std::string PXTextAreaProvider::DescribeElement() const {
    const PWStyledText& text = *GetText();
    const auto* script = dynamic_cast<const PWSPText*>(&text);
    const PWElement* element = script ? script->FindElement(SELECTION_START) : nullptr;
    if (!element)
        return {};
    return element->GetName() + (text.ResolveRange(PARAGRAPH_TEXT).IsEmpty() ? " Element Blank" : " Element") +
           DescribeLineMark(cursorPosition());
}

std::string PXTextAreaProvider::Describe(Announcement kind) const {
    const PWStyledText& text = *GetText();
    if (kind == Announcement::PageNumber)
        return fmt::format("Page {} of {}", text.GetPageNumberAt(SELECTION_START) + 1, text.CountPages());
    return kind == Announcement::TypewiseList ? DescribeTypewiseList() : DescribeElement();
}

// ---- What it is

void* PXTextAreaProvider::interface_cast(QAccessible::InterfaceType type) {
    return type == QAccessible::TextInterface ? static_cast<QAccessibleTextInterface*>(this)
                                              : QAccessibleWidget::interface_cast(type);
}

QAccessible::State PXTextAreaProvider::state() const {
    QAccessible::State state = QAccessibleWidget::state();
    state.multiLine = true;
    state.selectableText = true;
    state.editable = GetText() && !GetText()->IsSuspended();
    state.readOnly = !state.editable;
    return state;
}

QWidgetList PXTextAreaProvider::GetCards() const {
    QWidgetList cards;
    if (const PXTextWindow* window = GetWindow()) {
        // The cards carry no meta-object of their own, so a cast by Qt's would take any frame for one.
        for (QObject* child : window->children()) {
            if (auto* card = dynamic_cast<PXPopover*>(child); card && card->isVisible())
                cards.append(card);
        }
    }
    return cards;
}

int PXTextAreaProvider::childCount() const {
    return static_cast<int>(GetCards().size());
}

QAccessibleInterface* PXTextAreaProvider::child(int index) const {
    const QWidgetList cards = GetCards();
    return index >= 0 && index < cards.size() ? QAccessible::queryAccessibleInterface(cards[index]) : nullptr;
}

int PXTextAreaProvider::indexOfChild(const QAccessibleInterface* child) const {
    return child ? static_cast<int>(GetCards().indexOf(qobject_cast<QWidget*>(child->object()))) : -1;
}

QAccessibleInterface* PXTextAreaProvider::childAt(int x, int y) const {
    for (QWidget* card : GetCards()) {
        if (QAccessibleInterface* found = QAccessible::queryAccessibleInterface(card);
            found && found->rect().contains(x, y))
            return found;
    }
    return nullptr;
}

QString PXTextAreaProvider::text(QAccessible::Text kind) const {
    return kind == QAccessible::Description && !mAnnouncement.isEmpty() ? mAnnouncement : QAccessibleWidget::text(kind);
}

// ---- Reading

int PXTextAreaProvider::characterCount() const {
    return GetText() ? GetText()->GetLength() : 0;
}

QString PXTextAreaProvider::text(int start, int end) const {
    const PWRange range(std::max(start, 0), std::min(end, characterCount()));
    if (range.IsEmpty())
        return {};
    return QString::fromStdU16String(GetText()->GetWideText(range)).replace('\r', '\n');
}

namespace {
/// The sentences of a paragraph one after the other, the last one taking the paragraph's mark. A sentence ends at a
/// terminator that a space or the paragraph's end follows, with the spaces after it, as the text's sentences start;
/// the text's own finder, asked at a terminator or the spaces after it, reaches on over the next sentence, and a
/// reader would hear that one twice. One pass from the paragraph's start, so a long paragraph costs no more.
PWRange GetSentenceAt(const PWStyledText& text, int offset) {
    const PWRange paragraph = text.GetParagraphRange(offset);
    const bool hasMark = !paragraph.IsEmpty() && text.GetCharAt(paragraph.end - 1) == u'\r';
    const int textEnd = paragraph.end - (hasMark ? 1 : 0);
    int start = paragraph.start;
    for (int i = start; i < textEnd; ++i) {
        if (!ascii::IsSentenceEnd(text.GetCharAt(i)) || (i + 1 < textEnd && text.GetCharAt(i + 1) != u' '))
            continue;
        int end = i + 1;
        while (end < textEnd && text.GetCharAt(end) == u' ')
            ++end;
        if (end >= textEnd)
            break;
        if (offset < end)
            return {start, end};
        start = end;
        i = end - 1;
    }
    return {start, paragraph.end};
}
} // namespace

PWRange PXTextAreaProvider::GetUnitAt(int offset, QAccessible::TextBoundaryType unit) const {
    const PWStyledText* text = GetText();
    if (!text || offset < 0 || offset > text->GetLength())
        return kNoRange;
    switch (unit) {
    case QAccessible::CharBoundary:
        return text->GetAdjacentCharacterRange(offset, WalkDirection::Forward);
    case QAccessible::WordBoundary: {
        // At a word's end the finder answers that word, but a reader asks for what begins there: the next word, or
        // the space or mark between the two, so that reading on from a word does not read it again.
        const PWRange word = text->GetWordRange(offset);
        if (word.IsEmpty() || word.end != offset || offset >= text->GetLength())
            return word;
        const PWRange next = text->GetWordRange(offset + 1);
        return next.start == offset ? next : PWRange(offset, offset + 1);
    }
    case QAccessible::SentenceBoundary:
        return GetSentenceAt(*text, offset);
    case QAccessible::LineBoundary: {
        // Lines must join up, so each takes the break that ends it.
        const PWRange line = text->GetLineRange(offset);
        const bool endsInBreak = line.end < text->GetLength() && text->GetLineRange(line.end).start == line.start;
        return {line.start, line.end + (endsInBreak ? 1 : 0)};
    }
    case QAccessible::ParagraphBoundary:
        return text->GetParagraphRange(offset);
    default:
        return text->GetWholeRange();
    }
}

QString PXTextAreaProvider::Report(const PWRange& range, int* start, int* end) const {
    *start = range.IsNull() ? -1 : range.start;
    *end = range.IsNull() ? -1 : range.end;
    return text(*start, *end);
}

QString PXTextAreaProvider::textAtOffset(int offset, QAccessible::TextBoundaryType unit, int* start, int* end) const {
    return Report(GetUnitAt(offset, unit), start, end);
}

QString PXTextAreaProvider::textBeforeOffset(int offset, QAccessible::TextBoundaryType unit, int* start,
                                             int* end) const {
    const PWRange here = GetUnitAt(offset, unit);
    return Report(here.IsNull() ? here : GetUnitAt(here.start - 1, unit), start, end);
}

QString PXTextAreaProvider::textAfterOffset(int offset, QAccessible::TextBoundaryType unit, int* start,
                                            int* end) const {
    const PWRange here = GetUnitAt(offset, unit);
    const bool isLast = here.IsNull() || here.end >= characterCount();
    return Report(isLast ? kNoRange : GetUnitAt(std::max(here.end, offset + 1), unit), start, end);
}

QString PXTextAreaProvider::attributes(int offset, int* start, int* end) const {
    *start = -1;
    *end = -1;
    // Readers ask at the caret as -2, and at the text's end for the look of its last character.
    if (offset == kCaretOffset)
        offset = cursorPosition();
    if (offset == -1 || offset == characterCount())
        offset = characterCount() - 1;
    if (offset < 0 || offset >= characterCount())
        return {};
    PWStyleWalker run(*GetText(), PWRangeSpec(offset, offset + 1));
    if (!run.Current())
        return {};
    const PWRange range = run.GetStyleRunRange();
    *start = range.start;
    *end = range.end;
    return DescribeRun(run);
}

// ---- The selection and the view

PWRange PXTextAreaProvider::GetSelection() const {
    return GetText() ? GetText()->GetSelectionOffsets() : PWRange(0, 0);
}

int PXTextAreaProvider::cursorPosition() const {
    return GetText() ? GetText()->ResolvePosition(SELECTION_ACTIVE_END) : 0;
}

void PXTextAreaProvider::selection(int index, int* start, int* end) const {
    const PWRange selected = index == 0 ? GetSelection() : PWRange(0, 0);
    *start = selected.start;
    *end = selected.end;
}

void PXTextAreaProvider::setSelection(int index, int start, int end) {
    if (index != 0 || !GetText())
        return;
    GetWindow()->SelectRange(PWRange(start, end), true);
    scrollToSubstring(start, end);
    // No key or click moved the caret, and the status bar's element, scene and page would stay as they were.
    PXCommandRouter::Get().CommandStatesChanged();
}

void PXTextAreaProvider::scrollToSubstring(int start, int end) {
    if (!GetText())
        return;
    const PWScopedHandler loan = GetWindow()->BorrowText();
    GetWindow()->SetSelectionAndReveal(RevealMode::Nearest, PWRange(start, end));
}

QRect PXTextAreaProvider::characterRect(int offset) const {
    if (!GetText() || offset < 0 || offset > characterCount())
        return {};
    const PWScopedHandler loan = GetWindow()->BorrowText();
    return ToQRect(GetText()->GetOffsetRect(offset)).translated(GetWindow()->viewport()->mapToGlobal(QPoint()));
}

int PXTextAreaProvider::offsetAtPoint(const QPoint& point) const {
    if (!GetText())
        return -1;
    const PWScopedHandler loan = GetWindow()->BorrowText();
    return GetText()->OffsetAtPoint(ToPWPoint(GetWindow()->viewport()->mapFromGlobal(point)));
}
