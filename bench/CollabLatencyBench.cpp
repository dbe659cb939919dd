// How long a key typed by one writer takes to reach a second writer's copy, through the test router on this machine:
// near the start and near the end of the script, the caret moving on with each key as a writer's does. Against it, the
// router's own time from publishing a packet of the same size to its event, between two of our connections that do
// nothing else, one round trip after each key so that both meet the same load.
//
// Also a beat moved on the host's Beat Board, timed until the guest's Beat Board has it where the host put it, against
// the same round trips.
//
// Also a guest's Replace All of every "lamp" in the script, as the Find window makes it: timed until the host's copy
// has every replacement, and until the guest's has the host's copy of each and both copies are the same.
//
// Also how long the script takes to reach a writer who joins, against our own opening of its file; and four writers
// typing eight keys a second each for SECONDS: how many packets wait in the host's incoming queue, and how far each
// other writer's copy lags behind the host's.
//
// Usage: CollabLatencyBench SCRIPT KEYS [SECONDS]
// Prints one JSON object of milliseconds: {"start": {"median", "slowest"}, "end": {...}, "move": {...}, "router":
// {...}, "replace": {"words", "host", "settled"}, "share", "open", "typists": {"keys", "queue": {"median", "most"},
// "lag": [{"median", "slowest"}...], "same"}}, "slowest" being the slowest 1%; "typists" only with SECONDS.

#include "boards/beatboard/PWBeatDisplayBoard.h"
#include "boards/factory/PWDisplayBoardFactory.h"
#include "boards/items/PWItem.h"
#include "boards/items/PWItemType.h"
#include "collab/PWCollabConnectionParams.h"
#include "collab/PWCollabMessages.h"
#include "collab/PWCollabPacket.h"
#include "collab/PWPenwickCollabDelegate.h"
#include "collab/text/PWSPTextCollabCommandDelegate.h"
#include "collab/wamp/PWCollabTimerService.h"
#include "collab/wamp/PWPubSubService.h"
#include "core/styles/PWFontDesc.h"
#include "document/PWDocumentCodec.h"
#include "document/PWSPDocument.h"
#include "platform/files/PWFile.h"
#include "platform/qt/PXPlatformServices.h"
#include "script/PWScript.h"
#include "script/text/PWSPText.h"
#include "tests/collab/support/CollabRouterFixture.h"
#include "tests/collab/support/HeadlessWriters.h"
#include "text/PWTextUpdateBlocker.h"
#include "text/undo/PWUndoRecorder.h"

#include <QGuiApplication>
#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <sstream>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

struct Figures {
    double median = 0;
    double slowest = 0;
};

Figures Summarise(std::vector<double> milliseconds) {
    std::ranges::sort(milliseconds);
    const std::size_t count = milliseconds.size();
    const std::size_t slowestShare = std::max<std::size_t>(1, (count + 99) / 100);
    return {milliseconds[count / 2], milliseconds[count - slowestShare]};
}

