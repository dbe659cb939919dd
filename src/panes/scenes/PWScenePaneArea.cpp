#include "panes/scenes/PWScenePaneArea.h"

#include "core/PWCoreUtils.h"
#include "core/color/PWColorUtils.h"
#include "core/fonts/PWCharsetDetector.h"
#include "core/input/PWClickCounter.h"
#include "core/messaging/PWNotificationCenter.h"
#include "core/strings/PWStringUtils.h"
#include "panes/scenes/PWScenePane.h"
#include "platform/analytics/PWAnalytics.h"
#include "printing/scenes/SceneFieldFonts.h"
#include "script/PWScript.h"
#include "script/ScriptNotifications.h"
#include "script/text/PWSPText.h"
#include "script/undo/ScriptUndoKinds.h"
#include "text/edit/PWStyledTextEdit.h"
#include "text/undo/PWUndoRecorder.h"

#include <algorithm>

// ---- PWScenePaneEditableArea

PWScenePaneEditableArea::PWScenePaneEditableArea(PWScenePane* pane, const PWFontSpec& font, int index,
                                                 const PWPoint& clickPoint)
    : PWScenePaneArea(pane, index), mClickPoint(clickPoint), mFont(font) {}

bool PWScenePaneEditableArea::IsEditorOpen() const {
    const PWStyledTextEdit* editor = GetPane() ? GetPane()->GetEditor() : nullptr;
    return editor && editor->IsEditing();
}

SceneFieldKind PWScenePaneEditableArea::GetKind() const {
    return IsEditorOpen() ? GetFieldKind() : SceneFieldKind::None;
}

void PWScenePaneEditableArea::BeginEditing() {
    PWStyledTextEdit* editor = GetPane()->GetEditor();
    if (!editor)
        return;
    PWRect bounds = GetBounds();
    AdjustEditorBounds(bounds);
    const PWAttributedString text = GetDisplayText();
    editor->Setup(bounds, text, IsMultiLine(), true);
    // The editor serves every field: an empty one must not type in the font of the last. It types in the font that
    // the field's text carries even while empty, as a summary does its element's, so that what is typed looks as it
    // will once stored and opened again.
    if (text.Empty())
        editor->SetFontSpec(OnEditor(GetTypingFont(text)), PWDocumentRangeSpec());
    editor->ClickAt(GetPane()->PaneToEditorPoint(mClickPoint));
}

void PWScenePaneEditableArea::Activate() {
    if (auto* factory = PWPeriodicActionFactory::GetInstance())
        mActivation = factory->CreateOneShotTimerInvoker(this, PWClickCounter::GetDoubleClickTime());
}

void PWScenePaneEditableArea::PerformAction() {
    // A second click within the double-click time is a double click, which opens nothing.
    // A key may have opened it already.
    if (GetPane()->HasFocus() && !IsEditorOpen())
        BeginEditing();
}

void PWScenePaneEditableArea::Reposition() {
    PWStyledTextEdit* editor = GetPane()->GetEditor();
    if (!editor || !IsEditorOpen())
        return;
    PWRect bounds = GetBounds();
    AdjustEditorBounds(bounds);
    editor->Resize(bounds);
    editor->Invalidate();
}

void PWScenePaneEditableArea::EndEditing() {
    Commit();
    if (IsEditorOpen())
        GetPane()->GetEditor()->EndEdit();
}

void PWScenePaneEditableArea::Commit() {
    if (!IsEditorOpen())
        return;
    const PWAttributedString edited = GetEditedText();
    if (edited.GetText() == GetDisplayText().GetText())
        return;
    PWAnalytics::TrackEvent("EditIndexCardSummary", "Cards");
    ApplyText(edited);
}

PWAttributedString PWScenePaneEditableArea::GetEditedText() const {
    return GetPane()->GetEditor()->GetAttributedText();
}

std::string PWScenePaneEditableArea::GetEditedPlainText() const {
    return GetPane()->GetEditor()->GetText();
}

PWFontSpec PWScenePaneEditableArea::GetTypingFont(const PWAttributedString& empty) const {
    const auto carried = std::ranges::find_if(empty.GetAttr(), [](const auto& run) { return run.second.IsAnyValid(); });
    if (carried == empty.GetAttr().end())
        return mFont;
    // The editor takes a typing font in points and enlarges it as it shows its text's runs, which are in its units.
    PWFontSpec font = carried->second;
    font.SetSize(PWCoreUtils::Round(font.GetSize() * 3.0 / 4.0));
    return font;
}

