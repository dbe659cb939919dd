#include "collab/PWCollabClientBase.h"
#include "collab/PWCollabController.h"
#include "collab/PWCollabMessages.h"
#include "collab/PWCollabPacket.h"
#include "collab/text/PWSPTextCollabCommandDelegate.h"
#include "core/ranges/PWRangeSpec.h"
#include "script/PWScript.h"
#include "script/text/PWSPText.h"
#include "text/undo/PWUndoMgr.h"

#include "OffscreenMain.h"

#include <benchmark/benchmark.h>

namespace {

/// A host's connection that has joined and sends nowhere.
class SilentClient final : public PWCollabClientBase {
public:
    using PWCollabClientBase::PWCollabClientBase;
    void Send(const PWCollabPacket&) override {}
    bool Connect(const PWCollabConnectionParams&, StatusCallback) override { return true; }
    [[nodiscard]] bool IsConnected() const override { return true; }
    void Disconnect() override {}
    void EndForProtocolFault(const std::string&) override {}
    [[nodiscard]] std::uint64_t GetSessionId() const override { return kHost; }
    [[nodiscard]] std::string GetRoomId() const override { return {}; }
    void SetRoomId(const std::string&) override {}
    [[nodiscard]] std::unique_ptr<PWCollabTimer> CreateTimer() override { return nullptr; }
    void NoteHostBroadcast() override {}
    void NoteControlBroadcast() override {}
    void NoteParticipant(const PWCollabPacket&) override {}
    [[nodiscard]] bool IsHostSilent() const override { return false; }
    [[nodiscard]] bool IsControlSilent() const override { return false; }
    void InstallHostPing() override {}
    void InstallParticipantPing() override {}

    static constexpr std::uint64_t kHost = 1;
};

/// A guest's key that arrives at the host after so many changes that the guest had not seen: the host moves the
/// guest's position over each of them.
void ReplayGuestKeyOverChanges(benchmark::State& state) {
    PWCollabClientBase::SetMaker([](PWCollabController* controller) { return std::make_shared<SilentClient>(controller); });
    PWUndoMgr history;
    PWScript script(&history);
    script.InstallDefaultElements();
    PWSPText& text = *script.GetText();
    text.TypeText("INT. HALL - NIGHT");

    const auto controller = std::make_shared<PWCollabController>();
    PWCollabDocumentEntry entry;
    entry.hostId = entry.editorId = SilentClient::kHost;
    controller->SetDocumentEntry(0, entry);
    PWSPTextCollabCommandDelegate delegate(controller);
    text.SetCommandDelegate(&delegate);
    // The host's own changes as its history holds them: a character typed and taken back, again and again.
    for (int change = 0; change < state.range(); change += 2) {
        delegate.TextChanged(text, 5, 1);
        delegate.TextChanged(text, 5, -1);
    }
    collab::PayloadWriter payload;
    payload << std::int32_t{3} << std::int32_t{3} << std::uint64_t{2} << std::uint64_t{0};
    payload.GetStream().WriteWithLength([&] { payload.GetStream() << std::string("TypeText") << std::string("y"); });
    PWCollabPacket command(collab::messages::kCommand, payload.GetBytes(), 3);
    command.SetSender(2);
    // Outside a running session the key itself is refused, so this measures the moving and the dispatch.
    for (auto _ : state)
        benchmark::DoNotOptimize(delegate.ApplyRemoteCommand(command, text));
    text.SetCommandDelegate(nullptr);
    PWCollabClientBase::SetMaker({});
}
BENCHMARK(ReplayGuestKeyOverChanges)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    return bench::RunOffscreenBenchmarks(argc, argv);
}