double Since(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

/// A "command" packet as a typed key makes one.
std::vector<char> KeyPacket() {
    collab::PayloadWriter payload;
    payload << std::int32_t{3} << std::int32_t{3} << std::uint64_t{1} << std::uint64_t{1};
    payload.GetStream().WriteWithLength([&] {
        payload.GetStream() << std::string("CharTyped") << false << false << false << std::string("x")
                            << static_cast<const PWStreamObject&>(PWFontDesc()) << std::string("x");
    });
    const auto bytes = WriteCollabPacket(PWCollabPacket(collab::messages::kCommand, payload.GetBytes(), 2));
    return {bytes.begin(), bytes.end()};
}

/// Two bare connections in a room of their own: one publishes, the other hears. Its round trips are timed between
/// the keys, so that the two figures meet the same load.
class BareRouter {
public:
    explicit BareRouter(const PWCollabConnectionParams& params) : mPacket(KeyPacket()) {
        const std::string room = std::string(pw::io_service::PWPubSubService::kTestRoomMarker) + "latency";
        for (int index = 0; index < 2; ++index) {
            auto runner = std::make_shared<pw::io_service::PWPubSubService>(
                params, std::make_shared<pw::io_service::PWCollabTimerService>());
            runner->SetRoomId(room);
            pw::io_service::PWPubSubService::Hooks hooks;
            hooks.joined = [this] { ++mJoined; };
            hooks.event = [this](std::uint64_t, PWCollabTopic, std::vector<std::uint8_t>) {
                const std::lock_guard lock(mMutex);
                ++mEvents;
                mHeard.notify_all();
                return true;
            };
            mThreads.emplace_back([runner, hooks] { runner->RunIoLoop(hooks); });
            mRunners.push_back(std::move(runner));
        }
        const auto deadline = Clock::now() + 30s;
        while (mJoined < 2 && Clock::now() < deadline)
            std::this_thread::sleep_for(1ms);
        if (mJoined < 2)
            throw std::runtime_error("the bare connections did not join");
    }

    ~BareRouter() {
        for (const auto& runner : mRunners)
            runner->RequestLeave().wait_for(5s);
        for (const auto& runner : mRunners)
            runner->ForceStop();
    }

    BareRouter(const BareRouter&) = delete;
    BareRouter& operator=(const BareRouter&) = delete;

    /// Milliseconds from publishing a key's packet to its event.
    double RoundTrip() {
        std::unique_lock lock(mMutex);
        const int before = mEvents;
        const Clock::time_point start = Clock::now();
        mRunners[0]->Queue(1, mPacket);
        if (!mHeard.wait_for(lock, 5s, [&] { return mEvents > before; }))
            throw std::runtime_error("a packet did not arrive");
        return Since(start);
    }

private:
    const std::vector<char> mPacket;
    std::mutex mMutex;
    std::condition_variable mHeard;
    int mEvents = 0;
    std::atomic<int> mJoined = 0;
    std::vector<std::shared_ptr<pw::io_service::PWPubSubService>> mRunners;
    std::vector<std::jthread> mThreads;
};

std::shared_ptr<PWSPDocument> ReadScript(const std::string& path) {
    const PWFile file{PWFileSpec(path)};
    const std::unique_ptr<PWDocumentReader> reader = PWDocumentCodec::GetInstance()->Parse(file);
    if (!reader)
        throw std::runtime_error("cannot read " + path);
    auto document = std::make_shared<PWSPDocument>();
    document->ReadFromXML(*reader, file.GetName());
    return document;
}

/// Keys typed on the host, one after another as a writer types them, near the start or at the end: each timed until
/// the guest's copy has it, and each after a round trip of the bare connections, which go into `router`.
Figures MeasureKeys(HeadlessWriters::Writer& host, HeadlessWriters::Writer& guest, int keys, bool atEnd,
                    BareRouter& bare, std::vector<double>& router) {
    PWSPText& typed = *host.document->GetScriptText();
    const PWSPText& seen = *guest.document->GetScriptText();
    typed.SetSelection(PWRangeSpec(atEnd ? typed.GetTextLength() - 1 : 3));
    std::vector<double> times;
    // Each key and each round trip comes after a short pause, in which the guest also handles the packet of the
    // host's caret that follows each key, as it does between a writer's keys.
    const auto pause = [] { HeadlessWriters::PumpUntil([] { return false; }, 2ms); };
    for (int key = 0; key < keys; ++key) {
        pause();
        router.push_back(bare.RoundTrip());
        pause();
        const int expected = seen.GetTextLength() + 1;
        const Clock::time_point start = Clock::now();
        HeadlessWriters::TypeKey(typed, static_cast<char>('a' + key % 26));
        if (!HeadlessWriters::PumpUntil([&] { return seen.GetTextLength() == expected; }, 10s))
            throw std::runtime_error("a key did not reach the second writer");
        times.push_back(Since(start));
    }
    return Summarise(std::move(times));
}

PWBeatDisplayBoard& BeatBoardOf(const HeadlessWriters::Writer& writer) {
    auto board = std::dynamic_pointer_cast<PWBeatDisplayBoard>(
        writer.document->GetScript()->GetDisplayBoardAt(PWScript::BoardSlot::BeatBoard, 0));
    if (!board)
        throw std::runtime_error(writer.name + "'s script has no Beat Board");
    return *board;
}

/// A beat moved on the host's Beat Board, one move after another as the arrow keys move it: each timed until the
/// guest's card stands where the host's does, and each after a round trip of the bare connections.
Figures MeasureBeatMoves(HeadlessWriters::Writer& host, HeadlessWriters::Writer& guest, int moves, BareRouter& bare,
                         std::vector<double>& router) {
    PWBeatDisplayBoard& moved = BeatBoardOf(host);
    PWBeatDisplayBoard& seen = BeatBoardOf(guest);
    const PWUUID id = moved.CreateListItem({100, 100}, kItemTypeBeat);
    if (id.IsNil() || !HeadlessWriters::PumpUntil([&] { return seen.GetItem(id) != nullptr; }, 10s))
        throw std::runtime_error("the beat did not reach the second writer");
    const auto pause = [] { HeadlessWriters::PumpUntil([] { return false; }, 2ms); };
    std::vector<double> times;
    for (int move = 0; move < moves; ++move) {
        pause();
        router.push_back(bare.RoundTrip());
        pause();
        // A step of the grid's, which snapping keeps.
        const int step = move % 2 == 0 ? 40 : -40;
        const int before = moved.GetItem(id)->GetBounds().x;
        const Clock::time_point start = Clock::now();
        moved.MoveItemRects(std::list{id}, step, 0, 0, 0);
        const int expected = moved.GetItem(id)->GetBounds().x;
        if (expected == before)
            throw std::runtime_error("the beat did not move");
        if (!HeadlessWriters::PumpUntil([&] { return seen.GetItem(id)->GetBounds().x == expected; }, 10s))
            throw std::runtime_error("a move did not reach the second writer");
        times.push_back(Since(start));
    }
    return Summarise(std::move(times));
}

struct ReplaceFigures {
    int words = 0;
    double host = 0;
    double settled = 0;
};

/// The places of the whole word in the text, first to last.
std::vector<PWRange> FindWord(const PWSPText& text, std::u16string_view word) {
    const std::u16string all = text.GetWideText(PWRangeSpec(0, text.GetTextLength()));
    const auto isLetter = [](char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); };
    std::vector<PWRange> found;
    for (std::size_t at = all.find(word); at != std::u16string::npos; at = all.find(word, at + word.size())) {
        const std::size_t end = at + word.size();
        if ((at == 0 || !isLetter(all[at - 1])) && (end == all.size() || !isLetter(all[end])))
            found.emplace_back(static_cast<int>(at), static_cast<int>(end));
    }
    return found;
}

