// How long a key typed by one writer takes to reach a second writer's copy, through the test router on this machine:
// near the start and near the end of the script. Against it, the router's own time from publishing a packet of the
// same size to its event, between two of our connections that do nothing else.
//
// Also how long the script takes to reach a writer who joins, against our own opening of its file.
//
// Usage: CollabLatencyBench SCRIPT KEYS
// Prints one JSON object of milliseconds: {"start": {"median", "slowest"}, "end": {...}, "router": {...},
// "share", "open"}, "slowest" being the slowest 1%.

#include "collab/PWCollabConnectionParams.h"
#include "collab/PWCollabMessages.h"
#include "collab/PWCollabPacket.h"
#include "collab/wamp/PWCollabTimerService.h"
#include "collab/wamp/PWPubSubService.h"
#include "core/styles/PWFontDesc.h"
#include "document/PWDocumentCodec.h"
#include "document/PWSPDocument.h"
#include "platform/files/PWFile.h"
#include "platform/qt/PXPlatformServices.h"
#include "script/text/PWSPText.h"
#include "tests/collab/support/CollabRouterFixture.h"
#include "tests/collab/support/HeadlessWriters.h"

#include <QGuiApplication>
#include <fmt/format.h>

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

/// Two bare connections in a room of their own: one publishes, the other hears.
Figures MeasureRouter(const PWCollabConnectionParams& params, int packets) {
    const std::string room = std::string(pw::io_service::PWPubSubService::kTestRoomMarker) + "latency";
    std::mutex mutex;
    std::condition_variable heard;
    int events = 0;
    std::atomic<int> joined = 0;
    std::vector<std::shared_ptr<pw::io_service::PWPubSubService>> runners;
    std::vector<std::jthread> threads;
    for (int index = 0; index < 2; ++index) {
        auto runner = std::make_shared<pw::io_service::PWPubSubService>(
            params, std::make_shared<pw::io_service::PWCollabTimerService>());
        runner->SetRoomId(room);
        pw::io_service::PWPubSubService::Hooks hooks;
        hooks.joined = [&] { ++joined; };
        hooks.event = [&](std::uint64_t, std::vector<std::uint8_t>) {
            const std::lock_guard lock(mutex);
            ++events;
            heard.notify_all();
            return true;
        };
        threads.emplace_back([runner, hooks] { runner->RunIoLoop(hooks); });
        runners.push_back(std::move(runner));
    }
    const auto deadline = Clock::now() + 30s;
    while (joined < 2 && Clock::now() < deadline)
        std::this_thread::sleep_for(1ms);
    if (joined < 2)
        throw std::runtime_error("the bare connections did not join");

    const std::vector<char> packet = KeyPacket();
    std::vector<double> times;
    for (int index = 0; index < packets; ++index) {
        std::unique_lock lock(mutex);
        const int before = events;
        const Clock::time_point start = Clock::now();
        runners[0]->Queue(1, packet);
        if (!heard.wait_for(lock, 5s, [&] { return events > before; }))
            throw std::runtime_error("a packet did not arrive");
        times.push_back(Since(start));
    }
    for (const auto& runner : runners)
        runner->RequestLeave().wait_for(5s);
    for (const auto& runner : runners)
        runner->ForceStop();
    return Summarise(std::move(times));
}

std::shared_ptr<PWSPDocument> ReadScript(const std::string& path) {
    const PWFile file{PWFileSpec(path)};
    const std::unique_ptr<PWDocumentReader> reader = PWDocumentCodec::GetInstance()->Parse(file);
    if (!reader)
        throw std::runtime_error("cannot read " + path);
    auto document = std::make_shared<PWSPDocument>();
    document->ReadFromXML(*reader, file.GetName());
    return document;
}

/// Keys typed on the host at the offset, each timed until the guest's copy has it.
Figures MeasureKeys(HeadlessWriters::Writer& host, HeadlessWriters::Writer& guest, int keys, bool atEnd) {
    PWSPText& typed = *host.document->GetScriptText();
    const PWSPText& seen = *guest.document->GetScriptText();
    std::vector<double> times;
    for (int key = 0; key < keys; ++key) {
        typed.SetSelection(PWRangeSpec(atEnd ? typed.GetTextLength() - 1 : 3));
        const int expected = seen.GetTextLength() + 1;
        const Clock::time_point start = Clock::now();
        HeadlessWriters::TypeKey(typed, static_cast<char>('a' + key % 26));
        if (!HeadlessWriters::PumpUntil([&] { return seen.GetTextLength() == expected; }, 10s))
            throw std::runtime_error("a key did not reach the second writer");
        times.push_back(Since(start));
    }
    return Summarise(std::move(times));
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
    const int keys = std::stoi(argv[2]);
    try {
        const CollabRouterFixture router(900);
        std::ifstream authority(router.GetAuthorityPath());
        std::ostringstream pem;
        pem << authority.rdbuf();
        const Figures bare = MeasureRouter({"localhost", router.GetPort(), pem.str()}, keys);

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
        const Figures start = MeasureKeys(host, guest, keys, false);
        const Figures end = MeasureKeys(host, guest, keys, true);
        session.LeaveAll();
        fmt::print("{{{}, {}, {}, \"share\": {:.1f}, \"open\": {:.1f}}}\n", Json("start", start), Json("end", end),
                   Json("router", bare), share, open);
    } catch (const std::exception& error) {
        fmt::print(stderr, "CollabLatencyBench: {}\n", error.what());
        return EXIT_FAILURE;
    }
    return EXIT_SUCCESS;
}
