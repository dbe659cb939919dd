#pragma once

#include "text/scraps/PWScrapConverter.h"

/// Exchanges RTF and plain text with other programs. What is pasted into a script arrives as its elements.
class PWTextScrapConverter : public PWScrapConverter {
public:
    [[nodiscard]] std::string ScrapToRTF(const PWEngineScrapText& scrap) override;
    [[nodiscard]] std::unique_ptr<PWEngineScrapText> RTFToScrap(std::string_view rtf,
                                                                const PWStyledText& target) override;
    [[nodiscard]] std::unique_ptr<PWEngineScrapText> TextToScrap(std::string_view text,
                                                                 const PWStyledText& target) override;
};
