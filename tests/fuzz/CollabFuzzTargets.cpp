#include "tests/fuzz/CollabFuzzTargets.h"

#include "collab/PWCollabController.h"
#include "collab/PWCollabMessages.h"
#include "collab/PWCollabPacket.h"
#include "collab/text/PWSPTextCollabCommandDelegate.h"
#include "core/input/PWKeyEvent.h"
#include "core/ranges/PWRangeSpec.h"
#include "document/PWSPDocument.h"
#include "script/text/PWSPText.h"

#include <stdexcept>

namespace {

std::vector<std::uint8_t> Bytes(std::string_view text) {
    return {text.begin(), text.end()};
}

/// Every layout of the catalogue, read from the payload; a refusal is what the controller drops.
void ReadEveryLayout(const std::string& payload) {
    const auto refuse = [](auto read) {
        try {
            read();
        } catch (const std::exception&) {
        }
    };
    refuse([&] {
        collab::PayloadReader welcome(payload);
        (void)welcome.Read<std::string>();
        (void)welcome.Read<std::string>();
        (void)welcome.ReadColor();
        (void)welcome.ReadWriters();
    });
    refuse([&] {
        collab::PayloadReader added(payload);
        (void)added.Read<std::string>();
        (void)added.ReadColor();
        (void)added.ReadWriter();
    });
    refuse([&] {
        collab::PayloadReader flags(payload);
        (void)flags.Read<std::string>();
        (void)flags.Read<bool>();
        (void)flags.Read<std::uint64_t>();
    });
}

/// The replays of a guest that received the bytes as the payload of a "command" from its host.
void Replay(std::string_view payload) {
    PWSPDocument document;
    document.InitializeNew();
    PWSPText& text = *document.GetScriptText();
    text.TypeText("INT. HOUSE - DAY\rRain.");
    const auto controller = std::make_shared<PWCollabController>();
    PWSPTextCollabCommandDelegate delegate(controller);
    text.SetCommandDelegate(&delegate);
    PWCollabPacket packet(collab::messages::kCommand, std::string(payload), 2);
    packet.SetSender(1);
    try {
        delegate.ApplyRemoteCommand(packet, text);
    } catch (const std::exception&) {
        // Refused, as the controller's dispatch would drop it.
    }
    text.SetCommandDelegate(nullptr);
}

/// A command's payload as a host writes it: the selection, the writer, the sequence and the token.
std::string Command(int start, int end, const std::function<void(PWOStream&)>& token) {
    collab::PayloadWriter payload;
    payload << std::int32_t{start} << std::int32_t{end} << std::uint64_t{1} << std::uint64_t{0};
    payload.GetStream().WriteWithLength([&] { token(payload.GetStream()); });
    return payload.GetBytes();
}

} // namespace

void ReadCollabPacket(std::string_view bytes) {
    PWCollabPacket packet;
    try {
        packet = ::ReadCollabPacket(Bytes(bytes));
    } catch (const std::exception&) {
        return;
    }
    ReadEveryLayout(packet.GetPayload());
}

std::vector<std::string> CollabPacketSeeds() {
    auto seed = [](const PWCollabPacket& packet) {
        const auto bytes = WriteCollabPacket(packet);
        return std::string(bytes.begin(), bytes.end());
    };
    return {seed(PWCollabPacket(collab::messages::kWelcome,
                                collab::EncodeWelcome("13.3.1", "Ann", PWColor(1, 2, 3), {PWWriter("Ann", {}, "a")}),
                                3)),
            seed(PWCollabPacket(collab::messages::kUserAdd, collab::EncodeUserAdd("Bob", {}, PWWriter()), 1)),
            seed(PWCollabPacket(collab::messages::kDisconnect, collab::EncodeNameAndFlag("Ann", true), 2))};
}

void ReadCollabCommand(std::string_view bytes) {
    Replay(bytes);
}

std::vector<std::string> CollabCommandSeeds() {
    return {Command(3, 3, [](PWOStream& out) { out << std::string("TypeText") << std::string("word"); }),
            Command(0, 0, [](PWOStream& out) { out << std::string("DeleteText") << PWGenericRange<int>(2, 9); }),
            Command(5, 5, [](PWOStream& out) {
                out << std::string("SetText") << std::u16string(u"NIGHT") << PWGenericRange<int>(13, 16) << true;
            }),
            Command(4, 4, [](PWOStream& out) {
                out << std::string("CharTyped") << false << false << false << std::string("x")
                    << static_cast<const PWStreamObject&>(PWFontDesc()) << std::string();
            })};
}
