#include "textengine/file/TextFile.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <string_view>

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

void WriteKey(TextRecord& text, FileProc& file, FilePosition& position, KeyBlock block) {
    const auto ownWriter = text.globals.keyHandlers.at(block.key).write;
    PackedWriter out;
    if (ownWriter) {
        ownWriter(text, block.key, out, block.value);
    } else {
        DefaultKeyWriter(text, block.key, out, block.value);
    }
    if (!out.IsEmpty()) {
        const ErrorCode code = WriteKeyedData(file, position, {block.key, block.value, out.FlushFileStream()});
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
            const bool mayBeFirst = header.key == FileKey::Header || header.key == FileKey::Settings;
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
        const FileKeyHandler* handler = GetFileKeyHandler(mText.globals, header.key);
        if (header.key == FileKey::Header) {
            ReadHeader(block);
        } else if (handler && handler->read) {
            handler->read(*mCurrent, block);
        } else {
            HandleFileKey(*mCurrent, block);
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
            FlushTyping(text);
            DetachFromFile(text);
            text.file = std::make_unique<FileState>(FileState{PendingLoad{}, &text == &mText ? mSource : nullptr});
            text.attributes.Set(TextAttribute::Loading);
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
