#include "collab/PWCollabPacket.h"

#include "core/errors/PWException.h"
#include "core/streams/PWMemObject.h"

#include <stdexcept>

namespace {

constexpr std::size_t kLengthBytes = 8;
/// The name's length, the destination, the payload's length and the pad.
constexpr std::size_t kFramingBytes = 1 + 1 + kLengthBytes + 1;

} // namespace

PWCollabPacket::PWCollabPacket(const std::string& name, std::uint8_t destination)
    : mName(name), mDestination(destination) {}

PWCollabPacket::PWCollabPacket(const std::string& name, const std::string& payload, std::uint8_t destination)
    : mName(name), mDestination(destination), mPayload(payload) {}

PWCollabPacket::PWCollabPacket(const std::string& name, const PWMemObject& payload, std::uint8_t destination)
    : mName(name), mDestination(destination), mPayload(payload.GetBytes()) {}

std::vector<std::uint8_t> WriteCollabPacket(const PWCollabPacket& packet) {
    const std::string& name = packet.GetName();
    const std::string& payload = packet.GetPayload();
    if (name.size() > PWCollabPacket::kMaxNameLength)
        throw std::length_error("Collaboration message name too long");

    std::vector<std::uint8_t> bytes;
    bytes.reserve(name.size() + payload.size() + kFramingBytes);
    bytes.push_back(static_cast<std::uint8_t>(name.size()));
    bytes.insert(bytes.end(), name.begin(), name.end());
    bytes.push_back(packet.GetDestination());
    const std::uint64_t length = payload.size();
    for (int shift = 56; shift >= 0; shift -= 8)
        bytes.push_back(static_cast<std::uint8_t>(length >> shift));
    bytes.insert(bytes.end(), payload.begin(), payload.end());
    bytes.push_back(0);
    return bytes;
}

PWCollabPacket ReadCollabPacket(const std::vector<std::uint8_t>& bytes) {
    if (bytes.size() < kFramingBytes || bytes.size() > kMaxCollabPacketSize)
        throw PWCorruptedFileException();
    // Everything but the pad byte; every length is checked against what is left before anything is allocated.
    const std::size_t end = bytes.size() - 1;
    std::size_t at = 0;
    const std::size_t nameLength = bytes[at++];
    if (nameLength + 1 + kLengthBytes > end - at)
        throw PWCorruptedFileException();
    std::string name(bytes.begin() + at, bytes.begin() + at + nameLength);
    at += nameLength;
    const std::uint8_t destination = bytes[at++];
    std::uint64_t payloadLength = 0;
    for (std::size_t i = 0; i < kLengthBytes; ++i)
        payloadLength = (payloadLength << 8) | bytes[at++];
    if (payloadLength > end - at)
        throw PWCorruptedFileException();
    const auto payloadEnd = bytes.begin() + static_cast<std::ptrdiff_t>(at + payloadLength);
    return {name, std::string(bytes.begin() + static_cast<std::ptrdiff_t>(at), payloadEnd), destination};
}
