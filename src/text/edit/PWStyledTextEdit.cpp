#include "text/edit/PWStyledTextEdit.h"

#include "core/color/PWColorUtils.h"
#include "core/commands/CommandId.h"
#include "core/commands/PWCommandUIObject.h"
#include "core/input/PWKeyEvent.h"
#include "core/messaging/messages/PWTextMessages.h"
#include "core/ranges/RangeSpecs.h"
#include "platform/graphics/PWGraphics.h"
#include "tables/keys/UndoStrings.h"
#include "text/PWStyledText.h"
#include "text/PWTextUpdateBlocker.h"
#include "text/display/PWDrawPrepMgr.h"
#include "text/edit/PWLinkDetection.h"
#include "text/input/PWEngineMouseListener.h"
#include "textengine/Types.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kLeastLineWidth = 1000;
/// Room at the end of a single line, for the caret and for styles that are wider than the field's font.
constexpr int kLineSlack = 100;
constexpr double kUnzoomed = 100;
constexpr double kScreenUnitsPerPoint = 4.0 / 3.0;

int Scaled(int length, double factor) {
    return static_cast<int>(std::lround(length * factor));
}

} // namespace

PWStyledTextEdit::PWStyledTextEdit(bool hideWhenDone)
    : mText(std::make_shared<PWStyledText>()), mMouseListener(std::make_unique<PWEngineMouseListener>(*mText)),
      mHideWhenDone(hideWhenDone), mFont(PWFontSpec::GetDefaultFontName()) {}

PWStyledTextEdit::~PWStyledTextEdit() = default;

void PWStyledTextEdit::Setup(const PWRect& rect, const std::string& text, bool multiLine, bool focus) {
    mMultiLine = multiLine;
    SetText(text);
    BeginEdit(rect, focus);
}

void PWStyledTextEdit::Setup(const PWRect& rect, const PWAttributedString& text, bool multiLine, bool focus) {
    mMultiLine = multiLine;
    SetAttributedText(text);
    BeginEdit(rect, focus);
}

void PWStyledTextEdit::SetSharedText(const PWRect& rect, std::shared_ptr<PWStyledText> text, bool multiLine,
                                     bool focus) {
    mMultiLine = multiLine;
    mMouseListener.reset();
    // The former text may live on, and must not go on drawing through this field.
    if (mText->GetDrawContext() == &GetDrawContext())
        mText->SetDrawContext(nullptr);
    if (text)
        mFont = text->GetFontDesc(PWDocumentRangeSpec());
    mText = text ? std::move(text) : std::make_shared<PWStyledText>();
    mMouseListener = std::make_unique<PWEngineMouseListener>(*mText);
    ResetCommandHandler();
    BeginEdit(rect, focus);
}

void PWStyledTextEdit::Activate() {
    mText->SetActive(true);
    mText->SetDrawContext(&GetDrawContext());
}

void PWStyledTextEdit::Deactivate() {
    mShowsInactiveSelection = false;
    mText->SetSelection(PWRangeSpec(0));
    mText->SetScrollPosition({});
    mText->SetDrawContext(nullptr);
    mText->SetActive(false);
}

void PWStyledTextEdit::Resize(const PWRect& rect) {
    const PWTextUpdateBlocker blocker(*mText);
    Move(rect);
    UpdateLayout(rect);
    mText->UpdateScrollPosition();
}

void PWStyledTextEdit::UpdateLayout(const PWRect& rect) {
    const PWTextUpdateBlocker blocker(*mText);
    PWRect area = PWRect(0, 0, rect.width, rect.height).Inflated(-mTextInset.x, -mTextInset.y);
    area.width = mMultiLine ? Scaled(area.width, kUnzoomed / mText->GetZoomPercent()) : GetLineWidth();
    AdjustViewRect(area);
    mText->SetViewRect(area);
    mText->SetDisplay(GetDrawContext().CreatePaintSurface());
    mText->Post(notifications::kCheckMaxScroll);
}

