#include "textengine/file/TextFile.h"

#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <limits>
#include <random>

#include "tests/textengine/support/EngineTest.h"
#include "textengine/edit/HotRanges.h"
#include "textengine/file/DiskFile.h"
#include "textengine/file/KeyCodecs.h"
#include "textengine/file/PackedReader.h"
#include "textengine/file/PackedWriter.h"
#include "textengine/format/NamedStyles.h"
#include "textengine/format/ParagraphFormat.h"
#include "textengine/format/StyleSheets.h"
#include "textengine/layout/Layout.h"
#include "textengine/model/Records.h"
#include "textengine/objects/Embeds.h"
#include "textengine/objects/Picture.h"
#include "textengine/selection/Selection.h"

namespace textengine {
namespace {

using enum ErrorCode;

std::vector<std::uint8_t> Bytes(std::string_view text) {
    return {text.begin(), text.end()};
}

class TextFileTest : public EngineTest {
protected:
    /// Something of everything that a file holds.
    void Fill() {
        InstallEmbedHandler(globals, DefaultEmbedHandler);
        const FontRecord arial{.name = u"Arial"};
        StyleRecord style{.textColor = {1, 2, 0xFFFF}, .pointSize = 14 * kFixedOne, .marker = 100, .additionTime = 9};
        style[StyleAttribute::SmallCaps] = style[StyleAttribute::Picture] = -1;
        const ParRecord paragraph{.alignment = Alignment::Right,
                                  .flags = ParFlag::NewPage,
                                  .outlineLevel = 2,
                                  .canHide = 1,
                                  .identity = {1, 2, 3},
                                  .tabs = {{TabKind::Decimal, 100, u'.', 0x1000}},
                                  .leftIndent = 20,
                                  .firstIndent = -5,
                                  .spaceBefore = 12};
        AddNamedStyle(text, u"Title", &style, &arial, &paragraph);
        InsertText(text, u"First é\U0001F600\rSecond\r");
        ApplyNamedStyle(text, OffsetRange{10, 17}, u"Title", DrawMode::None);
        AddSourceHotRange(text, OffsetRange{0, 5}, std::u16string(70, u'n'), {}, nullptr, {}, DrawMode::None);

        const PictureItem line{.kind = PictureItemKind::Polygon, .hasData = true, .polygon = {.points = {{1, 2}, {3, 4}}}};
        const auto picture = std::make_shared<Picture>(Picture{20, 10, 0, {line, {.rect = {0, 0, 5, 5}}}});
        for (const EmbedSource& source : {EmbedSource{.kind = EmbedKind::Picture, .picture = picture},
                                          EmbedSource{.data = ByteRef(3), .bounds = {0, 0, 30, 40}, .id = 7}}) {
            InsertEmbedRef(text, NewEmbedRef(source), 6, {}, DrawMode::None);
        }
        SetSelectionRange(text, 1, 4);
    }

    static ByteRef Saved(TextRecord& saved) {
        MemoryFile file;
        FilePosition position = 0;
        EXPECT_EQ(SaveText(saved, file, position), None);
        return file.Bytes();
    }

    ErrorCode Load(const ByteRef& bytes) {
        MemoryFile file(bytes);
        FilePosition position = 0;
        return LoadTextKeys(*loaded, file, position);
    }

    /// A file of the header and the given blocks.
    static ByteRef FileOf(std::initializer_list<KeyBlock> blocks, std::string_view signature = "\00177AA\003") {
        MemoryFile file;
        FilePosition position = 0;
        (void)WriteKeyedData(file, position, {FileKey::Header, 0, std::vector<std::uint8_t>(signature.begin(), signature.end())});
        for (const KeyBlock& block : blocks) {
            (void)WriteKeyedData(file, position, block);
        }
        return file.Bytes();
    }

    static std::vector<std::uint8_t> Numbers(std::initializer_list<std::int32_t> numbers) {
        PackedWriter out;
        out.WriteLongs(numbers);
        return out.FlushFileStream();
    }

