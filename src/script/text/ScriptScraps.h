#pragma once

#include <memory>

class PWEngineScrapBase;
class PWEngineScrapText;

/// The empty scrap that a script's text reads a streamed scrap into, given the header it starts with: a plain text's
/// scrap for a text scrap, a script's for any other or for none. A paste needs no text to read what it will put in.
[[nodiscard]] std::unique_ptr<PWEngineScrapText> MakeScriptScrapText(const PWEngineScrapBase* header);
