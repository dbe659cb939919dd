#pragma once

#include <string>
#include <string_view>
#include <vector>

/// A collaboration packet as it arrives from another writer, and its payload as each message reads it.
void ReadCollabPacket(std::string_view bytes);
[[nodiscard]] std::vector<std::string> CollabPacketSeeds();
/// A "command" replayed on a shared script.
void ReadCollabCommand(std::string_view bytes);
[[nodiscard]] std::vector<std::string> CollabCommandSeeds();
