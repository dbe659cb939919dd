#include "textengine/file/TextFile.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <string_view>
#include <type_traits>
#include <variant>

#include "textengine/Globals.h"
#include "textengine/Text.h"
#include "textengine/edit/Insert.h"
#include "textengine/file/KeyCodecs.h"
#include "textengine/layout/Layout.h"
#include "textengine/model/Blocks.h"
#include "textengine/model/Records.h"
#include "textengine/objects/EmbedRecord.h"
#include "textengine/view/Coordinates.h"

namespace textengine {
namespace {

/// A block starts with its key, the length of its payload and its value, in hexadecimal digits.
constexpr std::size_t kKeyDigits = 4;
constexpr std::size_t kNumberDigits = 8;
constexpr FilePosition kBlockHeaderSize = kKeyDigits + 2 * kNumberDigits;
constexpr std::string_view kHexDigits = "0123456789ABCDEF";
/// The payload of the header block and of the end block: the number 0x77AA.
constexpr std::array<std::uint8_t, 6> kSignature{packed::kShort, '7', '7', 'A', 'A', packed::kEnd};

struct BlockHeader {
    FileKey key;
    std::int32_t length;
    std::int32_t value;
};

ErrorCode CodeOf(auto operation) {
    try {
        operation();
        return ErrorCode::None;
    } catch (const Failure& failure) {
        return failure.Code();
    } catch (const std::bad_alloc&) {
        return ErrorCode::OutOfMemory;
    }
}

/// Lets the result-code key decide about a code, and fails with what it leaves.
void ReportFileError(TextRecord& text, ErrorCode code, bool writing) {
    const FileKeyHandler* handler = GetFileKeyHandler(text.globals, FileKey::ResultCode);
    if (code == ErrorCode::None || !handler) {
        FailIfError(code);
    } else if (handler->resultCode) {
        FailIfError(handler->resultCode(text, code, writing));
    } else if (code != ErrorCode::NoKeyHandler && code != ErrorCode::GlobalsDiffer) {
        FailIfError(code, ErrorCode::CustomKeyWritten);
    }
}

void ReportProgress(TextRecord& text, ProgressPhase phase, int done, int total) {
    if (text.hooks.progress) {
        text.hooks.progress(text, phase, done, total);
    }
}

std::vector<FileKey> BuildKeyHandlerList(const Globals& globals, KeyList keys) {
    std::vector<FileKey> list;
    if (keys) {
        std::ranges::copy_if(*keys, std::back_inserter(list),
                             [&](FileKey key) { return globals.keyHandlers.contains(key); });
    } else {
        for (const auto& [key, handler] : globals.keyHandlers) {
            list.push_back(key);
        }
    }
    return list;
}

/// The blocks to write: one for most keys, but one for each block of characters and each slot in use.
std::vector<KeyBlock> PlanBlocks(const TextRecord& text, KeyList keys, std::int32_t subText) {
    std::vector<KeyBlock> blocks;
    for (const FileKey key : BuildKeyHandlerList(text.globals, keys)) {
        if (key == FileKey::Characters || key == FileKey::Lines) {
            for (int block = 0; block < text.blocks.Count(); ++block) {
                blocks.push_back({key, text.blocks.OffsetAt(block)});
            }
        } else if (key == FileKey::AppSlot) {
            for (int slot = kFirstAppSlot; slot < kFirstAppSlot + std::ssize(text.appSlots); ++slot) {
                if (GetAppSlot(text, slot) != 0) {
                    blocks.push_back({key, slot});
                }
            }
        } else {
            blocks.push_back({key, key == FileKey::Settings ? subText : 0});
        }
    }
    return blocks;
}

/// The payload that a key's writer makes, empty when there is nothing to write; the writer may change the value.
std::vector<std::uint8_t> WriteKeyPayload(TextRecord& text, KeyBlock& block, bool& ownWriter) {
    const auto& writer = text.globals.keyHandlers.at(block.key).write;
    ownWriter = static_cast<bool>(writer);
    PackedWriter out;
    if (writer) {
        writer(text, block.key, out, block.value);
    } else {
        DefaultKeyWriter(text, block.key, out, block.value);
    }
    return out.IsEmpty() ? std::vector<std::uint8_t>() : out.FlushFileStream();
}

void WriteKey(TextRecord& text, FileProc& file, FilePosition& position, KeyBlock block) {
    bool ownWriter = false;
    const std::vector<std::uint8_t> payload = WriteKeyPayload(text, block, ownWriter);
    if (!payload.empty()) {
        const ErrorCode code = WriteKeyedData(file, position, {block.key, block.value, payload});
        ReportFileError(text, code == ErrorCode::None && ownWriter ? ErrorCode::CustomKeyWritten : code, true);
    }
}

/// Every block is written through here, and a copy of a text writes a dozen: the digits are set by hand.
std::array<std::uint8_t, kBlockHeaderSize> MakeBlockHeader(const KeyBlock& block) {
    std::array<std::uint8_t, kBlockHeaderSize> header{};
    std::uint8_t* end = header.data();
    const auto put = [&end](std::uint32_t number, std::size_t count) {
        end += count;
        for (std::uint8_t* digit = end; digit != end - count; number >>= 4) {
            *--digit = static_cast<std::uint8_t>(kHexDigits[number & 0xF]);
        }
    };
    put(static_cast<std::uint16_t>(block.key), kKeyDigits);
    put(static_cast<std::uint32_t>(block.payload.size()), kNumberDigits);
    put(static_cast<std::uint32_t>(block.value), kNumberDigits);
    return header;
}

BlockHeader ReadBlockHeader(FileProc& file, FilePosition position) {
    std::array<std::uint8_t, kBlockHeaderSize> bytes{};
    FailIfError(file.Read(position, bytes));
    const char* digits = reinterpret_cast<const char*>(bytes.data());
    const auto next = [&](std::size_t count) {
        std::uint32_t number = 0;
        const char* const first = std::exchange(digits, digits + count);
        if (std::from_chars(first, digits, number, 16).ptr != digits) {
            Fail(ErrorCode::BadFile);
        }
        return static_cast<std::int32_t>(number);
    };
    return {static_cast<FileKey>(next(kKeyDigits)), next(kNumberDigits), next(kNumberDigits)};
}

/// Readies a text for the blocks of a file, which join it when `FinishTextRead` ends the load.
void BeginLoad(TextRecord& text, std::shared_ptr<FileProc> source) {
    FlushTyping(text);
    DetachFromFile(text);
    text.file = std::make_unique<FileState>(FileState{PendingLoad{}, std::move(source)});
    text.attributes.Set(TextAttribute::Loading);
}

/// Reads one block with its key's reader, as a load does.
void ReadKeyPayload(TextRecord& text, const KeyBlock& block) {
    const FileKeyHandler* handler = GetFileKeyHandler(text.globals, block.key);
    if (handler && handler->read) {
        handler->read(text, block);
    } else {
        HandleFileKey(text, block);
    }
}

/// Reads the blocks of a file into a text and its sub-texts.
class TextLoader {
public:
    TextLoader(TextRecord& text, FileProc& file, KeyList keys, std::shared_ptr<FileProc> source)
        : mText(text), mFile(file), mKeys(BuildKeyHandlerList(text.globals, keys)), mSource(std::move(source)) {}

