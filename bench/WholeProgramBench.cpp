// One sitting of a writer: open a script, type near its top, save, and lean back. The editor is Penwick's own main
// window or, to compare it with, a QTextEdit. The figures are printed as JSON, for scripts/bench to tabulate.

#include "SoundServer.h"
#include "app/PXPenwickApp.h"
#include "core/commands/CommandId.h"
#include "core/files/PWProgramPaths.h"
#include "core/ranges/RangeSpecs.h"
#include "document/PWEngineDocument.h"
#include "document/PWSPDocument.h"
#include "navigator/shell/PWNavigatorPalette.h"
#include "online/PWFirstRun.h"
#include "platform/files/PWFileSpec.h"
#include "platform/linux/PXCodePages.h"
#include "platform/prefs/PWAppPrefs.h"
#include "platform/prefs/PWPreference.h"
#include "platform/qt/PXPlatformServices.h"
#include "platform/qt/dialogs/PXDialogFactory.h"
#include "platform/spelling/PWSpellCheckEngine.h"
#include "productivity/PWProductivityMgr.h"
#include "script/PWScript.h"
#include "script/cast/PWActor.h"
#include "script/cast/PWVoicePrefs.h"
#include "script/text/PWSPText.h"
#include "spelling/PWSPAutoSpellChecker.h"
#include "spelling/PWScriptSpelling.h"
#include "spelling/PWSpellCheck.h"
#include "speech/PWTextToSpeechEngine.h"
#include "text/pages/PWMultiPageText.h"
#include "views/commands/PXCommandRouter.h"
#include "views/documents/PXDocumentFrame.h"
#include "views/documents/PXDocumentTabs.h"
#include "views/documents/PXEngineDocument.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTextEdit>
#include <QTimer>
#include <QXmlStreamReader>
#include <QtTest/QTest>
#include <array>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <fmt/format.h>
#include <functional>
#include <numeric>
#include <optional>
#include <set>
#include <stdexcept>
#include <sys/resource.h>
#include <vector>

using namespace std::chrono_literals;

