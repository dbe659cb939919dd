// A script that another program saves while it is open in the window, and then the writer saves.

#include "tests/app/support/RealProgramTest.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <filesystem>

namespace {

class RealProgramFileSafety : public RealProgramTest {
protected:
    /// The script as another program's save leaves it: a new file with those words, renamed over the old one.
    void SaveElsewhere(const std::string& words) {
        std::string script = folder.Read("Hall.pwx");
        const std::size_t content = script.find("<Content>") + std::string_view("<Content>").size();
        script.insert(content, "<Paragraph Type=\"Action\"><Text>" + words + "</Text></Paragraph>");
        std::filesystem::rename(folder.Write("Hall.pwx.new", script), folder.Path("Hall.pwx"));
    }

    /// Ctrl+S in the program's window, over a file that has changed since: the writer is asked, and keeps both.
    void SaveAndKeepBoth(const QProcess& process) {
        ASSERT_TRUE(Activate(process, "^Hall\\* - Penwick"));
        Press("ctrl+s");
        ASSERT_TRUE(Activate(process, "^Penwick$")) << "the writer was not asked";
        Press("alt+k");
        // Told where the other version is, the writer acknowledges it.
        ASSERT_TRUE(QTest::qWaitFor([&] { return std::filesystem::exists(folder.Path("Hall (other version).pwx")); },
                                    kPatience));
        ASSERT_TRUE(Activate(process, "^Penwick$")) << "the writer was not told where the other version is";
        Press("Return");
        ASSERT_TRUE(Activate(process, "^Hall - Penwick"));
    }

    bool Holds(const std::string& name, const std::string& words) const {
        return folder.Read(name).find(words) != std::string::npos;
    }
};

TEST_F(RealProgramFileSafety, AFileReplacedByAnotherProgramIsAskedAboutAndTheirWordsAreKept) {
    Start(program, {MakeScript("Hall.pwx")});
    ASSERT_TRUE(Focus("^Hall - Penwick"));
    SaveElsewhere("Lighthouse keeps its light.");
    Type("harbour");
    ASSERT_NO_FATAL_FAILURE(SaveAndKeepBoth(program));

    EXPECT_TRUE(Holds("Hall.pwx", ">Harbour"));
    EXPECT_FALSE(Holds("Hall.pwx", "Lighthouse"));
    EXPECT_TRUE(Holds("Hall (other version).pwx", "Lighthouse keeps its light."));
}

TEST_F(RealProgramFileSafety, TwoCopiesOfTheProgramOnOneFileEachKeepTheOthersWords) {
    // The second copy has settings of its own, and so starts on its own rather than handing the file to the first.
    const QString settings = QString::fromStdString(folder.Path("second-config/Penwick"));
    QDir().mkpath(settings);
    QFile::copy(environment.value("XDG_CONFIG_HOME") + "/Penwick/settings.conf", settings + "/settings.conf");
    QProcess second;
    QProcessEnvironment own = environment;
    own.insert("XDG_CONFIG_HOME", QString::fromStdString(folder.Path("second-config")));

    const QString path = MakeScript("Hall.pwx");
    Start(program, {path});
    ASSERT_TRUE(Focus("^Hall - Penwick"));
    second.setProcessEnvironment(own);
    second.setProcessChannelMode(QProcess::ForwardedChannels);
    second.start(program.program(), {path});
    ASSERT_TRUE(Activate(second, "^Hall - Penwick")) << "the second copy did not show the script";

    // The second copy saves first; the first copy's save then finds the second's words in the file.
    Type("lighthouse");
    ASSERT_TRUE(Activate(second, "^Hall\\* - Penwick"));
    Press("ctrl+s");
    ASSERT_TRUE(Activate(second, "^Hall - Penwick"));
    ASSERT_TRUE(Holds("Hall.pwx", ">Lighthouse"));

    ASSERT_TRUE(Activate(program, "^Hall - Penwick"));
    Type("harbour");
    ASSERT_NO_FATAL_FAILURE(SaveAndKeepBoth(program));
    EXPECT_TRUE(Holds("Hall.pwx", ">Harbour"));
    EXPECT_TRUE(Holds("Hall (other version).pwx", ">Lighthouse"));

    second.terminate();
    second.waitForFinished(kPatience);
}

} // namespace