    ErrorCode Load(FilePosition& position) {
        ErrorCode code = ErrorCode::None;
        try {
            code = CodeOf([&] { ReadBlocks(position); });
        } catch (...) {
            (void)FinishAll();
            throw;
        }
        const ErrorCode finished = FinishAll();
        ReportProgress(mText, ProgressPhase::Load, mEnd, mEnd);
        if (code == ErrorCode::StopLoading) {
            return ErrorCode::None;
        }
        return code != ErrorCode::None ? code : finished;
    }

private:
    void ReadBlocks(FilePosition& position) {
        ReportFileError(mText, mFile.GetEnd(mEnd), false);
        if (position < 0 || position >= mEnd) {
            Fail(ErrorCode::FileAccess);
        }
        for (bool first = true; position < mEnd; first = false) {
            ReportProgress(mText, ProgressPhase::Load, position, mEnd);
            const BlockHeader header = ReadBlockHeader(mFile, position);
            const FilePosition payload = position + kBlockHeaderSize;
            // The end may come first: the file then holds nothing.
            const bool mayBeFirst =
                header.key == FileKey::Header || header.key == FileKey::End || header.key == FileKey::Settings;
            if (header.length < 0 || header.length > mEnd - payload || (first && !mayBeFirst)) {
                Fail(ErrorCode::BadFile);
            }
            position = payload + header.length;
            if (header.key == FileKey::End) {
                return;
            }
            if (first) {
                Open(mText);
            }
            ReportFileError(mText, CodeOf([&] { ReadBlock(header, payload); }), false);
        }
    }

