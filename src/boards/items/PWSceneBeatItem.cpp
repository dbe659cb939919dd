#include "boards/items/PWSceneBeatItem.h"

#include "core/attributes/PWAttributeValue.h"
#include "core/color/PWColorUtils.h"
#include "core/messaging/PWNotificationCenter.h"
#include "core/ranges/RangeSpecs.h"
#include "core/styles/PWParagraphDesc.h"
#include "platform/graphics/PWGraphics.h"
#include "script/PWScript.h"
#include "script/lists/PWListItem.h"
#include "script/scenes/PWSPParagraphRef.h"
#include "script/scenes/PWScene.h"
#include "script/text/PWSPScrapText.h"
#include "script/text/PWSPText.h"

#include <algorithm>

using namespace attributes;

namespace {

enum FieldId : int { kContentId = 0, kSummaryId = 1, kColorId = 2 };

constexpr char kEllipsis[] = "...";

/// How many units of the text fit on one line of that width: the longest start that does.
int FittingLength(const PWStyledText& text, int width, const PWFontSpec& font) {
    const std::unique_ptr<PWGraphics> measuring = PWGraphics::CreateMeasuringGraphics();
    int low = 0;
    int high = text.GetLength();
    while (low < high) {
        const int middle = (low + high + 1) / 2;
        if (measuring->GetTextExtent(text.GetText(PWRangeSpec(0, middle)), font).x <= width)
            low = middle;
        else
            high = middle - 1;
    }
    return low;
}

} // namespace

PWSceneBeatItem::PWSceneBeatItem() {
    SetType(kItemTypeSceneBeat);
    PWSceneBeatItem::SetUpControlSpecs();
}

void PWSceneBeatItem::SetUpControlSpecs() {
    using Spec = PWAttributeControlSpec;
    const PWFontSpec font(PWFontSpec::GetDefaultFontName(), 12, PWStyleBits::Plain);
    auto& specs = AccessControlSpecs();
    specs.clear();
    specs.emplace("Content", Spec(Spec::kStyledText, {}, kContentId, {}, false, false, "", font, Spec::kBody, 1.0F));
    specs.emplace("Summary", Spec(Spec::kStyledText, {}, kSummaryId, {}, false, false, "", font, Spec::kBody, 1.0F));
    specs.emplace("Color", Spec(Spec::kHidden, {}, kColorId, {}, false, false, "", font, Spec::kBody, 1.0F));
    SetBounds(kDefaultBounds);
}

bool PWSceneBeatItem::WantsMouseEvents() const {
    return false;
}

void PWSceneBeatItem::EnsureLayout() {
    // The card follows its scene, which may have changed since it was last drawn: it is laid out every time.
    auto& specs = AccessControlSpecs();
    const PWGenericRect<int> bounds = GetBounds();
    auto& content = specs.at("Content");
    auto& summary = specs.at("Summary");
    content.rect = PWGenericRect<int>::FromSize(bounds.x + 10, bounds.y + 10, bounds.width - 20, 14);
    PWScript* script = GetScript();
    if (!script)
        return;
    if (const PWElement* heading = script->GetElementList().GetSceneHeadingElement())
        content.font = heading->GetFontSpec();
    summary.rect = PWGenericRect<int>::FromSize(bounds.x + 10, bounds.y + 26, bounds.width - 20, bounds.height - 39);
    const PWColor text = PWColorUtils::GetContrastingTextColor(GetBackgroundColor());
    for (auto& [name, spec] : specs)
        spec.font.SetTextColor(text);
}

void PWSceneBeatItem::FillFromParagraph(const std::string& field, int offset, bool cutToFit) {
    PWScript* script = GetScript();
    PWListItem* listItem = GetListItem();
    if (!script || !listItem || !script->GetText())
        return;
    PWSPText& scriptText = *script->GetText();
    const PWParagraphRangeSpec paragraph(ParagraphMode::WithoutMark, PWRangeSpec(offset));
    std::shared_ptr<PWStyledText> copy = scriptText.CopyRangeToTemporaryText(paragraph);
    if (!copy)
        return;
    const PWAttributeControlSpec& spec = AccessControlSpecs().at(field);
    if (cutToFit) {
        const int length = copy->GetLength();
        const int fits = FittingLength(*copy, spec.rect.width, spec.font);
        if (fits < length)
            copy->ReplaceText(kEllipsis, PWRangeSpec(std::max(fits - 3, 0), length));
    }
    // The script's margins for the element mean nothing on a card: the paragraph spans the field.
    PWParagraphDesc indents;
    indents.SetLeftIndent(0);
    indents.SetFirstIndent(0);
    indents.SetRightIndent(spec.rect.width);
    copy->SetParagraphSpec(indents, PWDocumentRangeSpec());
    if (field == "Summary") {
        if (auto* value = listItem->FindValue(kSummary))
            value->Set(std::move(copy));
    } else if (auto* value = listItem->FindValue(kContent)) {
        value->Set(std::make_shared<PWSPScrapText>(std::move(copy)));
    }
}

void PWSceneBeatItem::DrawBackground(PWGraphics& graphics, const PWGenericRect<int>& rect) {
    PWListItem* listItem = GetListItem();
    PWScript* script = GetScript();
    if (!listItem || !GetBoard() || !script)
        return;
    const auto* index = listItem->FindValue(kSceneIndex);
    const PWScene scene = script->GetScene(index ? index->Get() : -1);
    if (!scene.IsValid())
        return;
    {
        const PWNotificationCenter::ScopedIgnore quiet;
        if (auto* color = listItem->FindValue(kColor))
            color->Set(scene.GetColor().GetColor());
        if (auto* title = listItem->FindValue(kTitle))
            title->Set(scene.GetTitle());
        EnsureLayout();
        FillFromParagraph("Content", scene.GetHeadingOffset(), true);
        const PWRange range = scene.GetRange();
        for (PWSPParagraphRef paragraph(*script, scene.GetHeadingOffset());;) {
            paragraph.Next();
            if (paragraph->IsEnd() || paragraph->GetOffset() >= range.end)
                break;
            if (paragraph->GetElementType() == ElementType::Action) {
                FillFromParagraph("Summary", paragraph->GetOffset(), false);
                break;
            }
        }
    }
    PWBeatItem::DrawBackground(graphics, rect);
}