namespace {

constexpr QSize kWindowSize(1200, 1000);
/// The cast lists of a long script are checked a little at a time, and that takes most of this.
constexpr auto kSettlingTime = 70s;
constexpr auto kIdleTime = 5s;
constexpr int kSaves = 3;
/// With "timeout", the writing statistics' time-out, and how many keys come each after a pause longer than it.
constexpr int kShortTimeOut = 1; // seconds
constexpr int kKeysAfterTimeOut = 5;

constexpr char kUndo = '\x1a';
/// Typed over and over: action with a slip to correct and some to take back, a cue that Typewise completes, and a
/// speech. Each round pushes the rest of the script down by several lines.
constexpr std::string_view kRound = "\nShe waits by teh door and counts the boats that come in with the morning "
                                    "tide\b\b\b\bmist. Nobody\x1a\n\tmar\nIs that all of them?";

/// Spell-as-you-type, the Navigator's scene table and the Story Map: all three as they are left, all shown, or all
/// hidden.
enum class Windows { AsTheyAre, Shown, Hidden };

/// Runs the event loop, and with it the editor's background work.
void Wait(std::chrono::milliseconds time) {
    QEventLoop loop;
    QTimer::singleShot(time, &loop, &QEventLoop::quit);
    loop.exec();
}

/// The program's dialogs, but for what waits on an answer: a sitting has nobody to give one, and would wait for ever,
/// as it would on a message that the disk is full. Each message and question is kept instead and answered Cancel,
/// and the sitting then ends with them as its failure.
class UnansweredDialogFactory final : public PXDialogFactory {
public:
    /// What was asked, oldest first.
    [[nodiscard]] static const std::vector<std::string>& GetAsked() { return Asked(); }

protected:
    Answer MessageImp(const PWMessageRequest& request) override {
        Keep(request.text, request.detail);
        return {};
    }
    PW3BttnResult ThreeButtonMessage(const PWThreeButtonRequest& request) override {
        Keep(request.text, request.detail);
        return PW3BttnResult::Dismissed;
    }
    InputResponse InputImp(const PWInputRequest& request, const Filter& /*filter*/) override {
        Keep(request.prompt, request.title);
        return {};
    }

private:
    static std::vector<std::string>& Asked() {
        static std::vector<std::string> asked;
        return asked;
    }
    static void Keep(const std::string& text, const std::string& detail) {
        Asked().push_back(detail.empty() ? fmt::format("\u201C{}\u201D", text)
                                         : fmt::format("\u201C{}\u201D ({})", text, detail));
    }
};

/// Throws when the program has asked something that nobody answered.
void FailIfAsked(std::string_view when) {
    const std::vector<std::string>& asked = UnansweredDialogFactory::GetAsked();
    if (asked.empty())
        return;
    std::string all;
    for (const std::string& question : asked)
        all += (all.empty() ? "" : "; ") + question;
    throw std::runtime_error(fmt::format("The program stopped to ask, {}: {}", when, all));
}

class Editor {
public:
    virtual ~Editor() = default;
    [[nodiscard]] virtual QWidget& GetWindow() = 0;
    /// Lays all of the script out, and returns the number of its pages.
    virtual int Open() = 0;
    /// Shows or hides what a writer keeps beside the script, before and after the script opens.
    virtual void BeforeOpening(Windows /*windows*/) {}
    virtual void AfterOpening(Windows /*windows*/) {}
    virtual void Save() {}
    virtual void StartReading() {}
    /// Pages through the whole script and back to its top, leaving time for what is done to each page shown.
    /// Returns how many times it paged down.
    virtual int ShowEveryPage(QWindow* window) = 0;
    /// Opens a copy of the script beside it, in which spelling ignores every word that it would mark, and brings it to
    /// the front. False where the editor has no spelling.
    virtual bool OpenTwin() { return false; }
    /// Brings the script, or with `twin` its copy, to the front.
    virtual void Show(bool /*twin*/) {}
};

/// Longer than the half second between two steps of spell-as-you-type, each of which marks what is in view.
constexpr auto kSpellingPause = 600ms;

/// Page Down until the caret stands still, pausing after each for the background work.
int PageThrough(QWindow* window, const std::function<int()>& caret, std::chrono::milliseconds pause) {
    int pageDowns = 0;
    for (int before = -1; caret() != before; ++pageDowns) {
        before = caret();
        QTest::keyClick(window, Qt::Key_PageDown);
        Wait(pause);
    }
    Wait(1s);
    QTest::keyClick(window, Qt::Key_Home, Qt::ControlModifier);
    Wait(1s);
    return pageDowns;
}

/// What a sitting does besides opening, typing and saving: the words after the count of keys.
struct Options {
    /// "idle": leans back for a while at the end.
    bool idle = false;
    /// "marked": shows every page before the keys, so that spelling has marked it all.
    bool marked = false;
    /// "paired" (penwick only, with "marked"): a copy of the script is opened beside it and shown through as well,
    /// checked as the script is but with every word that would be marked ignored, and the keys go to the two in
    /// short runs, each key marked with whether it went to the marked script. Each gets as many keys.
    bool paired = false;
    /// "untracked": with the writing statistics off, as the writer may choose.
    bool untracked = false;
    /// "timeout": with a short time-out of the statistics, and keys after it.
    bool timeOut = false;
    /// "alternating": the statistics switched on and off between short runs of keys, each key marked with whether
    /// they were on; with "untracked" the first run is typed with them off. The keys after the time-out have them on.
    bool alternating = false;
    /// "reading": the table read reads the script from its top while the keys are typed, its highlight not
    /// following, so that the keys stay where they are typed.
    bool reading = false;
    /// "cold" (with "timeout"): the first key after the time-out comes after a pause of 15 s, with the processor's
    /// caches emptied just before it, for callgrind to count what it reaches: `--cache-sim=yes --collect-atstart=no
    /// --toggle-collect='*EmptyCaches*' --toggle-collect='(anonymous namespace)::TimeColdKey(QWindow*, char)'`, the
    /// second pattern whole, since the key's lambda inside bears the name too; then the key's own costs, inclusive.
    bool cold = false;
    /// "typed" (with "cold"): that key comes 1 ms after the key before it instead, as a key of the sitting does, and so
    /// wakes nothing: the same key in the same place, to set against the one after the pause. Under callgrind the
    /// timers that come due while the caches are emptied run within that key too, so it is the key's own handling
    /// (the key event's) that compares.
    bool typed = false;
    /// "inside": the keys go in at the start of the script's second paragraph rather than after its first, so that
    /// in a script of one long paragraph they land in it.
    bool inside = false;
    /// "shown" or "hidden": spell-as-you-type, the Navigator's scene table and the Story Map.
    Windows windows = Windows::AsTheyAre;
};

class PenwickEditor final : public Editor {
public:
    PenwickEditor(const std::string& path, const Options& options) : mFile(path) {
        // A writer who has used the program before: the first start's windows would wait for an answer.
        PWPreference().Save(PWFirstRun::kKey, false);
        // The settings outlive a sitting: each says what it measures.
        PWProductivityMgr::SetTracking(!options.untracked);
        PWProductivityMgr::SetTimeOut(options.timeOut ? kShortTimeOut : PWProductivityMgr::kDefaultTimeOut);
        // The Navigator comes back at start where the last sitting left it shown, and a sitting with all three
        // hidden would then make it and hide it again, and type with what that leaves behind: each of these sittings
        // starts as a first start does, without it.
        if (options.windows != Windows::AsTheyAre)
            PWPreference().Save(PWNavigatorPalette::kVisibleKey, false);
        mApp.StartSession({});
    }

