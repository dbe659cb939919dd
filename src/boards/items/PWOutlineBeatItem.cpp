#include "boards/items/PWOutlineBeatItem.h"

#include "core/attributes/PWAttributeValue.h"
#include "core/messaging/PWNotificationCenter.h"
#include "script/PWScript.h"
#include "script/lists/PWListItem.h"
#include "script/scenes/PWSPParagraphRef.h"
#include "script/text/PWSPParagraphDataMgr.h"
#include "script/text/PWSPText.h"

using namespace attributes;

PWOutlineBeatItem::PWOutlineBeatItem() {
    SetType(kItemTypeOutlineBeat);
    PWOutlineBeatItem::SetUpControlSpecs();
}

PWColor PWOutlineBeatItem::GetBackgroundColor() const {
    PWScript* script = GetScript();
    const auto* index = GetListItem() ? GetListItem()->FindValue(kSceneIndex) : nullptr;
    if (script && index && script->GetText() && index->Get() >= 0) {
        const auto runs = script->GetText()->GetParagraphRuns().CopyRuns({index->Get(), index->Get()});
        if (!runs.empty() && runs.front().GetColor().IsValid() && runs.front().GetColor() != PWColor::kUnset)
            return runs.front().GetColor();
    }
    return kDefaultBackground;
}

PWColor PWOutlineBeatItem::GetDefaultBackgroundColor() const {
    return kDefaultBackground;
}

void PWOutlineBeatItem::DrawBackground(PWGraphics& graphics, const PWGenericRect<int>& rect) {
    PWListItem* listItem = GetListItem();
    PWScript* script = GetScript();
    if (!listItem || !GetBoard() || !script || !script->GetText())
        return;
    const auto* index = listItem->FindValue(kSceneIndex);
    const int offset = index ? index->Get() : -1;
    if (offset < 0 || offset > script->GetText()->GetLength())
        return;
    {
        const PWNotificationCenter::ScopedIgnore quiet;
        EnsureLayout();
        FillFromParagraph("Content", offset, true);
        // The element under the outline paragraph becomes its summary when it is no deeper than a first level.
        PWSPParagraphRef next(*script, offset);
        next.Next();
        if (!next->IsEnd() && next->GetElement().GetOutlineLevel() <= 1)
            FillFromParagraph("Summary", next->GetOffset(), false);
    }
    PWBeatItem::DrawBackground(graphics, rect);
}
