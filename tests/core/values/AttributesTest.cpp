#include "core/attributes/PWAttributeValue.h"

#include "tests/core/support/NotificationLog.h"

#include <gtest/gtest.h>

TEST(Attributes, EveryStoreIsAnnouncedUnlessItIsSilent) {
    PWAttributeValue<bool> flag;
    PWAttributeValue<PWColor> color;
    const NotificationLog log{notifications::kAttributeValueChanged};
    flag.Set(false);
    EXPECT_EQ(flag.SetFromString("1").GetAsString(), "1");
    EXPECT_EQ(color.SetFromString("Red").Get(), PWColor::kUnset);
    color.AssignValue(PWColor::kWhite);
    flag.SetDelegate({});
    flag.Set(false);
    EXPECT_EQ(log.senders, (std::vector<const PWSubject*>{&flag, &flag}));
}

TEST(Attributes, TextFormsFollowTheType) {
    EXPECT_EQ(PWAttributeValue<double>().GetAsString(), "-1");
    EXPECT_EQ(PWAttributeValue<double>().SetFromString(" 0.5x").GetAsString(), "0.5");
    EXPECT_EQ(PWAttributeValue<std::string>().SetFromString("two words").Get(), "two words");
    EXPECT_EQ(PWAttributeValue<std::weak_ptr<PWSPText>>().GetAsString(), "");
    EXPECT_THROW((void)PWAttributeValue<std::list<PWUUID>>().GetAsString(), std::domain_error);
}

TEST(Attributes, PagePositionsShowEighths) {
    const auto value = std::make_shared<PWAttributeValue<double>>();
    for (const auto& [pages, text] : {std::pair(0.0, "1"), {2.5, "3½"}, {4.124, "5"}, {4.125, "5⅛"}, {9998.9, "9999⅞"}, {9999.0, ""}, {-0.5, ""}}) {
        value->Set(pages);
        EXPECT_EQ(pw::GetPagePositionString(value), text);
    }
}
