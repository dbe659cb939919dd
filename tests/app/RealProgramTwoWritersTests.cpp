// Two copies of the program share a long script through the tests' router, as two writers would over an afternoon:
// both type, press Enter and Tab, paste, delete across elements, undo and redo, and the host replaces a word all
// through the script with its changes tracked. Each copy saves the script, and both files hold the same text, every
// word typed once, each tracked addition in the name of the writer who typed it.

#include "tests/app/support/RealProgramCollabTest.h"
#include "tests/app/support/SavedScript.h"

#include "core/values/PWUUID.h"
#include "platform/prefs/PWPreference.h"

#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QTest>

#include <algorithm>
#include <map>
#include <regex>

namespace {

/// The name of the writer whose tracked addition holds `word`, as the saved script records it; empty when no
/// addition does.
std::string WriterOfAddition(const std::string& xml, const std::string& word) {
    const QString saved = QString::fromStdString(xml);
    std::map<QString, QString> writerOfMarkup;
    static const QRegularExpression markup(R"re(<Markup Id="([^"]+)" Type="[^"]*" WriterId="([^"]*)")re");
    for (const QRegularExpressionMatch& found : markup.globalMatch(saved))
        writerOfMarkup[found.captured(1)] = found.captured(2);
    std::map<QString, QString> nameOfWriter;
    static const QRegularExpression writer(R"re(<Writer Name="([^"]*)" Color="[^"]*" Id="([^"]*)")re");
    for (const QRegularExpressionMatch& found : writer.globalMatch(saved))
        nameOfWriter[found.captured(2)] = found.captured(1);
    static const QRegularExpression run(R"re(<Text ([^>]*)>([^<]*)</Text>)re");
    static const QRegularExpression addition(R"re(AdditionMarkupID="([^"]+)")re");
    for (const QRegularExpressionMatch& found : run.globalMatch(saved)) {
        if (!found.captured(2).contains(QString::fromStdString(word)))
            continue;
        const QRegularExpressionMatch id = addition.match(found.captured(1));
        if (id.hasMatch())
            return nameOfWriter[writerOfMarkup[id.captured(1)]].toStdString();
    }
    return {};
}

/// The script's words, paragraph by paragraph, each with its element.
std::string Words(const std::string& xml) {
    std::string words;
    for (const auto& [element, text] : SavedParagraphs(xml))
        words += element + ": " + text + "\n";
    return words;
}

/// The saved script's notes, each from its opening tag to its closing one, sorted; without the times and the reference
/// that each copy gives a note of its own.
std::string Notes(const std::string& xml) {
    std::vector<std::string> notes;
    const std::regex note("<ScriptNote [^>]*>[^]*?</ScriptNote>");
    const std::regex own(R"re( (RefId|DateTime|DateModified)="[^"]*")re");
    for (auto found = std::sregex_iterator(xml.begin(), xml.end(), note); found != std::sregex_iterator(); ++found)
        notes.push_back(std::regex_replace(found->str(), own, ""));
    std::ranges::sort(notes);
    std::string all;
    for (const std::string& each : notes)
        all += each + "\n";
    return all;
}

int Occurrences(const std::string& text, const std::string& word) {
    int count = 0;
    for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + word.size()))
        ++count;
    return count;
}

class RealProgramTwoWriters : public RealProgramCollabTest {
protected:
    /// Room for three copies side by side, the host's on the left.
    RealProgramTwoWriters() : RealProgramCollabTest(600) { screenSize = "3840x960"; }

    void TearDown() override {
        for (QProcess* process : {&guest, &late, &mallory}) {
            process->terminate();
            if (!process->waitForFinished(kPatience / 4))
                process->kill();
        }
        RealProgramCollabTest::TearDown();
    }

    /// A 120-page script of the tests' own; its path.
    QString MakeFeature(const std::string& name) {
        const std::string path = folder.Path(name);
        QProcess make;
        make.start("python3", {QT_TESTCASE_SOURCEDIR "/../scripts/make-script", "120", QString::fromStdString(path)});
        EXPECT_TRUE(make.waitForFinished(kPatience));
        EXPECT_EQ(make.exitCode(), 0);
        return QString::fromStdString(path);
    }

    /// The guest's settings: the host's, but for the writer, whom the program takes from them.
    QProcessEnvironment GuestsSettings(const std::string& name) {
        PWPreference settings;
        settings.Save(kWriterName, name);
        settings.Save(kWriterId, PWUUIDTools::CreateTrackedUUID().ToString());
        const QString config = QString::fromStdString(folder.Path(name + "-config"));
        EXPECT_EQ(QProcess::execute("cp", {"-a", qEnvironmentVariable("XDG_CONFIG_HOME"), config}), 0);
        settings.Save(kWriterName, std::string(kHostsName));
        settings.Save(kWriterId, mHostsId);
        QProcessEnvironment own;
        own.insert("XDG_CONFIG_HOME", config);
        return own;
    }

    void SetUp() override {
        RealProgramCollabTest::SetUp();
        PWPreference settings;
        settings.Save(kWriterName, std::string(kHostsName));
        settings.Save(kWriterId, mHostsId);
    }

    static constexpr char kWriterName[] = "Writer Name";
    static constexpr char kWriterId[] = "Writer ID";
    static constexpr char kHostsName[] = "Ann";
    const std::string mHostsId = PWUUIDTools::CreateTrackedUUID().ToString();

    /// Waits until the copy has done what it was given, applying what came from the others too: an idle program uses
    /// no processor time, so its time stands still for a while.
    void WaitUntilIdle(const QProcess& process) {
        const auto used = [&] {
            QFile stat(QString("/proc/%1/stat").arg(process.processId()));
            if (!stat.open(QFile::ReadOnly))
                return QString();
            // The fields after the name, which is in brackets: user and system time are the 12th and 13th of them.
            const QStringList fields = QString::fromLatin1(stat.readAll()).section(')', -1).split(' ');
            return fields.size() > 13 ? fields[12] + " " + fields[13] : QString();
        };
        QString before = used();
        int still = 0;
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                QTest::qWait(100);
                const QString now = used();
                still = now == before ? still + 1 : 0;
                before = now;
                return still >= 5;
            },
            kPatience))
            << "the program kept working";
    }

    /// Keys and text for the writer's script window, as the writer would press and type them.
    void Work(QProcess& writer, const QString& keys, const QString& text = {}) {
        ASSERT_TRUE(Activate(writer, "^Feature"));
        if (!keys.isEmpty())
            Press(keys);
        if (!text.isEmpty())
            XDoTool({"type", "--delay", "20", text});
    }

    /// Saves the host's script until what it saves holds every one of the words, and the mark in its file.
    std::string SaveHostsWith(const QString& path, const std::vector<std::string>& words, const std::string& mark = {}) {
        std::string saved;
        const auto holdsAll = [&] {
            if (!Activate(program, "^Feature"))
                return false;
            Press("ctrl+s");
            QTest::qWait(300);
            QFile file(path);
            saved = file.open(QFile::ReadOnly) ? file.readAll().toStdString() : std::string();
            return std::ranges::all_of(words,
                                       [&](const std::string& word) { return Occurrences(Words(saved), word) > 0; }) &&
                   saved.find(mark) != std::string::npos;
        };
        EXPECT_TRUE(QTest::qWaitFor(holdsAll, kPatience)) << Words(saved);
        return saved;
    }

    /// Opens the script in the host's copy and hosts it, its Collaboration window out of the way, and lets in the guest
    /// "Bea"; the session's ID.
    void HostWithAGuest(const QString& path, QString& id) {
        Start(program, {path});
        ASSERT_NO_FATAL_FAILURE(Host("Feature"));
        id = SessionId();
        ASSERT_FALSE(id.isEmpty()) << "the host showed no session ID";
        XDoTool({"windowmove", "--sync", WindowOf(program, "^Collaboration$"), "0", "600"});
        ASSERT_NO_FATAL_FAILURE(Join(guest, id, "guest", "^Feature", 1280, GuestsSettings("Bea")));
    }

    /// The guest types "GUESTONE" near the top and the host "HOSTONE" at the end, until the host's file holds both.
    void TypeAWordEach(const QString& path) {
        Work(guest, "ctrl+Home Down Home", "GUESTONE ");
        Work(program, "ctrl+End Return", "HOSTONE");
        (void)SaveHostsWith(path, {"GUESTONE", "HOSTONE"});
    }

    /// Ends the session from the host's Collaboration window, and waits until the host is through with it.
    void EndSession() {
        EXPECT_TRUE(Activate(program, "^Collaboration$"));
        Press("Escape");
        EXPECT_TRUE(Focus("^Penwick$"));
        Press("Return");
        // The guests are told first, and the host closes its Collaboration window only once it has left the router:
        // the keyboard then goes back to its script, and would take there what is typed meanwhile into a guest.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !ShowsWindow(program, "^Collaboration$"); }, kPatience))
            << "the host's Collaboration window stayed";
        WaitUntilIdle(program);
    }

    /// Once the host has ended the session, the guest saves its copy under that name; what it saved.
    std::string SaveGuests(QProcess& process, const std::string& name) {
        EXPECT_TRUE(Activate(process, "^Penwick$")) << "the guest was not asked to save its copy";
        Press("Return");
        return SaveInDialog(process, name);
    }

    /// Names the file in the copy's Save dialog and saves it there; what it saved. The names that the field offers
    /// as a path is typed come up in a list of their own, which takes the Return that comes while it opens: Return
    /// again, as a writer would, while the dialog stays.
    std::string SaveInDialog(QProcess& process, const std::string& name) {
        EXPECT_TRUE(Activate(process, "^Save")) << "the guest got no Save dialog";
        Press("ctrl+a");
        Type(QString::fromStdString(folder.Path(name)));
        std::string saved;
        QElapsedTimer sinceReturn;
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                if (!(saved = folder.Read(name)).empty())
                    return true;
                if ((!sinceReturn.isValid() || sinceReturn.hasExpired(2'000)) && ShowsWindow(process, "^Save")) {
                    Press("Return");
                    sinceReturn.start();
                }
                return false;
            },
            kPatience))
            << "the keyboard is with \"" << XDoTool({"getwindowfocus", "getwindowname"}).toStdString() << "\"";
        return saved;
    }

    /// Whether the copy shows a window of that title now.
    bool ShowsWindow(const QProcess& process, const QString& title) {
        return !XDoTool({"search", "--all", "--onlyvisible", "--pid", QString::number(process.processId()), "--name",
                         title})
                    .isEmpty();
    }

    /// Whether the copy shows a window of the script now.
    bool ShowsScript(const QProcess& process) { return ShowsWindow(process, "^Feature"); }

    /// Waits until the guest let in has the script: the wait for the host's answer is over, and the script follows
    /// the welcome in the same breath.
    void WaitUntilLetIn(const QProcess& process) {
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                return XDoTool({"search", "--all", "--onlyvisible", "--pid", QString::number(process.processId()),
                                "--name", "^Initiating Collaboration"})
                    .isEmpty();
            },
            kPatience));
        QTest::qWait(500);
    }

    /// Waits, a bounded time, for a line of the test's own guest.
    [[nodiscard]] bool MallorySays(const QString& line) {
        (void)QTest::qWaitFor(
            [&] {
                said += QString::fromUtf8(mallory.readAllStandardOutput());
                return said.split('\n').contains(line) || mallory.state() == QProcess::NotRunning;
            },
            kPatience);
        said += QString::fromUtf8(mallory.readAllStandardOutput());
        return said.split('\n').contains(line);
    }

    QProcess guest;
    QProcess late;
    /// A guest of the test's own, which takes control when it is let in.
    QProcess mallory;
    QString said;
};

TEST_F(RealProgramTwoWriters, BothCopiesOfAWorkedThroughScriptSaveTheSameTextEachChangeInItsWritersName) {
    const QString path = MakeFeature("Feature.pwx");
    const std::string original = folder.Read("Feature.pwx");
    const int harbours = Occurrences(Words(original), "harbour");
    ASSERT_GT(harbours, 10);
    const int lamps = Occurrences(Words(original), "lamp");
    ASSERT_GT(lamps, 10);

    QString id;
    ASSERT_NO_FATAL_FAILURE(HostWithAGuest(path, id));

    // The host tracks changes, for both: Tools > Track Changes > Turn On Tracking.
    ASSERT_TRUE(Activate(program, "^Feature"));
    ASSERT_TRUE(OpenMenus({"alt+t", "k"}));
    Press("o");

    // Each writer types where the other is not, then close by, with Enter and Tab between.
    Work(program, "ctrl+Home Down Home", "HOSTALPHA ");
    Work(guest, "ctrl+End Return", "GUESTBRAVO walks in.");
    Work(guest, "Return Tab");
    Work(program, "ctrl+Home Down End", " HOSTDELTA");
    Work(guest, "Tab", "");
    Work(guest, "ctrl+Home Down Home", "GUESTECHO ");
    Work(program, "Return", "HOSTFOXTROT waits.");

    // The host copies a scene's opening across elements and pastes it further down; the guest deletes across
    // elements where the script begins.
    Work(program,
         "ctrl+Home Down Down Down Down Down Down Down Down Down Down Down Down Home shift+Down shift+Down ctrl+c");
    Work(program, "ctrl+Home Down Down Down Down Down Down Down Down Home ctrl+v");
    Work(guest, "ctrl+Home Down Down Down Down Home shift+Down shift+Down Delete");

    // Undo and redo on both sides: the host's paste goes and comes back, the guest's typing goes.
    Work(program, "ctrl+z");
    Work(program, "ctrl+y");
    Work(guest, "ctrl+End", " GUESTGOLF");
    Work(guest, "ctrl+z");

    // The host replaces a word all through the script.
    ASSERT_TRUE(Activate(program, "^Feature"));
    Press("ctrl+f");
    ASSERT_TRUE(Focus("^Find/Goto"));
    Press("alt+n");
    Type("harbour");
    Press("alt+p");
    Type("HARBOR");
    // The program takes the keys in turn: Escape closes the window once every word is replaced.
    Press("alt+a");
    Press("Escape");
    for (const QProcess* writer : {&program, &guest})
        WaitUntilIdle(*writer);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !Shows("^Find/Goto"); }, kPatience));

    // Each writer makes a note of a word and types on its card.
    Work(program, "ctrl+Home Down Down Down End ctrl+shift+Left ctrl+alt+n", "HOSTNOTE about the lamp");
    Press("Escape");
    // The guest's card opens as the host files the note, and sends it back.
    Work(guest, "ctrl+Home Down Down Down Down Down Down Down Down End ctrl+shift+Left ctrl+alt+n");
    (void)SaveHostsWith(path, {}, R"(WriterName="Bea")");
    WaitUntilIdle(guest);
    ASSERT_TRUE(Activate(guest, "^Feature"));
    Type("GUESTNOTE about the ending");
    Press("Escape");

    // The guest replaces another word all through the script.
    ASSERT_TRUE(Activate(guest, "^Feature"));
    Press("ctrl+f");
    ASSERT_TRUE(Activate(guest, "^Find/Goto"));
    Press("alt+n");
    Type("lamp");
    Press("alt+p");
    Type("LANTERN");
    // The program takes the keys in turn: Escape closes the window once every word is replaced.
    Press("alt+a");
    Press("Escape");
    for (const QProcess* writer : {&program, &guest})
        WaitUntilIdle(*writer);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !Shows("^Find/Goto"); }, kPatience));

    // Enter after the character's empty cue opens its dialogue. The guest's own copy takes that paragraph only once the
    // host has sent the Enter back, and a key goes out in the font at the guest's caret: typed sooner, the first
    // letter would carry the cue's capitals and make a run of its own.
    Work(guest, "ctrl+End Return");
    for (const QProcess* writer : {&program, &guest})
        WaitUntilIdle(*writer);
    Work(guest, "", "GUESTLAST");
    Work(program, "ctrl+End", "");

    const std::vector<std::string> typed = {"HOSTALPHA", "GUESTBRAVO",  "HOSTDELTA",
                                            "GUESTECHO", "HOSTFOXTROT", "GUESTLAST"};
    const std::string hosts = SaveHostsWith(path, typed);

    // The host ends the session; the guest saves its copy under a name of its own.
    EndSession();
    const std::string guests = SaveGuests(guest, "Guest.pwx");

    EXPECT_EQ(Words(guests), Words(hosts));
    for (const std::string& word : typed) {
        EXPECT_EQ(Occurrences(Words(hosts), word), 1) << word;
        EXPECT_EQ(Occurrences(Words(guests), word), 1) << word;
    }
    EXPECT_EQ(Notes(guests), Notes(hosts));
    EXPECT_EQ(Occurrences(Notes(hosts), "HOSTNOTE about the lamp"), 1) << Notes(hosts);
    EXPECT_EQ(Occurrences(Notes(hosts), "GUESTNOTE about the ending"), 1) << Notes(hosts);
    EXPECT_EQ(Occurrences(Words(hosts), "GUESTGOLF"), 0) << "the guest's undo did not take its typing back";
    // The replaced words stay in the script as tracked deletions.
    EXPECT_GE(Occurrences(Words(hosts), "HARBOR"), harbours);
    EXPECT_GE(Occurrences(Words(hosts), "LANTERN"), lamps);
    for (const std::string& copy : {hosts, guests}) {
        EXPECT_EQ(WriterOfAddition(copy, "HOSTALPHA"), "Ann");
        EXPECT_EQ(WriterOfAddition(copy, "HOSTFOXTROT"), "Ann");
        EXPECT_EQ(WriterOfAddition(copy, "GUESTBRAVO"), "Bea");
        EXPECT_EQ(WriterOfAddition(copy, "GUESTECHO"), "Bea");
        EXPECT_EQ(WriterOfAddition(copy, "GUESTLAST"), "Bea");
        EXPECT_EQ(WriterOfAddition(copy, "HARBOR"), "Ann");
        EXPECT_EQ(WriterOfAddition(copy, "LANTERN"), "Bea");
    }
}