    QWidget& GetWindow() override { return mApp.GetMainFrame(); }

    int Open() override {
        mApp.OpenDocument(mFile);
        mFrames[0] = GetTabs().GetActiveFrame();
        return GetDocument().GetEngineDocument().GetPageCount();
    }

    bool OpenTwin() override {
        const QString original = QString::fromStdString(mFile.GetFullPath());
        const QString copy = QString(original).replace(".pwx", "-unmarked.pwx");
        QFile::remove(copy);
        if (!QFile::copy(original, copy))
            qFatal("The script could not be copied.");
        mApp.OpenDocument(PWFileSpec(copy.toStdString()));
        mFrames[1] = GetTabs().GetActiveFrame();
        if (mFrames[1] == mFrames[0])
            qFatal("The copy of the script did not open beside it.");
        IgnoreEveryFinding();
        return true;
    }

    void Show(bool twin) override {
        if (GetTabs().GetActiveFrame() != mFrames[twin ? 1 : 0])
            GetTabs().ActivateFrame(*mFrames[twin ? 1 : 0]);
    }

    // The Story Map strip follows the preference as a script's window opens; spelling and the Navigator follow at once.
    void BeforeOpening(Windows windows) override {
        if (windows == Windows::AsTheyAre)
            return;
        const bool shown = windows == Windows::Shown;
        PWAppPrefs::GetAppPrefs().SetShowOutlineEditor(shown);
        PWSpellCheckEngine::SetAutoSpellCheckEnabled(shown);
    }

    void AfterOpening(Windows windows) override {
        if (windows == Windows::Shown) {
            if (!PXCommandRouter::Get().Execute(CommandId::ShowSceneNavigator))
                qFatal("The Navigator's scene table did not open.");
        } else if (windows == Windows::Hidden) {
            if (PWNavigatorPalette* navigator = PWNavigatorPalette::GetInstance())
                navigator->Hide();
        }
        // The keys go to the script, as they do once the writer clicks it.
        mApp.GetMainFrame().activateWindow();
        if (!QTest::qWaitForWindowActive(&mApp.GetMainFrame()))
            qFatal("The window did not get the keyboard back.");
        Wait(500ms);
    }

    void Save() override {
        const bool saved = GetDocument().Save();
        FailIfAsked("while saving");
        if (!saved)
            throw std::runtime_error("The script was not saved.");
    }

    void StartReading() override {
        // make-script writes no voices, which would leave nothing to read: the script gets the actors of a script
        // begun in the program, and its narrator the first of them.
        if (auto* document = dynamic_cast<PWSPDocument*>(&GetDocument().GetEngineDocument());
            document && document->GetScript()->GetActorList().empty()) {
            PWScript& script = *document->GetScript();
            script.GetActorList() = PWActor::GenerateDefaultActors();
            PWCharacter narrator("Narrator");
            narrator.SetActor(script.GetActorList().front().GetName());
            script.GetVoicePrefs().SetNarratorCharacter(narrator);
        }
        // Where nothing could be heard the program says so in a message, which would wait for an answer for ever.
        const PWTextToSpeechEngine* engine = PWTextToSpeechEngine::GetTextToSpeechEngine();
        if (!engine || !engine->GetSilenceReason().empty())
            qFatal("The table read cannot be heard here: %s", engine ? engine->GetSilenceReason().c_str() : "no speech");
        PXCommandRouter& commands = PXCommandRouter::Get();
        if (!commands.Execute(CommandId::ReadAlong) || !commands.Execute(CommandId::StartReading))
            qFatal("The table read did not start.");
    }

