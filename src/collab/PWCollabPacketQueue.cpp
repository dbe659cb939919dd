#include "collab/PWCollabPacketQueue.h"

#include <algorithm>

namespace {

/// What a packet in the deque costs beyond its fields: the object and its strings' and list's blocks.
constexpr std::size_t kPacketOverhead = 128;

} // namespace

std::size_t PWCollabPacketQueue::CostOf(const PWCollabPacket& packet) {
    return kPacketOverhead + packet.GetName().size() + packet.GetPayload().size() +
           packet.GetRecipients().size() * sizeof(std::uint64_t);
}

PWCollabPacketQueue::PushResult PWCollabPacketQueue::Push(const PWCollabPacket& packet) {
    {
        // Under the lock, so that a packet pushed as the session ends cannot slip in after the stop's clearing and
        // wait there for the next session.
        const std::lock_guard lock(mMutex);
        if (GetState() == State::Stopped)
            return PushResult::Dropped;
        const std::size_t cost = CostOf(packet);
        if (mPackets.size() >= mMostPackets || cost > mMostBytes - std::min(mBytes, mMostBytes))
            return PushResult::Full;
        mPackets.push_back(packet);
        mBytes += cost;
    }
    mCondition.notify_one();
    return PushResult::Queued;
}

PWCollabPacketQueue::PopResult PWCollabPacketQueue::Pop(PWCollabPacket& packet, std::uint64_t round,
                                                        bool holdsDeferred) {
    std::unique_lock lock(mMutex);
    // A paused queue sleeps too, until dispatch resumes, rather than have the worker ask again and again; a running
    // one does not keep a worker that holds deferred packets waiting. Both are judged under the lock that a change
    // of state takes, so that no resume goes unseen.
    const State state = GetState();
    if (round == mRound && (state == State::Paused || (state == State::Running && mPackets.empty() && !holdsDeferred)))
        mCondition.wait(lock);
    // Looked at under the lock that guards the packets, so that a worker whose round has passed takes none.
    if (round != mRound || GetState() == State::Stopped)
        return PopResult::Stopped;
    if (GetState() == State::Paused || mPackets.empty())
        return PopResult::Nothing;
    packet = std::move(mPackets.front());
    mPackets.pop_front();
    mBytes -= std::min(mBytes, CostOf(packet));
    return PopResult::Popped;
}

void PWCollabPacketQueue::TakeWaiting(std::vector<PWCollabPacket>& packets, std::uint64_t round, std::size_t most) {
    const std::lock_guard lock(mMutex);
    if (round != mRound || GetState() != State::Running)
        return;
    for (std::size_t taken = 0; taken < most && !mPackets.empty(); ++taken) {
        packets.push_back(std::move(mPackets.front()));
        mPackets.pop_front();
        mBytes -= std::min(mBytes, CostOf(packets.back()));
    }
}

void PWCollabPacketQueue::SetState(State state) {
    {
        // Under the lock, so that a worker about to wait cannot miss the change.
        const std::lock_guard lock(mMutex);
        mState = state;
        // What the last session left unhandled must not reach the next one.
        if (state == State::Stopped) {
            mPackets.clear();
            mBytes = 0;
        }
    }
    mCondition.notify_all();
}

std::uint64_t PWCollabPacketQueue::Restart() {
    std::uint64_t round = 0;
    {
        const std::lock_guard lock(mMutex);
        round = ++mRound;
        mState = State::Running;
    }
    mCondition.notify_all();
    return round;
}

bool PWCollabPacketQueue::IsCurrent(std::uint64_t round) const {
    const std::lock_guard lock(mMutex);
    return round == mRound && GetState() != State::Stopped;
}

std::size_t PWCollabPacketQueue::GetSize() const {
    const std::lock_guard lock(mMutex);
    return mPackets.size();
}

std::size_t PWCollabPacketQueue::GetBytes() const {
    const std::lock_guard lock(mMutex);
    return mBytes;
}