/// The guest replaces the word all through the script as Replace All does: one step, the text's updates held, each
/// match written over in turn from the first. The guest's own copy changes only as the host's copies of the
/// replacements come back, so every match stays where it was found.
ReplaceFigures MeasureReplaceAll(HeadlessWriters::Writer& host, HeadlessWriters::Writer& guest) {
    PWSPText& replaced = *guest.document->GetScriptText();
    const PWSPText& hosts = *host.document->GetScriptText();
    const std::vector<PWRange> matches = FindWord(replaced, u"lamp");
    if (matches.empty())
        throw std::runtime_error("the script has no lamp to replace");
    const auto historyOf = [](const HeadlessWriters::Writer& writer) -> const PWSPTextCollabCommandDelegate& {
        return static_cast<PWPenwickCollabDelegate&>(*writer.controller->GetDelegate()).GetTextDelegate();
    };
    HeadlessWriters::PumpUntil([] { return false; }, 200ms);
    const Clock::time_point start = Clock::now();
    {
        const PWTextUpdateBlocker blocker(replaced);
        const PWUndoRecorder step(replaced, UndoKind::Replace);
        for (const PWRange& match : matches)
            replaced.SetText("LANTERN", PWRangeSpec(match.start, match.end), true);
    }
    ReplaceFigures figures{static_cast<int>(matches.size())};
    if (!HeadlessWriters::PumpUntil([&] { return FindWord(hosts, u"lamp").empty(); }, 120s))
        throw std::runtime_error("the host did not replace every lamp");
    figures.host = Since(start);
    const auto settled = [&] {
        return host.controller->GetQueuedPacketCount() == 0 && guest.controller->GetQueuedPacketCount() == 0 &&
               historyOf(guest).GetBaseSequence() >= historyOf(host).GetHistorySize() &&
               FindWord(replaced, u"lamp").empty();
    };
    if (!HeadlessWriters::PumpUntil(settled, 120s))
        throw std::runtime_error("the guest's copy did not settle");
    figures.settled = Since(start);
    if (HeadlessWriters::TextOf(*guest.document) != HeadlessWriters::TextOf(*host.document))
        throw std::runtime_error("the copies differ after the replacement");
    return figures;
}