    // Without a dictionary spelling has nothing to mark, but the pages go by at the same pace: the pace changes the
    // keys after it by itself, so a sitting that paged faster would not tell what the marks cost.
    int ShowEveryPage(QWindow* window) override {
        return PageThrough(
            window, [&] { return GetDocument().GetEngineDocument().GetText()->GetSelectionOffsets().start; },
            kSpellingPause);
    }

private:
    PXDocumentTabs& GetTabs() { return mApp.GetMainFrame().GetTabs(); }
    PXDocument& GetDocument() { return GetTabs().GetActiveFrame()->GetPlatformDocument(); }

    /// The spelling of the script in the frame, which its window's checker shares.
    static std::shared_ptr<PWSpellCheck> GetSpelling(PXDocumentFrame& frame) {
        auto* script = dynamic_cast<PWSPText*>(frame.GetPlatformDocument().GetEngineDocument().GetText());
        if (!script)
            qFatal("The document is not a script.");
        return AcquireScriptSpellChecker(*script, {})->GetSpellManager();
    }

    static std::vector<PWSpellResult> FindAll(PXDocumentFrame& frame) {
        const int length = frame.GetPlatformDocument().GetEngineDocument().GetText()->GetLength();
        return GetSpelling(frame)->CheckRange(PWRangeSpec(0, length), SpellCheckMode::AsYouType);
    }

    /// Spelling finds nothing more to mark in the copy, though it checks every word of it as the script's: each word
    /// that it would mark is ignored everywhere, and each repeated word where it stands, as the writer's Ignore All
    /// and Ignore do. Every key moves the places ignored along, so the script gets as many, each on the space before
    /// a repeated word, where they excuse nothing that it marks.
    void IgnoreEveryFinding() {
        const std::shared_ptr<PWSpellCheck> copy = GetSpelling(*mFrames[1]);
        PWMultiPageText& text = *mFrames[1]->GetPlatformDocument().GetEngineDocument().GetText();
        std::vector<PWRange> ignoredOnce;
        for (int pass = 0; pass < 3; ++pass) {
            const std::vector<PWSpellResult> findings = FindAll(*mFrames[1]);
            if (findings.empty())
                break;
            for (const PWSpellResult& finding : findings) {
                const PWRange& range = finding.findingRange;
                if (finding.findingKind == SpellFinding::Misspelled) {
                    copy->IgnoreAll(text.GetText(PWRangeSpec(range.start, range.end)));
                } else {
                    copy->AddIgnoredRange(range);
                    ignoredOnce.push_back(range);
                }
            }
        }
        if (!FindAll(*mFrames[1]).empty())
            qFatal("Spelling still finds words to mark in the copy of the script.");
        const std::shared_ptr<PWSpellCheck> script = GetSpelling(*mFrames[0]);
        const std::size_t marked = FindAll(*mFrames[0]).size();
        for (const PWRange& range : ignoredOnce)
            script->AddIgnoredRange(PWRange(range.start - 1, range.start));
        if (FindAll(*mFrames[0]).size() != marked)
            qFatal("The places ignored in the script excuse some of what it marks.");
    }

    PXPlatformServices mServices;
    const PWScopedInstance<PWDialogFactory> mDialogs{std::make_unique<UnansweredDialogFactory>()};
    PXPenwickApp mApp;
    PWFileSpec mFile;
    std::array<PXDocumentFrame*, 2> mFrames{};
};

/// The same paragraphs, margins and paper. It is handed the paragraphs ready parsed, which is to its advantage.
class PeerEditor final : public Editor {
public:
    explicit PeerEditor(const std::string& path) {
        ReadScript(path);
        QFont font("Courier Prime");
        font.setPixelSize(kLineHeight);
        mEdit.setFont(font);
        mEdit.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        mEdit.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        mEdit.show();
    }

