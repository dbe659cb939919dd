#include "tests/fuzz/CollabFuzzTargets.h"

#include "collab/PWCollabChatController.h"
#include "collab/PWCollabChatDialog.h"
#include "collab/PWCollabController.h"
#include "collab/PWCollabFactory.h"
#include "collab/PWCollabMessages.h"
#include "collab/PWCollabPacket.h"
#include "collab/boards/PWDisplayBoardCollabCmdDelegate.h"
#include "collab/text/PWSPTextCollabCommandDelegate.h"
#include "collab/wamp/PWPubSubService.h"
#include "collab/wamp/PWWAMPTLSTransport.h"
#include "core/geometry/PWGenericRect.h"
#include "core/input/PWKeyEvent.h"
#include "core/ranges/PWRangeSpec.h"
#include "core/streams/PWStreamObjectMap.h"
#include "core/styles/PWFontDesc.h"
#include "core/values/PWUUID.h"
#include "document/PWSPDocument.h"
#include "script/text/PWSPText.h"

#include <msgpack.hpp>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <limits>
#include <list>
#include <map>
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

/// The most commands of one input: enough for keys inside nested steps, undone and redone.
constexpr std::size_t kMostCommands = 64;

/// The payloads of the bytes one after another, each as long as its header and its token's length say; what no
/// length measures goes whole to the last.
std::vector<std::string> SplitCommands(std::string_view bytes) {
    constexpr std::size_t kHeader = 4 + 4 + 8 + 8 + 4; // selection, writer, sequence, the token's length
    std::vector<std::string> commands;
    while (!bytes.empty() && commands.size() < kMostCommands) {
        std::size_t size = bytes.size();
        if (size > kHeader) {
            collab::PayloadReader header{std::string(bytes.substr(0, kHeader))};
            (void)header.Read<std::int32_t>(), (void)header.Read<std::int32_t>();
            (void)header.Read<std::uint64_t>(), (void)header.Read<std::uint64_t>();
            const auto length = header.Read<std::int32_t>();
            if (length >= 0 && static_cast<std::size_t>(length) < size - kHeader)
                size = kHeader + static_cast<std::size_t>(length);
        }
        commands.emplace_back(bytes.substr(0, size));
        bytes.remove_prefix(size);
    }
    return commands;
}

