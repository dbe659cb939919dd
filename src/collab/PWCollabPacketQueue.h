#pragma once

#include "collab/PWCollabPacket.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>

/// The packets received and not yet handled, in arrival order. Any thread may push; the controller's worker pops.
class PWCollabPacketQueue {
public:
    enum class State : std::uint8_t { Stopped = 0, Running = 1, Paused = 2 };
    enum class PopResult : int { Stopped = 0, Popped = 1, Nothing = 2 };

    /// Dropped while stopped.
    void Push(const PWCollabPacket& packet);
    /// Waits once for a packet or a change of state. A paused queue keeps its packets.
    [[nodiscard]] PopResult Pop(PWCollabPacket& packet);
    /// Wakes the worker. Stopping drops the packets that wait.
    void SetState(State state);
    [[nodiscard]] State GetState() const { return mState.load(); }
    [[nodiscard]] std::size_t GetSize() const;

private:
    mutable std::mutex mMutex;
    std::condition_variable mCondition;
    std::deque<PWCollabPacket> mPackets;
    std::atomic<State> mState = State::Running;
};