    QWidget& GetWindow() override { return mEdit; }

    int ShowEveryPage(QWindow* window) override {
        return PageThrough(
            window, [&] { return mEdit.textCursor().position(); }, kSpellingPause);
    }

    int Open() override {
        QTextDocument& document = *mEdit.document();
        document.setUndoRedoEnabled(false);
        document.setDocumentMargin(kInch);
        document.setPageSize(kPaper);
        QTextCursor cursor(&document);
        cursor.beginEditBlock();
        for (const auto& [element, text] : mParagraphs) {
            if (!cursor.atStart())
                cursor.insertBlock();
            cursor.setBlockFormat(mFormats.at(element));
            cursor.insertText(text);
        }
        cursor.endEditBlock();
        document.setUndoRedoEnabled(true);
        return document.pageCount();
    }

private:
    // In pixels.
    static constexpr double kInch = 96;
    static constexpr double kPoint = kInch / 72;
    static constexpr int kLineHeight = 16;
    static constexpr QSizeF kPaper{8.5 * kInch, 11 * kInch};

    static QTextBlockFormat ToFormat(const QXmlStreamAttributes& spec) {
        QTextBlockFormat format;
        format.setLeftMargin(spec.value("LeftIndent").toDouble() * kInch - kInch);
        format.setRightMargin(kPaper.width() - kInch - spec.value("RightIndent").toDouble() * kInch);
        format.setTopMargin(spec.value("SpaceBefore").toDouble() * kPoint);
        format.setLineHeight(kLineHeight, QTextBlockFormat::FixedHeight);
        format.setAlignment(spec.value("Alignment") == u"Right" ? Qt::AlignRight : Qt::AlignLeft);
        return format;
    }

    void ReadScript(const std::string& path) {
        QFile file(QString::fromStdString(path));
        if (!file.open(QIODevice::ReadOnly))
            qFatal("The script cannot be read.");
        for (QXmlStreamReader xml(&file); !xml.atEnd();) {
            if (xml.readNext() != QXmlStreamReader::StartElement || !xml.attributes().hasAttribute("Type"))
                continue;
            const QString element = xml.attributes().value("Type").toString();
            if (xml.name() == u"ParagraphSpec")
                mFormats[element] = ToFormat(xml.attributes());
            else if (xml.name() == u"Paragraph" && xml.readNextStartElement())
                mParagraphs.emplace_back(element, xml.readElementText());
        }
    }

