#include "platform/linux/desktop/PXToastNotifications.h"
#include "tests/platform/support/FakeNotificationDesktop.h"

#include <gmock/gmock.h>

using testing::ElementsAre;
using testing::HasSubstr;

namespace {

constexpr guint32 kToastId = FakeNotificationDesktop::kToastId;

class Toasts : public testing::Test {
protected:
    void Click(guint32 id) { desktop.Click(id); }

    FakeNotificationDesktop desktop;
    GDBusConnection* mBus = desktop.bus;
};

TEST_F(Toasts, AreShownReplacedClickedAndWithdrawn) {
    PXToastNotifications toasts(mBus);
    const PWToast toast{.title = "Sprint over", .body = "<b> & done", .tag = "sprint"};
    std::vector<std::string> clicked;
    ASSERT_TRUE(toasts.RegisterApplication(PWDesktopNotifications::kApplicationId));
    EXPECT_FALSE(toasts.Show(toast)) << "not before there is an activator";
    ASSERT_TRUE(toasts.RegisterActivator([&](const PWToast& chosen) { clicked.push_back(chosen.title); }));

    EXPECT_TRUE(toasts.Show(toast));
    Click(kToastId + 1);
    Click(kToastId);
    // Its reply follows the clicks, so they have arrived when it returns.
    EXPECT_TRUE(toasts.Show(toast));
    while (g_main_context_iteration(nullptr, false)) {
    }
    EXPECT_THAT(clicked, ElementsAre("Sprint over"));

    toasts.RemoveGroup("other");
    toasts.Remove("sprint", "");
    toasts.Clear();
    EXPECT_THAT(desktop.Calls(), ElementsAre(HasSubstr("Notify('Penwick', 0, 'penwick', 'Sprint over', '&lt;b&gt; &amp; done'"),
                                    HasSubstr("Notify('Penwick', 7,"), "CloseNotification(7,)"));
}

TEST(ToastsWithoutADesktop, FailQuietly) {
    PXToastNotifications toasts;
    EXPECT_FALSE(toasts.RegisterApplication(PWDesktopNotifications::kApplicationId));
    EXPECT_FALSE(toasts.RegisterActivator({}));
    EXPECT_FALSE(toasts.Show({}));
}

} // namespace
