#include "core/errors/PWException.h"
#include "core/geometry/PWGenericRect.h"
#include "core/streams/PWDataStream.h"
#include "core/streams/PWDocumentHeader.h"
#include "core/streams/PWITextStream.h"
#include "core/streams/PWMemObject.h"
#include "core/streams/PWNameObject.h"
#include "core/streams/PWOTextStream.h"
#include "core/streams/PWStreamObjectMap.h"
#include "core/streams/PWStreamObjectVector.h"
#include "core/streams/PWStreamProgress.h"
#include "core/streams/PWStructuredStream.h"
#include "core/strings/PWString.h"
#include "core/values/PWUUID.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

using namespace std::string_literals;
using testing::ElementsAre;

namespace {

template <typename... Values>
std::string Encode(const Values&... values) {
    PWMemObject memory;
    PWOStream stream(memory);
    (stream << ... << values);
    return std::string(memory.GetBytes());
}

template <typename... Values>
void Decode(std::string_view bytes, Values&... values) {
    PWMemObject memory(bytes);
    PWIStream stream(memory);
    (stream >> ... >> values);
}

std::string Hex(std::string_view bytes) {
    std::string text;
    for (const unsigned char byte : bytes)
        text += fmt::format("{:02X}", byte);
    return text;
}

/// A record that has as many fields as it is told to.
struct Numbers : PWStreamObject {
    explicit Numbers(std::vector<int> initial, std::int32_t type = pw::stream::kNoDataType)
        : values(std::move(initial)) {
        SetDataType(type);
    }
    void Read(PWIStream& stream) override {
        for (int& value : values)
            stream >> PWKeyedValue(value, "Number");
    }
    void Write(PWOStream& stream) const override {
        for (const int value : values)
            stream << PWKeyedValue(value, "Number");
    }
    std::vector<int> values;
};

struct Tagged : PWStructuredStream {
    Tagged(std::string_view type, std::map<int, std::string> initial) : fields(std::move(initial)) {
        SetDataType(pw::FourCharCode(type));
    }
    FieldReaders GetFieldReaders() override {
        FieldReaders readers;
        for (auto& field : fields)
            readers.push_back({field.first, [&](PWIStream& stream) { stream >> field.second; }});
        return readers;
    }
    FieldWriters GetFieldWriters() const override {
        FieldWriters writers;
        for (const auto& field : fields)
            writers.push_back({field.first, [&](PWOStream& stream) { stream << field.second << 'x'; }});
        return writers;
    }
    std::map<int, std::string> fields;
};

template <typename T>
void ExpectForm(const T& value, std::string_view hex) {
    EXPECT_EQ(Hex(Encode(value)), hex);
    T read{};
    Decode(Encode(value), read);
    EXPECT_TRUE(read == value) << hex;
}

std::string ThreeChunks() {
    PWMemObject memory;
    PWODataStream stream(memory);
    stream.BeginDocument();
    stream << Numbers({1}, 10) << Numbers({2}) << Numbers({3}, 30);
    return std::string(memory.GetBytes());
}

} // namespace

TEST(PWStream, EveryValueHasItsFixedForm) {
    ExpectForm('a', "61");
    ExpectForm(std::int16_t{-2}, "FFFE");
    ExpectForm(1, "00000001");
    ExpectForm(0x0102030405060708UL, "0102030405060708");
    ExpectForm(true, "0001");
    ExpectForm(1.0F, "0000803F");
    ExpectForm(1.0, "000000000000F03F");
    ExpectForm(PWCharacterSet::MacRoman, "0002");
    ExpectForm("ab"s, "000000026162");
    ExpectForm(PWString("ab"), "000000026162");
    ExpectForm(u"a€"s, "000000046100AC20");
    ExpectForm(PWGenericRange<int>(1, 2), "0000000100000002");
    ExpectForm(PWGenericPoint<int>(1, 2), "0000000100000002");
    ExpectForm(PWGenericRect<int>::FromSize(10, 20, 30, 40), "0000000A00000014000000280000003C");
    ExpectForm(std::vector<PWString>{"a", ""}, "00000002000000016100000000");

    const std::list ids{PWUUIDTools::CreateUUID(), kNilUUID};
    PWMemObjectMap blocks;
    blocks["key"] = std::make_unique<PWMemObject>("bytes");
    std::list<PWUUID> readIDs;
    PWMemObjectMap readBlocks;
    Decode(Encode(ids, blocks), readIDs, readBlocks);
    EXPECT_EQ(readIDs, ids);
    EXPECT_EQ(readBlocks.at("key")->GetBytes(), "bytes");
}