    TextRef loaded = MakeText(u"former content");
};

TEST_F(TextFileTest, EverythingComesBack) {
    Fill();
    const ByteRef bytes = Saved(text);
    EXPECT_EQ(std::string(bytes.Records().begin(), bytes.Records().begin() + 26), "FFFF0000000600030003\00177AA\003");
    ASSERT_EQ(Load(bytes), None);

    ASSERT_EQ(Content(*loaded), Content(text));
    const StyleMask stored = StyleMask::All().Without({StyleField::Embed, StyleField::CompanionIndex});
    for (Offset offset = 0; offset <= text.size; ++offset) {
        EXPECT_TRUE(MatchRecord(GetStyleRecordAt(*loaded, offset), GetStyleRecordAt(text, offset), stored)) << offset;
        EXPECT_TRUE(GetParRecordAt(*loaded, offset) == GetParRecordAt(text, offset)) << offset;
    }
    EXPECT_EQ(GetNamedStyleInEffect(*loaded, OffsetRange{15, 16}), u"Title");
    EXPECT_EQ(GetFontInfo(*loaded, OffsetRange{15, 16}).record.name, u"Arial");
    EXPECT_EQ(GetSelection(*loaded), (OffsetRange{1, 4}));
    EXPECT_EQ(loaded->docInfo.flags, text.docInfo.flags);
    ASSERT_EQ(loaded->sourceRanges.size(), 1U);
    EXPECT_EQ(loaded->sourceRanges[0].name.size(), 70U);

    const std::vector<FoundEmbed> embeds = GetEmbedsInRange(*loaded, OffsetRange{0, text.size});
    ASSERT_EQ(embeds.size(), 2U);
    EXPECT_EQ(std::tuple(embeds[0].embed->id, embeds[0].embed->width, GetMemoryCount(embeds[0].embed->data)), std::tuple(7, 40, 3U));
    EXPECT_EQ(embeds[1].embed->picture->items.at(0).polygon.points.at(1), (Point{3, 4}));
    EXPECT_EQ(embeds[1].embed->picture->items.at(1).rect.right, 5);
}

TEST_F(TextFileTest, ABlockStartsWithItsKeyLengthAndValueInHexadecimal) {
    const std::vector<std::uint8_t> payload(0x1C, 'x');
    const std::vector<std::uint8_t> one = Bytes("y");
    const struct {
        KeyBlock block;
        std::string_view header;
    } cases[] = {
        {{static_cast<FileKey>(0x1A2B), 0x7FEDCBA9, payload}, "1A2B0000001C7FEDCBA9"},
        {{FileKey::Settings, -1, payload}, "00000000001CFFFFFFFF"},
        {{static_cast<FileKey>(0xFFFF), std::numeric_limits<std::int32_t>::min(), one}, "FFFF0000000180000000"},
    };
    for (const auto& [block, header] : cases) {
        MemoryFile file;
        FilePosition position = 0;
        ASSERT_EQ(WriteKeyedData(file, position, block), None);
        const std::string written(file.Bytes().Records().begin(), file.Bytes().Records().begin() + position);
        EXPECT_EQ(written.substr(0, header.size()), header);
        EXPECT_EQ(position, static_cast<FilePosition>(header.size() + block.payload.size())) << header;
    }
}

TEST_F(TextFileTest, TheDocumentInformationHasItsFullLayoutOnFile) {
    const ByteRef bytes = Saved(text);
    const std::span<const std::uint8_t> file = bytes.Records();
    for (std::size_t at = 0; at < file.size();) {
        std::uint32_t key = 0;
        std::size_t length = 0;
        const auto* header = reinterpret_cast<const char*>(file.data() + at);
        std::from_chars(header, header + 4, key, 16);
        std::from_chars(header + 4, header + 12, length, 16);
        if (key == static_cast<std::uint32_t>(FileKey::DocInfo)) {
            // Other programs read 18 16-bit and 63 32-bit numbers, in their order, before the optional buffers.
            EXPECT_EQ(PackedReader(file.subspan(at + 20, length)).MeasureUnpackedSize(), 18U * 2 + 63U * 4);
            return;
        }
        at += 20 + length;
    }
    ADD_FAILURE() << "no document information";
}

TEST_F(TextFileTest, TheScrollPositionComesBackUnlessTheOwnerScrollsByTheOrigin) {
    InsertText(text, u"x");
    text.scroll.position = {120, 30};
    ASSERT_EQ(Load(Saved(text)), None);
    EXPECT_EQ(loaded->scroll.position, (Point{120, 30}));

    text.attributes.Set(TextAttribute::ExternalScroll);
    loaded = MakeText(u"other");
    loaded->scroll.position = {5, 6};
    ASSERT_EQ(Load(Saved(text)), None);
    EXPECT_EQ(loaded->scroll.position, (Point{5, 6}));
}

TEST_F(TextFileTest, BadFilesFailWithACode) {
    const std::vector<std::uint8_t> four = Numbers({5, 0, 2, 0});
    EXPECT_EQ(Load(ByteRef(0)), FileAccess);
    EXPECT_EQ(Load(FileOf({}, "\00177AB\003")), BadFile);
    EXPECT_EQ(Load(FileOf({{FileKey::StyleRuns, 2, four}})), BadFile) << "runs out of order";
    EXPECT_EQ(Load(FileOf({{FileKey::Styles, INT32_MAX, four}})), BadFile) << "fewer records than counted";
    EXPECT_EQ(Load(FileOf({{FileKey::Fonts, -1, four}})), BadFile);
    EXPECT_EQ(Load(FileOf({{FileKey::TextBlocks, 1, Numbers({0, 500})}})), BadFile) << "characters missing";

    const ByteRef headless = FileOf({{FileKey::Paragraphs, 0, four}});
    DeleteMemory(headless, 0, 26);
    EXPECT_EQ(Load(headless), BadFile);
    EXPECT_EQ(Content(*loaded), u"former content");
    EXPECT_EQ(Load(FileOf({{FileKey{500}, 0, four}})), None) << "an unknown key is skipped";

    MemoryFile endOnly;
    FilePosition position = 0;
    ASSERT_EQ(WriteEndBlock(endOnly, position), None);
    EXPECT_EQ(Load(endOnly.Bytes()), None) << "a file that is only its end holds nothing";
    EXPECT_EQ(Content(*loaded), u"former content");
}

TEST_F(TextFileTest, DamagedFilesLeaveASoundText) {
    Fill();
    const ByteRef whole = Saved(text);
    std::mt19937 random(1);
    int failures = 0;
    for (int round = 0; round < 1500; ++round) {
        const ByteRef damaged = DuplicateMemory(whole);
        constexpr std::string_view kLikelyBytes = "0123456789ABCDEF-,\001\002\003\x81\xC2";
        for (int bytes = 0; bytes < 3; ++bytes) {
            damaged[random() % GetMemoryCount(damaged)] = kLikelyBytes[random() % kLikelyBytes.size()];
        }
        loaded = NewEmptyText(globals);
        failures += Load(damaged) != None ? 1 : 0;
        InsertText(*loaded, u"x");
        ASSERT_GE(GetPageCount(*loaded), 1);
        ASSERT_EQ(Load(Saved(*loaded)), None) << round;
    }
    EXPECT_GT(failures, 0);
    const ByteRef cut = DuplicateMemory(whole);
    SetMemoryCount(cut, GetMemoryCount(whole) / 2);
    EXPECT_NE(Load(cut), None);
}

TEST_F(TextFileTest, AFileCutShortInsideABlockIsRefusedAndLeavesASoundText) {
    Fill();
    const ByteRef whole = Saved(text);
    // A file may end after any whole block without an end block of its own.
    std::vector<std::size_t> blockEnds{0};
    while (blockEnds.back() < GetMemoryCount(whole)) {
        const auto* header = reinterpret_cast<const char*>(whole.Records().data() + blockEnds.back());
        std::size_t length = 0;
        std::from_chars(header + 4, header + 12, length, 16);
        blockEnds.push_back(blockEnds.back() + 20 + length);
    }
    for (std::size_t length = 0; length < GetMemoryCount(whole); ++length) {
        const ByteRef cut = DuplicateMemory(whole);
        SetMemoryCount(cut, length);
        loaded = MakeText(u"former content");
        const ErrorCode code = Load(cut);
        if (std::ranges::count(blockEnds, length) == 0) {
            EXPECT_NE(code, None) << length;
        }
        InsertText(*loaded, u"x");
        ASSERT_EQ(Load(Saved(*loaded)), None) << length;
    }
}

TEST_F(TextFileTest, AStyleReachesItsObjectOnlyThroughTheObjectsOfTheFile) {
    Fill();
    const ByteRef bytes = Saved(text);
    std::vector<FileKey> withoutObjects;
    for (const auto& [key, handler] : globals.keyHandlers) {
        if (key != FileKey::Embeds) {
            withoutObjects.push_back(key);
        }
    }
    MemoryFile file(bytes);
    FilePosition position = 0;
    ASSERT_EQ(LoadTextKeys(*loaded, file, position, withoutObjects), None);
    EXPECT_EQ(Content(*loaded), Content(text));
    EXPECT_TRUE(GetEmbedsInRange(*loaded, OffsetRange{0, loaded->size}).empty());
    for (Offset offset = 0; offset < loaded->size; ++offset) {
        EXPECT_FALSE(GetStyleRecordAt(*loaded, offset).embed) << offset;
    }
}

TEST_F(TextFileTest, AnObjectsStyleOverOtherCharactersLeavesThemTextAndTheObjectsWhole) {
    InstallEmbedHandler(globals, DefaultEmbedHandler);
    InsertText(text, u"ab\rcd");
    for (const Offset at : {3, 2, 2})
        InsertEmbedRef(text, NewEmbedRef({.data = ByteRef(3), .bounds = {0, 0, 30, 40}}), at, {}, DrawMode::None);
    // A damaged file: the first object's style over the whole text, and a second object of the same style.
    const RecordIndex object = LocateStyleRun(text, 2).record;
    SetRunRange(text, RunKind::Style, {0, text.size}, object);
    ASSERT_EQ(Load(Saved(text)), None);

    EXPECT_EQ(Content(*loaded), u"ab[][]\r[]cd");
    for (const auto& [range, record] : GetRunsInRange(*loaded, RunKind::Style, {0, loaded->size})) {
        const bool isObjects = range == OffsetRange{2, 6} || range == OffsetRange{7, 9};
        EXPECT_EQ(bool(GetStyleRecord(*loaded, record).embed), isObjects) << range.begin << "-" << range.end;
    }
}

TEST_F(TextFileTest, OwnersAddKeysAndSeeTheRecords) {
    int read = 0;
    AddFileKeyHandler(globals, FileKey{500},
                      {.read = [&](TextRecord&, const KeyBlock& block) { read = PackedReader(block.payload).ReadShort(); },
                       .write = [](TextRecord&, FileKey, PackedWriter& out, std::int32_t&) { out.WriteShort(42); }});
    AddFileKeyHandler(globals, FileKey::Records, {.recordLoaded = [](TextRecord&, const LoadedRecord& record) {
                          if (record.font) {
                              record.font->name = u"Mapped";
                          }
                      }});
    text.fileFilter = FileFilter::Characters;
    ASSERT_EQ(Load(Saved(text)), None);
    EXPECT_EQ(read, 42);
    EXPECT_EQ(GetFontInfo(*loaded).record.name, u"Mapped");
    EXPECT_EQ(Content(*loaded), u"former content");
}

TEST_F(TextFileTest, AHandlerThatStopsTheLoadLeavesWhatCameBeforeAsASoundText) {
    InsertText(text, u"kept");
    MemoryFile file;
    FilePosition position = 0;
    ASSERT_EQ(SaveTextKeys(text, file, position), None);
    const std::vector<std::uint8_t> stop = Numbers({1});
    ASSERT_EQ(WriteKeyedData(file, position, {FileKey{500}, 0, stop}), None); // stops the load before the rest
    PackedWriter more;
    more.WriteUnicodeBlock(u"lost");
    ASSERT_EQ(WriteKeyedData(file, position, {FileKey::Characters, 4, more.FlushFileStream()}), None);
    ASSERT_EQ(WriteEndBlock(file, position), None);
    AddFileKeyHandler(globals, FileKey{500},
                      {.read = [](TextRecord&, const KeyBlock&) { throw Failure(StopLoading); }});

    EXPECT_EQ(Load(file.Bytes()), None);
    EXPECT_EQ(Content(*loaded), u"kept");
    EXPECT_FALSE(loaded->attributes.Has(TextAttribute::Loading));
    InsertText(*loaded, u"!", loaded->size);
    const TextRef again = MakeText();
    MemoryFile saved;
    ASSERT_EQ(SaveText(*loaded, saved, position = 0), None);
    ASSERT_EQ(LoadTextKeys(*again, saved, position = 0), ErrorCode::None);
    EXPECT_EQ(Content(*again), u"kept!");
}

TEST_F(TextFileTest, SubTextsGoWhereTheirOwnerWantsThem) {
    InsertText(text, u"main");
    MemoryFile file;
    FilePosition position = 0;
    ASSERT_EQ(SaveTextKeys(text, file, position), None);
    ASSERT_EQ(SaveTextKeys(*MakeText(u"unwanted"), file, position, {}, 1), None);
    ASSERT_EQ(SaveTextKeys(*MakeText(u"header"), file, position, {}, 2), None);
    const TextRef header = MakeText();
    AddFileKeyHandler(globals, FileKey::SubText,
                      {.subText = [&](TextRecord&, std::int32_t number) { return number == 2 ? header.get() : nullptr; }});
    ASSERT_EQ(Load(file.Bytes()), None);
    EXPECT_EQ(Content(*loaded), u"main");
    EXPECT_EQ(Content(*header), u"header");
}

TEST_F(TextFileTest, EightBitTextGetsTheCodePageOfItsPlatform) {
    PackedWriter characters;
    characters.WriteDataBlock(std::array<std::uint8_t, 2>{'a', 0x8E});
    ASSERT_EQ(Load(FileOf({{FileKey::Settings, 0, Numbers({0x10010, 1, 0, 0})}, {FileKey::Characters, 0, characters.FlushFileStream()}})),
              None);
    EXPECT_EQ(Content(*loaded), u"aé");
}

TEST_F(TextFileTest, ATextLoadedOnDemandCanBeSavedOverItsOwnFile) {
    globals.blockLimit = 16;
    for (char16_t letter = u'a'; letter <= u'z'; ++letter) {
        InsertText(text, std::u16string(9, letter) + u'\r');
    }
    const std::shared_ptr<DiskFile> file = NewTempFile();
    FilePosition position = 0;
    ASSERT_EQ(SaveText(text, *file, position), None);
    ASSERT_EQ(LoadTextOnDemand(*loaded, file, position = 0), None);
    EXPECT_FALSE(loaded->blocks.ValueAt(5).loaded);
    EXPECT_EQ(Content(*loaded), Content(text));

    const std::u16string longer(500, u'#');
    InsertText(*loaded, longer, 0);
    EXPECT_GT(PurgeTextMemory(globals, SIZE_MAX), 0U);
    ASSERT_EQ(SaveText(*loaded, *file, position = 0), None);
    ASSERT_EQ(LoadTextKeys(*loaded, *file, position = 0), None);
    EXPECT_EQ(Content(*loaded), longer + Content(text));
}

/// The two ways of copying a text, each from a source and into a target of its own that start out alike.
class DuplicateTextTest : public TextFileTest {
protected:
    struct Copies {
        TextRef direct;
        TextRef throughFile;
    };

