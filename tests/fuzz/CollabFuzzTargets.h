#pragma once

#include <string>
#include <string_view>
#include <vector>

/// A collaboration packet as it arrives from another writer, and its payload as each message reads it.
void ReadCollabPacket(std::string_view bytes);
[[nodiscard]] std::vector<std::string> CollabPacketSeeds();
/// What the router sends, as the connection reads it: frames, their messages, and the packets of the events.
void ReadCollabFrames(std::string_view bytes);
[[nodiscard]] std::vector<std::string> CollabFramesSeeds();
/// "command"s replayed one after another on a shared script, their payloads one after another.
void ReadCollabCommand(std::string_view bytes);
[[nodiscard]] std::vector<std::string> CollabCommandSeeds();