TEST(PWStream, AnIdentifierThatDoesNotParseLeavesTheOneThereWas) {
    const PWUUID stored = PWUUIDTools::CreateUUID();
    const PWUUID fresh = PWUUIDTools::CreateUUID();
    PWUUID single = fresh;
    std::list<PWUUID> listed;
    Decode(Encode("{"s + stored.ToString() + "}", 1, "x"s), single, listed);
    EXPECT_EQ(single, fresh);
    EXPECT_EQ(listed, std::list{kNilUUID});

    Decode(Encode(" "s + stored.ToString()), single);
    EXPECT_EQ(single, stored);
}

TEST(PWStream, RecordsGrowAtTheirEnd) {
    Numbers newer({7, 8, 9});
    Numbers older({7});
    Numbers untouched({7});
    int after = 0;
    Decode(Encode(Numbers({1, 2}), Numbers({3, 4}), -1, 5), newer, older, untouched, after);
    EXPECT_THAT(newer.values, ElementsAre(1, 2, 9));
    EXPECT_THAT(older.values, ElementsAre(3));
    EXPECT_THAT(untouched.values, ElementsAre(7));
    EXPECT_EQ(after, 5);
}

TEST(PWStream, ImpossibleLengthsAndCutValuesAreCorruption) {
    int number = 0;
    std::string text;
    std::u16string wide;
    std::vector<std::string> texts;
    PWGenericRange<int> range;
    PWMemObject block;
    Numbers object({0});
    PWStreamObjectVector<std::string> vector(&texts);
    EXPECT_THROW(Decode("abc", number), PWCorruptedFileException);
    EXPECT_THROW(Decode(Encode(1), range), PWCorruptedFileException);
    EXPECT_THROW(Decode(Encode(0, 0, 5, 0), number, number, text), PWCorruptedFileException);
    EXPECT_THROW(Decode(Encode(-2, 0), text), PWCorruptedFileException);
    EXPECT_THROW(Decode(Encode(3, 0), wide), PWCorruptedFileException);
    EXPECT_THROW(Decode(Encode(-1, 0), wide), PWCorruptedFileException) << "a byte count is unsigned";
    EXPECT_THROW(Decode(Encode(INT_MAX, 0), texts), PWCorruptedFileException);
    EXPECT_THROW(Decode(Encode(INT_MAX, 0), block), PWCorruptedFileException);
    EXPECT_THROW(Decode(Encode(-8, 0), object), PWCorruptedFileException);
    EXPECT_THROW(Decode(Encode(2, 0), object), PWCorruptedFileException) << "the value straddles the end of its object";
    EXPECT_THROW(Decode(Encode(8, INT_MAX, 0), vector), PWCorruptedFileException);
    EXPECT_THROW(Decode(Encode(4, -1), vector), std::length_error);
}

TEST(PWStream, NoDamageMakesMoreThanTheDataHolds) {
    const std::vector<PWNameObject> names{PWNameObject("ANNA"), PWNameObject("BEN")};
    const std::string sound = Encode(PWStreamObjectVector(&names), Tagged("Test", {{0, "a"}, {1, "b"}}), u"wide"s);
    const auto survives = [&](const std::string& bytes) {
        std::vector<PWNameObject> read;
        PWStreamObjectVector vector(&read);
        Tagged record("Test", {{0, ""}, {1, ""}});
        std::u16string wide;
        try {
            Decode(bytes, vector, record, wide);
        } catch (const PWCorruptedFileException&) {
        } catch (const std::length_error&) {
        }
        return read.capacity() + record.fields[0].size() + wide.size() <= sound.size();
    };
    for (std::size_t i = 0; i < sound.size(); ++i) {
        EXPECT_TRUE(survives(sound.substr(0, i)));
        for (const char damage : {'\0', '\x7F', '\x80', '\xFF'})
            EXPECT_TRUE(survives(std::string(sound).replace(i, 1, 1, damage)));
    }
}