/// The replays of a guest that received the payloads of "command"s from its host, one after another, as a session
/// does: a step that one opens stays open for those that follow.
void Replay(std::string_view payloads) {
    PWSPDocument document;
    document.InitializeNew();
    PWSPText& text = *document.GetScriptText();
    text.TypeText("INT. HOUSE - DAY\rRain.");
    const auto controller = std::make_shared<PWCollabController>();
    PWSPTextCollabCommandDelegate delegate(controller);
    text.SetCommandDelegate(&delegate);
    for (std::string& payload : SplitCommands(payloads)) {
        PWCollabPacket packet(collab::messages::kCommand, std::move(payload), 2);
        packet.SetSender(1);
        try {
            delegate.ApplyRemoteCommand(packet, text);
        } catch (const std::exception&) {
            // Refused, as the controller's dispatch would drop it.
        }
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

using Packer = msgpack::packer<msgpack::sbuffer>;
using pw::wamp::PWWAMPTLSTransport;

/// A regular frame of the messages that the packers write, one after the other.
std::string Frame(const std::vector<std::function<void(Packer&)>>& messages, std::uint8_t type = 0) {
    msgpack::sbuffer buffer;
    Packer packer(buffer);
    for (const auto& message : messages)
        message(packer);
    const auto prefix = PWWAMPTLSTransport::FramePrefix(type, static_cast<std::uint32_t>(buffer.size()));
    return std::string(prefix.begin(), prefix.end()) + std::string(buffer.data(), buffer.size());
}

/// EVENT [36, subscription, publication, {"publisher": id}, [packet]]
std::function<void(Packer&)> Event(const std::string& packet) {
    return [packet](Packer& packer) {
        packer.pack_array(5);
        packer.pack(std::uint64_t{36});
        packer.pack(std::uint64_t{5});
        packer.pack(std::uint64_t{9});
        packer.pack_map(1);
        packer.pack(std::string("publisher"));
        packer.pack(std::uint64_t{7});
        packer.pack_array(1);
        packer.pack_bin(static_cast<std::uint32_t>(packet.size()));
        packer.pack_bin_body(packet.data(), static_cast<std::uint32_t>(packet.size()));
    };
}

std::string PacketBytes(const PWCollabPacket& packet) {
    const auto bytes = WriteCollabPacket(packet);
    return {bytes.begin(), bytes.end()};
}

} // namespace

void ReadCollabFrames(std::string_view bytes) {
    // As the connection reads its socket: a prefix, then the frame that it declares, while the bytes last.
    std::size_t at = 0;
    while (bytes.size() - at >= 4) {
        std::array<std::uint8_t, 4> prefix{};
        std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(at), 4, prefix.begin());
        PWWAMPTLSTransport::FrameHeader header;
        try {
            header = PWWAMPTLSTransport::ReadFramePrefix(prefix);
        } catch (const pw::wamp::PWWAMPProtocolError&) {
            return; // the connection ends
        }
        at += 4;
        if (header.length > bytes.size() - at)
            return; // the socket would wait for the rest
        if (header.type == 0) {
            // A copy of its own, so that reading past the frame shows.
            const std::vector<char> frame(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                                          bytes.begin() + static_cast<std::ptrdiff_t>(at + header.length));
            PWWAMPTLSTransport::ReadFrameMessages(frame.data(), header.length, [](msgpack::object_handle handle) {
                // What the session reads of an EVENT: the publisher in its details and the packet, its first argument.
                const msgpack::object_array& array = handle.get().via.array;
                std::vector<msgpack::object> fields(array.ptr, array.ptr + array.size);
                const autobahn::wamp_message message(std::move(fields), std::move(*handle.zone()));
                if (message.size() < 5 || message.field(0).type != msgpack::type::POSITIVE_INTEGER ||
                    message.field(0).via.u64 != 36)
                    return;
                static_cast<void>(PWWAMPTLSTransport::ReadEventPublisher(message));
                if (const auto packet = pw::io_service::PWPubSubService::ReadEventPacket(message.field(4)))
                    ReadCollabPacket(std::string_view(reinterpret_cast<const char*>(packet->data()), packet->size()));
            });
        }
        at += header.length;
    }
}

std::vector<std::string> CollabFramesSeeds() {
    const std::string farewell = PacketBytes(PWCollabPacket(collab::messages::kDisconnect,
                                                        collab::EncodeNameAndFlag("Ann", true), 2));
    const auto welcome = [](Packer& packer) {
        packer.pack_array(3);
        packer.pack(std::uint64_t{2});
        packer.pack(std::uint64_t{1234});
        packer.pack_map(0);
    };
    return {Frame({Event(farewell)}), Frame({welcome, Event(farewell), Event(farewell)}), Frame({}, 1) + Frame({Event(farewell)}),
            Frame({Event(std::string(40, '\x7f'))})};
}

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

namespace {

/// The chat window, as far as the chat asks it to show things: it holds the controller to what it may show.
class BoundsCheckingChat : public PWCollabChatDialog {
public:
    using PWCollabChatDialog::PWCollabChatDialog;

    void Prepare(bool) override {}
    void Close() override {}
    void AddChatMessage(const PWCollabPacket& packet) override {
        collab::PayloadReader payload(packet.GetPayload());
        const auto name = payload.Read<std::string>();
        const auto text = payload.Read<std::string>();
        if (name.size() > collab::kMaxShownNameBytes || text.size() > collab::kMaxChatMessageBytes) {
            std::fputs("a chat message larger than the chat shows\n", stderr);
            std::abort();
        }
    }
    void AddStatusMessage(const PWCollabPacket& packet) override { ReadEveryLayout(packet.GetPayload()); }
    void AddBroadcastMessage(const PWCollabPacket&) override {}
    std::string GetTypedText() override { return {}; }
    void Hide() override {}
    void Show() override {}
    void UpdateParticipants(const Users&) override {}
    void RedrawParticipants() override {}
};

class ChatFactory : public PWCollabFactory {
public:
    void GetSessionParameters(PWCollabSessionParameters&) override {}
    std::unique_ptr<PWCollabChatDialog> CreateChatDialog(std::weak_ptr<PWCollabChatController> chat) override {
        return std::make_unique<BoundsCheckingChat>(std::move(chat));
    }
};

} // namespace