    void ReadBlock(const BlockHeader& header, FilePosition position) {
        if (header.key == FileKey::Settings && header.value != 0) {
            BeginSubText(header.value);
        }
        if (!mCurrent || (header.key != FileKey::Header && std::ranges::count(mKeys, header.key) == 0)) {
            Fail(ErrorCode::NoKeyHandler);
        }
        if (header.key == FileKey::Characters && mCurrent->file->source) {
            codec::AddBlockOnFile(*mCurrent, header.value, position, header.length);
            return;
        }
        std::vector<std::uint8_t> payload(header.length);
        FailIfError(mFile.Read(position, payload));
        const KeyBlock block{header.key, header.value, payload};
        if (header.key == FileKey::Header) {
            ReadHeader(block);
        } else {
            ReadKeyPayload(*mCurrent, block);
        }
    }

    void ReadHeader(const KeyBlock& block) {
        if (!std::ranges::equal(block.payload, kSignature)) {
            Fail(ErrorCode::BadFile);
        }
        if (mCurrent->sharing.Has(Sharing::Records)) {
            mCurrent->dataVersion = static_cast<std::uint32_t>(block.value);
        }
    }

    void BeginSubText(std::int32_t number) {
        mCurrent = nullptr;
        const FileKeyHandler* handler = GetFileKeyHandler(mText.globals, FileKey::SubText);
        if (TextRecord* subText = handler && handler->subText ? handler->subText(mText, number) : nullptr) {
            Open(*subText);
        }
    }

    void Open(TextRecord& text) {
        if (std::ranges::count(mOpened, &text) == 0) {
            BeginLoad(text, &text == &mText ? mSource : nullptr);
            mOpened.push_back(&text);
        }
        mCurrent = &text;
    }

    [[nodiscard]] ErrorCode FinishAll() {
        ErrorCode result = ErrorCode::None;
        for (TextRecord* text : mOpened) {
            if (std::ranges::count(mKeys, FileKey::Characters) == 0) {
                text->file->pending->announcedSize.reset();
            }
            const ErrorCode code = CodeOf([&] { FailIfError(FinishTextRead(*text)); });
            result = result != ErrorCode::None ? result : code;
        }
        return result;
    }

