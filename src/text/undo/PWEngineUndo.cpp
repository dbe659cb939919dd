#include "text/undo/PWEngineUndo.h"

#include "core/input/PWKey.h"
#include "core/messaging/PWNotificationNames.h"
#include "core/ranges/RangeSpecs.h"
#include "core/strings/PWStringUtils.h"
#include "tables/keys/UndoStrings.h"
#include "text/PWStyledText.h"
#include "text/PWTextUpdateBlocker.h"
#include "text/embeds/PWEmbedRefHolderVector.h"
#include "text/undo/PWEmbedUndoAtom.h"
#include "text/undo/PWEngineUndoAtom.h"
#include "textengine/edit/Undo.h"

#include <algorithm>
#include <array>
#include <utility>

using textengine::UndoVerb;

namespace {

constexpr auto kStepNames = std::to_array<std::pair<UndoKind, PWStringID>>({
    {UndoKind::Typing, strings::kUndoTyping},
    {UndoKind::Backspace, strings::kUndoTyping},
    {UndoKind::ForwardDelete, strings::kUndoTyping},
    {UndoKind::Paste, strings::kUndoPaste},
    {UndoKind::Font, strings::kUndoFont},
    {UndoKind::FontSize, strings::kUndoFontSize},
    {UndoKind::TextStyle, strings::kUndoStyle},
    {UndoKind::Alignment, strings::kUndoAlignment},
    {UndoKind::LineSpacing, strings::kUndoLineSpacing},
    {UndoKind::Leading, strings::kUndoLeading},
    {UndoKind::Navigation, strings::kUndoCursorMove},
    {UndoKind::Cut, strings::kUndoCut},
    {UndoKind::Color, strings::kUndoColor},
    {UndoKind::TextChange, strings::kUndoTextChange},
    {UndoKind::Edit24, strings::kUndoEdit24},
    {UndoKind::Edit25, strings::kUndoEdit25},
    {UndoKind::Edit26, strings::kUndoEdit26},
    {UndoKind::ActiveRevision, strings::kUndoActiveRevision},
    {UndoKind::TrackedBackspace, strings::kUndoTrackedDeletion},
    {UndoKind::TrackedForwardDelete, strings::kUndoTrackedDeletion},
    {UndoKind::AutoCorrect, strings::kUndoCorrection},
});

bool IsDeletingKey(UndoKind kind) {
    return kind == UndoKind::Backspace || kind == UndoKind::ForwardDelete;
}

bool IsKey(UndoKind kind) {
    return kind == UndoKind::Typing || IsDeletingKey(kind) || kind == UndoKind::TrackedBackspace ||
           kind == UndoKind::TrackedForwardDelete;
}

} // namespace

PWEngineUndo::PWEngineUndo(UndoKind kind, PWStyledText& text) : mKind(kind), mText(text), mTakingKeys(IsKey(kind)) {}

std::string PWEngineUndo::GetName() const {
    const auto named = std::ranges::find(kStepNames, mKind, &std::pair<UndoKind, PWStringID>::first);
    return named != kStepNames.end() ? named->second.GetString() : PWUndoObject::GetName();
}

bool PWEngineUndo::IsEmpty() const {
    return mAtoms.empty() && !HasAction();
}

bool PWEngineUndo::Accepts(UndoKind kind, const PWUndoable* owner) {
    if (kind == UndoKind::Any)
        return true;
    const bool repeats = IsKey(kind) && kind == mKind && mPure;
    const bool typesOver = kind == UndoKind::Typing && IsDeletingKey(mKind);
    if (owner != &mText || !(repeats || typesOver) || mClosed || !mCaret || mCaret != GetCaret())
        return false;
    mPure = repeats;
    mTakingKeys = true;
    return true;
}

void PWEngineUndo::DidCloseGroup() {
    if (std::exchange(mTakingKeys, false))
        mCaret = GetCaret();
    mPendingStart.reset();
    mPendingEnd.reset();
}

std::optional<int> PWEngineUndo::GetCaret() const {
    const PWGenericRange<int> selection = mText.GetSelectionOffsets();
    return selection.IsEmpty() ? std::optional(selection.start) : std::nullopt;
}

void PWEngineUndo::PrepareUndo(PrepareKind kind, const PWUndoData& data) {
    switch (kind) {
    case PrepareKind::Key:
        if (const auto* key = data.Get<PWKey>())
            PrepareKey(*key);
        break;
    case PrepareKind::TypedText:
        if (const auto* typed = data.Get<std::u16string>())
            PrepareTyping(static_cast<int>(typed->size()));
        break;
    case PrepareKind::Paste:
        if (const auto* pasted = data.Get<textengine::TextRecord*>())
            Record(UndoVerb::Paste, {.pasted = *pasted});
        break;
    case PrepareKind::RemovalStart:
    case PrepareKind::InsertionOffset:
    case PrepareKind::FormatStart:
        mPendingStart = data.AsInt();
        break;
    case PrepareKind::RemovalEnd:
    case PrepareKind::InsertionLength:
    case PrepareKind::FormatEnd:
        mPendingEnd = data.AsInt();
        break;
    case PrepareKind::FormatChange:
        PrepareFormatChange();
        break;
    case PrepareKind::Removal:
        Record(UndoVerb::Delete, {.range = TakePendingRange()});
        break;
    case PrepareKind::Insertion:
        PrepareInsertion();
        break;
    case PrepareKind::EmbedInsertion:
        Record(UndoVerb::InsertObject, {.range = textengine::OffsetRange{data.AsInt(), data.AsInt()}});
        break;
    case PrepareKind::Record:
        if (const auto* record = data.Get<std::shared_ptr<PWUndoObject>>(); record && *record)
            AppendAtom(*record);
        break;
    default:
        break;
    }
}