    std::map<QString, QTextBlockFormat> mFormats;
    std::vector<std::pair<QString, QString>> mParagraphs;
    QTextEdit mEdit;
};

/// The milliseconds until the work is done and painted: by the clock on the wall, and of the processor. Beside them,
/// what the window's thread met of the system in that time: the pages it faulted in, and how often it gave way to
/// other work or was made to.
QJsonObject Time(const std::function<void()>& work) {
    rusage before{};
    getrusage(RUSAGE_THREAD, &before);
    const auto wallStart = std::chrono::steady_clock::now();
    const std::clock_t processorStart = std::clock();
    work();
    // The second pass paints what the first one's events have invalidated.
    QApplication::processEvents();
    QApplication::processEvents();
    const std::chrono::duration<double, std::milli> wall = std::chrono::steady_clock::now() - wallStart;
    const double processor = 1000.0 * static_cast<double>(std::clock() - processorStart) / CLOCKS_PER_SEC;
    rusage after{};
    getrusage(RUSAGE_THREAD, &after);
    return {{"wall", wall.count()},
            {"processor", processor},
            {"faults", static_cast<double>(after.ru_minflt - before.ru_minflt)},
            {"switches", static_cast<double>(after.ru_nvcsw - before.ru_nvcsw)},
            {"preempted", static_cast<double>(after.ru_nivcsw - before.ru_nivcsw)}};
}

/// The key comes in through the window system, and so passes the shortcuts as a real one does.
void Press(QWindow* window, char key) {
    if (key == kUndo)
        QTest::keyClick(window, Qt::Key_Z, Qt::ControlModifier);
    else
        QTest::keyClick(window, key == '\n' ? '\r' : key);
}

/// Long enough for what switching the statistics does (ending or starting a session, which measures the script) to be
/// done before the next key.
constexpr auto kSwitchPause = 100ms;
/// With "alternating", the statistics are switched, or left as they are, every this many keys. A round is an odd
/// number of these, so that in every four rounds each of its keys is typed as often with the statistics on as off.
constexpr std::size_t kSwitchingBlock = 11;
static_assert(kRound.size() % kSwitchingBlock == 0 && kRound.size() / kSwitchingBlock % 2 == 1);

/// Blocks of keys with the statistics on, off, off, on, and again, so that the keys of either kind stand on average
/// at the same place in the script and the view, and as many of each come just after a switch.
bool IsTrackedBlock(std::size_t block, bool firstTracked) {
    return (block % 4 == 0 || block % 4 == 3) == firstTracked;
}

void SwitchTracking(bool on) {
    if (on == PWProductivityMgr::IsTracking())
        return;
    PWProductivityMgr::SetTracking(on);
    Wait(kSwitchPause);
}

/// With "paired", the marked script and its copy take runs of keys in the same order, one way and back, so that
/// as many of each come just after a switch. Each types the round from its start, and as many keys.
QJsonArray TimePairedKeys(Editor& editor, QWindow* window, int count) {
    for (const bool twin : {true, false}) {
        editor.Show(twin);
        QTest::keyClick(window, Qt::Key_Home, Qt::ControlModifier);
        QTest::keyClick(window, Qt::Key_End);
    }
    std::array<std::size_t, 2> typed{};
    bool shownTwin = false;
    QJsonArray times;
    for (std::size_t block = 0;
         typed[0] < static_cast<std::size_t>(count) || typed[1] < static_cast<std::size_t>(count); ++block) {
        bool twin = !IsTrackedBlock(block, true);
        if (typed[twin ? 1 : 0] >= static_cast<std::size_t>(count))
            twin = !twin;
        if (twin != shownTwin) {
            editor.Show(twin);
            shownTwin = twin;
            Wait(kSwitchPause);
        }
        std::size_t& index = typed[twin ? 1 : 0];
        for (std::size_t key = 0; key < kSwitchingBlock && index < static_cast<std::size_t>(count); ++key, ++index) {
            Wait(1ms);
            QJsonObject time = Time([&] { Press(window, kRound[index % kRound.size()]); });
            time["marked"] = !twin;
            times.append(time);
        }
    }
    editor.Show(false);
    return times;
}

QJsonArray TimeKeys(QWindow* window, int count, const Options& options) {
    QTest::keyClick(window, Qt::Key_Home, Qt::ControlModifier);
    QTest::keyClick(window, Qt::Key_End);
    if (options.inside) {
        QTest::keyClick(window, Qt::Key_Down);
        QTest::keyClick(window, Qt::Key_Home);
    }
    QJsonArray times;
    for (std::size_t index = 0; index < static_cast<std::size_t>(count); ++index) {
        if (options.alternating && index % kSwitchingBlock == 0)
            SwitchTracking(IsTrackedBlock(index / kSwitchingBlock, !options.untracked));
        Wait(1ms);
        QJsonObject time = Time([&] { Press(window, kRound[index % kRound.size()]); });
        if (options.alternating)
            time["tracked"] = PWProductivityMgr::IsTracking();
        times.append(time);
    }
    return times;
}

/// Counts the paint events of every widget, which is every paint that reaches the screen.
class PaintCounter final : public QObject {
public:
    PaintCounter() { QApplication::instance()->installEventFilter(this); }

    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        count += counting && event->type() == QEvent::Paint ? 1 : 0;
        return false;
    }

    int count = 0;
    bool counting = true;
};

