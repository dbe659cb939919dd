#include "text/engine/PWStoredTextRepair.h"

#include "core/fonts/FontNames.h"
#include "core/fonts/PWFontTable.h"
#include "core/strings/PWStringUtils.h"
#include "text/engine/PWEngineConversions.h"
#include "text/engine/PWEngineWrapper.h"
#include "textengine/TextRecord.h"
#include "textengine/file/Encoding.h"
#include "textengine/file/FileKeys.h"
#include "textengine/model/Blocks.h"

#include <array>
#include <numeric>
#include <utility>

using textengine::FontFlag;

namespace {

constexpr auto kPreferredFaces = std::to_array<std::pair<std::string_view, std::string_view>>({
    {"Courier", fontnames::kCourier},
    {"Times", fontnames::kTimes},
});

/// The face to ask the font mapping for; nothing when the stored one will do.
std::optional<std::string> FindSubstitute(const textengine::FontRecord& font) {
    const PWFontTable& installed = PWFontTable::GetInstance();
    const std::string name = PWStringUtils::GetUTF8FromWideChars(font.name);
    for (const auto& [stored, preferred] : kPreferredFaces) {
        if (name == stored && installed.HasFont(preferred))
            return std::string(preferred);
    }
    if (installed.HasFont(name) || font.flags.Has(FontFlag::Installed))
        return std::nullopt;
    return name;
}

void ResolveFont(const textengine::TextRecord& text, textengine::FontRecord& font) {
    if (!text.owner || font.flags.Has(FontFlag::UseAlternate))
        return;
    if (const std::optional<std::string> substitute = FindSubstitute(font)) {
        font.alternateName = PWFontNameToEngineFont(text, *substitute).Face();
        font.flags.Set(FontFlag::UseAlternate);
        font.codePage = 0;
        font.language = textengine::FontRecord::kDefaultLanguage;
    }
}

void ReadCharacters(textengine::TextRecord& text, const textengine::KeyBlock& block) {
    textengine::HandleFileKey(text, block);
    if ((text.formatWord & textengine::kPlatformBits) == textengine::kWindowsPlatform)
        return;
    constexpr std::size_t kHighCharacters = 128;
    std::array<std::uint8_t, kHighCharacters> bytes{};
    std::iota(bytes.begin(), bytes.end(), kHighCharacters);
    const std::u16string table = textengine::BytesToUnicode(bytes, textengine::kMacPlatform);
    textengine::MapHighChars(textengine::EditBlockText(text, textengine::FindTextBlock(text, block.value)),
                             std::span(table).first<kHighCharacters>(), u'\uFFFD');
    if (PWEngineWrapper* owner = PWEngineWrapper::OwnerOf(text))
        owner->SetCharacterSet(PWCharacterSet::MacRoman);
}

void RecordLoaded(textengine::TextRecord& text, const textengine::LoadedRecord& record) {
    if (record.stage == textengine::RecordStage::Font)
        ResolveFont(text, *record.font);
}

} // namespace

void PWInstallStoredTextRepair(textengine::Globals& globals) {
    textengine::AddFileKeyHandler(globals, textengine::FileKey::Characters, {.read = ReadCharacters});
    textengine::AddFileKeyHandler(globals, textengine::FileKey::Records, {.recordLoaded = RecordLoaded});
}