void PWEngineUndo::PrepareKey(const PWKey& key) {
    if (key.IsDeletingKey()) {
        const PWEngineUndoAtom* newest = GetNewestEngineAtom();
        Record(key.GetCode() == KeyCode::Backspace ? UndoVerb::Backspace : UndoVerb::ForwardDelete,
               {.previous = newest ? newest->GetUndoRef() : nullptr});
    } else if (key == KeyCode::Enter) {
        mClosed = !mAtoms.empty();
        PrepareTyping(1);
    } else if (key.IsCharacterKey() || key.GetCode() == KeyCode::Tab) {
        PrepareTyping(PWStringUtils::GetUTF16Length(key.GetText()));
    }
}

void PWEngineUndo::PrepareTyping(int length) {
    PWEngineUndoAtom* newest = GetNewestEngineAtom();
    if (const std::optional<int> caret = GetCaret(); newest && caret && newest->IsAtCaret(*caret))
        newest->ShiftCaret(length);
    else
        Record(UndoVerb::Insert, {.length = length});
}

void PWEngineUndo::PrepareInsertion() {
    const int length = std::exchange(mPendingEnd, std::nullopt).value_or(0);
    if (const std::optional<int> offset = std::exchange(mPendingStart, std::nullopt))
        Record(UndoVerb::InsertAt, {.range = textengine::OffsetRange{*offset, *offset + length}});
    else
        Record(UndoVerb::Insert, {.length = length});
}

void PWEngineUndo::PrepareFormatChange() {
    const textengine::RangeOrSelection range = TakePendingRange();
    RegisterRestoreCallback(range ? PWGenericRange(range->begin, range->end) : mText.GetSelectionOffsets());
    Record(UndoVerb::Format, {.range = range});
}

void PWEngineUndo::RegisterRestoreCallback(const PWGenericRange<int>& range) {
    for (const PWEmbedRefHolder& embed : PWEmbedRefHolderVector(mText, range)) {
        if (embed.ref.GetKind() == EmbedKind::DualDialogue)
            AppendAtom(std::make_shared<PWEmbedUndoAtom>(mText, embed.offset, *embed.ref.GetEngineRecord()));
    }
}

textengine::RangeOrSelection PWEngineUndo::TakePendingRange() {
    const std::optional<int> start = std::exchange(mPendingStart, std::nullopt);
    const std::optional<int> end = std::exchange(mPendingEnd, std::nullopt);
    if (!start || !end)
        return textengine::kSelection;
    return textengine::OffsetRange{std::min(*start, *end), std::max(*start, *end)};
}

void PWEngineUndo::Record(UndoVerb verb, const textengine::UndoArgument& argument) {
    textengine::UndoRef record = textengine::PrepareUndo(mText.EngineRef(), verb, argument);
    if (record && record != argument.previous)
        AppendAtom(std::make_shared<PWEngineUndoAtom>(std::move(record), mText));
}

PWEngineUndoAtom* PWEngineUndo::GetNewestEngineAtom() const {
    return mAtoms.empty() ? nullptr : dynamic_cast<PWEngineUndoAtom*>(mAtoms.back().get());
}

std::unique_ptr<PWUndoObject> PWEngineUndo::Undo() {
    if (WantsUndoHooks())
        WillPerformUndo();
    std::unique_ptr<PWUndoObject> inverse = mText.CreateUndoObject(mKind);
    DidCreateInverse(*inverse);
    if (HasAction())
        Perform(*inverse);
    else
        DoUndo(*inverse);
    if (WantsUndoHooks())
        DidPerformUndo();
    return inverse;
}

void PWEngineUndo::DoUndo(PWUndoObject& inverse) {
    auto& engineInverse = dynamic_cast<PWEngineUndo&>(inverse);
    engineInverse.mTakingKeys = false;
    const PWTextUpdateBlocker blocker(&mText, true);
    for (auto atom = mAtoms.rbegin(); atom != mAtoms.rend(); ++atom) {
        if (std::unique_ptr<PWUndoObject> reverse = (*atom)->Undo())
            engineInverse.AppendAtom(std::move(reverse));
    }
    AnnounceUndo();
}

void PWEngineUndo::AnnounceUndo() {
    mText.Post(notifications::kSelectionChanged);
    mText.Post(notifications::kTextChanged);
    mText.ScrollRangeIntoView(RevealMode::WithMargin, PWSelectionRangeSpec());
    mText.HandleScrollRequest(TextUpdate::Text);
    mText.Post(notifications::kUndoOccurred);
    mText.Post(notifications::kCheckMaxScroll);
}