/// A second of leaning back once the background work is done: the processor time, and how often the event loop turns
/// to wait. One loop runs throughout, since a loop that ends leaves a wake-up behind for the next. Its timers are
/// precise, so that the measurement starts at any moment of a caret's blink, whose timer Qt may round.
QJsonObject MeasureIdling() {
    QEventLoop loop;
    bool measuring = false;
    int waits = 0;
    PaintCounter paints;
    std::clock_t processorStart = 0;
    double busy = 0;
    const QObject listener;
    QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, &listener,
                     [&] { waits += measuring ? 1 : 0; });
    QTimer::singleShot(kSettlingTime, Qt::PreciseTimer, &loop, [&] {
        measuring = true;
        paints.count = 0;
        processorStart = std::clock();
    });
    QTimer::singleShot(kSettlingTime + kIdleTime, Qt::PreciseTimer, &loop, [&] {
        busy = 1000.0 * static_cast<double>(std::clock() - processorStart) / CLOCKS_PER_SEC;
        measuring = false;
        paints.counting = false;
        loop.quit();
    });
    loop.exec();
    const double seconds = kIdleTime / 1.0s;
    // The measurement's own end wakes the last wait.
    return {{"processorPerSecond", busy / seconds},
            {"turnsPerSecond", (waits - 1) / seconds},
            {"paintsPerSecond", paints.count / seconds}};
}

double GetPeakMebibytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024;
}

/// With "cold", the pause before the first key after the time-out, long enough for the background work of a pause to
/// be done under callgrind too.
constexpr auto kColdPause = 15s;
/// Twice the last level of this machine's caches.
constexpr std::size_t kCacheFlush = 64 << 20;

/// Reads more memory than the caches hold, so that under callgrind's simulated caches the next key finds nothing of
/// its own there: what it misses is what it reaches. Its own function, for `--toggle-collect`.
[[gnu::noinline]] std::size_t EmptyCaches() {
    static std::vector<std::size_t> memory(kCacheFlush / sizeof(std::size_t), 1);
    return std::accumulate(memory.begin(), memory.end(), std::size_t{0});
}

/// The key and its paint alone, in a function of their own for `--toggle-collect`.
[[gnu::noinline]] QJsonObject TimeColdKey(QWindow* window, char key) {
    return Time([&] { Press(window, key); });
}

/// Keys each after a pause longer than the statistics' time-out: the pause ends a writing session, the key starts one.
QJsonArray TimeKeysAfterTimeOut(QWindow* window, bool cold, bool typed) {
    QJsonArray times;
    for (int index = 0; index < kKeysAfterTimeOut; ++index) {
        const char key = kRound[index % kRound.size()];
        if (cold && index == 0) {
            // Under callgrind the flush alone outlasts the short time-out.
            if (typed)
                PWProductivityMgr::SetTimeOut(PWProductivityMgr::kDefaultTimeOut);
            Wait(typed ? 1ms : kColdPause);
            volatile std::size_t sum = EmptyCaches();
            static_cast<void>(sum);
            times.append(TimeColdKey(window, key));
            continue;
        }
        Wait(std::chrono::milliseconds(kShortTimeOut * 1000 + 500));
        times.append(Time([&] { Press(window, key); }));
    }
    return times;
}

QJsonObject Measure(Editor& editor, int keys, const Options& options) {
    QWidget& window = editor.GetWindow();
    window.setWindowState(Qt::WindowNoState);
    window.resize(kWindowSize);
    window.activateWindow();
    if (!QTest::qWaitForWindowActive(&window))
        qFatal("The window did not get the keyboard.");

    QJsonObject figures;
    int pages = 0;
    editor.BeforeOpening(options.windows);
    figures["open"] = Time([&] { pages = editor.Open(); });
    figures["pages"] = pages;
    editor.AfterOpening(options.windows);
    if (options.paired && !editor.OpenTwin())
        qFatal("This editor has no spelling to pair.");
    if (options.marked) {
        // The copy, opened last, is shown through first.
        figures["pageDowns"] = editor.ShowEveryPage(window.windowHandle());
        if (options.paired) {
            editor.Show(false);
            Wait(kSwitchPause);
            editor.ShowEveryPage(window.windowHandle());
        }
    }
    if (options.reading) {
        editor.StartReading();
        Wait(1s);
    }
    figures["keys"] = options.paired ? TimePairedKeys(editor, window.windowHandle(), keys)
                                     : TimeKeys(window.windowHandle(), keys, options);
    if (options.alternating)
        SwitchTracking(true);
    if (options.timeOut)
        figures["afterTimeOut"] = TimeKeysAfterTimeOut(window.windowHandle(), options.cold, options.typed);
    QJsonArray saves;
    for (int save = 0; save < kSaves; ++save)
        saves.append(Time([&] { editor.Save(); }));
    figures["saves"] = saves;
    figures["memory"] = GetPeakMebibytes();
    if (options.idle)
        figures["idle"] = MeasureIdling();
    if (const QString picture = qEnvironmentVariable("PENWICK_BENCH_PICTURE"); !picture.isEmpty())
        window.grab().save(picture);
    return figures;
}

