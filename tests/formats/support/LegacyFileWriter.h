#pragma once

#include "formats/legacy/P4PackObjects.h"
#include "tests/formats/support/LegacyBytes.h"
#include "tests/script/support/ScriptFixture.h"
#include "text/embeds/PWEmbeddedRef.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

/// An old binary document as the old program wrote one: a text in the engine's own format with the records behind
/// it, each through its `Pack`, and the 20-byte header in front. It needs a `FakePlatform`.
class LegacyFileWriter {
public:
    static constexpr std::uint32_t kPlatform = legacy_bytes::kPlatform;

    explicit LegacyFileWriter(const Paragraphs& paragraphs) : mScript(paragraphs) {}

    void Add(std::uint16_t key, std::vector<std::uint8_t> payload) { mRecords.push_back({key, std::move(payload)}); }
    template <typename Record>
    void AddArray(std::uint16_t key, const std::vector<Record>& objects) {
        std::vector<const P4PackObject*> pointers;
        for (const Record& object : objects)
            pointers.push_back(&object);
        Add(key, PackArray(pointers, kPlatform));
    }
    void AddSingle(std::uint16_t key, const P4PackObject& object) { Add(key, PackSingle(object, kPlatform)); }
    /// The elements of the script, under the old program's names for two of them.
    void AddElements();
    /// An object of the old program's at the offset of a text: two characters whose data is the packed record.
    static void InsertObject(PWStyledText& text, int offset, const P4PackObject& record);
    void InsertObject(int offset, const P4PackObject& record);
    /// An object as this program keeps it, at the offset of the script.
    void InsertCurrentObject(int offset, const PWEmbeddedRef& object);

    [[nodiscard]] std::string Write();

private:
    TestScript mScript;
    std::vector<legacy_bytes::Record> mRecords;
};
