#include "boards/storymap/PWSendOutlineToScript.h"

#include "boards/commands/BoardCommands.h"
#include "boards/storymap/PWStoryMapDisplayBoard.h"
#include "core/attributes/PWAttributeKey.h"
#include "core/attributes/PWAttributeValue.h"
#include "core/messaging/PWNotificationCenter.h"
#include "core/messaging/PWNotificationNames.h"
#include "core/messaging/tokens/PWCollabSendBatchScope.h"
#include "core/streams/PWMemObject.h"
#include "core/streams/PWOStream.h"
#include "editing/clipboard/PWPasteCommand.h"
#include "platform/analytics/PWAnalytics.h"
#include "script/PWScript.h"
#include "script/boards/PWListItemsStream.h"
#include "script/lists/PWListItem.h"
#include "script/text/PWSPText.h"
#include "text/undo/PWUndoRecorder.h"

#include <map>
#include <utility>

using namespace attributes;

void PWSendOutlineToScript::Run() {
    const auto board = mBoard.lock();
    PWScript* script = board ? board->GetScript() : nullptr;
    PWSPText* text = script ? script->GetText() : nullptr;
    if (!text)
        return;
    PWAnalytics::TrackEvent("SendOutline", {});
    std::multimap<std::pair<int, int>, std::shared_ptr<PWListItem>> byPlace;
    for (const PWDisplayBoard::ItemKey& key : board->GetItemOrder()) {
        if (key.type != kItemTypeBeat)
            continue;
        const auto item = script->FindListItem(key.listItemId);
        if (!item)
            continue;
        const auto* goal = item->FindValue(kPageGoal);
        const auto* level = item->FindValue(kLevel);
        const int eighth = static_cast<int>((goal ? goal->Get() : 0.0) * PWStoryMapDisplayBoard::kEighthsPerPage);
        byPlace.emplace(std::pair(eighth, level ? level->Get() : 0), item);
    }
    PWListItemsStream stream(board);
    for (const auto& [place, item] : byPlace)
        stream.AddListItem(item);
    PWMemObject memory;
    PWOStream(memory).WriteObject(stream);

    PWNotificationCenter& center = pw::Notifications();
    center.PostGenericNotification(notifications::kStartSendOutlineToScript);
    {
        const PWCollabSendBatchScope batch;
        const PWUndoRecorder step(*text, UndoKind::TextChange);
        const int start = text->GetSelectionOffsets().start;
        const int length = text->GetLength();
        PWPasteCommand(text).PasteListItems(memory);
        ShowFirstSentCard(*text, start, length);
    }
    center.PostGenericNotification(notifications::kEndSendOutlineToScript);
}
