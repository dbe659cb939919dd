#include "editing/format/PWEngineCmdHandler.h"

#include "core/strings/Ascii.h"
#include "editing/clipboard/ClipboardTypes.h"
#include "editing/clipboard/PWPasteCommand.h"
#include "editing/format/PWEngineCommand.h"
#include "platform/clipboard/PWClipboard.h"
#include "platform/dialogs/Filter.h"
#include "platform/dialogs/PWCommonDialogFactory.h"
#include "platform/dialogs/PWDialogFactory.h"
#include "script/PWScript.h"
#include "script/PWScriptUtils.h"
#include "script/text/PWSPText.h"
#include "tables/keys/CoreStrings.h"
#include "text/PWTextUpdateBlocker.h"
#include "text/embeds/PWInsertImageCommand.h"
#include "text/styled/PWStyleWalker.h"
#include "text/undo/PWUndoRecorder.h"

#include <algorithm>
#include <optional>
#include <ranges>

using namespace pw::textinterface::range;

namespace {

std::optional<int> AskForNumber(const std::string& prompt, const std::string& title, int current, int minimum,
                                int maximum) {
    const InputResponse answer =
        PWDialogFactory::Input(prompt, title, std::to_string(current), "OK", NumberRangeFilter(minimum, maximum));
    if (answer.button != DialogResponse::OK)
        return std::nullopt;
    return std::clamp(answer.GetTextAsInt(), minimum, maximum);
}

char16_t InOtherCase(char16_t unit) {
    constexpr char16_t kCaseBit = u'a' ^ u'A';
    return ascii::IsAlpha(unit) ? unit ^ kCaseBit : unit;
}

/// The range's words, cut where their format changes. Replacing only these leaves marks and objects as they are.
std::vector<PWRange> FindLetterRuns(PWStyledText& text, const PWRange& range) {
    std::vector<PWRange> runs;
    for (PWStyleWalker walker(text, range); walker.Current();) {
        const PWRange formatted = walker.GetClippedRange();
        for (int offset = formatted.start; offset < formatted.end; ++offset) {
            if (!ascii::IsAlpha(text.GetCharAt(offset)))
                continue;
            if (offset > formatted.start && !runs.empty() && runs.back().end == offset)
                ++runs.back().end;
            else
                runs.emplace_back(offset, offset + 1);
        }
    }
    return runs;
}

} // namespace

// ---- Characters

PWFontDesc PWEngineCmdHandler::GetSelectionFormat() const {
    return GetFormatOfSelection(mText);
}

void PWEngineCmdHandler::ToggleStyle(std::int64_t bit) {
    const PWFontDesc format = GetSelectionFormat();
    const PWUndoRecorder step(mText, UndoKind::TextStyle);
    if (bit == PWStyleBits::Plain)
        mText.SetFontDesc(PWFontDesc::StyleExactly(bit), SELECTION);
    else if (format.GetStyle() & format.GetValidStyles() & bit)
        mText.SetFontDesc(PWFontDesc::StyleOff(bit), SELECTION);
    else
        mText.SetFontDesc(PWFontDesc::StyleOn(bit), SELECTION);
}

void PWEngineCmdHandler::UpdateStyle(PWCommandUIObject& ui, std::int64_t bit) const {
    const PWFontDesc format = GetSelectionFormat();
    ui.Enable(!mText.IsSuspended());
    if (bit == PWStyleBits::Plain)
        ui.SetCheck(((format.GetStyle() | ~format.GetValidStyles()) & PWStyleBits::All) == 0);
    else
        ui.SetCheck((format.GetStyle() & format.GetValidStyles() & bit) != 0);
}

void PWEngineCmdHandler::ToggleCase() {
    const PWRange selection = mText.GetSelectionOffsets();
    const int lengthAfter = mText.GetLength() - selection.end;
    const std::vector<PWRange> runs = FindLetterRuns(mText, selection);
    const PWTextUpdateBlocker blocker(mText);
    const PWUndoRecorder step(mText, UndoKind::ToggleCase);
    // Backwards, because a tracked change leaves the old letters standing.
    for (const PWRange& run : runs | std::views::reverse) {
        std::u16string letters = mText.GetWideText(run);
        std::ranges::transform(letters, letters.begin(), InOtherCase);
        mText.SetWideText(letters, run, true);
    }
    mText.SetEngineSelection(PWRange(selection.start, mText.GetLength() - lengthAfter));
}

void PWEngineCmdHandler::ChooseFont() {
    PWFontDesc format = GetSelectionFormat();
    PWCommonDialogFactory* dialogs = PWCommonDialogFactory::GetInstance();
    if (!dialogs || !dialogs->ChooseFont(format, true))
        return;
    const PWUndoRecorder step(mText, UndoKind::Font);
    const PWTextUpdateBlocker blocker(mText);
    mText.SetFontDesc(format, SELECTION);
}

void PWEngineCmdHandler::UpdateFont(PWCommandUIObject& ui) const {
    ui.Enable(!mText.IsSuspended());
}

void PWEngineCmdHandler::SetFontSize(const std::string& size) {
    PWFontSizeMenuCommand(&mText, size).Execute();
}

