#include "boards/items/PWBeatItem.h"
#include "boards/items/PWStructurePointItem.h"
#include "core/attributes/PWAttributeValue.h"
#include "core/color/PWColorUtils.h"
#include "core/messaging/PWNotificationCenter.h"
#include "platform/themes/PWThemes.h"
#include "platform/themes/ThemeKeys.h"
#include "tests/boards/support/BoardFixture.h"

#include <gmock/gmock.h>

namespace {

using namespace attributes;
using Rect = PWGenericRect<int>;

class BeatItemTest : public BoardTest {
protected:
    BeatItemTest() {
        cards->SetScript(&Script());
        beat = AddBeatTo(*cards, Rect::FromSize(0, 0, 240, 100));
    }

    [[nodiscard]] PWItem& Card() const { return *beat->GetItem(cards->GetListID()); }
    [[nodiscard]] Rect Field(const std::string& name) const { return Card().GetControlSpecs().at(name).rect; }
    [[nodiscard]] std::string Shown(const std::string& name, const PWKeyBase& key) const {
        const auto& spec = Card().GetControlSpecs().at(name);
        const auto value = key.GetName() == "PageGoal" ? std::static_pointer_cast<PWValueBase>(beat->FindSharedValue(kPageGoal))
                                                        : std::static_pointer_cast<PWValueBase>(beat->FindSharedValue(kGoalLength));
        return spec.formatter ? spec.formatter(value) : std::string();
    }
    void Show(std::initializer_list<const PWKeyBase*> keys) {
        Card().SetVisibleAttributes(PWItem::KeySet(keys));
        Card().InvalidateLayout();
    }

