#pragma once

#include <cstdint>
#include <string>
#include <vector>

class PWMemObject;

/// Who receives a packet. 0 never leaves the process; 4 to 6 reach the same writers as 1 to 3 but do not count as
/// the writer's activity. The values travel in every packet.
enum class PWCollabDestination : std::uint8_t {
    Local = 0,
    Everyone = 1,
    Others = 2,
    Recipients = 3,
    EveryoneQuietly = 4,
    OthersQuietly = 5,
    RecipientsQuietly = 6,
};

/// Whether a packet of that destination travels between writers: 1 to 6. No other is sent, and one that comes in
/// with any other is refused.
[[nodiscard]] constexpr bool IsPeerDestination(std::uint8_t destination) {
    return destination >= static_cast<std::uint8_t>(PWCollabDestination::Everyone) &&
           destination <= static_cast<std::uint8_t>(PWCollabDestination::RecipientsQuietly);
}

/// One thing that a writer tells the others: a message name, who is to hear it, and the message's bytes.
/// The sender and the recipients are WAMP session ids; they travel beside the packet's bytes, never inside them.
class PWCollabPacket {
public:
    static constexpr std::size_t kMaxNameLength = 255;

    PWCollabPacket() = default;
    PWCollabPacket(const std::string& name, std::uint8_t destination);
    PWCollabPacket(const std::string& name, const std::string& payload, std::uint8_t destination);
    /// The payload is what has been written into the block.
    PWCollabPacket(const std::string& name, const PWMemObject& payload, std::uint8_t destination);
    PWCollabPacket(const std::string& name, PWCollabDestination destination)
        : PWCollabPacket(name, static_cast<std::uint8_t>(destination)) {}
    PWCollabPacket(const std::string& name, const std::string& payload, PWCollabDestination destination)
        : PWCollabPacket(name, payload, static_cast<std::uint8_t>(destination)) {}
    PWCollabPacket(const std::string& name, const PWMemObject& payload, PWCollabDestination destination)
        : PWCollabPacket(name, payload, static_cast<std::uint8_t>(destination)) {}

    [[nodiscard]] const std::string& GetName() const { return mName; }
    [[nodiscard]] std::uint8_t GetDestination() const { return mDestination; }
    void SetDestination(const std::uint8_t& destination) { mDestination = destination; }
    [[nodiscard]] const std::string& GetPayload() const { return mPayload; }
    [[nodiscard]] std::string& GetPayload() { return mPayload; }
    void SetPayload(const std::string& payload) { mPayload = payload; }
    [[nodiscard]] std::uint64_t GetSender() const { return mSender; }
    void SetSender(std::uint64_t sender) { mSender = sender; }
    [[nodiscard]] const std::vector<std::uint64_t>& GetRecipients() const { return mRecipients; }
    [[nodiscard]] std::vector<std::uint64_t>& GetRecipients() { return mRecipients; }
    void SetRecipients(std::vector<std::uint64_t>&& recipients) { mRecipients = std::move(recipients); }

private:
    std::string mName = "invalid";
    std::uint8_t mDestination = 0;
    std::string mPayload;
    std::uint64_t mSender = 0;
    std::vector<std::uint64_t> mRecipients;
};

/// The largest packet that a reader accepts, framing included.
inline constexpr std::size_t kMaxCollabPacketSize = std::size_t{16} << 20;

/// A packet's bytes: the name's length in one byte and the name, the destination, the payload's length in eight
/// bytes, most significant first, and the payload, then a pad byte of 0. Throws std::length_error for a name longer
/// than kMaxNameLength.
[[nodiscard]] std::vector<std::uint8_t> WriteCollabPacket(const PWCollabPacket& packet);
/// The packet that the bytes hold, with sender 0 and no recipients. The last byte is the pad and is not read.
/// Throws PWCorruptedFileException when a declared length runs past the bytes, or they exceed kMaxCollabPacketSize.
[[nodiscard]] PWCollabPacket ReadCollabPacket(const std::vector<std::uint8_t>& bytes);
