#include "boards/items/PWStoryMapSceneItem.h"

#include "boards/items/StoryMapDrawing.h"
#include "core/attributes/PWAttributeValue.h"
#include "core/color/PWColorUtils.h"
#include "core/messaging/PWNotificationCenter.h"
#include "platform/graphics/PWFillSpec.h"
#include "platform/graphics/PWGraphics.h"
#include "platform/graphics/PWPenSpec.h"
#include "script/PWScript.h"
#include "script/elements/PWElement.h"
#include "script/lists/PWListItem.h"
#include "script/text/PWSPParagraphDataMgr.h"
#include "script/text/PWSPScrapText.h"
#include "script/text/PWSPText.h"
#include "text/PWStyledText.h"

#include <cmath>

using namespace attributes;
using namespace story_map_drawing;

namespace {

constexpr PWColor kProxySelectionColor{22616, 32886, 63479};
constexpr int kTitleInset = 5;
constexpr int kTitleSize = 10;
constexpr char kTitleFallbackFont[] = "Courier Penwick";

/// The height that an entry moves by: a line of title and three of body, with their margins.
constexpr PWGenericRect<int> kMoveMargins = PWGenericRect<int>::FromSize(0, 0, 240, 93);

} // namespace

PWStoryMapSceneItem::PWStoryMapSceneItem() {
    SetType(kItemTypeSceneBeat);
}

void PWStoryMapSceneItem::GetContentRect(PWGenericRect<int>& out, const PWGenericRect<int>& rect) const {
    out = PWGenericRect<int>::FromSize(rect.x, rect.y + 1, GetBounds().width, GetBounds().height - 2);
}

void PWStoryMapSceneItem::GetContentText(PWAttributedString& out) const {
    const auto* content = GetListItem() ? GetListItem()->FindValue(kContent) : nullptr;
    if (content && content->Get() && content->Get()->GetText())
        out = content->Get()->GetText()->GetAttributedText();
    else
        out = PWAttributedString();
}

void PWStoryMapSceneItem::DrawBackground(PWGraphics& graphics, const PWGenericRect<int>& rect) {
    if (!GetScript())
        return;
    const PWGraphics::StateScope state(graphics);
    EnsureLayout();
    PWGenericRect<int> content;
    GetContentRect(content, rect);
    const PWColor background = GetBackgroundColor();
    graphics.FillRect(content, background);

    // A marker over any part of the entry shades all of it.
    PWGenericRect<int> marked;
    bool any = false;
    for (const double position : mMarkerPositions) {
        if (position < content.x)
            continue;
        if (position > content.GetRight())
            break;
        const PWGenericRect<int> marker = PWGenericRect<int>::FromSize(
            static_cast<int>(std::lround(std::ceil(position))), content.y,
            static_cast<int>(std::lround(std::ceil(mMarkerWidth))), content.height);
        marked = any ? marked.Union(marker) : marker;
        any = true;
    }
    if (any && marked.width > 0 && marked.height > 0)
        graphics.FillRect(content, PWColorUtils::MultiplyColors(background, kMarkerShade));

    const auto* index = GetListItem() ? GetListItem()->FindValue(kSceneIndex) : nullptr;
    if (!index || index->Get() < 0)
        return;
    PWAttributedString title;
    GetContentText(title);
    PWFontSpec font(kTitleFallbackFont, kTitleSize);
    bool hasTextColor = false;
    if (!title.GetAttr().empty()) {
        const PWFontDesc& first = title.GetAttr().front().second;
        font = static_cast<const PWFontSpec&>(first);
        hasTextColor = first.IsTextColorValid();
    }
    font.SetSize(kTitleSize);
    if (!hasTextColor)
        font.SetTextColor(PWColorUtils::GetContrastingTextColor(background));
    font.SetBackColor(background);
    DrawTitle(graphics,
              PWGenericRect<int>::FromSize(content.x + kTitleInset, content.y, content.width - 2 * kTitleInset,
                                           content.height),
              title.GetText(), font);
}

int PWStoryMapSceneItem::GetFrameWidth() const {
    return 1;
}

bool PWStoryMapSceneItem::WantsMouseEvents() const {
    return false;
}

