#include "collab/PWCollabPacket.h"

#include "core/errors/PWException.h"
#include "core/streams/PWMemObject.h"

#include <gmock/gmock.h>

namespace {

using Bytes = std::vector<std::uint8_t>;

TEST(CollabPacketTest, FramesNameDestinationLengthPayloadAndPad) {
    EXPECT_EQ(WriteCollabPacket(PWCollabPacket("chat", "abc", 2)),
              (Bytes{4, 'c', 'h', 'a', 't', 2, 0, 0, 0, 0, 0, 0, 0, 3, 'a', 'b', 'c', 0}));
    EXPECT_EQ(WriteCollabPacket(PWCollabPacket("", 5)), (Bytes{0, 5, 0, 0, 0, 0, 0, 0, 0, 0, 0}));

    const Bytes long_ = WriteCollabPacket(PWCollabPacket("x", std::string(300, 'p'), 1));
    EXPECT_EQ(Bytes(long_.begin() + 3, long_.begin() + 11), (Bytes{0, 0, 0, 0, 0, 0, 1, 0x2C}));
    EXPECT_EQ(long_.size(), 1 + 1 + 1 + 8 + 300 + 1);
}

TEST(CollabPacketTest, ReadsBackAnyBytesButNeverSenderOrRecipients) {
    std::string payload("\0\t\n\r \x0b\x0c\xff", 8);
    PWCollabPacket packet("command", payload, 0xEE);
    packet.SetSender(42);
    packet.SetRecipients({1, 2});
    Bytes bytes = WriteCollabPacket(packet);
    bytes.back() = 0x7F; // the pad is not read

    const PWCollabPacket read = ReadCollabPacket(bytes);
    EXPECT_EQ(read.GetName(), "command");
    EXPECT_EQ(read.GetDestination(), 0xEE);
    EXPECT_EQ(read.GetPayload(), payload);
    EXPECT_EQ(read.GetSender(), 0U);
    EXPECT_TRUE(read.GetRecipients().empty());

    EXPECT_EQ(ReadCollabPacket(Bytes(11, 0)).GetName(), "");
}

TEST(CollabPacketTest, MemoryBlockPayloadIsWhatWasWritten) {
    PWMemObject memory(0, 256);
    memory.Write("abcd", 4);
    EXPECT_EQ(PWCollabPacket("file", memory, 2).GetPayload(), "abcd");
    EXPECT_EQ(PWCollabPacket().GetName(), "invalid");
}

TEST(CollabPacketTest, RefusesLengthsThatTheBytesCannotHold) {
    Bytes good = WriteCollabPacket(PWCollabPacket("chat", "abc", 2));
    Bytes absurd = good;
    absurd[6] = 0xFF; // a payload of about 2^63 bytes
    Bytes cut(good.begin(), good.end() - 2);
    Bytes nameTooLong = good;
    nameTooLong[0] = 200;
    for (const Bytes& bytes : {absurd, cut, nameTooLong, Bytes{}, Bytes(10, 0)})
        EXPECT_THROW((void)ReadCollabPacket(bytes), PWCorruptedFileException);

    EXPECT_THROW((void)WriteCollabPacket(PWCollabPacket(std::string(256, 'n'), 1)), std::length_error);
}

} // namespace
