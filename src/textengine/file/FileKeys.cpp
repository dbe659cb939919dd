#include "textengine/file/FileKeys.h"

#include <algorithm>

#include "textengine/Globals.h"
#include "textengine/TextRecord.h"
#include "textengine/file/KeyCodecs.h"

namespace textengine {
namespace {

using namespace codec;

constexpr std::size_t kNameFieldUnits = 64;
constexpr auto kLastOwnerKey = FileKey{0x7FFF};

/// One of the engine's keys, and when it is left out.
struct EngineKey {
    FileKey key;
    Writer* write = nullptr;
    Reader* read = nullptr;
    Flags<FileFilter> filter{};
    Flags<Sharing> notSavedWhenSharing{};
    Flags<Sharing> notLoadedWhenSharing{};
};

constexpr EngineKey kEngineKeys[] = {
    {FileKey::Settings, WriteSettings, ReadSettings, {}, Sharing::Records},
    {FileKey::TextBlocks, WriteTextBlocks, ReadTextBlocks, FileFilter::Characters},
    {FileKey::Characters, WriteCharacters, ReadCharacters, FileFilter::Characters},
    {FileKey::StyleRuns, WriteStyleRuns, ReadStyleRuns, FileFilter::Styles},
    {FileKey::ParRuns, WriteParRuns, ReadParRuns, FileFilter::Paragraphs},
    {FileKey::Styles, WriteStyles, ReadStyles, FileFilter::Styles, Sharing::Records, Sharing::Records},
    {FileKey::Paragraphs, WriteParagraphs, ReadParagraphs, FileFilter::Paragraphs, Sharing::Records, Sharing::Records},
    {FileKey::Fonts, WriteFonts, ReadFonts, FileFilter::Styles, Sharing::Records, Sharing::Records},
    {FileKey::VisibleArea, WriteVisibleArea},
    {FileKey::PageArea, WritePageArea, ReadPageArea, FileFilter::PageArea, {}, Sharing::PageArea},
    {FileKey::ExclusionArea, WriteExclusionArea, ReadExclusionArea, {}, {}, Sharing::ExclusionArea},
    {FileKey::Selection, WriteSelection, ReadSelection},
    {FileKey::AppSlot},
    {FileKey::CopiedRanges, WriteCopiedRanges, ReadCopiedRanges},
    {FileKey::DocInfo, WriteDocInfo, ReadDocInfo, FileFilter::DocInfo, Sharing::Records},
    {FileKey::PageAreaValues},
    {FileKey::ExclusionValues},
    {FileKey::SubText},
    {FileKey::Globals, WriteGlobals, ReadGlobals, {}, Sharing::Records},
    {FileKey::Reserved21},
    {FileKey::ResultCode},
    {FileKey::NamedStyles, WriteNamedStyles, ReadNamedStyles, FileFilter::NamedStyles, Sharing::Records,
     Sharing::Records},
    {FileKey::Reserved25},
    {FileKey::OffsetMarks, WriteOffsetMarks, ReadOffsetMarks},
    {FileKey::SourceRanges, WriteSourceRanges, ReadSourceRanges},
    {FileKey::TargetRanges, WriteTargetRanges, ReadTargetRanges},
};

const EngineKey* FindEngineKey(const TextRecord& text, FileKey key) {
    const auto* found = std::ranges::find(kEngineKeys, key, &EngineKey::key);
    return found == std::end(kEngineKeys) || text.fileFilter.Has(found->filter) ? nullptr : found;
}

} // namespace

void AddFileKeyHandler(Globals& globals, FileKey key, const FileKeyHandler& handler) {
    if (key > kLastOwnerKey) {
        return;
    }
    FileKeyHandler& installed = globals.keyHandlers[key];
    const auto replace = [&](auto procedure) {
        if (handler.*procedure) {
            installed.*procedure = handler.*procedure;
        }
    };
    replace(&FileKeyHandler::read);
    replace(&FileKeyHandler::write);
    replace(&FileKeyHandler::recordLoaded);
    replace(&FileKeyHandler::subText);
    replace(&FileKeyHandler::resultCode);
}

ErrorCode RemoveFileKeyHandler(Globals& globals, FileKey key) {
    return globals.keyHandlers.erase(key) != 0 ? ErrorCode::None : ErrorCode::NoKeyHandler;
}

const FileKeyHandler* GetFileKeyHandler(const Globals& globals, FileKey key) {
    const auto found = globals.keyHandlers.find(key);
    return found == globals.keyHandlers.end() ? nullptr : &found->second;
}

void InstallFileKeyHandlers(Globals& globals) {
    globals.keyHandlers.clear();
    for (const EngineKey& engineKey : kEngineKeys) {
        AddFileKeyHandler(globals, engineKey.key, {});
    }
}

void HandleFileKey(TextRecord& text, const KeyBlock& block) {
    PackedReader in(block.payload);
    if (block.key == FileKey::Embeds) {
        ReadEmbed(text, in, block.value);
        return;
    }
    const EngineKey* engineKey = FindEngineKey(text, block.key);
    if (engineKey && engineKey->read && !text.sharing.Has(engineKey->notLoadedWhenSharing)) {
        engineKey->read(text, in, block.value);
    }
}

void DefaultKeyWriter(TextRecord& text, FileKey key, PackedWriter& payload, std::int32_t& value) {
    const EngineKey* engineKey = FindEngineKey(text, key);
    if (engineKey && engineKey->write && !text.sharing.Has(engineKey->notSavedWhenSharing)) {
        value = engineKey->write(text, payload, value);
    }
}

PendingLoad& codec::Pending(TextRecord& text) {
    if (!text.file || !text.file->pending) {
        Fail(ErrorCode::OutOfRange); // no load is under way
    }
    return *text.file->pending;
}

std::int32_t codec::ReadMeasure(PackedReader& in, std::int32_t lowest, std::int32_t highest) {
    return std::clamp(in.ReadPackedNumber(), lowest, highest);
}

std::int32_t codec::ReadLength(PackedReader& in) {
    return ReadMeasure(in, -kMaxLength, kMaxLength);
}

std::int32_t codec::ReadUnsigned(PackedReader& in) {
    const std::int32_t value = in.ReadPackedNumber();
    return value < 0 ? static_cast<std::uint16_t>(value) : value;
}

void codec::WriteZeros(PackedWriter& out, int shorts, int longs) {
    while (shorts-- > 0) {
        out.WriteShort(0);
    }
    while (longs-- > 0) {
        out.WriteLong(0);
    }
}

void codec::WriteName(PackedWriter& out, std::u16string_view name) {
    std::u16string field(name.substr(0, kNameFieldUnits - 1));
    field.resize(kNameFieldUnits);
    out.WriteUnicodeBlock(field);
}

std::u16string codec::NameFromField(std::u16string_view field, bool counted) {
    if (counted && !field.empty()) {
        field = field.substr(1, field.front());
    }
    return std::u16string(field.substr(0, std::min(field.find(u'\0'), kNameFieldUnits - 1)));
}

} // namespace textengine