int PWStyledTextEdit::GetLineWidth() const {
    const PWFontSpec font = mText->GetFontDesc(PWSelectionRangeSpec());
    return std::max(kLeastLineWidth,
                    PWGraphics::CreateMeasuringGraphics()->GetTextExtent(GetText(), font).x + kLineSlack);
}

std::string PWStyledTextEdit::GetText() const {
    return mText->GetText(PWDocumentRangeSpec());
}

void PWStyledTextEdit::SetText(const std::string& text) {
    mText->ReplaceText(text, PWDocumentRangeSpec());
    SetSelection(PWRangeSpec(0));
    DidReplaceContent();
}

std::u16string PWStyledTextEdit::GetWideText(const PWTextOptions& options) const {
    return mText->GetWideText(PWDocumentRangeSpec(), options);
}

PWAttributedString PWStyledTextEdit::GetAttributedText() const {
    return mText->GetAttributedText();
}

void PWStyledTextEdit::SetAttributedText(const PWAttributedString& text) {
    mText->SetAttributedText(text);
    DidReplaceContent();
}

void PWStyledTextEdit::CopyTextFrom(PWStyledText* source) {
    if (!source) {
        SetText({});
    } else if (source != mText.get()) {
        mText->PasteText(*source, PWDocumentRangeSpec(), true);
        DidReplaceContent();
    }
}

void PWStyledTextEdit::DidReplaceContent() {
    DetectLinks(*mText);
    KeepLineUnwrapped();
}

void PWStyledTextEdit::JoinPastedLines(int from) {
    // A field of one line takes no line breaks: those of pasted lines would reach a scene's heading or title, where
    // each would begin a paragraph of its own. The lines are kept apart by a space instead.
    const int to = GetSelectionOffsets().end;
    if (to <= from)
        return;
    const std::u16string pasted = mText->GetWideText(PWRangeSpec(from, to));
    for (int index = static_cast<int>(pasted.size()) - 1; index >= 0; --index) {
        if (pasted[index] == textengine::chars::kParagraphBreak || pasted[index] == textengine::chars::kLineBreak)
            mText->ReplaceText(" ", PWRangeSpec(from + index, from + index + 1));
    }
    SetSelection(PWRangeSpec(to));
}

void PWStyledTextEdit::KeepLineUnwrapped() {
    if (PWRect area = mText->GetPageAreaRect(); !mMultiLine && area.width < GetLineWidth()) {
        area.width = GetLineWidth();
        mText->SetViewRect(area);
    }
}

void PWStyledTextEdit::SetSelection(const PWRangeSpec& range, bool redraw) {
    mText->SetEngineSelection(range, redraw);
}

PWRange PWStyledTextEdit::GetSelectionOffsets() const {
    return mText->GetSelectionOffsets();
}

void PWStyledTextEdit::ClickAt(const PWPoint& point) {
    mText->ClickAt(point);
}

void PWStyledTextEdit::SetFontSpec(const PWFontSpec& font, const PWRangeSpec& range) {
    mFont = font;
    mFont.SetSize(static_cast<int>(font.GetSize() * kScreenUnitsPerPoint));
    mText->SetFontDesc(mFont, range);
}

PWColor PWStyledTextEdit::GetBackgroundColor() const {
    return mText->GetPageColor();
}

void PWStyledTextEdit::SetBackgroundColor(const PWColor& color) {
    mText->SetPageColor(color);
}

bool PWStyledTextEdit::DoCommand(CommandId id) {
    if (id != CommandId::Paste)
        return RunCommand(id);
    Paste();
    return true;
}

bool PWStyledTextEdit::RunCommand(CommandId id) {
    PWCommand command = CreateCommand(id);
    command.SetContext(mCommandContext);
    return command.Execute();
}