PWAttributedString PWScenePaneEditableArea::MakeDisplayText(const std::string& text) const {
    PWAttributedString display(text);
    display.AddRun({PWGenericRange<int>(0, display.GetLength()), PWFontDesc(OnEditor(scenefonts::EditingFont(mFont)))});
    return display;
}

PWFontSpec PWScenePaneEditableArea::OnEditor(const PWFontSpec& font) const {
    const PWStyledTextEdit* editor = GetPane() ? GetPane()->GetEditor() : nullptr;
    const PWColor ground = editor ? editor->GetBackgroundColor() : PWColor::kWhite;
    // Black already follows a night theme's field; a heading's blue does not, and is only shown, never stored.
    if (!ground.IsValid() || !ground.IsDark() || font.GetTextColor() == PWColor::kBlack)
        return font;
    PWFontSpec shown = font;
    shown.SetTextColor(PWColorUtils::GetReadableColor(font.GetTextColor(), ground));
    return shown;
}

// ---- PWSceneHeadingEditableArea

PWSceneHeadingEditableArea::PWSceneHeadingEditableArea(PWScenePane* pane, int index, const PWPoint& clickPoint)
    : PWScenePaneEditableArea(pane, scenefonts::HeadingFont(pane->GetFont()), index, clickPoint) {}

PWRect PWSceneHeadingEditableArea::GetBounds() const {
    return GetPane()->GetHeadingBounds(GetIndex());
}

std::string PWSceneHeadingEditableArea::GetPlainText() const {
    return GetPane()->GetScene(GetIndex()).GetHeadingText();
}

PWAttributedString PWSceneHeadingEditableArea::GetDisplayText() const {
    return MakeDisplayText(GetPlainText());
}

void PWSceneHeadingEditableArea::AdjustEditorBounds(PWRect& rect) const {
    GetPane()->AdjustEditorBounds(rect);
}

std::string PWSceneHeadingEditableArea::GetEditedPlainText() const {
    // In the capitals that the page shows: a Turkish desktop's would store "İNT.", which starts no heading.
    std::string heading = PWScenePaneEditableArea::GetEditedPlainText();
    PWStringUtils::ToShownUpper(heading);
    return heading;
}

PWAttributedString PWSceneHeadingEditableArea::GetEditedText() const {
    return PWCharsetDetector(GetEditedPlainText()).GetAttributedString();
}

void PWSceneHeadingEditableArea::Commit() {
    if (!IsEditorOpen())
        return;
    if (const std::string edited = GetEditedPlainText(); edited != GetDisplayText().GetText()) {
        PWAnalytics::TrackEvent("EditSceneView", "Cards");
        StoreText(edited);
    }
}

void PWSceneHeadingEditableArea::StoreText(const std::string& text) {
    PWScript* script = GetPane()->GetScript();
    if (!script)
        return;
    {
        const PWUndoRecorder step(*script->GetText(), UndoKind::TextChange);
        script->GetScene(GetIndex()).SetHeadingText(text);
    }
    script->InvalidateSceneList();
}

// ---- PWSceneTitleEditableArea

PWSceneTitleEditableArea::PWSceneTitleEditableArea(PWScenePane* pane, int index, const PWPoint& clickPoint)
    : PWScenePaneEditableArea(pane, scenefonts::TitleFont(pane->GetFont()), index, clickPoint) {}

PWRect PWSceneTitleEditableArea::GetBounds() const {
    return GetPane()->GetTitleBounds(GetIndex());
}

std::string PWSceneTitleEditableArea::GetPlainText() const {
    return GetPane()->GetScene(GetIndex()).GetTitle();
}

PWAttributedString PWSceneTitleEditableArea::GetDisplayText() const {
    return MakeDisplayText(GetPlainText());
}

void PWSceneTitleEditableArea::AdjustEditorBounds(PWRect& rect) const {
    GetPane()->AdjustEditorBounds(rect);
}

void PWSceneTitleEditableArea::StoreText(const std::string& text) {
    PWScript* script = GetPane()->GetScript();
    if (!script)
        return;
    {
        const PWUndoRecorder step(*script, undokinds::kSceneTitle);
        script->GetScene(GetIndex()).SetTitle(text);
    }
    script->InvalidateSceneList();
    // The pane tells of its edit only when a key was typed, and then of the first selected scene: a title pasted
    // in, or one of several selected, would otherwise wait in the Navigator for the next change of selection.
    const int heading = script->GetScene(GetIndex()).GetHeadingOffset();
    pw::Notifications().PostGenericNotification(notifications::kScenePropertiesChanged, std::to_string(heading),
                                                script);
}