// The guest's link drops after it has typed; it is told, reconnects and is let in again, and goes on typing, and a
// third writer joins late. The guest's copy is the host's again, in its one window, and every copy ends the same,
// nothing that reached the host lost or doubled.
TEST_F(RealProgramTwoWriters, AGuestWhoseLinkDropsRejoinsAndEveryCopyEndsTheSame) {
    const QString path = MakeFeature("Feature.pwx");
    QString id;
    ASSERT_NO_FATAL_FAILURE(HostWithAGuest(path, id));

    TypeAWordEach(path);

    router.CutNewest();
    ASSERT_FALSE(WindowOf(guest, "^Penwick$").isEmpty()) << "the guest was not told that its link dropped";
    ASSERT_TRUE(Activate(guest, "^Penwick$"));
    Press("Return");
    // The host's own question: the guest's, just answered, may still show while a busy guest gets round to it.
    ASSERT_TRUE(Activate(program, "^Penwick$")) << "the host was not asked to let the guest in again";
    Press("Return");
    ASSERT_NO_FATAL_FAILURE(WaitUntilLetIn(guest));

    Work(guest, "ctrl+End Return", "GUESTTWO");
    Work(program, "ctrl+Home Down End", " HOSTTWO");
    (void)SaveHostsWith(path, {"GUESTTWO", "HOSTTWO"});

    ASSERT_NO_FATAL_FAILURE(Join(late, id, "late", "^Feature", 2560, GuestsSettings("Cy")));
    ASSERT_NO_FATAL_FAILURE(WaitUntilLetIn(late));
    Work(late, "ctrl+Home Down Down Home", "LATEONE ");
    Work(guest, "ctrl+Home Down Down End", " GUESTTHREE");

    const std::vector<std::string> typed = {"GUESTONE", "HOSTONE", "GUESTTWO", "HOSTTWO", "LATEONE", "GUESTTHREE"};
    const std::string hosts = SaveHostsWith(path, typed);
    EndSession();
    const std::string guests = SaveGuests(guest, "Guest.pwx");
    const std::string lates = SaveGuests(late, "Late.pwx");
    // Saved and closed, the guest's copy leaves no script behind, where a stale second copy stayed open.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !ShowsScript(guest); }, 10'000))
        << "the guest still shows a copy of the script";
    EXPECT_EQ(Words(guests), Words(hosts));
    EXPECT_EQ(Words(lates), Words(hosts));
    for (const std::string& word : typed)
        EXPECT_EQ(Occurrences(Words(hosts), word), 1) << word;
}