/// Without the data that comes with the program, Penwick runs without its corrections, Typewise and strings, and
/// would measure a lighter editor than a writer has: the reason it cannot run, or nothing when it can.
std::optional<std::string> FindMissingData() {
    const std::string folder = pw::paths::GetDataFolder();
    for (const char* needed : {"Resources/Corrections.tsv", "Resources/Penwick.txt", "Templates"}) {
        std::error_code ignored;
        if (folder.empty() || !std::filesystem::exists(folder + needed, ignored))
            return fmt::format("the program's data was not found: {} is missing (it is looked for in share/penwick "
                               "beside the folder that holds this program)",
                               folder.empty() ? std::string("share/penwick") : folder + needed);
    }
    return std::nullopt;
}

} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    if (arguments.size() < 3) {
        fmt::print(stderr,
                   "Usage: WholeProgramBench penwick|peer SCRIPT KEYS [idle] [marked] [untracked] [timeout] "
                   "[alternating] [reading] [paired] [inside] [shown|hidden]\n"
                   "The script is overwritten. With marked, every page is shown before the keys, so that "
                   "spelling has marked it all; untracked keeps no writing statistics, timeout times keys "
                   "that each come after the statistics' time-out, alternating (penwick only) switches the "
                   "statistics on and off between short runs of keys, starting with them off when untracked, and "
                   "reading types while the table read reads. With marked, paired (penwick only) opens a copy of "
                   "the script beside it in which spelling marks nothing, and types as many keys in each, in turns. "
                   "With inside, the keys go in at the start of the second paragraph. "
                   "With shown or hidden, spell-as-you-type, the Navigator's scene table and the Story Map are all "
                   "shown, or all hidden.\n");
        return EXIT_FAILURE;
    }
    Options options;
    for (const std::string& option : std::vector(arguments.begin() + 3, arguments.end())) {
        options.idle |= option == "idle";
        options.marked |= option == "marked";
        options.paired |= option == "paired";
        options.untracked |= option == "untracked";
        options.timeOut |= option == "timeout";
        options.alternating |= option == "alternating";
        options.reading |= option == "reading";
        options.cold |= option == "cold";
        options.typed |= option == "typed";
        options.inside |= option == "inside";
        if (option == "shown" || option == "hidden")
            options.windows = option == "shown" ? Windows::Shown : Windows::Hidden;
    }
    if (arguments[0] == "peer" && options.alternating) {
        fmt::print(stderr, "The peer keeps no writing statistics to switch.\n");
        return EXIT_FAILURE;
    }
    if (options.paired && (arguments[0] == "peer" || !options.marked)) {
        fmt::print(stderr, "Only penwick's marked sitting is paired.\n");
        return EXIT_FAILURE;
    }
    if (arguments[0] != "peer") {
        if (const std::optional<std::string> missing = FindMissingData()) {
            fmt::print(stderr, "WholeProgramBench: {}.\n", *missing);
            return EXIT_FAILURE;
        }
        // As the program does when it starts to edit.
        PXCodePages::MoveOntoLargePages();
    }
    // The table read reads only where it can be heard: a sound server of the bench's own plays it into nothing.
    std::optional<SoundServer> sound;
    if (options.reading)
        sound.emplace();
    const QApplication application(argc, argv);
    std::unique_ptr<Editor> editor;
    if (arguments[0] == "peer")
        editor = std::make_unique<PeerEditor>(arguments[1]);
    else
        editor = std::make_unique<PenwickEditor>(arguments[1], options);
    try {
        const QJsonObject figures = Measure(*editor, std::stoi(arguments[2]), options);
        FailIfAsked("during the sitting");
        fmt::print("{}\n", QJsonDocument(figures).toJson(QJsonDocument::Compact).toStdString());
    } catch (const std::exception& failure) {
        fmt::print(stderr, "WholeProgramBench: {}\n", failure.what());
        return EXIT_FAILURE;
    }
}
