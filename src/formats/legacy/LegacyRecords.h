#pragma once

#include <cstdint>
#include <string>
#include <vector>

class PWSPDocument;
class PWSPText;

/// One block of an old binary document under a key of the old program's.
struct LegacyRecord {
    std::uint16_t key = 0;
    std::vector<std::uint8_t> bytes;
};

/// The document being read, carried to every converter.
struct LegacyContext {
    PWSPDocument& document;
    PWSPText& text;
    /// Whose code page the file's 8-bit characters are in.
    std::uint32_t platform;
    /// What was damaged and left out, a sentence each, for the writer.
    std::vector<std::string>& leftOut;
};

/// Puts what the record holds in place of the part of the script that it stands for. Keys that carry nothing that
/// is used are passed over.
void ConvertLegacyRecord(const LegacyContext& context, const LegacyRecord& record);
/// Once every record is in: the dual dialogue folded again, and every paragraph formatted by its element.
void FinishLegacyDocument(const LegacyContext& context);