void ReadChatPacket(std::string_view bytes) {
    PWCollabPacket packet;
    try {
        packet = ::ReadCollabPacket(Bytes(bytes));
    } catch (const std::exception&) {
        return;
    }
    const PWScopedInstance<PWCollabFactory> factory(std::make_unique<ChatFactory>());
    const auto controller = std::make_shared<PWCollabController>();
    controller->ResetSession();
    // The writer of the chat, whom the packet comes from: with no connection the session knows it as 0.
    controller->SetOwnUser("Bob", PWColor(1, 2, 3), "b");
    packet.SetSender(0);
    try {
        (void)controller->Dispatch(packet);
    } catch (const std::exception&) {
        // Refused, as the worker drops what a handler throws.
    }
    controller->ResetSession();
}

std::vector<std::string> ChatPacketSeeds() {
    auto seed = [](const std::string& name, const std::string& payload, std::uint8_t destination = 1) {
        const auto bytes = WriteCollabPacket(PWCollabPacket(name, payload, destination));
        return std::string(bytes.begin(), bytes.end());
    };
    return {seed(collab::messages::kChat, collab::EncodeTexts({"Bob", "Hello, Ann."})),
            seed(collab::messages::kChat, collab::EncodeTexts({"Bob", std::string(20000, 'x')})),
            seed(collab::messages::kChat, collab::EncodeTexts({"Bob", "\xC3\xA9\xF0\x9F\x8E\xAC\n\t "})),
            seed(collab::messages::kStatus, collab::EncodeTexts({"Bob", collab::messages::kControlRequest})),
            seed(collab::messages::kBroadcastMessage, "The server restarts at noon.", 4)};
}

void ReadCollabCommand(std::string_view bytes) {
    Replay(bytes);
}

std::vector<std::string> CollabCommandSeeds() {
    const auto key = [](const std::string& name, const PWFontDesc& font = PWFontDesc()) {
        return Command(4, 4, [&](PWOStream& out) {
            out << std::string("CharTyped") << false << false << false << name
                << static_cast<const PWStreamObject&>(font) << std::string();
        });
    };
    const auto opens = [](std::int32_t kind, bool append) {
        return Command(4, 4, [&](PWOStream& out) { out << std::string("StartUndoRecording") << kind << append; });
    };
    const auto named = [](const char* name) {
        return Command(4, 4, [&](PWOStream& out) { out << std::string(name); });
    };
    PWFontDesc courier = PWFontDesc::Font("Courier");
    courier.SetSize(14);
    return {Command(3, 3, [](PWOStream& out) { out << std::string("TypeText") << std::string("word"); }),
            Command(0, 0, [](PWOStream& out) { out << std::string("DeleteText") << PWGenericRange<int>(2, 9); }),
            Command(5, 5, [](PWOStream& out) {
                out << std::string("SetText") << std::u16string(u"NIGHT") << PWGenericRange<int>(13, 16) << true;
            }),
            key("x"),
            // A key in a step of its own, then a key whose correction nests a step inside it, undone and redone.
            opens(1, false) + key("a", courier) + named("StopUndoRecording") + opens(1, true) + key("b") +
                opens(30, false) + key("Delete") + named("StopUndoRecording") + named("StopUndoRecording") +
                named("Undo") + named("Undo") + named("Redo"),
            // A close that no open came before, and a step left open at the end.
            named("StopUndoRecording") + opens(2, false) + key("Enter") + key("FwdDelete") + named("Undo")};
}

// ---- Board operations

void ReplayBoardCommands(const std::shared_ptr<PWSPDocument>& script, std::string_view bytes, bool asHost) {
    // The writer of this copy has session id 0: as host, the shared script's host is 0 and the packets come from
    // writer 2; as guest, they come from the host, 1, on behalf of writer 2 or of this writer.
    const auto controller = std::make_shared<PWCollabController>();
    PWCollabDocumentEntry entry;
    entry.document = script;
    entry.hostId = asHost ? 0 : 1;
    controller->SetDocumentEntry(0, entry);
    PWDisplayBoardCollabCmdDelegate delegate(controller);
    for (std::string& payload : SplitCommands(bytes)) {
        PWCollabPacket packet(collab::messages::kCommand, std::move(payload), 2);
        packet.SetSender(asHost ? 2 : 1);
        delegate.HandleCommand(PWReceivedCommand::Read(packet, script->GetScriptText()));
    }
}

