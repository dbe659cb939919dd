#include "tests/app/support/RealProgramCollabTest.h"

#include "collab/PWCollabFactory.h"
#include "platform/prefs/PWPreference.h"

#include <QTest>

void RealProgramCollabTest::SetUp() {
    RealProgramTest::SetUp();
    PWPreference settings;
    settings.Save(PWCollabFactory::kServerHostKey, "127.0.0.1");
    settings.Save(PWCollabFactory::kServerPortKey, router.GetPort());
    settings.Save(PWCollabFactory::kAuthorityFileKey, router.GetAuthorityPath());
}

void RealProgramCollabTest::Host(const QString& title) {
    ASSERT_TRUE(Activate("^" + title + " - Penwick"));
    ASSERT_TRUE(OpenMenus({"alt+f"}));
    Press("l");
    ASSERT_TRUE(Focus("^Collaborate$"));
    Press("ctrl+a");
    Type("Ann\r");
    ASSERT_TRUE(Focus("^Collaboration$"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !Shows("^Connecting"); }, kPatience));
}

QString RealProgramCollabTest::SessionId() {
    const QRect window = GeometryOf("^Collaboration$");
    const QPoint field(window.left() + 190, window.top() + 72);
    XDoTool({"mousemove", "--sync", QString::number(field.x()), QString::number(field.y())});
    XDoTool({"click", "1"});
    Press("ctrl+a ctrl+c");
    QString id;
    (void)QTest::qWaitFor([&] { return !(id = Run("xclip", {"-o", "-selection", "clipboard"})).isEmpty(); }, 5000);
    return id;
}
