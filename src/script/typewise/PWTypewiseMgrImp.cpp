#include "script/typewise/PWTypewiseMgrImp.h"

#include "core/PWCoreUtils.h"
#include "core/messaging/PWNotificationCenter.h"
#include "platform/analytics/PWAnalytics.h"
#include "platform/graphics/PWGraphics.h"
#include "script/elements/PWElementList.h"
#include "script/text/PWSPText.h"
#include "script/text/PWTextMouseEvent.h"
#include "script/typewise/ElementsMenu.h"
#include "script/undo/ScriptUndoKinds.h"
#include "tables/keys/TypewiseStrings.h"
#include "text/processors/PWTextProcessorList.h"
#include "text/undo/PWUndoRecorder.h"

using pw::textinterface::range::SELECTION;
using pw::textinterface::range::SELECTION_START;

namespace {

constexpr int kWindowWidthPoints = 200;
constexpr int kWindowHeightPoints = 150;
constexpr int kGapBelowCaret = 5;

constexpr std::pair<TextPart, PWStringID> kListTitles[] = {
    {TextPart::Name, strings::kListCharacter},      {TextPart::Extension, strings::kListExtension},
    {TextPart::Intro, strings::kListSceneIntro},    {TextPart::Location, strings::kListLocation},
    {TextPart::TimeOfDay, strings::kListTimeOfDay},
};

/// In the middle of the screen, a third of the way down.
PWRect GetDefaultWindowRect() {
    const int width = PWCoreUtils::Round(PWCoreUtils::PointsToPixels(kWindowWidthPoints));
    const int height = PWCoreUtils::Round(PWCoreUtils::PointsToPixels(kWindowHeightPoints));
    const PWRect screen = PWGraphics::GetVirtualScreenRect();
    return PWRect::FromSize(screen.x + (screen.width - width) / 2, screen.y + (screen.height - height) / 3, width,
                            height);
}

} // namespace

PWTypewiseMgrImp::PWTypewiseMgrImp(std::unique_ptr<PWTypewiseWindow> window) : mWindow(std::move(window)) {
    mWindow->SetSelectionObserver([this] {
        if (GetState() == TypewiseState::List)
            mSession->Redraw();
    });
}

void PWTypewiseMgrImp::Initialize() {
    windowRect = GetDefaultWindowRect();
    LoadPreferences();
}

// ---- Sessions

PWTypewiseSession& PWTypewiseMgrImp::GetSessionFor(ElementType type) {
    switch (type) {
    case ElementType::SceneHeading:
        return mSceneHeadingSession;
    case ElementType::Character:
        return mCharacterSession;
    case ElementType::Transition:
        return mTransitionSession;
    default:
        return mDefaultSession;
    }
}

void PWTypewiseMgrImp::SelectSession(PWSPText& text, ElementType type) {
    PWTypewiseSession& session = GetSessionFor(type);
    if (&session == mSession && session.GetText() == &text)
        return;
    ResetSession();
    mSession = &session;
    mSession->SetText(text);
}

void PWTypewiseMgrImp::SelectSessionAtCaret(PWSPText& text) {
    SelectSession(text, text.GetElementType(SELECTION_START));
}

void PWTypewiseMgrImp::RefreshAtSelection(PWSPText& text) {
    SelectSessionAtCaret(text);
    if (GetState() == TypewiseState::List || !GetCharacterGuess().empty())
        mSession->Redraw();
}

void PWTypewiseMgrImp::BeginCharacterGuess(PWSPText& text) {
    SelectSessionAtCaret(text);
    mSession->StartGuess();
}

void PWTypewiseMgrImp::OnMouseDown(const PWTextMouseEvent& event) {
    CancelSession();
    SelectSession(event.GetText(), event.GetElementType());
}

void PWTypewiseMgrImp::EndSession(bool accept) {
    if (accept)
        AcceptCompletion();
    ResetSession();
}

void PWTypewiseMgrImp::CancelSession() {
    if (GetState() == TypewiseState::List)
        ResetSession();
    else
        CloseWindow();
}

void PWTypewiseMgrImp::ResetSession() {
    CloseWindow();
    mSession->Reset();
}

void PWTypewiseMgrImp::OnSpeakerLearnt(const PWSPText& text, const std::string& name) {
    PWCharacterDataMgr* data = mCharacterSession.FindCharacterData(text);
    // Tab and then Enter finish the same cue.
    const std::pair cue(text.GetParagraphRange(text.GetSelectionOffsets().start).start, name);
    if (data && std::exchange(mCountedCue, cue) != cue)
        data->NoteSpeaker(name);
}

