#include "editing/format/PWEngineCommand.h"

#include "core/commands/ZoomCommands.h"
#include "core/messaging/PWNotificationCenter.h"
#include "core/strings/PWStringUtils.h"
#include "editing/format/PWEngineCmdHandler.h"
#include "editing/format/ShowHideText.h"
#include "script/text/PWSPText.h"
#include "text/undo/PWUndoRecorder.h"

#include <algorithm>

using namespace pw::textinterface::range;

namespace {

bool ApplyFormat(PWStyledText* text, UndoKind kind, const PWFontDesc& format) {
    if (!text || text->IsSuspended())
        return false;
    const PWUndoRecorder step(*text, kind);
    text->SetFontDesc(format, SELECTION);
    return true;
}

} // namespace

PWFontDesc GetFormatOfSelection(const PWStyledText& text) {
    constexpr int kMaxLength = 10'000;
    const PWRange selection = text.GetSelectionOffsets();
    return text.GetFontDesc(PWRange(selection.start, selection.start + std::min(selection.GetLength(), kMaxLength)));
}

PWEngineCommand::PWEngineCommand(PWTextInterface* text) : mText(dynamic_cast<PWStyledText*>(text)) {}

bool PWEngineCommand::Enabled() {
    return mText && !mText->IsSuspended();
}

bool PWEngineCommand::Update(PWCommandUIObject& ui) {
    ui.Enable(Enabled());
    ui.SetCheck(mText && IsChecked());
    return true;
}

PWColorMenuCommand::PWColorMenuCommand(PWTextInterface* text, const PWColor& color)
    : PWEngineCommand(text), mColor(color == PWColor::kUnset ? PWColor::kBlack : color) {}

bool PWColorMenuCommand::Execute() {
    return ApplyFormat(mText, UndoKind::Color, PWFontDesc::TextColor(mColor));
}

bool PWColorMenuCommand::IsChecked() const {
    const PWFontDesc format = GetFormatOfSelection(*mText);
    return format.IsTextColorValid() && format.GetTextColor() == mColor;
}

PWHiliteColorMenuCommand::PWHiliteColorMenuCommand(PWTextInterface* text, const PWColor& color)
    : PWEngineCommand(text), mColor(color == PWColor::kUnset ? PWColor::kWhite : color) {}

bool PWHiliteColorMenuCommand::Execute() {
    return ApplyFormat(mText, UndoKind::Color, PWFontDesc::BackColor(mColor));
}

bool PWHiliteColorMenuCommand::IsChecked() const {
    const PWFontDesc format = GetFormatOfSelection(*mText);
    return format.IsBackColorValid() && format.GetBackColor() == mColor;
}

bool PWFontMenuCommand::Execute() {
    return ApplyFormat(mText, UndoKind::Font, PWFontDesc::Font(mName));
}

bool PWFontMenuCommand::IsChecked() const {
    const PWFontDesc format = GetFormatOfSelection(*mText);
    return format.IsFontValid() && format.GetName() == mName;
}

PWFontSizeMenuCommand::PWFontSizeMenuCommand(PWTextInterface* text, const std::string& size)
    : PWEngineCommand(text), mSize(std::min(PWStringUtils::GetIntFromString(size), PWEngineCmdHandler::kMaxFontSize)) {}

bool PWFontSizeMenuCommand::Execute() {
    return mSize > 0 && ApplyFormat(mText, UndoKind::FontSize, PWFontDesc::Size(mSize));
}

bool PWFontSizeMenuCommand::IsChecked() const {
    const PWFontDesc format = GetFormatOfSelection(*mText);
    return format.IsSizeValid() && format.GetSize() == mSize;
}

bool PWSpaceBeforeMenuCommand::Execute() {
    if (!Enabled())
        return false;
    const PWUndoRecorder step(*mText, UndoKind::SpaceBefore);
    mText->SetSpaceBeforeLines(mLines, SELECTION_START);
    mText->PostTextChanged();
    return true;
}

bool PWSpaceBeforeMenuCommand::Update(PWCommandUIObject& ui) {
    ui.Enable(Enabled());
    ui.SetRadio(IsChecked());
    return true;
}

bool PWSpaceBeforeMenuCommand::IsChecked() const {
    return mText && mText->GetParagraphDesc(SELECTION).IsSpaceBeforeValid() &&
           mText->GetSpaceBeforeLines(SELECTION_START) == mLines;
}

bool PWScalingMenuCommand::Execute() {
    if (!mText)
        return false;
    mText->SetZoomPercent(mPercent);
    pw::Notifications().PostGenericNotification(notifications::kAppearanceChanged, mPane);
    mText->Post(notifications::kCheckMaxScroll);
    return true;
}

bool PWScalingMenuCommand::IsChecked() const {
    return mText->GetZoomPercent() == mPercent;
}

bool PWStructureLinesMenuCommand::Enabled() {
    return mText && mText->IsScreenplayText();
}

bool PWStructureLinesMenuCommand::Execute() {
    auto* text = dynamic_cast<PWSPText*>(mText);
    if (!text)
        return false;
    text->SetShowStructureLines(!text->GetShowStructureLines());
    text->Redraw();
    return true;
}

bool PWStructureLinesMenuCommand::Update(PWCommandUIObject& ui) {
    ui.Enable(Enabled());
    if (const auto* text = dynamic_cast<const PWSPText*>(mText))
        SetShowHideText(ui, text->GetShowStructureLines(), "Structure &Lines");
    return true;
}

PWCommand CreateEngineCommand(CommandId id, const PWSubject* pane, PWTextInterface* text) {
    constexpr CommandRange kSpaceBeforeCommands{static_cast<int>(CommandId::SpaceBefore0), 4};
    if (const std::optional<int> lines = kSpaceBeforeCommands.IndexOf(id))
        return PWCommand::Make<PWSpaceBeforeMenuCommand>(text, *lines);
    if (std::ranges::count(kZoomCommands, id, &ZoomCommand::id) > 0)
        return PWCommand::Make<PWScalingMenuCommand>(pane, text, GetZoomPercent(id));
    if (id == CommandId::StructureLines)
        return PWCommand::Make<PWStructureLinesMenuCommand>(text);
    return PWCommand::Make<PWNotHandledCommand>();
}