bool PWStoryMapSceneItem::IsResizable() const {
    return false;
}

bool PWStoryMapSceneItem::CanDrag() const {
    return false;
}

PWGenericRect<int> PWStoryMapSceneItem::SetBounds(const PWGenericRect<int>& rect) {
    InvalidateLayout();
    return PWDisplayData::SetBounds(rect);
}

PWGenericRect<int> PWStoryMapSceneItem::GetMoveMargins() const {
    return kMoveMargins;
}

bool PWStoryMapSceneItem::WantsItemBox() const {
    return false;
}

PWStoryMapOutlineItem::PWStoryMapOutlineItem() {
    SetType(kItemTypeOutlineBeat);
}

bool PWStoryMapOutlineItem::IsShownInScriptLane(const PWElement& element) {
    return element.GetElementClass() == ElementType::Outline && element.GetOutlineLevel() > 1;
}

PWColor PWStoryMapOutlineItem::GetBackgroundColor() const {
    PWScript* script = GetScript();
    if (script && !script->IsSceneListDirty() && GetTag() != -1 && script->GetText() && mParagraphOffset) {
        const int offset = *mParagraphOffset;
        const auto runs = script->GetText()->GetParagraphRuns().CopyRuns({offset, offset});
        if (!runs.empty()) {
            const PWColor& color = runs.front().GetColor();
            if (color.IsValid() && color != PWColor::kUnset)
                return color;
        }
    }
    return GetDefaultBackgroundColor();
}

PWColor PWStoryMapOutlineItem::GetDefaultBackgroundColor() const {
    return kDefaultBackground;
}

void PWStoryMapOutlineItem::EnsureLayout() {
    PWScript* script = GetScript();
    if (IsLayoutValid() || !script || script->IsSceneListDirty() || GetTag() == -1 || !script->GetText())
        return;
    mParagraphOffset = FindParagraph(*script->GetText());
    if (!mParagraphOffset)
        return;
    {
        const PWNotificationCenter::ScopedIgnore quiet;
        CopyParagraphToContent(*mParagraphOffset);
    }
    Layout();
}

std::optional<int> PWStoryMapOutlineItem::FindParagraph(const PWSPText& text) const {
    if (mKnownPlace && mKnownPlace->index == GetTag() && mKnownPlace->textLength == text.GetLength())
        return mKnownPlace->offset;
    std::optional<int> offset;
    text.VisitParagraphsOfElements(IsShownInScriptLane, [&](const PWRange& range, int index) {
        if (index == GetTag())
            offset = range.start;
    });
    return offset;
}

PWStoryMapBeatBoardProxyItem::PWStoryMapBeatBoardProxyItem() {
    SetType(kItemTypeBeatBoardProxy);
}

PWColor PWStoryMapBeatBoardProxyItem::GetBackgroundColor() const {
    // The proxy's list item answers for its colour through its principal, the card of the Beat Board.
    const auto* color = GetListItem() ? GetListItem()->FindValue(kColor) : nullptr;
    return color ? color->Get() : PWItem::GetBackgroundColor();
}

void PWStoryMapBeatBoardProxyItem::DrawBackground(PWGraphics& graphics, const PWGenericRect<int>& rect) {
    EnsureLayout();
    const PWColor background = GetBackgroundColor();
    const int width = GetMaxFrameWidth();
    graphics.FrameAndFillRect(rect, PWPenSpec(width, width, background), PWFillSpec(background));
}

void PWStoryMapBeatBoardProxyItem::DrawFrame(PWGraphics& graphics, const PWGenericRect<int>& rect) {
    if (!GetListItem())
        return;
    EnsureLayout();
    const int width = GetFrameWidth();
    graphics.FrameAndFillRect(rect, PWPenSpec(width, width, GetFrameColor()), PWFillSpec::None());
}

int PWStoryMapBeatBoardProxyItem::GetMaxFrameWidth() const {
    return 1;
}

int PWStoryMapBeatBoardProxyItem::GetFrameWidth() const {
    return 1;
}

PWColor PWStoryMapBeatBoardProxyItem::GetFrameColor() const {
    return IsSelected() ? kProxySelectionColor : Darkened(GetBackgroundColor());
}
