#include "script/text/PWParDataFinder.h"

#include "core/ranges/RangeSpecs.h"
#include "script/text/PWSPText.h"

#include <algorithm>

void PWParDataFinder::Collect(ParDataKind kind, const PWSPText* text) {
    mKind = kind;
    mItems.clear();
    if (!text)
        return;
    for (const PWParDataInfo& info : text->GetSceneNumberMgr().CollectParData(kind))
        mItems.emplace_back(info.value, info.offset);
}

void PWParDataFinder::FindByName(const std::string& name, PWSPText& text) const {
    const PWNameObject wanted(name);
    const auto found = std::ranges::find_if(mItems, [&](const PWParDataObject& item) { return item.IsSameName(wanted); });
    if (found != mItems.end())
        GoTo(*found, text);
}

void PWParDataFinder::FindNext(WalkDirection direction, PWSPText& text) const {
    if (mItems.empty())
        return;
    const bool forward = direction == WalkDirection::Forward;
    const int caret = text.GetSelectionOffsets().start;
    const auto found = std::find_if(mItems.begin() + !forward, mItems.end(),
                                    [&](const PWParDataObject& item) { return item.GetPosition() >= caret + forward; });
    GoTo(found == mItems.end() ? mItems.front() : *(found - !forward), text);
}

void PWParDataFinder::GoTo(const PWParDataObject& item, PWSPText& text) {
    if (text.GetElementType(item.GetPosition()) == ElementType::Outline)
        text.SetShowHiddenText(true);
    text.SetEngineSelection(PWParagraphRangeSpec(PWRangeSpec(item.GetPosition())));
    text.ScrollRangeIntoView(RevealMode::WithMargin, PWSelectionRangeSpec());
}

void PWParDataFinder::Apply(PWSPText& text) const {
    PWSceneNumberMgr& values = text.GetSceneNumberMgr();
    values.ClearParData(mKind);
    for (const PWParDataObject& item : mItems)
        values.SetParData(mKind, item.GetName(), PWTextPosition(item.GetPosition()));
}