    std::shared_ptr<TestBoard> cards =
        std::make_shared<TestBoard>(kSubscriberTypeBeatBoard, std::vector{kItemTypeGeneric, kItemTypePeerLink}, true);
    std::shared_ptr<PWListItem> beat;
};

TEST_F(BeatItemTest, ACardWithoutAGoalGivesTheTitleItsWholeWidth) {
    EXPECT_EQ(Field("Title"), Rect::FromSize(10, 12, 218, 18));
    EXPECT_EQ(Field("PageGoal"), Rect::FromSize(230, 13, 0, 16));
    EXPECT_EQ(Field("GoalLength"), Rect::FromSize(230, 13, 0, 16));
    EXPECT_EQ(Field("Content"), Rect::FromSize(10, 34, 220, 56));
    EXPECT_EQ(Card().GetControlSpecs().at("Title").placeholder, "Beat Title");

    Show({&kTitle, &kContent});
    EXPECT_EQ(Field("Title"), Rect::FromSize(10, 12, 218, 18));
}

TEST_F(BeatItemTest, ATitleAloneIsCentredAndLargerAndABodyAloneFillsTheCard) {
    Show({&kTitle});
    EXPECT_EQ(Field("Title"), Rect::FromSize(10, 38, 220, 27));
    EXPECT_EQ(Field("Content"), Rect());
    EXPECT_FLOAT_EQ(Card().GetControlSpecs().at("Title").fontScale, 1.5F);

    Show({&kContent});
    EXPECT_EQ(Field("Content"), Rect::FromSize(10, 12, 220, 78));
    EXPECT_EQ(Field("Title"), Rect());
    EXPECT_FLOAT_EQ(Card().GetControlSpecs().at("Content").fontScale, 1.25F);
}

TEST_F(BeatItemTest, AGoalShowsItsLabelAndItsPagesAndNarrowsTheTitle) {
    beat->FindValue(kPageGoal)->Set(4.5);
    beat->FindValue(kGoalLength)->Set(2.0);
    Card().InvalidateLayout();
    EXPECT_EQ(Shown("PageGoal", kPageGoal), "Goal: ");
    EXPECT_EQ(Shown("GoalLength", kGoalLength), "5½ - 7½");
    EXPECT_LT(Field("Title").width, 218);
    EXPECT_EQ(Field("GoalLength").GetRight(), 230);

    struct Case {
        double start;
        double length;
        const char* range;
    };
    for (const Case& c : {Case{-1, 2, ""}, {9999, 2, ""}, {0, 0, "1 - 1⅛"}, {2.25, 0.5, "3¼ - 3¾"}}) {
        beat->FindValue(kPageGoal)->Set(c.start);
        beat->FindValue(kGoalLength)->Set(c.length);
        EXPECT_EQ(Shown("GoalLength", kGoalLength), c.range) << c.start;
    }
}

TEST_F(BeatItemTest, TheFrameShowsTheSelectionAndTheTextReadsOnTheColour) {
    EXPECT_EQ(Card().GetFrameWidth(), 1);
    cards->SelectItem(beat);
    EXPECT_EQ(Card().GetFrameWidth(), 3);
    EXPECT_EQ(Card().GetFrameColor(), PWColor(22616, 32886, 63479));

    beat->FindValue(kColor)->Set(PWColor(4000, 4000, 8000));
    Card().InvalidateLayout();
    EXPECT_EQ(Card().GetControlSpecs().at("Content").font.GetTextColor(), PWColor::kWhite);
    beat->FindValue(kColor)->Set(PWColor(60000, 60000, 50000));
    Card().InvalidateLayout();
    EXPECT_EQ(Card().GetControlSpecs().at("Title").font.GetTextColor(), PWColor::kBlack);
    cards->DeselectItem(beat);
    EXPECT_EQ(Card().GetFrameColor(),
              PWColorUtils::MultiplyColors(PWColor(60000, 60000, 50000), PWColor::Gray(49344)));
}

TEST_F(BeatItemTest, AnotherThemeGivesTheTextTheColourThatReadsOnItsCards) {
    PWThemes& themes = PWThemes::GetInstance();
    const std::string day = themes.GetCurrentThemeName();
    const auto textColor = [&] { return Card().GetControlSpecs().at("Title").font.GetTextColor(); };
    const PWColor onDay = textColor();
    for (const char* theme : {PWThemeIdConstants::kNightMode, day.c_str()}) {
        SCOPED_TRACE(theme);
        themes.SetCurrentTheme(theme);
        pw::Notifications().PostGenericNotification(notifications::kThemeChanged);
        EXPECT_EQ(textColor(), PWColorUtils::GetContrastingTextColor(Card().GetBackgroundColor()));
        EXPECT_EQ(Card().GetControlSpecs().at("Content").font.GetTextColor(), textColor());
    }
    EXPECT_EQ(textColor(), onDay);
}

TEST_F(BeatItemTest, AStructurePointHasItsOwnPlaceholderAndAHeavierFrame) {
    const auto point = AddBeatTo(*cards, Rect::FromSize(300, 0, 240, 100), kListItemTypeStructurePoint);
    PWItem& item = *point->GetItem(cards->GetListID());
    EXPECT_EQ(item.GetType(), kItemTypeStructurePoint);
    EXPECT_EQ(item.GetControlSpecs().at("Title").placeholder, "Structure Point Title");
    EXPECT_EQ(item.GetFrameWidth(), 3);
    cards->SelectItem(point);
    EXPECT_EQ(item.GetFrameWidth(), 5);
    EXPECT_EQ(item.GetMaxFrameWidth(), 5);
}

TEST_F(BeatItemTest, OnlyTheBodyOfALowCardUnderItsTitleIsHidden) {
    EXPECT_FALSE(Card().IsAttributeHidden("Content"));
    Card().SetBounds(Rect::FromSize(0, 0, 240, 40));
    EXPECT_TRUE(Card().IsAttributeHidden("Content"));
    Show({&kContent});
    EXPECT_FALSE(Card().IsAttributeHidden("Content"));
    EXPECT_TRUE(Card().IsAttributeHidden("Title"));
    EXPECT_TRUE(Card().IsAttributeHidden("Nothing"));
}

} // namespace
