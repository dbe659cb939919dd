#include <gtest/gtest.h>

#include "textengine/file/Encoding.h"
#include "textengine/file/FileKeys.h"
#include "textengine/file/PackedReader.h"
#include "textengine/file/PackedWriter.h"

namespace textengine {
namespace {

using namespace std::literals;

std::vector<std::uint8_t> Bytes(std::string_view text) {
    return {text.begin(), text.end()};
}

TEST(PackedStreamTest, NumbersAreHexadecimalAndRepeatsFold) {
    const std::pair<std::vector<std::int32_t>, std::string_view> cases[] = {
        {{0, -1, 0x10000, INT32_MIN}, "\0020\002-1\00210000\002-80000000\003"},
        {{0x1ABCDEF, INT32_MAX}, "\0021ABCDEF\0027FFFFFFF\003"},
        {{5, 5, 5}, "\0025\x82\x82\003"},
        {{5, 5, 5, 5, 5}, "\0025\xC2\004\003"},
        {std::vector(130, 10), "\002A\xC2\x7F\x82\x82\003"},
    };
    for (const auto& [numbers, expected] : cases) {
        PackedWriter out;
        for (const std::int32_t number : numbers) {
            out.WriteLong(number);
        }
        const std::vector<std::uint8_t> bytes = out.FlushFileStream();
        EXPECT_EQ(bytes, Bytes(expected));

        PackedReader in(bytes);
        EXPECT_EQ(in.MeasureUnpackedSize(), 4 * numbers.size());
        for (const std::int32_t number : numbers) {
            EXPECT_EQ(in.ReadPackedNumber(), number);
        }
        EXPECT_FALSE(in.HasNumber());
    }
}

TEST(PackedStreamTest, BlocksAreCountedAndAnEmptyOneLeavesNothing) {
    PackedWriter out;
    out.WriteDataBlock({});
    out.WriteShort(7);
    out.WriteUnicodeBlock(u"A");
    const std::vector<std::uint8_t> bytes = out.FlushFileStream();
    EXPECT_EQ(bytes, Bytes("\0017\0004,\xFE\xFF\101\0\003"sv));

    PackedReader in(bytes);
    EXPECT_TRUE(in.ReadDataBlock().empty());
    EXPECT_EQ(in.ReadShort(), 7);
    EXPECT_EQ(in.ReadUnicodeBlock(), u"A");
}

TEST(PackedStreamTest, MalformedItemsFail) {
    for (const std::string_view item : {"\0009,ab"sv, "\0002ab"sv, "\002123456789"sv, "\002"sv, "\xC2"sv}) {
        EXPECT_THROW((void)PackedReader(Bytes(item)).MeasureUnpackedSize(), Failure) << item;
    }
}

TEST(PackedStreamTest, OlderTextIsDecoded) {
    std::u16string swapped{0xFEFF, 0x4100, 0x4200};
    NormalizeUnicodeBuffer(swapped);
    EXPECT_EQ(swapped, u"AB");
    EXPECT_EQ(BytesToUnicode(Bytes("\x80"), kWindowsPlatform), u"€");
    EXPECT_EQ(BytesToUnicode(Bytes("\x80"), kMacPlatform), u"Ä");

    std::u16string high{u'a', 0x80, 0x81};
    MapHighChars(high, std::array<char16_t, 128>{u'X'}, u'?');
    EXPECT_EQ(high, u"aX?");
}

} // namespace
} // namespace textengine