    TextRecord& mText;
    FileProc& mFile;
    std::vector<FileKey> mKeys;
    std::shared_ptr<FileProc> mSource;
    FilePosition mEnd = 0;
    TextRecord* mCurrent = nullptr; ///< null while the blocks of an unwanted sub-text go by
    std::vector<TextRecord*> mOpened;
};

/// The characters of the lines that the text's window shows.
OffsetRange VisibleRange(TextRecord& text) {
    const Rect visible = GetVisibleTextRect(text);
    std::optional<OffsetRange> range;
    if (text.device.window) {
        ForEachLineInBand(text, visible.top, visible.bottom, [&](const Line& line) {
            range = {range ? range->begin : line.begin, line.end};
        });
    }
    return range.value_or(OffsetRange{});
}

} // namespace

ErrorCode SaveTextKeys(TextRecord& text, FileProc& file, FilePosition& position, KeyList keys, std::int32_t subText) {
    int total = 0;
    const ErrorCode code = CodeOf([&] {
        FlushTyping(text);
        // The file that is about to be written may be the one that characters are still waiting in.
        DetachFromFile(text);
        CompactRecords(text);
        const std::vector<KeyBlock> blocks = PlanBlocks(text, keys, subText);
        total = static_cast<int>(blocks.size());
        ReportFileError(text, WriteKeyedData(file, position, {FileKey::Header, kDataVersion, kSignature}), true);
        for (int done = 0; done < total; ++done) {
            ReportProgress(text, ProgressPhase::Save, done, total);
            WriteKey(text, file, position, blocks[done]);
        }
    });
    ReportProgress(text, ProgressPhase::Save, total, total);
    return code;
}

ErrorCode WriteEmbeds(TextRecord& text, FileProc& file, FilePosition& position) {
    return CodeOf([&] {
        std::int32_t serial = 0;
        for (EmbedRecord* embed : codec::ListEmbeds(text)) {
            FailIfError(WriteEmbedRef(text, *embed, ++serial, file, position));
        }
    });
}

ErrorCode WriteEmbedRef(TextRecord& text, EmbedRecord& embed, std::int32_t serial, FileProc& file,
                        FilePosition& position) {
    return CodeOf([&] {
        for (EmbedRecord* record = &embed; record; record = record->linked.get()) {
            PackedWriter out;
            codec::WriteEmbed(text, out, *record, record == &embed ? serial : codec::kLinkedRecord);
            FailIfError(WriteKeyedData(file, position, {FileKey::Embeds, 0, out.FlushFileStream()}));
        }
    });
}

ErrorCode WriteEndBlock(FileProc& file, FilePosition& position) {
    return WriteKeyedData(file, position, {FileKey::End, kDataVersion, kSignature});
}

ErrorCode SaveText(TextRecord& text, FileProc& file, FilePosition& position) {
    return CodeOf([&] {
        FailIfError(SaveTextKeys(text, file, position));
        FailIfError(WriteEmbeds(text, file, position));
        FailIfError(WriteEndBlock(file, position));
    });
}

ErrorCode WriteKeyedData(FileProc& file, FilePosition& position, const KeyBlock& block) {
    if (block.payload.empty()) {
        return ErrorCode::None;
    }
    if (std::ssize(block.payload) + kBlockHeaderSize >
        std::numeric_limits<FilePosition>::max() - std::int64_t{position}) {
        return ErrorCode::FileAccess;
    }
    return CodeOf([&] {
        const std::array<std::uint8_t, kBlockHeaderSize> header = MakeBlockHeader(block);
        for (const ByteSpan bytes : {ByteSpan(header), block.payload}) {
            FailIfError(file.Write(position, bytes));
            position += static_cast<FilePosition>(bytes.size());
        }
    });
}

ErrorCode ReadFileHeader(FileProc& file, FilePosition position) {
    const ErrorCode code = CodeOf([&] {
        const BlockHeader header = ReadBlockHeader(file, position);
        std::array<std::uint8_t, kSignature.size()> payload{};
        FailIfError(file.Read(position + kBlockHeaderSize, payload));
        if (header.key != FileKey::Header || header.length != std::ssize(payload) || payload != kSignature) {
            Fail(ErrorCode::BadFile);
        }
    });
    return code == ErrorCode::None ? code : ErrorCode::BadFile;
}

ErrorCode LoadTextKeys(TextRecord& text, FileProc& file, FilePosition& position, KeyList keys) {
    return TextLoader(text, file, keys, nullptr).Load(position);
}

ErrorCode LoadTextOnDemand(TextRecord& text, std::shared_ptr<FileProc> file, FilePosition& position, KeyList keys) {
    return TextLoader(text, *file, keys, file).Load(position);
}

namespace {

/// A copy of a text, block by block in the order of its file. A block is either the payload that its key's writer
/// made, which the key's reader then reads, or, for a key of the engine's own that no owner reads or writes, what
/// that reader would make of the payload, taken straight from the text.
class DirectCopy {
public:
    DirectCopy(TextRecord& target, TextRecord& source) : mTarget(target), mSource(source) {}

    /// Whether the copy gives what writing the text and reading it back gives. It leaves to a file the texts that
    /// share records or read only some keys, characters that are still on file, and records that the reader would
    /// refuse or an owner's procedure change as they are written.
    static bool Applies(const TextRecord& target, const TextRecord& source) {
        const auto plain = [](const TextRecord& text) {
            return !text.sharing.Has(Sharing::Records) && !text.fileFilter.Any() && !text.file;
        };
        return &target != &source && &target.globals == &source.globals && target.records != source.records &&
               plain(target) && plain(source) && codec::RecordsCopyDirectly(source) &&
               codec::ContentCopiesDirectly(source);
    }