    /// More than `Fill`: sheets of both kinds, empty paragraphs, an object of two linked records, offset marks and
    /// copied ranges, and measures beyond what the reader takes.
    void FillMore(TextRecord& into) {
        const StyleRecord sheetStyle{.textColor = {9, 9, 9}, .pointSize = 5000 * kFixedOne, .charSpacing = -1};
        const SheetId characterSheet = AddCharacterSheet(into, sheetStyle);
        ParRecord sheetParagraph{.alignment = Alignment::Center,
                                 .tabs = {{TabKind::Right, 1 << 22, 0, 0x5000, -3}, {TabKind::Left, 40, u'-', 0, 0}},
                                 .leftIndent = -(1 << 22),
                                 .lineSpacing = 1 << 30};
        const SheetId paragraphSheet = AddParagraphSheet(into, sheetParagraph);
        InsertText(into, u"\r\r\rafter the empty ones\r", into.size);
        ApplyCharacterSheet(into, OffsetRange{into.size - 10, into.size - 5}, characterSheet, DrawMode::None);
        ApplyParagraphSheet(into, OffsetRange{into.size - 3, into.size - 3}, paragraphSheet, DrawMode::None);
        SetAttribute(into, OffsetRange{2, 3}, StyleAttribute::Bold);
        const EmbedRef first = NewEmbedRef({.data = ByteRef(5), .bounds = {0, 0, 8, 9}, .id = 11});
        first->linked = NewEmbedRef({.kind = EmbedKind::Value, .data = ByteRef(4), .id = 12});
        InsertEmbedRef(into, first, 3, {}, DrawMode::None);
        into.offsetMarks.Insert(0, 1, 7);
        into.offsetMarks.Insert(1, 4, -2);
        into.copiedRanges = {{0, 3}, {3, into.size}};
        into.tabOrigin = 1 << 25;
    }

