#pragma once

#include "collab/PWCollabPacket.h"

#include <list>

class PWCollabController;

/// Holds packets back while a batch is open, and sends them in order when the outermost batch ends.
class PWCollabSendBatch {
public:
    explicit PWCollabSendBatch(PWCollabController* controller) : mController(controller) {}

    bool Begin();
    /// False when no batch is open: the caller sends the packet itself.
    bool Add(const PWCollabPacket& packet);
    bool End();
    bool Flush();

private:
    PWCollabController* mController;
    int mDepth = 0;
    std::list<PWCollabPacket> mPackets;
};
