#pragma once

#include "collab/PWCollabMessages.h"

#include <climits>
#include <cstdint>
#include <memory>
#include <string>

class PWDisplayBoard;
class PWCollabPacket;
class PWIStream;
class PWSPText;

/// A "command" from another writer, read as far as its operation's name: the stream stands at what the operation
/// carries. Whether the sender may send it is the controller's to have checked; what it carries is not checked yet.
struct PWReceivedCommand {
    /// The payload's header, or null when the packet is too short to hold one.
    [[nodiscard]] static std::unique_ptr<PWReceivedCommand> Read(const PWCollabPacket& packet, PWSPText* text);

    std::unique_ptr<collab::PayloadReader> payload;
    PWIStream* stream = nullptr;
    PWSPText* text = nullptr;
    /// Filled in by the board delegate before the operation is replayed.
    PWDisplayBoard* board = nullptr;
    /// Whom the transport had the packet from.
    std::uint64_t packetSender = 0;
    /// On whose behalf it was sent.
    std::uint64_t originator = 0;
    std::string name;
    std::uint64_t secondId = 0;
    int rangeStart = INT_MAX;
    int rangeEnd = 0;
    bool rangeFlag = false;
};