struct TypistFigures {
    int keys = 0;
    Figures queue;
    std::vector<Figures> lags;
    bool same = false;
};

/// Every writer types eight keys a second at a place of its own, the keys of the four spread over each eighth of a
/// second. Each turn of the UI thread samples the host's incoming queue and each other writer's progress: a writer
/// that has applied the host's change n lags behind the host by the time since the host's copy had it.
TypistFigures MeasureTypists(std::vector<HeadlessWriters::Writer*> writers, std::chrono::seconds length) {
    constexpr auto kKeyEvery = 125ms;
    auto historyOf = [](const HeadlessWriters::Writer& writer) -> const PWSPTextCollabCommandDelegate& {
        return static_cast<PWPenwickCollabDelegate&>(*writer.controller->GetDelegate()).GetTextDelegate();
    };
    const HeadlessWriters::Writer& host = *writers.front();
    for (std::size_t index = 0; index < writers.size(); ++index) {
        PWSPText& text = *writers[index]->document->GetScriptText();
        text.SetSelection(PWRangeSpec(static_cast<int>(text.GetTextLength() * index / writers.size())));
    }

    TypistFigures figures;
    std::vector<Clock::time_point> hostHad; // when the host's history reached each size
    std::vector<std::size_t> seen(writers.size(), 0);
    std::vector<std::vector<double>> lags(writers.size());
    std::vector<double> queue;
    const Clock::time_point began = Clock::now();
    std::vector<Clock::time_point> next(writers.size());
    for (std::size_t index = 0; index < writers.size(); ++index)
        next[index] = began + kKeyEvery * index / writers.size();
    const Clock::time_point end = began + length;
    auto sample = [&] {
        const std::size_t size = historyOf(host).GetHistorySize();
        while (hostHad.size() < size)
            hostHad.push_back(Clock::now());
        queue.push_back(static_cast<double>(host.controller->GetQueuedPacketCount()));
        for (std::size_t index = 1; index < writers.size(); ++index) {
            const auto base = static_cast<std::size_t>(historyOf(*writers[index]).GetBaseSequence());
            for (; seen[index] < base && seen[index] < hostHad.size(); ++seen[index])
                lags[index].push_back(Since(hostHad[seen[index]]));
        }
    };
    while (Clock::now() < end) {
        for (std::size_t index = 0; index < writers.size(); ++index) {
            if (Clock::now() < next[index])
                continue;
            HeadlessWriters::TypeKey(*writers[index]->document->GetScriptText(),
                                     static_cast<char>('a' + figures.keys % 26));
            ++figures.keys;
            next[index] += kKeyEvery;
        }
        HeadlessWriters::Pump();
        sample();
    }
    // What is still on its way arrives, and counts.
    HeadlessWriters::PumpUntil(
        [&] {
            sample();
            const std::size_t size = historyOf(host).GetHistorySize();
            return std::ranges::all_of(std::vector(writers.begin() + 1, writers.end()),
                                       [&](const HeadlessWriters::Writer* writer) {
                                           return historyOf(*writer).GetBaseSequence() >= size;
                                       }) &&
                   host.controller->GetQueuedPacketCount() == 0;
        },
        30s);
    HeadlessWriters::PumpUntil([] { return false; }, 500ms);
    const std::string words = HeadlessWriters::TextOf(*host.document);
    figures.same = std::ranges::all_of(writers, [&](const HeadlessWriters::Writer* writer) {
        return HeadlessWriters::TextOf(*writer->document) == words;
    });
    const Figures waiting = Summarise(queue);
    figures.queue = {waiting.median, *std::ranges::max_element(queue)};
    for (std::size_t index = 1; index < writers.size(); ++index) {
        if (lags[index].empty())
            throw std::runtime_error("a writer applied none of the host's changes");
        figures.lags.push_back(Summarise(std::move(lags[index])));
    }
    return figures;
}