std::vector<std::string> BoardCommandSeeds(const std::string& beatBoard, const std::string& storyMap,
                                           const std::string& beat) {
    const PWUUID board(beatBoard), map(storyMap), card(beat);
    const PWUUID fresh("bea70000-0000-4000-8000-0000000000f1");
    constexpr std::int32_t kLeast = std::numeric_limits<std::int32_t>::min();
    const auto operation = [](const std::function<void(PWOStream&)>& token) {
        collab::PayloadWriter payload;
        payload << std::int32_t{0x7FFFFFFF} << std::int32_t{0} << std::uint64_t{2} << std::uint64_t{0};
        payload.GetStream().WriteWithLength([&] { token(payload.GetStream()); });
        return payload.GetBytes();
    };
    const auto on = [&](const char* name, const PWUUID& target, const std::function<void(PWOStream&)>& rest = {}) {
        return operation([&](PWOStream& out) {
            out << std::string(name) << target;
            if (rest)
                rest(out);
        });
    };
    return {
        on("AddItem", board,
           [&](PWOStream& out) { out << fresh << std::int8_t{2} << PWGenericRect<int>::FromSize(300, 40, 240, 100); }) +
            on("SetListItemString", board,
               [&](PWOStream& out) { out << fresh << std::string("Title") << std::string("Storm"); }) +
            on("MoveItemRect", board,
               [&](PWOStream& out) {
                   out << fresh << std::int32_t{30} << std::int32_t{-20} << PWGenericPoint<int>(0, 0);
               }) +
            on("SetListItemColor", board, [&](PWOStream& out) { out << fresh << PWColor(60000, 0, 0); }) +
            on("RemoveItem", board, [&](PWOStream& out) { out << fresh; }),
        on("SelectItem", board, [&](PWOStream& out) { out << card; }) +
            on("UnSelectItem", board, [&](PWOStream& out) { out << card; }),
        on("SetItemRect", board,
           [&](PWOStream& out) { out << card << PWGenericRect<int>::FromSize(10, 10, 240, 100); }) +
            on("ToggleSnapToGrid", board, [](PWOStream& out) { out << true; }),
        on("SetListItemDisplay", board, [&](PWOStream& out) { out << card << std::vector<std::string>{"Content"}; }),
        on("SetListItemPageGoal", map, [&](PWOStream& out) { out << card << 8.0 << 4.0 << std::int32_t{0}; }),
        on("AddItems", map, [&](PWOStream& out) { out << PWGenericPoint<int>(50, 50) << std::list<PWUUID>{card}; }),
        on("OutlineEditorPanelCommand", map, [](PWOStream& out) { out << std::int32_t{1} << std::int32_t{0}; }),
        on("DisplayBoardStartUndoRecording", board, [](PWOStream& out) { out << std::int32_t{1059} << false; }) +
            on("RemoveItem", board, [&](PWOStream& out) { out << card; }) + on("DisplayBoardStopUndoRecording", board),
        on("UpdateDisplayBoardSelections", board,
           [&](PWOStream& out) {
               std::map<PWUUID, std::uint64_t> held{{card, 2}};
               out << PWStreamObjectMap<PWUUID, std::uint64_t>(&held);
           }),
        // Places and moves at the very ends of their range, whose size no integer holds.
        on("AddItem", board,
           [&](PWOStream& out) {
               out << fresh << std::int8_t{2} << PWGenericRect<int>::FromSize(kLeast, kLeast, 240, 100);
           }) +
            on("SetItemRect", board,
               [&](PWOStream& out) { out << card << PWGenericRect<int>::FromSize(kLeast, 10, 240, 100); }) +
            on("MoveItemRect", board,
               [&](PWOStream& out) { out << card << kLeast << kLeast << PWGenericPoint<int>(kLeast, kLeast); }) +
            on("AddItems", map,
               [&](PWOStream& out) { out << PWGenericPoint<int>(kLeast, 0) << std::list<PWUUID>{card}; }),
    };
}