// The router goes down mid-session: each writer is told that the connection was lost and, declining to reconnect,
// keeps its copy, which is what both had typed until then; the guest saves its copy under a name of its own.
TEST_F(RealProgramTwoWriters, WhenTheRouterGoesDownEachWriterIsToldAndKeepsTheScriptAsItStood) {
    const QString path = MakeFeature("Feature.pwx");
    QString id;
    ASSERT_NO_FATAL_FAILURE(HostWithAGuest(path, id));

    TypeAWordEach(path);

    router.Kill();
    // Both questions are up before either is answered, so that neither comes up under the key meant for the other.
    for (QProcess* writer : {&program, &guest})
        ASSERT_FALSE(WindowOf(*writer, "^Penwick$").isEmpty()) << "a writer was not told that the connection was lost";
    for (QProcess* writer : {&program, &guest}) {
        ASSERT_TRUE(Activate(*writer, "^Penwick$"));
        Press("Escape");
    }
    const std::string hosts = SaveHostsWith(path, {"GUESTONE", "HOSTONE"});
    ASSERT_TRUE(Activate(guest, "^Feature"));
    Press("ctrl+s");
    const std::string guests = SaveInDialog(guest, "Guest.pwx");
    ASSERT_FALSE(guests.empty());
    EXPECT_EQ(Words(guests), Words(hosts));
    for (const char* word : {"GUESTONE", "HOSTONE"})
        EXPECT_EQ(Occurrences(Words(guests), word), 1) << word;
}

