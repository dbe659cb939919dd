#pragma once

/// The topic that a received publication came on. The room's topic carries the writers' packets; the broadcast
/// topic, to which every writer subscribes, carries the collaboration service's own messages to all writers.
enum class PWCollabTopic {
    Room,
    Broadcast,
};
