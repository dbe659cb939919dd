#pragma once

#include "core/PWAbstractSingleton.h"

#include <memory>
#include <string>
#include <string_view>

class PWEngineScrapText;
class PWStyledText;

/// Translates between scraps and what other programs put on the clipboard, which it never touches itself.
/// Until one is installed, only plain text is exchanged with them.
class PWScrapConverter : public PWAbstractSingleton<PWScrapConverter> {
public:
    virtual ~PWScrapConverter() = default;

    [[nodiscard]] virtual std::string ScrapToRTF(const PWEngineScrapText& scrap) = 0;
    /// Both make a scrap for the target, for a script with its elements recognised; null when nothing comes of it.
    [[nodiscard]] virtual std::unique_ptr<PWEngineScrapText> RTFToScrap(std::string_view rtf,
                                                                        const PWStyledText& target) = 0;
    [[nodiscard]] virtual std::unique_ptr<PWEngineScrapText> TextToScrap(std::string_view text,
                                                                         const PWStyledText& target) = 0;
};
