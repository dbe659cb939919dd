#include "collab/PWCollabPacketQueue.h"

void PWCollabPacketQueue::Push(const PWCollabPacket& packet) {
    if (GetState() == State::Stopped)
        return;
    {
        const std::lock_guard lock(mMutex);
        mPackets.push_back(packet);
    }
    mCondition.notify_one();
}

PWCollabPacketQueue::PopResult PWCollabPacketQueue::Pop(PWCollabPacket& packet) {
    std::unique_lock lock(mMutex);
    if (GetState() != State::Stopped && mPackets.empty())
        mCondition.wait(lock);
    if (GetState() == State::Stopped)
        return PopResult::Stopped;
    if (GetState() == State::Paused || mPackets.empty())
        return PopResult::Nothing;
    packet = std::move(mPackets.front());
    mPackets.pop_front();
    return PopResult::Popped;
}

void PWCollabPacketQueue::SetState(State state) {
    {
        // Under the lock, so that a worker about to wait cannot miss the change.
        const std::lock_guard lock(mMutex);
        mState = state;
        // What the last session left unhandled must not reach the next one.
        if (state == State::Stopped)
            mPackets.clear();
    }
    mCondition.notify_all();
}

std::size_t PWCollabPacketQueue::GetSize() const {
    const std::lock_guard lock(mMutex);
    return mPackets.size();
}
