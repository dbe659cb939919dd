#include "tests/app/support/RealProgramCollabTest.h"

#include "collab/PWCollabFactory.h"
#include "platform/prefs/PWPreference.h"

#include <QDir>
#include <QFile>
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

void RealProgramCollabTest::Join(QProcess& process, const QString& id, const QString& name, const QString& title,
                                 int left, const QProcessEnvironment& own) {
    QProcessEnvironment copy = environment;
    for (const QString& variable : own.keys())
        copy.insert(variable, own.value(variable));
    const QString runtime = QString::fromStdString(folder.Path(name.toStdString() + "-runtime"));
    QDir().mkpath(runtime);
    QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    copy.insert("XDG_RUNTIME_DIR", runtime);
    process.setProcessEnvironment(copy);
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.start(program.program(), {"--room", id});
    // The host's question, not a message of some other copy's.
    ASSERT_TRUE(Activate(program, "^Penwick$")) << "the host was not asked to let " << name.toStdString() << " in";
    Press("Return");
    for (const QString& shown : {title, QString("^Collaboration$")}) {
        const QString window = WindowOf(process, shown);
        ASSERT_FALSE(window.isEmpty()) << name.toStdString() << " shows no " << shown.toStdString();
        XDoTool({"windowmove", "--sync", window, QString::number(left), "0"});
    }
}