    ErrorCode Copy() {
        if (const ErrorCode code = CodeOf([&] { Write(); }); code != ErrorCode::None) {
            return code;
        }
        return Read();
    }

private:
    /// What a reader would leave of a key that the copy takes straight from the text; nothing for one that reading
    /// changes nothing by.
    using Direct = std::variant<std::monostate, Offset, std::vector<StoredRun>, codec::CopiedStyles,
                                std::vector<ParRecord>, RangeList>;

    struct Block {
        FileKey key = FileKey::Settings;
        std::int32_t value = 0;
        std::vector<std::uint8_t> payload;
        std::optional<Direct> direct;
    };

    /// What `SaveText` does to the source, with the blocks kept rather than written.
    void Write() {
        FlushTyping(mSource);
        DetachFromFile(mSource);
        CompactRecords(mSource);
        const std::vector<KeyBlock> planned = PlanBlocks(mSource, {}, 0);
        const int total = static_cast<int>(planned.size());
        for (int done = 0; done < total; ++done) {
            ReportProgress(mSource, ProgressPhase::Save, done, total);
            WriteBlock(planned[done]);
        }
        ReportProgress(mSource, ProgressPhase::Save, total, total);
        std::int32_t serial = 0;
        for (EmbedRecord* embed : codec::ListEmbeds(mSource)) {
            ++serial;
            for (EmbedRecord* record = embed; record; record = record->linked.get()) {
                PackedWriter out;
                codec::WriteEmbed(mSource, out, *record, record == embed ? serial : codec::kLinkedRecord);
                mBlocks.push_back({.key = FileKey::Embeds, .payload = out.FlushFileStream()});
            }
        }
    }

    void WriteBlock(KeyBlock planned) {
        const FileKeyHandler& handler = mSource.globals.keyHandlers.at(planned.key);
        if (!handler.read && !handler.write) {
            if (std::optional<Direct> direct = TakeDirect(planned.key)) {
                mBlocks.push_back({.key = planned.key, .value = planned.value, .direct = std::move(direct)});
                return;
            }
            if (IsDirectKey(planned.key)) {
                return; // its writer writes nothing
            }
        }
        bool ownWriter = false;
        std::vector<std::uint8_t> payload = WriteKeyPayload(mSource, planned, ownWriter);
        if (!payload.empty()) {
            ReportFileError(mSource, ownWriter ? ErrorCode::CustomKeyWritten : ErrorCode::None, true);
            mBlocks.push_back({.key = planned.key, .value = planned.value, .payload = std::move(payload)});
        }
    }

    static bool IsDirectKey(FileKey key) {
        constexpr std::array kKeys{FileKey::TextBlocks, FileKey::StyleRuns,    FileKey::ParRuns,
                                   FileKey::Styles,     FileKey::Paragraphs,   FileKey::VisibleArea,
                                   FileKey::Globals,    FileKey::CopiedRanges, FileKey::OffsetMarks};
        return std::ranges::count(kKeys, key) != 0;
    }

    /// Nothing for a key that the copy does not take directly, or whose writer would write nothing.
    std::optional<Direct> TakeDirect(FileKey key) {
        switch (key) {
        case FileKey::TextBlocks:
            return Direct(mSource.size);
        case FileKey::StyleRuns:
            return Direct(codec::CopyStyleRuns(mSource));
        case FileKey::ParRuns:
            return Direct(codec::CopyParRuns(mSource));
        case FileKey::Styles:
            return Direct(codec::CopyStyles(mSource));
        case FileKey::Paragraphs:
            if (auto paragraphs = codec::CopyParagraphs(mSource)) {
                return Direct(std::move(*paragraphs));
            }
            return std::nullopt;
        case FileKey::VisibleArea: // the reader has no use for it
        case FileKey::Globals:     // the same globals read as the same
            return Direct();
        case FileKey::CopiedRanges:
            if (auto ranges = codec::CopyCopiedRanges(mSource)) {
                return Direct(std::move(*ranges));
            }
            return std::nullopt;
        case FileKey::OffsetMarks:
            if (auto marks = codec::CopyOffsetMarks(mSource)) {
                return Direct(std::move(*marks));
            }
            return std::nullopt;
        default:
            return std::nullopt;
        }
    }