bool PWStyledTextEdit::UpdateCommandUI(PWCommandUIObject& ui) {
    const CommandId id = ui.GetCommandId();
    if (id == CommandId::Undo || id == CommandId::Redo) {
        ui.SetText((id == CommandId::Undo ? strings::kCannotUndo : strings::kCannotRedo).GetString());
        ui.Enable(false);
        return true;
    }
    const PWCommand command = CreateCommand(id);
    return command && command.Update(ui);
}

void PWStyledTextEdit::Copy() {
    RunCommand(CommandId::Copy);
}

void PWStyledTextEdit::Cut() {
    if (!GetSelectionOffsets().IsEmpty() && RunCommand(CommandId::Copy))
        mText->DeleteText(PWSmartExtendRangeSpec(PWSelectionRangeSpec()));
}

void PWStyledTextEdit::Paste() {
    const int from = GetSelectionOffsets().start;
    RunCommand(CommandId::Paste);
    if (!mMultiLine)
        JoinPastedLines(from);
    KeepLineUnwrapped();
    mText->UpdateScrollPosition();
}

void PWStyledTextEdit::HandleKey(const PWKeyEvent& stroke) {
    if (stroke.GetKey() == KeyCode::Enter && !mMultiLine)
        return;
    const PWFontSpec font = mText->GetFontDesc(PWSelectionRangeSpec());
    PWKeyEvent event(stroke);
    mText->HandleKeyEvent(event);
    // An emptied field has no character left to take its font from.
    if (mText->GetLength() == 0)
        mText->SetFontDesc(font, PWSelectionRangeSpec(), false);
    KeepLineUnwrapped();
    DispatchMessage(PWGenericMessage(notifications::kEditModified));
}

void PWStyledTextEdit::HandleKey(const PWKey& key) {
    HandleKey(PWKeyEvent(key));
}

void PWStyledTextEdit::OnDoubleClick(const PWPoint& point) {
    SetSelection(PWWordRangeSpec(PWRangeSpec(mText->OffsetAtPoint(point))));
}

void PWStyledTextEdit::OnEscapeKey() {
    DispatchMessage(PWGenericMessage(notifications::kEditEscapeKeyPressed));
}

void PWStyledTextEdit::OnTabKey(bool shift) {
    DispatchMessage(PWTabKeyMessage(shift));
}

void PWStyledTextEdit::OnLoseFocus() {
    DispatchMessage(PWGenericMessage(notifications::kEditLoseFocus));
}

void PWStyledTextEdit::OnPaint(PWGraphics& graphics, bool paintContent) {
    const PWRect field = GetFieldRect();
    if (paintContent) {
        graphics.FillRect(field, GetBackgroundColor());
        if (mText->IsActive() || mShowsInactiveSelection)
            mText->Draw(graphics, field);
        else
            mText->DrawAll(graphics);
        if (mText->GetLength() == 0 && !mPlaceholder.empty())
            DrawPlaceholder(graphics);
    }
    if (mDrawsBorder) {
        const PWColor color = paintContent ? PWColorUtils::GetLightColor() : PWColorUtils::GetDarkShadowColor();
        graphics.FrameAndFillRect(PWRect(field.x, field.y, field.GetRight() - 1, field.GetBottom() - 1),
                                  PWPenSpec(color), PWFillSpec::None());
    }
}

void PWStyledTextEdit::DrawPlaceholder(PWGraphics& graphics) const {
    const double zoom = mText->GetZoomPercent() / kUnzoomed;
    PWFontSpec font = mFont;
    font.SetTextColor(mPlaceholderColor == PWColor::kUnset ? PWColorUtils::GetPlaceholderColor(GetBackgroundColor())
                                                           : mPlaceholderColor);
    font.SetSize(Scaled(font.GetSize(), zoom));
    const PWRect area = mText->GetPageAreaRect();
    const PWPoint size = graphics.GetTextExtent(mPlaceholder, font);
    graphics.DrawString(mPlaceholder, PWRect::FromSize(Scaled(area.x, zoom), Scaled(area.y, zoom), size.x, size.y),
                        PWTextAlign::Left, font);
}