    Copies CopyBothWays(TextRecord& source) {
        Copies copies{MakeText(u"former content"), MakeText(u"former content")};
        SetAttribute(*copies.direct, OffsetRange{0, 4}, StyleAttribute::Italic);
        SetAttribute(*copies.throughFile, OffsetRange{0, 4}, StyleAttribute::Italic);
        EXPECT_TRUE(CopiesDirectly(*copies.direct, source));
        EXPECT_EQ(DuplicateText(*copies.direct, source), None);
        EXPECT_EQ(DuplicateText(*copies.throughFile, source, CopyRoute::ThroughFile), None);
        return copies;
    }

    /// Every record of an object that a text's styles show.
    static std::vector<const EmbedRecord*> ObjectRecords(const TextRecord& of) {
        std::vector<const EmbedRecord*> records;
        for (const EmbedRecord* embed : codec::ListEmbeds(of)) {
            for (; embed; embed = embed->linked.get()) {
                records.push_back(embed);
            }
        }
        return records;
    }

    static void ExpectSame(Copies& copies, TextRecord& source) {
        EXPECT_EQ(Content(*copies.direct), Content(*copies.throughFile));
        const ByteRef direct = Saved(*copies.direct);
        const ByteRef throughFile = Saved(*copies.throughFile);
        EXPECT_TRUE(std::ranges::equal(direct.Records(), throughFile.Records()));
        // What a file leaves out of a text, or takes back only in part.
        EXPECT_EQ(copies.direct->attributes, copies.throughFile->attributes);
        EXPECT_EQ(copies.direct->attributes2, copies.throughFile->attributes2);
        EXPECT_EQ(copies.direct->tabOrigin, copies.throughFile->tabOrigin);
        EXPECT_EQ(copies.direct->copiedRanges, copies.throughFile->copiedRanges);
        EXPECT_EQ(copies.direct->offsetMarks.Count(), copies.throughFile->offsetMarks.Count());
        for (int mark = 0; mark < copies.direct->offsetMarks.Count(); ++mark) {
            EXPECT_EQ(copies.direct->offsetMarks.ValueAt(mark), copies.throughFile->offsetMarks.ValueAt(mark));
        }
        EXPECT_EQ(copies.direct->records->styles.Limit(), copies.throughFile->records->styles.Limit());
        EXPECT_EQ(copies.direct->records->paragraphs.Limit(), copies.throughFile->records->paragraphs.Limit());
        for (Offset offset = 0; offset <= source.size; ++offset) {
            EXPECT_TRUE(GetStyleRecordAt(*copies.direct, offset) == GetStyleRecordAt(*copies.throughFile, offset) ||
                        GetStyleRecordAt(*copies.direct, offset).embed)
                << offset;
            EXPECT_TRUE(GetParRecordAt(*copies.direct, offset) == GetParRecordAt(*copies.throughFile, offset)) << offset;
        }
        const std::vector<const EmbedRecord*> sources = ObjectRecords(source);
        const std::vector<const EmbedRecord*> copied = ObjectRecords(*copies.direct);
        EXPECT_EQ(copied.size(), ObjectRecords(*copies.throughFile).size());
        for (const EmbedRecord* record : copied) {
            EXPECT_EQ(std::ranges::count(sources, record), 0) << "an object's record is shared with the source";
        }
    }
};

TEST_F(DuplicateTextTest, ADirectCopyIsWhatTheFileGivesBack) {
    Fill();
    FillMore(text);
    ASSERT_FALSE(ObjectRecords(text).empty());
    Copies copies = CopyBothWays(text);
    ExpectSame(copies, text);
    EXPECT_EQ(ObjectRecords(*copies.direct).size(), ObjectRecords(text).size());
}

TEST_F(DuplicateTextTest, PlainAndEmptyTextsAndOwnersKeysCopyAlike) {
    struct Case {
        std::string_view what;
        std::function<void(TextRecord&)> make;
    };
    const Case cases[] = {
        {"an empty text", [](TextRecord&) {}},
        {"a single break", [](TextRecord& into) { InsertText(into, u"\r"); }},
        {"a text whose styles keep on load",
         [](TextRecord& into) {
             InsertText(into, u"kept");
             into.attributes2.Set(TextAttribute2::KeepStylesOnLoad | TextAttribute2::KeepParagraphsOnLoad);
         }},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.what);
        const TextRef source = MakeText();
        each.make(*source);
        Copies copies = CopyBothWays(*source);
        ExpectSame(copies, *source);
    }