TEST(PWStream, OldStringsAreConvertedOnce) {
    const auto read = [](int version, PWCharacterSet characterSet) {
        const std::string bytes = Encode("\x80\x81"s);
        PWMemObject memory(bytes);
        PWIStream stream(memory);
        stream.SetVersion(version);
        stream.SetCharacterSet(characterSet);
        std::string text;
        stream >> text >> text; // The second is absent.
        return text;
    };
    EXPECT_EQ(read(9, PWCharacterSet::Windows1252), "€▯");
    EXPECT_EQ(read(9, PWCharacterSet::MacRoman), "ÄÅ");
    EXPECT_EQ(read(10, PWCharacterSet::MacRoman), "\x80\x81");
}

TEST(PWStream, BlocksAreCopiedWithProgress) {
    struct Display : PWStreamProgress {
        void StartProgress(Activity, int maximum) override { seen.push_back(maximum); }
        void UpdateProgress(int position) override { seen.push_back(position); }
        void StopProgress() override { seen.push_back(-1); }
        std::vector<int> seen;
    };
    struct Factory : PWStreamProgressFactory {
        std::unique_ptr<PWStreamProgress> CreateProgress() override { return std::make_unique<Display>(); }
    };
    const PWScopedInstance<PWStreamProgressFactory> factory(std::make_unique<Factory>());

    const std::string content(1500, 'x');
    PWMemObject source(Encode(content));
    PWMemObject target("to be replaced");
    PWIStream in(source);
    PWOStream out(target);
    in.StartProgress();
    in.ReadBlock(out);
    in.StopProgress();
    EXPECT_EQ(target.GetBytes(), content);
    EXPECT_THAT(static_cast<Display*>(in.GetProgressUpdater())->seen, ElementsAre(1504, 0, 4, 1028, -1));
}

TEST(PWMemObject, EditsAtItsPosition) {
    PWMemObject memory("abcdef");
    memory.SetPosition(2);
    memory.Insert("XY", 2);
    memory.Delete(1);
    memory.Write("Z", 1);
    EXPECT_EQ(memory.GetBytes(), "abXYZef");
    memory.Delete(100);
    memory.SetPosition(100);
    memory.SetSize(3);
    EXPECT_EQ(memory.GetPosition(), 3);
    EXPECT_EQ(memory.GetBytes(), "abX");
}

TEST(PWStreamObjectVector, ReplacesTheElements) {
    const std::vector<int> written{4, 5};
    std::vector<int> read{1, 2, 3};
    PWStreamObjectVector target(&read);
    EXPECT_EQ(Encode(PWStreamObjectVector(&written)), Encode(12, 2, 4, 5));
    Decode(Encode(PWStreamObjectVector(&written)), target);
    EXPECT_EQ(read, written);
}

TEST(PWStructuredStream, ReadsTheFieldsThatItKnowsOfItsOwnType) {
    PWMemObject memory;
    PWOStream out(memory);
    Tagged("Test", {{0, "zero"}, {1, "one"}, {2, "two"}}).Write(out);
    out << 42;

    PWIStream in(memory);
    Tagged other("Else", {{0, "kept"}});
    other.Read(in);
    EXPECT_EQ(in.GetPosition(), 0);
    Tagged record("Test", {{0, ""}, {2, ""}, {3, "kept"}});
    record.Read(in);
    int after = 0;
    in >> after;
    EXPECT_EQ(record.fields, (std::map<int, std::string>{{0, "zero"}, {2, "two"}, {3, "kept"}}));
    EXPECT_EQ(after, 42);
}

TEST(PWTextStream, ReadsAndWritesWordsNumbersAndLines) {
    const std::string longLine(250, 'l');
    PWMemObject memory;
    PWOTextStream out(memory);
    out << 12 << ' ' << std::int16_t{-7} << " +xyz";
    out.WriteLine("", true);
    out.WriteLine("", true);
    out.WriteLine(longLine, false);
    out << "end";
    ASSERT_EQ(memory.GetBytes(), "12 -7 +xyz\r\n\r\n" + longLine + "\rend");

    PWITextStream in(memory);
    std::array<int, 3> numbers{};
    PWString word("w");
    in >> numbers[0] >> numbers[1] >> numbers[2] >> word;
    std::array<std::string, 4> lines;
    for (std::string& line : lines)
        in.ReadLine(line);
    EXPECT_THAT(numbers, ElementsAre(12, -7, -1));
    EXPECT_EQ(word.GetAsStdString(), "wxyz");
    EXPECT_THAT(lines, ElementsAre("", longLine, "end", ""));
}

