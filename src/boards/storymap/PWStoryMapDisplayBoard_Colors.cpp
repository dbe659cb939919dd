#include "boards/storymap/PWStoryMapDisplayBoard.h"
#include "core/attributes/PWAttributeKey.h"
#include "core/attributes/PWAttributeValue.h"
#include "core/messaging/PWNotificationCenter.h"
#include "core/messaging/PWNotificationNames.h"
#include "script/PWScript.h"
#include "script/ScriptNotifications.h"
#include "script/boards/BoardTokens.h"
#include "script/boards/BoardUndoKinds.h"
#include "script/lists/PWListItem.h"
#include "script/scenes/PWScene.h"
#include "script/text/PWSPText.h"
#include "script/undo/ScriptUndoKinds.h"
#include "text/undo/PWUndoRecorder.h"

#include <optional>

using namespace attributes;

void PWStoryMapDisplayBoard::ChangeItemColor(const PWColor& color) {
    PWScript* script = GetScript();
    if (!script)
        return;
    std::optional<PWUndoRecorder> step;
    for (const PWUUID& id : std::deque<PWUUID>(GetSelectedItems(true))) {
        const auto item = GetListItem(id);
        if (!item)
            continue;
        if (!step) {
            // The step is the script's for what lies in its text, the board's for its own cards.
            if (item->GetListItemType() == kListItemTypeScene)
                step.emplace(*script, undokinds::kSceneColor);
            else if (item->GetListItemType() == kListItemTypeOutline)
                step.emplace(*script, undokinds::kElementColor);
            else
                step.emplace(*this, undokinds::kBeatColor);
        }
        SetListItemColor(id, color, 0);
    }
}

void PWStoryMapDisplayBoard::SetListItemColor(const PWUUID& id, const PWColor& color, int record) {
    PWScript* script = GetScript();
    const auto item = script ? GetListItem(id) : nullptr;
    if (!item)
        return;
    if (item->GetListItemType() == kListItemTypeScene) {
        const auto* index = item->FindValue(kSceneIndex);
        const int scene = index ? index->Get() : -1;
        if (scene < 0 || scene >= script->GetSceneCount())
            return;
        {
            std::optional<PWUndoRecorder> step;
            if (record)
                step.emplace(*script, undokinds::kSceneColor);
            script->GetScene(scene).SetColor(color);
        }
        pw::Notifications().PostGenericNotification(notifications::kSceneColorChanged,
                                                    std::to_string(script->GetSceneStart(scene)), script);
        pw::Notifications().PostGenericNotification(notifications::kScriptChanged, script);
        return;
    }
    if (item->GetListItemType() == kListItemTypeOutline) {
        SetOutlineParagraphColor(*item, color, record != 0);
        return;
    }
    PWBoardToken<const PWUUID&, const PWColor&> token(*this, board_tokens::kSetListItemColor, id, color);
    if (!token.IsAccepted())
        return;
    std::optional<PWUndoRecorder> step;
    if (record)
        step.emplace(*this, undokinds::kBeatColor);
    PrepareUndo(preparekinds::kBoardId, GetListID());
    PrepareUndo(preparekinds::kItemId, id);
    if (auto* value = item->FindValue(kColor))
        value->Set(color);
    UpdateListItem(item, nullptr, false);
}

void PWStoryMapDisplayBoard::SetOutlineParagraphColor(const PWListItem& item, const PWColor& color, bool record) {
    PWScript* script = GetScript();
    PWSPText* text = script ? script->GetText() : nullptr;
    const auto* index = item.FindValue(kSceneIndex);
    if (!text || !index || index->Get() < 0)
        return;
    // The item names its paragraph by its place among the text's paragraphs.
    std::optional<PWRange> paragraph;
    int at = 0;
    text->VisitParagraphs(WalkDirection::Forward, PWDocumentRangeSpec(),
                          [&](const PWRange& range, ElementType, const PWElement&) {
                              if (at++ != index->Get())
                                  return PWVisitorStatus::Continue;
                              paragraph = range;
                              return PWVisitorStatus::Stop;
                          });
    if (!paragraph)
        return;
    {
        std::optional<PWUndoRecorder> step;
        if (record)
            step.emplace(*script, undokinds::kElementColor);
        text->SetParagraphColor(color, PWRangeSpec(paragraph->start, paragraph->start));
    }
    pw::Notifications().PostGenericNotification(notifications::kScriptChanged, script);
}
