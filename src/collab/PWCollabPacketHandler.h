#pragma once

class PWCollabPacket;

/// Takes packets to send or to show.
class PWCollabPacketHandler {
public:
    virtual ~PWCollabPacketHandler() = default;
    virtual void HandlePacket(const PWCollabPacket& packet) = 0;
};