TEST(PWDataStream, FindsChunksByTypeOrInOrderWithOrWithoutAPrefix) {
    for (const std::string& prefix : {""s, std::string(PWIDataStream::kForeignPrefixSize, 'p')}) {
        PWMemObject memory(prefix + ThreeChunks());
        PWIDataStream stream(memory);
        ASSERT_TRUE(stream.Open());
        EXPECT_FALSE(stream.IsSecureFile());
        Numbers chunk({0});
        EXPECT_TRUE(stream.ReadChunk(chunk, 30));
        EXPECT_THAT(chunk.values, ElementsAre(3));
        EXPECT_FALSE(stream.ReadChunk(chunk, pw::stream::kNoDataType));
        stream.Rewind();
        stream >> chunk >> chunk;
        EXPECT_THAT(chunk.values, ElementsAre(2));
    }
}

TEST(PWDataStream, RefusesOtherFilesAndBrokenChains) {
    for (const int size : {0, 3, 128, 130, 500}) {
        PWMemObject memory(std::string(size, 'x'));
        EXPECT_FALSE(PWIDataStream(memory).Open());
    }
    constexpr int kFirstChunk = 8;
    for (const int next : {kFirstChunk, -5, 100000}) {
        PWMemObject memory(ThreeChunks().replace(kFirstChunk, 4, Encode(next)));
        Numbers chunk({0});
        EXPECT_THROW(PWIDataStream(memory).ReadChunk(chunk, 30), PWCorruptedFileException);
    }
}

TEST(PWDocumentHeader, CarriesTheDefaultsOfItsWriter) {
    PWDocumentHeader header;
    Decode(Encode(PWSPDocumentHeader(true)), header);
    EXPECT_EQ(header.GetProduct(), "Penwick");
    EXPECT_TRUE(header.GetFlag());
    EXPECT_EQ(header.GetKind(), PWDocumentHeader::Kind::Screenplay);
    EXPECT_EQ(header.GetWriterVersion(), 500);
    EXPECT_EQ(header.GetReaderVersion(), 500);
}

namespace {

/// Writes each key that a field opens before the field's bytes, so that a test sees the names.
template <typename Key, typename Value>
void ReadMap(std::string_view bytes, std::map<Key, Value>& entries) {
    PWMemObject memory(bytes);
    PWIStream stream(memory);
    PWStreamObjectMap(&entries).Read(stream);
}

class KeyNamingStream : public PWOStream {
public:
    using PWOStream::PWOStream;
    void BeginKey(std::string_view key) override { keys.emplace_back(key); }
    std::vector<std::string> keys;
};

} // namespace

TEST(PWStreamObjectMap, WritesItsEntriesInKeyOrderUnderNumberedKeys) {
    const PWUUID low("00000000-0000-0000-0000-000000000001");
    const PWUUID high("00000000-0000-0000-0000-000000000002");
    const std::map<PWUUID, std::uint64_t> sessions{{high, 7}, {low, 9}};
    PWMemObject memory;
    KeyNamingStream stream(memory);
    PWStreamObjectMap(&sessions).Write(stream);
    EXPECT_THAT(stream.keys, ElementsAre("Size", "KeyItem_0", "ValueItem_0", "KeyItem_1", "ValueItem_1"));
    EXPECT_EQ(std::string(memory.GetBytes()), Encode(2, low, std::uint64_t{9}, high, std::uint64_t{7}));

    std::map<PWUUID, std::uint64_t> read{{PWUUID("00000000-0000-0000-0000-000000000003"), 1}};
    ReadMap(memory.GetBytes(), read);
    EXPECT_EQ(read, sessions);
}

TEST(PWStreamObjectMap, ReadsNoMoreEntriesThanTheDataHolds) {
    const PWUUID a("00000000-0000-0000-0000-00000000000a");
    const PWUUID b("00000000-0000-0000-0000-00000000000b");
    std::map<PWUUID, PWUUID> read;
    ReadMap(Encode(INT_MAX, a, b), read);
    EXPECT_THAT(read, ElementsAre(std::pair(a, b))) << "a huge size stops at the end of the data";
    ReadMap(Encode(2, a, b, a, a), read);
    EXPECT_THAT(read, ElementsAre(std::pair(a, b))) << "a repeated key keeps its first value";
    ReadMap(Encode(-4, a, b), read);
    EXPECT_TRUE(read.empty());
}