    /// What `LoadTextKeys` does with the blocks. Progress counts blocks rather than bytes.
    ErrorCode Read() {
        const int end = static_cast<int>(mBlocks.size()) + 1;
        ReportProgress(mTarget, ProgressPhase::Load, 0, end);
        BeginLoad(mTarget, nullptr);
        ErrorCode code = ErrorCode::None;
        try {
            code = CodeOf([&] {
                for (int index = 0; index < std::ssize(mBlocks); ++index) {
                    ReportProgress(mTarget, ProgressPhase::Load, index + 1, end);
                    ReportFileError(mTarget, CodeOf([&] { ReadBlock(mBlocks[index]); }), false);
                }
            });
        } catch (...) {
            (void)Finish();
            throw;
        }
        const ErrorCode finished = Finish();
        ReportProgress(mTarget, ProgressPhase::Load, end, end);
        if (code == ErrorCode::StopLoading) {
            return ErrorCode::None;
        }
        return code != ErrorCode::None ? code : finished;
    }

    [[nodiscard]] ErrorCode Finish() {
        if (!mTarget.globals.keyHandlers.contains(FileKey::Characters)) {
            codec::Pending(mTarget).announcedSize.reset();
        }
        return CodeOf([&] { FailIfError(FinishTextRead(mTarget)); });
    }

    void ReadBlock(Block& block) {
        if (!mTarget.globals.keyHandlers.contains(block.key)) {
            Fail(ErrorCode::NoKeyHandler); // objects, when nobody handles them
        }
        if (!block.direct) {
            ReadKeyPayload(mTarget, {block.key, block.value, block.payload});
            return;
        }
        PendingLoad& pending = codec::Pending(mTarget);
        std::visit(
            [&]<typename Value>(Value& value) {
                if constexpr (std::is_same_v<Value, Offset>) {
                    pending.announcedSize = value;
                } else if constexpr (std::is_same_v<Value, std::vector<StoredRun>>) {
                    auto& runs = block.key == FileKey::StyleRuns ? pending.styleRuns
                                 : block.key == FileKey::ParRuns ? pending.parRuns
                                                                 : pending.offsetMarks;
                    runs = std::move(value);
                } else if constexpr (std::is_same_v<Value, codec::CopiedStyles>) {
                    codec::TakeStyles(mTarget, std::move(value));
                } else if constexpr (std::is_same_v<Value, std::vector<ParRecord>>) {
                    pending.paragraphs = std::move(value);
                } else if constexpr (std::is_same_v<Value, RangeList>) {
                    pending.copiedRanges = std::move(value);
                }
            },
            *block.direct);
    }

    TextRecord& mTarget;
    TextRecord& mSource;
    std::vector<Block> mBlocks;
};

ErrorCode CopyThroughFile(TextRecord& target, TextRecord& source) {
    MemoryFile file;
    FilePosition position = 0;
    if (const ErrorCode code = SaveText(source, file, position); code != ErrorCode::None) {
        return code;
    }
    position = 0;
    return LoadTextKeys(target, file, position);
}

} // namespace

bool CopiesDirectly(const TextRecord& target, const TextRecord& source) {
    return DirectCopy::Applies(target, source);
}

ErrorCode DuplicateText(TextRecord& target, TextRecord& source, CopyRoute route) {
    if (route == CopyRoute::ThroughFile || !DirectCopy::Applies(target, source)) {
        return CopyThroughFile(target, source);
    }
    return DirectCopy(target, source).Copy();
}

void DetachFromFile(TextRecord& text) {
    if (!text.file || !text.file->source) {
        return;
    }
    for (int block = 0; block < text.blocks.Count(); ++block) {
        (void)EditBlockText(text, block);
    }
    text.file.reset();
    std::erase(text.globals.textsOnFile, &text);
}

std::size_t PurgeTextMemory(Globals& globals, std::size_t bytesWanted) {
    std::size_t freed = 0;
    for (TextRecord* text : globals.textsOnFile) {
        if (freed < bytesWanted) {
            freed += ReleaseBlocksOnFile(*text, VisibleRange(*text), bytesWanted - freed);
        }
    }
    return freed;
}

} // namespace textengine
