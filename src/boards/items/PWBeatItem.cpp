#include "boards/items/PWBeatItem.h"

#include "core/attributes/PWAttributeValue.h"
#include "core/color/PWColorUtils.h"
#include "platform/graphics/PWFillSpec.h"
#include "platform/graphics/PWGraphics.h"
#include "platform/graphics/PWPenSpec.h"
#include "script/lists/PWListItem.h"

#include <algorithm>

using namespace attributes;

namespace {

constexpr PWColor kSelectionBlue{22616, 32886, 63479};
constexpr PWColor kFrameShade{49344, 49344, 49344};
constexpr int kThinFrame = 1;
constexpr int kThickFrame = 3;

/// The shortest goal that a card shows, in pages.
constexpr double kShortestGoal = 1.0 / 8;

enum FieldId : int { kTitleId = 0, kPageGoalId = 1, kContentId = 2, kColorId = 3, kGoalLengthId = 4, kSelectedId = 5 };

[[nodiscard]] PWFontSpec CardFont(const std::string& name, int size, std::int64_t style) {
    return PWFontSpec(name, size, style, PWColorUtils::GetWindowTextColor(), PWColorUtils::GetWindowColor());
}

/// "Goal: " while the goal is on a page.
std::string FormatGoalLabel(std::weak_ptr<PWValueBase> value) {
    const auto goal = std::dynamic_pointer_cast<PWAttributeValue<double>>(value.lock());
    return pw::GetPagePositionString(goal).empty() ? std::string() : std::string("Goal: ");
}

/// The pages that a goal covers, "5½ - 7½"; never less than an eighth of a page.
PWAttributeControlSpec::Formatter MakePageRangeFormatter(std::weak_ptr<PWAttributeValue<double>> goal) {
    return [goal](std::weak_ptr<PWValueBase> value) -> const std::string {
        const auto start = goal.lock();
        const auto length = std::dynamic_pointer_cast<PWAttributeValue<double>>(value.lock());
        if (!start || !length)
            return {};
        const double from = start->Get();
        const double span = std::max(kShortestGoal, length->Get());
        if (from < 0 || from >= 9999 || span + from < 0)
            return {};
        return pw::FormatPagePosition(from) + " - " + pw::FormatPagePosition(from + span);
    };
}

/// What a field's formatter makes of the list item's value; nothing without a formatter or a value.
template <typename Value>
std::string FormattedText(const PWAttributeControlSpec& spec, const PWListItem& listItem,
                          const PWAttributeKey<Value>& key) {
    const auto value = listItem.FindSharedValue(key);
    return spec.formatter && value ? spec.formatter(value) : std::string();
}

/// The width that a field needs for its text, with a little room; 0 for no text.
int FieldWidth(PWGraphics& measuring, const std::string& text, const PWFontSpec& font) {
    return text.empty() ? 0 : measuring.GetTextExtent(text, font).x + 2;
}

} // namespace

PWBeatItem::PWBeatItem() {
    SetType(kItemTypeBeat);
    PWBeatItem::SetUpControlSpecs();
}

std::string PWBeatItem::GetTitlePlaceholder() const {
    return "Beat Title";
}

void PWBeatItem::SetUpControlSpecs() {
    const PWFontSpec contentFont = CardFont("Arial", 12, PWStyleBits::Plain);
    const PWFontSpec plainFont = CardFont(PWFontSpec::GetDefaultFontName(), 12, PWStyleBits::Plain);
    using Spec = PWAttributeControlSpec;
    auto& specs = AccessControlSpecs();
    specs.clear();
    specs.emplace("Title", Spec(Spec::kPlainText, {}, kTitleId, {}, true, true, GetTitlePlaceholder(),
                                CardFont("Arial", 14, PWStyleBits::Bold), Spec::kBody, 1.0F));
    specs.emplace("PageGoal", Spec(Spec::kShown, {}, kPageGoalId, FormatGoalLabel, false, false, "",
                                   CardFont("Arial", 8, PWStyleBits::Italic), Spec::kPageGoal, 1.0F));
    specs.emplace("Content", Spec(Spec::kStyledText, {}, kContentId, {}, false, false, "Body", contentFont,
                                  Spec::kBody, 1.0F));
    specs.emplace("Color", Spec(Spec::kHidden, {}, kColorId, {}, false, false, "", plainFont, Spec::kBody, 1.0F));
    specs.emplace("GoalLength", Spec(Spec::kShown, {}, kGoalLengthId, {}, false, false, "",
                                     CardFont("Arial", 12, PWStyleBits::Italic), Spec::kPageGoal, 1.0F));
    specs.emplace("IsSelected",
                  Spec(Spec::kHidden, {}, kSelectedId, {}, false, false, "", plainFont, Spec::kBody, 1.0F));
    InvalidateLayout();
    PWBeatItem::EnsureLayout();
}