std::string Json(const char* name, const Figures& figures) {
    return fmt::format(R"("{}": {{"median": {:.4f}, "slowest": {:.4f}}})", name, figures.median, figures.slowest);
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        fmt::print(stderr, "Usage: CollabLatencyBench SCRIPT KEYS\n");
        return EXIT_FAILURE;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const QGuiApplication application(argc, argv);
    const PXPlatformServices services(PXPlatformServices::Mode::Headless);
    const PWScopedInstance<PWScriptBoardFactory> boards(std::make_unique<PWDisplayBoardFactory>());
    const int keys = std::stoi(argv[2]);
    try {
        const CollabRouterFixture router(900);
        std::ifstream authority(router.GetAuthorityPath());
        std::ostringstream pem;
        pem << authority.rdbuf();
        BareRouter bareRouter({"localhost", router.GetPort(), pem.str()});

        HeadlessWriters session("localhost", router.GetPort(), router.GetAuthorityPath());
        HeadlessWriters::Writer& host = session.Add("Ann");
        HeadlessWriters::Writer& guest = session.Add("Bob");
        Clock::time_point began = Clock::now();
        std::shared_ptr<PWSPDocument> script = ReadScript(argv[1]);
        const double open = Since(began);
        if (!session.Host(host, std::move(script), 60s))
            throw std::runtime_error("the session did not start");
        began = Clock::now();
        if (!session.Join(guest, host.controller->GetClient()->GetRoomId(), 120s))
            throw std::runtime_error("the second writer did not get the script");
        const double share = Since(began);
        std::vector<double> roundTrips;
        const Figures start = MeasureKeys(host, guest, keys, false, bareRouter, roundTrips);
        const Figures end = MeasureKeys(host, guest, keys, true, bareRouter, roundTrips);
        std::vector<double> moveTrips;
        const Figures moves = MeasureBeatMoves(host, guest, keys, bareRouter, moveTrips);
        const Figures moveBare = Summarise(std::move(moveTrips));
        const Figures bare = Summarise(std::move(roundTrips));
        const ReplaceFigures replace = MeasureReplaceAll(host, guest);
        std::string typists;
        if (argc > 3) {
            std::vector<HeadlessWriters::Writer*> four{&host, &guest};
            for (const char* name : {"Cy", "Di"}) {
                HeadlessWriters::Writer& another = session.Add(name);
                if (!session.Join(another, host.controller->GetClient()->GetRoomId(), 120s))
                    throw std::runtime_error("a writer did not get the script");
                four.push_back(&another);
            }
            const TypistFigures typed = MeasureTypists(four, std::chrono::seconds(std::stoi(argv[3])));
            std::vector<std::string> lags;
            for (const Figures& lag : typed.lags)
                lags.push_back(fmt::format(R"({{"median": {:.4f}, "slowest": {:.4f}}})", lag.median, lag.slowest));
            typists =
                fmt::format(R"(, "typists": {{"keys": {}, "queue": {{"median": {}, "most": {}}}, "lag": [{}], )"
                            R"("same": {}}})",
                            typed.keys, typed.queue.median, typed.queue.slowest, fmt::join(lags, ", "), typed.same);
        }
        session.LeaveAll();
        fmt::print("{{{}, {}, {}, {}, {}, \"replace\": {{\"words\": {}, \"host\": {:.1f}, \"settled\": {:.1f}}}, "
                   "\"share\": {:.1f}, \"open\": {:.1f}{}}}\n",
                   Json("start", start), Json("end", end), Json("router", bare), Json("move", moves),
                   Json("moveRouter", moveBare), replace.words, replace.host, replace.settled, share, open, typists);
    } catch (const std::exception& error) {
        fmt::print(stderr, "CollabLatencyBench: {}\n", error.what());
        return EXIT_FAILURE;
    }
    return EXIT_SUCCESS;
}