void PWEngineCmdHandler::FontSizeOther() {
    const std::string title = strings::kFontSize.GetString();
    if (const auto size = AskForNumber("&" + title + ":", title, GetSelectionFormat().GetSize(), 1, kMaxFontSize))
        SetFontSize(std::to_string(*size));
}

// ---- Paragraphs

PWParagraphDesc PWEngineCmdHandler::GetSelectionParagraphFormat() const {
    return mText.GetParagraphDesc(SELECTION);
}

void PWEngineCmdHandler::SetParagraphFormat(UndoKind kind, const PWParagraphDesc& format) {
    const PWUndoRecorder step(mText, kind);
    mText.SetParagraphSpec(format, SELECTION);
    mText.PostTextChanged();
}

void PWEngineCmdHandler::SetAlignment(PWAlignment alignment) {
    SetParagraphFormat(UndoKind::Alignment, PWParagraphDesc::Alignment(alignment));
}

void PWEngineCmdHandler::SetLeading(int leading) {
    SetParagraphFormat(UndoKind::Leading, PWParagraphDesc::Leading(leading));
}

void PWEngineCmdHandler::SetLineSpacing(int spacing) {
    SetParagraphFormat(UndoKind::LineSpacing, PWParagraphDesc::Spacing(spacing));
}

void PWEngineCmdHandler::SetSpaceBefore(int lines) {
    PWSpaceBeforeMenuCommand(&mText, lines).Execute();
}

void PWEngineCmdHandler::SpaceBeforeOther() {
    if (const auto lines = AskForNumber(strings::kSpaceBeforePrompt.GetString(), strings::kSpaceBeforeTitle.GetString(),
                                        mText.GetSpaceBeforeLines(SELECTION_START), 0, kMaxSpaceBefore))
        SetSpaceBefore(*lines);
}

void PWEngineCmdHandler::TogglePageBreak() {
    const PWUndoRecorder step(mText, UndoKind::PageBreak);
    const bool breaks = mText.GetParagraphDesc(SELECTION_START).GetNewPage();
    mText.SetParagraphSpec(PWParagraphDesc::NewPage(!breaks), SELECTION_START);
    if (const auto* text = dynamic_cast<const PWSPText*>(&mText); text && text->GetScript())
        text->GetScript()->Post(notifications::kScriptChanged);
    mText.ScrollRangeIntoView(RevealMode::WithMargin, SELECTION);
}

// ---- What shows

void PWEngineCmdHandler::ToggleInvisibles() {
    mText.SetShowInvisibles(!mText.GetShowInvisibles());
    mText.Redraw();
}

void PWEngineCmdHandler::ToggleOutline() {
    mText.SetShowHiddenText(!mText.ShowsHiddenText());
    mText.Redraw();
}

// ---- Content

void PWEngineCmdHandler::InsertImage() {
    PWInsertImageCommand(mText.weak_from_this()).Execute();
}

void PWEngineCmdHandler::UpdateImageCommand(PWCommandUIObject& ui) const {
    ui.Enable(false);
}

void PWEngineCmdHandler::DeleteRange(const PWRange& range) {
    const PWUndoRecorder step(mText, UndoKind::Navigation);
    mText.DeleteText(PWSmartExtendRangeSpec(range));
}

bool PWEngineCmdHandler::CopySelection() const {
    const PWRange selection = mText.GetSelectionOffsets();
    return !selection.IsEmpty() && PWTextCommand(&mText).CopyRangeToClipboard(selection, ScrapOrigin::Cut);
}

bool PWEngineCmdHandler::CutSelection() {
    if (!CopySelection())
        return false;
    const PWUndoRecorder step(mText, UndoKind::Cut);
    PWScriptUtils::RemoveCopiedText(mText, mText.GetSelectionOffsets(), true);
    return true;
}

PWRange PWEngineCmdHandler::Paste() {
    const PWUndoRecorder step(mText, UndoKind::Paste);
    if (PWClipboard::IsFormatAvailable(clipboard_formats::Scrap()))
        return PasteNativeScrap();
    const std::string text = ToParagraphs(PWClipboard::GetText());
    return text.empty() ? kNoRange : mText.ReplaceText(text, SELECTION);
}

PWRange PWEngineCmdHandler::PasteNativeScrap() {
    PWMemObject scrap = PWClipboard::GetData(clipboard_formats::Scrap());
    return scrap.AtEnd() ? kNoRange : mText.PasteFromMemory(scrap, SELECTION);
}

void PWEngineCmdHandlerWithImages::UpdateImageCommand(PWCommandUIObject& ui) const {
    ui.Enable(!GetText().IsSuspended());
}

PWRange PWEngineCmdHandlerWithImages::Paste() {
    const PWDataID rich[] = {clipboard_formats::Scrap(), clipboard_formats::FileList(), clipboard_formats::RichText()};
    if (std::ranges::none_of(rich, PWClipboard::IsFormatAvailable))
        return PWEngineCmdHandler::Paste();
    PWPasteCommand(&GetText()).Execute();
    return GetText().GetSelectionOffsets();
}