void PWBeatItem::EnsureLayout() {
    if (IsLayoutValid())
        return;
    auto& specs = AccessControlSpecs();
    auto& title = specs.at("Title");
    auto& pageGoal = specs.at("PageGoal");
    auto& goalLength = specs.at("GoalLength");
    auto& content = specs.at("Content");
    const int w = GetBounds().width;
    const int h = GetBounds().height;

    int pg = 0;
    int gl = 0;
    if (const PWListItem* listItem = GetListItem()) {
        if (!goalLength.formatter)
            goalLength.formatter = MakePageRangeFormatter(listItem->FindSharedValue(kPageGoal));
        // Measured where no window is: the layout is the same on every device.
        const std::unique_ptr<PWGraphics> measuring = PWGraphics::CreateMeasuringGraphics();
        pg = FieldWidth(*measuring, FormattedText(pageGoal, *listItem, kPageGoal), pageGoal.font);
        gl = FieldWidth(*measuring, FormattedText(goalLength, *listItem, kGoalLength), goalLength.font);
    }

    PWGenericRect<int> t = PWGenericRect<int>::FromSize(10, 12, w - 10 - gl - pg - 12, 18);
    const PWGenericRect<int> p = PWGenericRect<int>::FromSize(w - 10 - gl - pg, 13, pg, 16);
    const PWGenericRect<int> g = PWGenericRect<int>::FromSize(w - 10 - gl, 13, gl, 16);
    PWGenericRect<int> c = PWGenericRect<int>::FromSize(10, 34, w - 20, h - 44);
    title.fontScale = 1.0F;
    content.fontScale = 1.0F;

    const bool showsTitle = std::ranges::any_of(GetVisibleAttributes(), [](const PWKeyBase* key) { return key == &kTitle; });
    const bool showsContent =
        std::ranges::any_of(GetVisibleAttributes(), [](const PWKeyBase* key) { return key == &kContent; });
    if (showsTitle && !showsContent) {
        // The title alone sits in the middle of the card, larger.
        t.height = 27;
        t.x = 10;
        t.y = ((h - 22) / 2 + 12) - 27 / 2;
        if (pg == 0 || t.y > 29)
            t.width = w - 20;
        c = {};
        title.fontScale = 1.5F;
    } else if (showsContent && !showsTitle) {
        if (pg == 0) {
            c.y = 12;
            c.height = h - 22;
        }
        t = {};
        content.fontScale = 1.25F;
    }
    title.rect = t;
    pageGoal.rect = p;
    goalLength.rect = g;
    content.rect = c;

    const PWColor text = PWColorUtils::GetContrastingTextColor(GetBackgroundColor());
    for (auto& [name, spec] : specs)
        spec.font.SetTextColor(text);
    Layout();
}

const PWItem::ControlSpecs& PWBeatItem::GetControlSpecs() {
    EnsureLayout();
    return PWItem::GetControlSpecs();
}

void PWBeatItem::DrawFrame(PWGraphics& graphics, const PWGenericRect<int>& rect) {
    EnsureLayout();
    if (!GetListItem())
        return;
    const int width = GetFrameWidth();
    graphics.FrameAndFillRect(rect, PWPenSpec(width, width, GetFrameColor()), PWFillSpec::None());
}

int PWBeatItem::GetMaxFrameWidth() const {
    return kThickFrame;
}

int PWBeatItem::GetFrameWidth() const {
    const auto delegate = GetDelegate();
    const bool held = delegate && delegate->held && delegate->held(*this);
    return IsSelected() || held ? kThickFrame : kThinFrame;
}

PWColor PWBeatItem::GetFrameColor() const {
    if (const auto delegate = GetDelegate(); delegate && delegate->frameColor)
        if (const std::optional<PWColor> color = delegate->frameColor(*this))
            return *color;
    if (IsSelected())
        return kSelectionBlue;
    return PWColorUtils::MultiplyColors(GetBackgroundColor(), kFrameShade);
}

bool PWBeatItem::IsLassoSelectable() const {
    return true;
}
