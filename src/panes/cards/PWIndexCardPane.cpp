#include "panes/cards/PWIndexCardPane.h"

#include "core/commands/CommandId.h"
#include "core/commands/ContextMenuLists.h"
#include "core/commands/PWContextMenuItem.h"
#include "panes/cards/IndexCardCommands.h"
#include "panes/cards/PWSummaryEditableArea.h"
#include "panes/scenes/PWScenePaneArea.h"
#include "platform/analytics/PWAnalytics.h"
#include "printing/scenes/PWIndexCard.h"
#include "script/PWScript.h"
#include "script/text/PWSPText.h"
#include "script/text/PWSPTextData.h"
#include "tables/keys/WindowStrings.h"

#include <algorithm>

namespace {

constexpr char kNonSpeakingTitle[] = "Insert Non-Speaking Character  ";
constexpr char kSendToScriptTitle[] = "Send to Script  ";
/// The scene colours follow the first eight entries.
constexpr std::size_t kFixedEntries = 8;

std::shared_ptr<PWContextMenuItem> Separator() {
    auto item = std::make_shared<PWContextMenuItem>();
    item->title = PWAttributedString("-");
    return item;
}

} // namespace

PWIndexCardPane::PWIndexCardPane(PWScript* script) : PWScenePane(Summaries, script) {
    SetCommandFactory(std::make_shared<PWIndexCardPaneCommandFactory>());
}

PWSceneItem PWIndexCardPane::GetSceneItem(int index) const {
    const PWSceneItemImp::Options options{.paneFocused = HasFocus(),
                                          .emphasised = GetFocusedIndex() == index,
                                          .showsPlaceholders = GetCurrentSceneIndex() == index};
    return PWSceneItem(std::make_shared<PWIndexCard>(index, GetSceneBounds(index), GetScript(), CreateGraphics(),
                                                     GetFont(), options, GetMode() == ScriptText));
}

PWSceneItem PWIndexCardPane::CreateSceneItem(const PWGraphics& graphics, int index, const PWPoint& size,
                                             bool outlined) const {
    const PWSceneItemImp::Options options{.paneFocused = HasFocus(),
                                          .emphasised = IsSceneSelected(index),
                                          .showsPlaceholders = GetCurrentSceneIndex() == index,
                                          .outlined = outlined};
    return PWSceneItem(std::make_shared<PWIndexCard>(index, PWRect::FromSize(0, 0, size.x, size.y), GetScript(),
                                                     graphics, GetFont(), options, GetMode() == ScriptText));
}

std::shared_ptr<PWScenePaneArea> PWIndexCardPane::HitTestArea(int index, const PWPoint& point) {
    if (index >= 0 && index < GetSceneCount()) {
        if (GetMode() != ScriptText && GetSummaryBounds(index).Contains(point))
            return std::make_shared<PWSummaryEditableArea>(*this, index, point);
        if (GetHeadingBounds(index).Contains(point) && HasNoStoredSummary(index))
            return std::make_shared<PWSceneHeadingEditableArea>(this, index, point);
    }
    return std::make_shared<PWInactiveEditableArea>();
}

bool PWIndexCardPane::IsAtLastField() const {
    if (!IsLastScene())
        return false;
    const SceneFieldKind kind = GetEditingKind();
    return GetMode() == ScriptText ? kind == SceneFieldKind::Heading : kind == SceneFieldKind::Summary;
}

void PWIndexCardPane::MoveToNextField(SceneFieldKind kind, int index) {
    if (kind == SceneFieldKind::Heading && GetMode() == Summaries) {
        ActivateSummaryArea(index, {});
        return;
    }
    SelectOnly(index + 1);
    BeginHeadingEdit(index + 1, PWRange(0, 0));
}

void PWIndexCardPane::MoveToPreviousField(SceneFieldKind kind, int index) {
    if (kind != SceneFieldKind::Heading) {
        BeginHeadingEdit(index, PWRange(0, 0));
        return;
    }
    SelectOnly(index - 1);
    if (GetMode() == ScriptText)
        BeginHeadingEdit(index - 1, PWRange(0, 0));
    else
        ActivateSummaryArea(index - 1, {});
}

void PWIndexCardPane::ActivateSummaryArea(int index, const PWPoint& point) {
    BeginEditingArea(std::make_shared<PWSummaryEditableArea>(*this, index, point));
}

void PWIndexCardPane::SetCardsAcrossFromCommand(int count) {
    PWAnalytics::TrackEvent("Cards Across", {});
    count = std::clamp(count, 1, kMostCardsAcross);
    if (PWSPText* text = GetText())
        text->GetData().indexCards.cardsAcross = count;
    SetCardsAcross(count);
    MarkEdited();
}

PWContextMenuItems PWIndexCardPane::BuildContextMenu() {
    const bool hasSelection = !GetSelectedIndices().empty();
    const PWCommand nonSpeaking = GetCommandFactory()->MakeCommand(CommandId::NonSpeakingCharacter, *this);
    PWContextMenuItems items{
        MakeCommandItem(strings::kCardsShowSummary.GetString(), CommandId::IndexCardsSummary, true,
                        GetMode() != ScriptText),
        MakeCommandItem(strings::kCardsShowScript.GetString(), CommandId::IndexCardsScript, true,
                        GetMode() == ScriptText),
        Separator(),
        MakeCommandItem(strings::kCardsNewScene.GetString(), CommandId::NewScene, true),
        MakeCommandItem(kNonSpeakingTitle, CommandId::NonSpeakingCharacter, nonSpeaking.Enabled()),
        Separator(),
        MakeCommandItem(kSendToScriptTitle, CommandId::SendSummaryToScript, ShowsSummary() && hasSelection),
        Separator(),
    };
    AddSceneColorMenu(items);
    if (!hasSelection)
        for (std::size_t at = kFixedEntries; at < items.size(); ++at)
            items[at]->enabled = false;
    return items;
}
