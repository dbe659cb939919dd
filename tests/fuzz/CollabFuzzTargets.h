#pragma once

class PWSPDocument;

#include <memory>
#include <string>
#include <string_view>
#include <vector>

/// A collaboration packet as it arrives from another writer, and its payload as each message reads it.
void ReadCollabPacket(std::string_view bytes);
[[nodiscard]] std::vector<std::string> CollabPacketSeeds();
/// A packet that another writer's chat sends, as the chat reads it: what the window is asked to show stays within what
/// it shows at once.
void ReadChatPacket(std::string_view bytes);
[[nodiscard]] std::vector<std::string> ChatPacketSeeds();
/// What the router sends, as the connection reads it: frames, their messages, and the packets of the events.
void ReadCollabFrames(std::string_view bytes);
[[nodiscard]] std::vector<std::string> CollabFramesSeeds();
/// "command"s replayed one after another on a shared script, their payloads one after another.
void ReadCollabCommand(std::string_view bytes);
[[nodiscard]] std::vector<std::string> CollabCommandSeeds();
/// Board operations of other writers replayed one after another on the boards of the script, as a guest hears them
/// from its host and as the host hears them from a guest.
void ReplayBoardCommands(const std::shared_ptr<PWSPDocument>& script, std::string_view bytes, bool asHost);
/// Each board operation once, for the boards of the script that the fuzz target opens.
[[nodiscard]] std::vector<std::string> BoardCommandSeeds(const std::string& beatBoard, const std::string& storyMap,
                                                         const std::string& beat);