void PWTypewiseMgrImp::OnCharactersReplaced(const PWSPText& text) {
    if (PWCharacterDataMgr* data = mCharacterSession.FindCharacterData(text))
        data->Reload();
}

// ---- The window

void PWTypewiseMgrImp::CloseWindow() {
    const bool wasList = GetState() == TypewiseState::List;
    mSession->state = TypewiseState::Idle;
    mSession->cycleIndex = 0;
    mWindow->Close();
    if (!wasList)
        return;
    mSession->Redraw();
    // The processors heard nothing of what was typed while the window was open.
    const PWSPText& text = *mSession->GetText();
    const PWRange paragraph = text.ResolveRange(PWParagraphRangeSpec(PWRangeSpec(mSession->listCaret)));
    PWTextProcessorList::GetInstance().MarkDirty(text, paragraph, false);
}

PWPoint PWTypewiseMgrImp::GetWindowPosition() {
    PWSPText* text = mSession->GetText();
    if (GetState() == TypewiseState::Alternates)
        return text->ConvertToSurfacePoint(windowRect.GetTopLeft());
    if (!text || !autoPositionWindow)
        return windowRect.GetTopLeft();
    text->ScrollRangeIntoView(RevealMode::WithMargin, SELECTION);
    const PWRect caret = text->GetOffsetRect(mSession->GetCaret());
    return text->ConvertToSurfacePoint({caret.x, caret.GetBottom() + kGapBelowCaret});
}

std::string PWTypewiseMgrImp::GetListTitle(PWSPText& text, const PWElement& element) {
    if (mSession->GetText() != &text)
        SelectSessionAtCaret(text);
    if (element.GetElementType() != ElementType::SceneHeading && element.GetElementType() != ElementType::Character)
        return {};
    for (const auto& [part, title] : kListTitles) {
        if (part == mSession->part)
            return title.GetString();
    }
    return {};
}

void PWTypewiseMgrImp::ChooseSelectedItem() {
    if (GetState() == TypewiseState::ElementsMenu)
        PWAnalytics::TrackEvent("ChoseClick", kElementChooserCategory);
    ChooseRow();
}

void PWTypewiseMgrImp::ChooseRow() {
    switch (GetState()) {
    case TypewiseState::List:
        return EndSession(true);
    case TypewiseState::ElementsMenu:
        return ChooseElement();
    case TypewiseState::Alternates:
        return ChooseAlternate();
    case TypewiseState::Idle:
        return;
    }
}

// ---- The menus

void PWTypewiseMgrImp::ShowElementsMenu() {
    const PWSPText& text = *mSession->GetText();
    PWAnalytics::TrackEvent("DoubleEnter", kElementChooserCategory);
    mSession->state = TypewiseState::ElementsMenu;
    if (!IsWindowEnabled() || !text.GetElementList())
        return;
    mWindow->SetItems(BuildElementsMenu(*text.GetElementList()));
    mWindow->SelectByName(text.GetElement(SELECTION_START).GetDisplayName());
    mWindow->Open(strings::kElementChooserTitle.GetString(), &text);
}

void PWTypewiseMgrImp::ChooseElement() {
    PWSPText& text = *mSession->GetText();
    const PWElement* chosen =
        IsWindowShown() ? text.GetElementList()->FindElementByDisplayName(mWindow->GetSelectedItem().GetName())
                        : nullptr;
    CloseWindow();
    if (chosen && chosen != text.FindElement(SELECTION_START)) {
        const PWUndoRecorder step(text, undokinds::kElement);
        text.ApplyElement(*chosen, SELECTION);
    }
    text.OfferTypewiseList();
    text.Post(notifications::kTypewiseWindowClosed);
}

void PWTypewiseMgrImp::ShowAlternates(PWSPText& text, const std::string& title, PWTypewiseWindow::Items rows,
                                      int current) {
    CancelSession();
    SelectSessionAtCaret(text);
    mSession->state = TypewiseState::Alternates;
    mWindow->SetItems(std::move(rows));
    mWindow->SelectIndex(current);
    mWindow->Open(title, &text);
}

void PWTypewiseMgrImp::ChooseAlternate() {
    PWAnalytics::TrackEvent("ClkAltinTable", {});
    const bool wasShown = IsWindowShown();
    CloseWindow();
    if (wasShown)
        mSession->GetText()->ChooseAlternate(mWindow->GetSelectedIndex());
}