    // A key that an owner reads and writes goes through its own procedures, as in a file.
    int reads = 0;
    AddFileKeyHandler(globals, FileKey{600},
                      {.read = [&](TextRecord&, const KeyBlock& block) { reads += PackedReader(block.payload).ReadShort(); },
                       .write = [](TextRecord&, FileKey, PackedWriter& out, std::int32_t&) { out.WriteShort(5); }});
    AddFileKeyHandler(globals, FileKey::Characters, {.read = [&](TextRecord& into, const KeyBlock& block) {
                          HandleFileKey(into, block);
                          ++reads;
                      }});
    InsertText(text, u"owned");
    Copies copies = CopyBothWays(text);
    ExpectSame(copies, text);
    EXPECT_EQ(reads, 2 * 6);
}

TEST_F(DuplicateTextTest, KeysThatNobodyHandlesAreLeftOutAsAFileLeavesThem) {
    // Objects with no handler for them in the globals, or characters with none: a file's reader skips those blocks,
    // and a direct copy must leave the same text behind.
    struct Case {
        std::string_view what;
        std::function<void(Globals&)> unhandle;
    };
    const Case cases[] = {
        {"objects", [](Globals&) {}},
        {"characters", [](Globals& of) { ASSERT_EQ(RemoveFileKeyHandler(of, FileKey::Characters), None); }},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.what);
        const TextRef source = MakeText(u"before the object\rafter it\r");
        InsertEmbedRef(*source, NewEmbedRef({.data = ByteRef(3), .bounds = {0, 0, 30, 40}, .id = 7}), 6, {},
                       DrawMode::None);
        ASSERT_FALSE(ObjectRecords(*source).empty());
        each.unhandle(globals);
        Copies copies = CopyBothWays(*source);
        ExpectSame(copies, *source);
        EXPECT_EQ(copies.direct->size, copies.throughFile->size);
        InstallFileKeyHandlers(globals);
    }
}

