#pragma once

namespace pw::io_service {

/// What the collaboration client tells its controller about the connection, and the answers the controller writes
/// back into the same value for the client's two questions (PingLost, InactivityCheck). The values are fixed.
enum class PWPubSubStatus : int {
    None = 0,
    TransportConnected = 1,
    Left = 2,
    Joined = 3,
    StillWorking = 4,
    KeepSession = 5,
    ConnectFailed = 6,
    JoinFailed = 7,
    SubscribeFailed = 8,
    SendFailed = 10,
    PingLost = 11,
    InactivityCheck = 12,
    JoinRefused = 13,
    ProtocolError = 14,
    EndSession = 15,
    LoopError = 16,
};

} // namespace pw::io_service
