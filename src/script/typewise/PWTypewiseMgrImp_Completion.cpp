#include "script/typewise/PWTypewiseMgrImp.h"

#include "core/messaging/PWNotificationNames.h"
#include "core/strings/PWStringUtils.h"
#include "platform/graphics/PWGraphics.h"
#include "script/text/PWSPText.h"
#include "script/text/PWTextKeyEvent.h"
#include "tables/keys/TypewiseStrings.h"
#include "textengine/view/Coordinates.h"

#include <algorithm>

using pw::textinterface::range::SELECTION_START;

namespace {

/// The form in which texts are matched: unit for unit, in capitals and with straight quotes.
std::u16string Fold(std::string_view text) {
    std::u16string folded = PWStringUtils::GetWStringFromUTF8(text);
    PWStringUtils::MakeStraightQuotes(folded);
    PWStringUtils::ToUpperRange(folded, 0);
    return folded;
}

bool PrefixMatches(std::string_view name, std::string_view prefix) {
    return !prefix.empty() && Fold(name).starts_with(Fold(prefix));
}

/// The name without as many characters as the prefix has.
std::string GetRestOf(std::string_view name, std::string_view prefix) {
    std::u16string rest = PWStringUtils::GetWStringFromUTF8(name);
    return PWStringUtils::GetUTF8FromWideChars(rest.erase(0, PWStringUtils::GetUTF16Length(prefix)));
}

} // namespace

// ---- Offering

std::string PWTypewiseMgrImp::FindFirstMatch(const std::string& prefix) const {
    for (std::string& name : mSession->GetListForPart(mSession->part)) {
        if (PrefixMatches(name, prefix))
            return std::move(name);
    }
    return {};
}

bool PWTypewiseMgrImp::FillList(const std::string& prefix) {
    std::vector<std::string> names = mSession->GetListForPart(mSession->part);
    if (!prefix.empty())
        std::erase_if(names, [&](const std::string& name) { return !PrefixMatches(name, prefix); });
    if (mSession->GetText()->GetElement(SELECTION_START).GetFontSpec().HasStyle(PWStyleBits::AllCaps))
        std::ranges::transform(names, names.begin(), PWStringUtils::Uppercased);

    // A finished word is not offered again.
    if (names.size() == 1 && names.front() == prefix)
        names.clear();
    if (names.size() > 1)
        mSession->SortForDisplay(names);
    mSession->prefix = prefix;
    mWindow->SetItems({names.begin(), names.end()});
    return !names.empty();
}

void PWTypewiseMgrImp::OfferList() {
    mSession->state = TypewiseState::List;
    mSession->listCaret = mSession->GetCaret();
    mSession->Redraw();
    if (mWindow->GetItems().empty())
        mWindow->Close();
    else if (IsWindowEnabled())
        mWindow->Open(strings::kTypewise.GetString(), mSession->GetText());
}

void PWTypewiseMgrImp::UpdateSession(bool force) {
    if (!HasText())
        return;
    mSession->RefreshPart();
    const std::string prefix = mSession->GetPartText();
    const bool hasMatches = FillList(prefix) && !prefix.empty();
    if (hasMatches || force || mSession->IsParagraphEmpty())
        OfferList();
}

bool PWTypewiseMgrImp::StartListSession(const PWTextKeyEvent& event) {
    if (!IsEnabledFor(event) || !mSession->IsCaretAtPartEnd())
        return false;
    UpdateSession(false);
    return true;
}

bool PWTypewiseMgrImp::ShowListAtCaret(const PWTextKeyEvent& event) {
    return HasText() && IsEnabledFor(event) && mSession->IsCaretAtOpenEnd() &&
           ShowListForPrefix(std::string(mSession->prefix));
}

bool PWTypewiseMgrImp::ShowListForPrefix(const std::string& prefix) {
    if (!HasText())
        return false;
    mSession->RefreshPartFromParser();
    if (!FillList(prefix))
        return false;
    mSession->CompleteSeparator();
    mSession->consumed = true;
    if (HasText())
        OfferList();
    return true;
}

void PWTypewiseMgrImp::ContinueSession(const PWTextKeyEvent& event) {
    const std::string prefix = mSession->GetPartText();
    if ((prefix.empty() && !mSession->IsParagraphEmpty()) || !FillList(prefix)) {
        EndSession(false);
        return;
    }
    if (RepeatsLetter(event))
        mWindow->SelectIndex(mSession->cycleIndex % static_cast<int>(mWindow->GetItems().size()));
    else
        mSession->cycleIndex = 0;
    mSession->listCaret = mSession->GetCaret();
}

// ---- Accepting

std::string PWTypewiseMgrImp::GetAcceptedEntry(const std::string& prefix) const {
    return IsWindowShown() ? mWindow->GetSelectedItem().GetName() : FindFirstMatch(prefix);
}

std::string PWTypewiseMgrImp::GetAcceptSuffix(const std::string& prefix) const {
    return GetRestOf(GetAcceptedEntry(prefix), prefix);
}

bool PWTypewiseMgrImp::AcceptCompletion() {
    if (GetState() != TypewiseState::List)
        return false;
    PWSPText& text = *mSession->GetText();
    const std::string prefix = mSession->GetPartText();
    const std::string entry = GetAcceptedEntry(prefix);
    const std::string suffix = GetRestOf(entry, prefix);
    // The text's processors rest while the window is open, and they are to hear of this edit.
    CloseWindow();
    if (suffix.empty()) {
        if (!entry.empty())
            mSession->SpellTypedAsEntry(entry, suffix);
        const int end = mSession->GetPartEndOffset(true);
        text.SetSelection(PWRange(end, end));
        return false;
    }
    mSession->ApplyCompletion(suffix, entry);
    text.Post(notifications::kSelectionChanged);
    return true;
}

void PWTypewiseMgrImp::InsertCompletion(const std::string& text) {
    if (!HasText())
        return;
    const std::string paragraph = GetParagraphText();
    std::size_t typed = text.size();
    while (!paragraph.ends_with(text.substr(0, typed)))
        --typed;
    mSession->GetText()->TypeText(text.substr(typed));
}

// ---- The completion after the caret

std::string PWTypewiseMgrImp::GetCompletionSuffix(const std::string& prefix) const {
    if (GetState() != TypewiseState::List)
        return HasText() ? mSession->GetGuess() : "";
    std::string suffix = GetAcceptSuffix(prefix);
    mSession->AppendSeparator(suffix);
    return suffix;
}

void PWTypewiseMgrImp::DrawInlineCompletion(const PWSPText& text, PWGraphics& graphics) const {
    if (mSession->GetText() != &text || text.IsRenderingOutput() || graphics.IsPrinting())
        return;
    const std::string suffix = GetCompletionSuffix(mSession->prefix);
    if (suffix.empty())
        return;

    PWFontSpec font = text.GetElement(SELECTION_START).GetFontSpec();
    font.SetTextColor(color);
    // The graphics is zoomed already, but not scrolled.
    textengine::TextRecord& record = text.EngineRef();
    const auto [line, left] = textengine::LocateOffsetInLine(record, {.offset = mSession->GetCompletionRange().start});
    const textengine::Point shift = textengine::GetDrawingOffset(record);
    const PWGraphics::StateScope state(graphics);
    graphics.Translate(left + shift.h, line.Baseline() + shift.v);
    graphics.DrawStringAt(suffix, {}, font);
}
