#pragma once

#include <array>
#include <functional>
#include <map>

#include "textengine/Types.h"
#include "textengine/file/FileKeys.h"
#include "textengine/hooks/HookSet.h"
#include "textengine/model/FontRecord.h"
#include "textengine/model/ParRecord.h"
#include "textengine/model/StyleRecord.h"
#include "textengine/objects/EmbedHandler.h"

namespace textengine {

/// The characters that the engine shows for invisible ones, and those it types for quotes.
struct SpecialCharacters {
    char16_t hyphen = u'-';
    char16_t decimalPoint = u'.';
    char16_t paragraphSymbol = u'\u00B6';
    char16_t lineBreakSymbol = u'\u00B5';
    char16_t tabSymbol = u'\u2022';
    char16_t endOfTextSymbol = u'\u00B5';
    char16_t containerBreakSymbol = u'\u00A5';
    char16_t pageBreakSymbol = u'\u00A5';
    char16_t spaceSymbol = u'.';
    char16_t singleQuote = u'\'';
    char16_t doubleQuote = u'"';
    char16_t leftSingleQuote = u'\u2018';
    char16_t rightSingleQuote = u'\u2019';
    char16_t leftDoubleQuote = u'\u201C';
    char16_t rightDoubleQuote = u'\u201D';
    char16_t ellipsis = u'\u0085';
    char16_t replacement = u'\u0083'; ///< for a character that has no translation
};

enum class TextEvent : std::uint8_t { Created = 1, Disposing = 2 };

/// What all texts have in common, and what each new one starts with. It must outlive its texts.
struct Globals {
    static constexpr Offset kDefaultBlockLimit = 4096;
    static constexpr std::int32_t kDefaultMinimumWidth = 16;

    /// Installs the default procedures, hooks and file keys.
    Globals();
    Globals(const Globals&) = delete;
    Globals& operator=(const Globals&) = delete;

    Offset blockLimit = kDefaultBlockLimit;
    std::int32_t minimumWidth = kDefaultMinimumWidth; ///< a narrower area takes no lines
    SpecialCharacters characters;
    Color pageColor = kWhite;
    Color backgroundColor = kWhite; ///< text on this colour is drawn without a background

    FontRecord defaultFont;
    StyleRecord defaultStyle;   ///< its procedures go to every style that has none
    ParRecord defaultParagraph; ///< likewise
    HookSet defaultHooks;

    EmbedHandler embedHandler = nullptr;
    std::int32_t embedHandlerValue = 0;
    std::map<FileKey, FileKeyHandler> keyHandlers;
    std::function<void(TextRecord&, TextEvent)> textEvent;
    /// Told of every object that is read from a file.
    std::function<void(TextRecord&, EmbedRecord&)> embedRead;

    /// The texts whose characters can be dropped and read again from their files.
    std::vector<TextRecord*> textsOnFile;
};

/// Puts the engine's own procedures into the default records and hooks.
void InstallDefaultProcs(Globals& globals);

} // namespace textengine
