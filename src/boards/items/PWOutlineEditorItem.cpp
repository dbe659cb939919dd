#include "boards/items/PWOutlineEditorItem.h"

#include "core/attributes/PWAttributeValue.h"
#include "core/color/PWColorUtils.h"
#include "core/messaging/PWNotificationCenter.h"
#include "platform/graphics/PWGraphics.h"
#include "platform/themes/PWThemes.h"
#include "platform/themes/ThemeKeys.h"
#include "script/PWScript.h"
#include "script/lists/PWListItem.h"
#include "script/text/PWSPScrapText.h"
#include "script/text/PWSPText.h"

#include <cmath>

using namespace attributes;

namespace {

[[nodiscard]] PWColor From8Bits(int level) {
    const int channel = static_cast<int>(std::lround(level * 65535.0 / 255));
    return PWColor::Gray(channel);
}

[[nodiscard]] PWColor WithAlpha(PWColor color, double alpha) {
    color.SetAlpha(alpha);
    return color;
}

/// The shades of the edge stripes, a light and a dark edge on either theme. White and black are translucent, so
/// that the stripes let the card's own colour through; the greys are not.
struct Stripes {
    PWColor white = WithAlpha(From8Bits(255), 0.5);
    PWColor lightGray = From8Bits(218);
    PWColor darkGray = From8Bits(49);
    PWColor black = WithAlpha(From8Bits(0), 0.4);
};

const Stripes& StripeColors() {
    static const Stripes stripes;
    return stripes;
}

} // namespace

PWOutlineEditorItem::PWOutlineEditorItem() {
    AddValue(kLaneID);
}

void PWOutlineEditorItem::GetContentRect(PWGenericRect<int>& out, const PWGenericRect<int>& rect) const {
    out = rect;
}

void PWOutlineEditorItem::DrawFrame(PWGraphics& graphics, const PWGenericRect<int>& rect) {
    if (!GetListItem())
        return;
    EnsureLayout();
    const int width = GetFrameWidth();
    if (width == 0)
        return;
    PWGenericRect<int> content;
    GetContentRect(content, rect);
    if (content.width < 5 * width)
        return;
    const PWGraphics::StateScope state(graphics);
    const Stripes& colors = StripeColors();
    const bool day = PWThemes::GetInstance().GetCurrentThemeName() == PWThemeIdConstants::kFileMode;
    graphics.FillRect(PWGenericRect<int>::FromSize(content.x, content.y, width, content.height),
                      day ? colors.lightGray : colors.white);
    graphics.FillRect(PWGenericRect<int>::FromSize(content.GetRight() - width, content.y, width, content.height),
                      day ? colors.black : colors.darkGray);
}

PWSceneOutlineItem::PWSceneOutlineItem() {
    SetType(kItemTypeSceneOutline);
}

PWColor PWSceneOutlineItem::GetFrameColor() const {
    return IsSelected() ? kSelectionColor : PWColor::kBlack;
}

void PWSceneOutlineItem::EnsureLayout() {
    PWScript* script = GetScript();
    if (IsLayoutValid() || !script || script->IsSceneListDirty() || GetTag() == -1)
        return;
    const PWScene scene = script->GetScene(GetTag());
    if (!scene.IsValid())
        return;
    {
        const PWNotificationCenter::ScopedIgnore quiet;
        CopyParagraphToContent(scene.GetHeadingOffset());
        if (auto* color = GetListItem() ? GetListItem()->FindValue(kColor) : nullptr)
            color->Set(scene.GetColor().GetColor());
    }
    Layout();
}

void PWSceneOutlineItem::CopyParagraphToContent(int offset) {
    PWScript* script = GetScript();
    auto* content = GetListItem() ? GetListItem()->FindValue(kContent) : nullptr;
    if (!script || !content || !script->GetText())
        return;
    PWSPText& text = *script->GetText();
    std::unique_ptr<PWEngineScrapText> copy =
        text.CopyToScrap(PWParagraphRangeSpec(ParagraphMode::WithoutMark, PWRangeSpec(offset)));
    if (auto* scrap = dynamic_cast<PWSPScrapText*>(copy.get())) {
        copy.release();
        content->Set(std::shared_ptr<PWSPScrapText>(scrap));
    }
}