TEST_F(DuplicateTextTest, TextsThatShareRecordsOrReadOnlySomeKeysGoThroughAFile) {
    const TextRef target = MakeText();
    EXPECT_FALSE(CopiesDirectly(text, text));
    text.fileFilter = FileFilter::Styles;
    EXPECT_FALSE(CopiesDirectly(*target, text));
    text.fileFilter = {};
    target->sharing = Sharing::Records;
    EXPECT_FALSE(CopiesDirectly(*target, text));
    target->sharing = {};
    StyleRecord refused;
    refused.extraUnits = -1;
    (void)FindOrAddStyle(text, refused);
    EXPECT_FALSE(CopiesDirectly(*target, text));
}

TEST(DiskFileTest, ATemporaryFileIsNewItsOwnAndLeavesNoNameBehind) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "penwick-temp-test";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directory(folder);
    const char* const former = std::getenv("TMPDIR");
    const std::string formerValue = former ? former : "";
    setenv("TMPDIR", folder.c_str(), 1);
    {
        const std::shared_ptr<DiskFile> first = NewTempFile();
        const std::shared_ptr<DiskFile> second = NewTempFile();
        EXPECT_TRUE(std::filesystem::is_empty(folder)) << "no one else can open them by a name";
        ASSERT_EQ(first->Write(0, Bytes("first")), ErrorCode::None);
        ASSERT_EQ(second->Write(0, Bytes("2")), ErrorCode::None);
        FilePosition end = 0;
        ASSERT_EQ(first->GetEnd(end), ErrorCode::None);
        EXPECT_EQ(end, 5);
        std::array<std::uint8_t, 1> read{};
        ASSERT_EQ(second->Read(0, read), ErrorCode::None);
        EXPECT_EQ(read[0], '2');
    }
    former ? setenv("TMPDIR", formerValue.c_str(), 1) : unsetenv("TMPDIR");
    std::filesystem::remove_all(folder);
}

TEST_F(TextFileTest, AFileThatCannotBeWrittenFailsTheSave) {
    FileProc unwritable;
    FilePosition position = 0;
    EXPECT_EQ(SaveText(text, unwritable, position), FileAccess);
}

} // namespace
} // namespace textengine