// A third writer asks for control, and the host passes it; then the host ends the session while that writer holds
// it. Every guest is told that the session is over, and the guest in a copy of the program saves what the host has.
TEST_F(RealProgramTwoWriters, TheHostEndsTheSessionWhileAGuestHoldsControl) {
    const QString path = MakeFeature("Feature.pwx");
    QString id;
    ASSERT_NO_FATAL_FAILURE(HostWithAGuest(path, id));
    TypeAWordEach(path);

    mallory.setProgram("/usr/bin/python3");
    mallory.setArguments({QString::fromStdString(CollabRouterFixture::RouterFolder() + "/hostile_guest.py"), "--port",
                          QString::number(router.GetPort()), "--authority",
                          QString::fromStdString(router.GetAuthorityPath()), "--room", id, "--version",
                          PENWICK_VERSION, "--take-control"});
    mallory.start();
    ASSERT_TRUE(MallorySays("asked")) << said.toStdString();
    ASSERT_TRUE(Activate(program, "^Penwick$")) << "the host was not asked to let the third writer in";
    Press("Return");
    ASSERT_TRUE(Activate(program, "^Penwick$")) << "the host was not asked to pass control";
    Press("Return");
    ASSERT_TRUE(MallorySays("holding")) << said.toStdString();

    Work(guest, "ctrl+Home Down End", " GUESTTWO");
    Work(program, "ctrl+Home Down Down Down End", " HOSTTWO");
    EndSession();
    EXPECT_TRUE(MallorySays("ended")) << said.toStdString();
    const std::string guests = SaveGuests(guest, "Guest.pwx");
    const std::string hosts = SaveHostsWith(path, {"GUESTTWO", "HOSTTWO"});
    EXPECT_EQ(Words(guests), Words(hosts));
    for (const char* word : {"GUESTONE", "HOSTONE", "GUESTTWO", "HOSTTWO"})
        EXPECT_EQ(Occurrences(Words(hosts), word), 1) << word;
}

} // namespace
