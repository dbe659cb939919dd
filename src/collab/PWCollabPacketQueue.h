#pragma once

#include "collab/PWCollabPacket.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <vector>

/// The packets received and not yet handled, in arrival order. Any thread may push; the controller's worker pops.
///
/// Each start of the queue begins a new round: a worker pops only in the round that it was started for, so one left
/// over from an earlier session never takes a packet of the next.
///
/// What waits is bounded, by count and by bytes: a peer that sends faster than the writer's copy can take it in,
/// for as long as it likes, would otherwise hold the memory of this process without end. The bounds leave room for
/// any burst that writers make (a Replace All's words, a whole script sent again).
class PWCollabPacketQueue {
public:
    enum class State : std::uint8_t { Stopped = 0, Running = 1, Paused = 2 };
    enum class PopResult : int { Stopped = 0, Popped = 1, Nothing = 2 };
    enum class PushResult : int { Queued = 0, Dropped = 1, Full = 2 };

    static constexpr std::size_t kMostPackets = 100'000;
    static constexpr std::size_t kMostBytes = std::size_t{256} << 20;

    explicit PWCollabPacketQueue(std::size_t mostPackets = kMostPackets, std::size_t mostBytes = kMostBytes)
        : mMostPackets(mostPackets), mMostBytes(mostBytes) {}

    /// Dropped while stopped; refused, and not kept, when it would take the queue past either bound.
    PushResult Push(const PWCollabPacket& packet);
    /// Waits once for a packet or a change of state; a paused queue keeps its packets and waits whenever it is
    /// asked, and a running one answers at once a worker that holds deferred packets. A worker of an earlier round is
    /// told that the queue has stopped and takes nothing.
    [[nodiscard]] PopResult Pop(PWCollabPacket& packet, std::uint64_t round, bool holdsDeferred);
    /// Without waiting, moves up to `most` of the packets that wait behind the one popped onto `packets`, in
    /// order: none while paused or stopped, or for a worker of an earlier round.
    void TakeWaiting(std::vector<PWCollabPacket>& packets, std::uint64_t round, std::size_t most);
    /// Wakes the worker. Stopping drops the packets that wait.
    void SetState(State state);
    /// Runs the queue in a new round, which it returns, and wakes every worker.
    [[nodiscard]] std::uint64_t Restart();
    /// Whether a worker of this round may still hand on what it took.
    [[nodiscard]] bool IsCurrent(std::uint64_t round) const;
    [[nodiscard]] State GetState() const { return mState.load(); }
    [[nodiscard]] std::size_t GetSize() const;
    /// What the waiting packets count for against the bound of bytes.
    [[nodiscard]] std::size_t GetBytes() const;

    /// What a packet counts for against the bound of bytes: its fields and what keeping it costs besides.
    [[nodiscard]] static std::size_t CostOf(const PWCollabPacket& packet);

private:
    mutable std::mutex mMutex;
    std::condition_variable mCondition;
    std::deque<PWCollabPacket> mPackets;
    const std::size_t mMostPackets;
    const std::size_t mMostBytes;
    std::size_t mBytes = 0;
    std::atomic<State> mState = State::Running;
    std::uint64_t mRound = 0;
};
