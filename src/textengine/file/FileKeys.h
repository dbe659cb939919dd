#pragma once

#include <cstdint>
#include <functional>

#include "textengine/Types.h"
#include "textengine/memory/MemRef.h"

namespace textengine {

class PackedWriter;

/// What a block of a file holds. Owners add keys of their own, up to 0x7FFF.
enum class FileKey : std::uint16_t {
    Settings = 0,
    TextBlocks = 1,
    Characters = 2,
    Lines = 3,
    StyleRuns = 4,
    ParRuns = 5,
    Styles = 6,
    Paragraphs = 7,
    Fonts = 8,
    VisibleArea = 9,
    PageArea = 10,
    ExclusionArea = 11,
    Selection = 12,
    AppSlot = 13,
    CopiedRanges = 14,
    DocInfo = 15,
    PageAreaValues = 16,
    ExclusionValues = 17,
    SubText = 18,
    Globals = 19,
    Embeds = 20,
    Reserved21 = 21,
    ResultCode = 22,
    NamedStyles = 23,
    Records = 24,
    Reserved25 = 25,
    OffsetMarks = 26,
    SourceRanges = 296,
    TargetRanges = 297,
    End = 0xFFFE,
    Header = 0xFFFF,
};

/// The version of the data that the engine writes.
inline constexpr std::uint32_t kDataVersion = 0x00030003;
/// The format word of a text made here. Its middle bits tell the platform that a file came from.
inline constexpr std::uint32_t kNativeFormatWord = 0x101;
inline constexpr std::uint32_t kPlatformBits = 0x0FFFFF00;
inline constexpr std::uint32_t kWindowsPlatform = 0x100;
inline constexpr std::uint32_t kMacPlatform = 0;

/// One block of a file, as a key's read procedure gets it.
struct KeyBlock {
    FileKey key = FileKey::Settings;
    std::int32_t value = 0; ///< mostly a count; for characters, their offset
    ByteSpan payload;
};

/// The stages at which the `Records` key is shown the records of a text that has been read.
enum class RecordStage : std::uint8_t { Start = 0, Style = 1, Font = 2, Paragraph = 3, End = 4 };
struct LoadedRecord {
    RecordStage stage = RecordStage::Start;
    StyleRecord* style = nullptr;
    FontRecord* font = nullptr;
    ParRecord* paragraph = nullptr;
};

/// How one key is read and written. A procedure that is left out is the engine's own. To stop, throw `Failure`.
struct FileKeyHandler {
    std::function<void(TextRecord&, const KeyBlock&)> read{};
    /// Fills the payload and may change the block's value. Nothing is written for an empty payload.
    std::function<void(TextRecord&, FileKey, PackedWriter&, std::int32_t& value)> write{};

    /// `Records`: may change each record before the text is laid out.
    std::function<void(TextRecord&, const LoadedRecord&)> recordLoaded{};
    /// `SubText`: the text that is to receive the blocks of the sub-text with that number, or null to skip them.
    std::function<TextRecord*(TextRecord&, std::int32_t number)> subText{};
    /// `ResultCode`: answers the code to go on with; `None` lets the operation continue.
    std::function<ErrorCode(TextRecord&, ErrorCode, bool writing)> resultCode{};
};

/// The procedures that are set replace the key's present ones.
void AddFileKeyHandler(Globals& globals, FileKey key, const FileKeyHandler& handler);
/// `NoKeyHandler` when there is none.
ErrorCode RemoveFileKeyHandler(Globals& globals, FileKey key);
[[nodiscard]] const FileKeyHandler* GetFileKeyHandler(const Globals& globals, FileKey key);
/// Starts over with the engine's own keys.
void InstallFileKeyHandlers(Globals& globals);

/// The engine's own procedures, for handlers that only add to them.
void HandleFileKey(TextRecord& text, const KeyBlock& block);
void DefaultKeyWriter(TextRecord& text, FileKey key, PackedWriter& payload, std::int32_t& value);

} // namespace textengine
