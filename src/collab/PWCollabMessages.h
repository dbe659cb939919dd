#pragma once

#include "core/color/PWColor.h"
#include "core/streams/PWIStream.h"
#include "core/streams/PWMemObject.h"
#include "core/streams/PWOStream.h"
#include "text/writers/PWWriter.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

/// The names of the collaboration messages, compared byte for byte. They travel in every packet.
namespace collab::messages {
inline constexpr char kJoinRequest[] = "joinReq";
inline constexpr char kRejoinRequest[] = "rjoinReq";
inline constexpr char kCancelJoin[] = "cnclJoin";
inline constexpr char kWelcome[] = "welcome";
inline constexpr char kDenied[] = "denied";
inline constexpr char kVersionAnswer[] = "connAck";
inline constexpr char kControlRequest[] = "ctlReq";
inline constexpr char kControlChange[] = "ctlChg";
inline constexpr char kControlRelease[] = "ctlRel";
inline constexpr char kHere[] = "imHere";
inline constexpr char kUserAdd[] = "userAdd";
inline constexpr char kUserUpdate[] = "userUpd";
inline constexpr char kUserLost[] = "userLost";
inline constexpr char kDisconnect[] = "disconn";
inline constexpr char kChat[] = "chat";
inline constexpr char kStatus[] = "status";
inline constexpr char kCommand[] = "command";
inline constexpr char kFile[] = "file";
inline constexpr char kInvalid[] = "invalid";
inline constexpr char kTimeout[] = "timeout";
inline constexpr char kSessionStart[] = "sessStrt";
inline constexpr char kSessionEnd[] = "sessEnd";
inline constexpr char kDocumentTitle[] = "docTitle";
inline constexpr char kRoomName[] = "roomName";
inline constexpr char kTestPlay[] = "testPlay";
inline constexpr char kBroadcast[] = "bcast";
inline constexpr char kHostBroadcast[] = "bcastHst";
inline constexpr char kControlBroadcast[] = "bcastCtl";
inline constexpr char kBroadcastMessage[] = "bcastMsg";
inline constexpr char kStartVideo[] = "startVideo";
inline constexpr char kJoinVideo[] = "joinVideo";
inline constexpr char kLeaveVideo[] = "leaveVideo";
inline constexpr char kEndVideo[] = "endVideo";
inline constexpr char kVideoInProgress[] = "vidInProgress";
} // namespace collab::messages

namespace collab {

/// A message's payload as it is built: texts with a 32-bit count, ids as 64 bits, flags as 16, colours as three
/// 32-bit channels, all most significant byte first.
class PayloadWriter {
public:
    static constexpr int kGrowthStep = 256;

    PayloadWriter() = default;
    PayloadWriter(const PayloadWriter&) = delete;
    PayloadWriter& operator=(const PayloadWriter&) = delete;

    template <typename Value>
    PayloadWriter& operator<<(const Value& value) {
        mStream << value;
        return *this;
    }
    PayloadWriter& WriteWriter(const PWWriter& writer);
    PayloadWriter& WriteWriters(const std::vector<PWWriter>& writers);

    [[nodiscard]] std::string GetBytes() const { return std::string(mMemory.GetBytes()); }
    [[nodiscard]] PWOStream& GetStream() { return mStream; }

private:
    PWMemObject mMemory{0, kGrowthStep};
    PWOStream mStream{mMemory};
};

/// Reads a payload in the order it was written. A field past the end keeps its default; a field that is cut off, or
/// whose count the payload cannot hold, throws PWCorruptedFileException.
class PayloadReader {
public:
    explicit PayloadReader(const std::string& payload) : mMemory(payload), mStream(mMemory) {}
    PayloadReader(const PayloadReader&) = delete;
    PayloadReader& operator=(const PayloadReader&) = delete;

    template <typename Value>
    [[nodiscard]] Value Read() {
        Value value{};
        mStream >> value;
        return value;
    }
    [[nodiscard]] PWColor ReadColor();
    /// A writer's record, its name cut to what a writer is shown.
    [[nodiscard]] PWWriter ReadWriter();
    [[nodiscard]] std::vector<PWWriter> ReadWriters();

    [[nodiscard]] PWIStream& GetStream() { return mStream; }

private:
    PWMemObject mMemory;
    PWIStream mStream;
};

/// How much of a chat message a writer is shown, in UTF-8 bytes, and of a writer's name. The typing field takes at
/// most kMaxTypedChatCharacters, which never come to more bytes than that; a longer message or name, which no writer
/// typed there, is cut where it is received and where it is shown, so that laying it out stays quick.
inline constexpr std::size_t kMaxChatMessageBytes = 16 * 1024;
inline constexpr int kMaxTypedChatCharacters = 4000;
inline constexpr std::size_t kMaxShownNameBytes = 256;
static_assert(kMaxTypedChatCharacters * 4 <= kMaxChatMessageBytes);
/// How much of a shared script's title a writer takes from another: far more than a file's name holds, which is what
/// a title most often is, and little enough for a window's caption.
inline constexpr std::size_t kMaxTitleBytes = 1024;

/// The text whole when it has at most `most` bytes; else as much of it as fits at the start of a character, with
/// "…" after it, in `most` bytes at most (which must be more than a few).
[[nodiscard]] std::string CutToShow(std::string text, std::size_t most);

/// The payloads of the catalogue.
[[nodiscard]] std::string EncodeTexts(std::initializer_list<std::string> texts);
[[nodiscard]] std::string EncodeId(std::uint64_t id);
[[nodiscard]] std::string EncodeFlag(bool flag);
[[nodiscard]] std::string EncodeNameAndFlag(const std::string& name, bool flag);
[[nodiscard]] std::string EncodeUser(const std::string& name, const PWColor& color, const std::string& writerId);
[[nodiscard]] std::string EncodeUserAdd(const std::string& name, const PWColor& color, const PWWriter& writer);
[[nodiscard]] std::string EncodeWelcome(const std::string& version, const std::string& name, const PWColor& color,
                                        const std::vector<PWWriter>& writers);

} // namespace collab
