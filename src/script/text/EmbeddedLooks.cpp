#include "script/text/EmbeddedLooks.h"

#include "script/dual/PWEmbeddedDualDialogue.h"
#include "script/scenes/PWEmbeddedOmittedScene.h"
#include "script/text/PWSPText.h"
#include "script/text/PWSPTextData.h"
#include "text/engine/PWEngineMemory.h"
#include "textengine/objects/EmbedRecord.h"

#include <mutex>
#include <unordered_map>

struct PWEmbeddedLooks {
    struct Look {
        std::weak_ptr<textengine::EmbedRecord> record;
        /// A copy of the bytes that were read, as the record's own can change where they lie.
        textengine::ByteRef data;
        bool legacy = false;
        /// Of the class that it was read as.
        std::shared_ptr<const PWEmbeddedRef> object;
        /// The object keeps its record alive, so the look must not count that hold as the block's.
        bool holdsRecord = false;
    };

    template <typename Object, typename Read>
    std::shared_ptr<const Object> Find(const textengine::EmbedRef& record, Read read) {
        {
            const std::scoped_lock locked(lock);
            ForgetGoneRecordsWhenDue();
            if (const auto found = looks.find(record.get()); found != looks.end() && IsCurrent(found->second, record)) {
                if (auto object = std::dynamic_pointer_cast<const Object>(found->second.object))
                    return object;
            }
        }
        // Read before anything is kept, in case it throws, and unlocked, in case what it tells of looks in again.
        std::shared_ptr<const Object> object = read();
        Keep(record, object);
        return object;
    }

    void Keep(const textengine::EmbedRef& record, std::shared_ptr<const PWEmbeddedRef> object) {
        Look look{.record = record, .data = DuplicateMemory(record->data), .legacy = PWIsReadingLegacyDocument()};
        look.holdsRecord = object && object->GetEngineRecord() == record;
        look.object = std::move(object);
        const std::scoped_lock locked(lock);
        looks.insert_or_assign(record.get(), std::move(look));
    }

    [[nodiscard]] static bool IsCurrent(const Look& look, const textengine::EmbedRef& record) {
        return look.record.lock() == record && look.legacy == PWIsReadingLegacyDocument() &&
               static_cast<bool>(look.data) == static_cast<bool>(record->data) &&
               textengine::EqualMemory(look.data, record->data);
    }

    /// Whether nothing but the look itself holds the record: the block has left the text and its undo, and no one can
    /// ask for it again.
    [[nodiscard]] static bool IsGone(const Look& look) { return look.record.use_count() <= (look.holdsRecord ? 1 : 0); }

    /// Forgets the looks of gone blocks once there have been as many finds since the last time as there are looks,
    /// which keeps a find constant in time on average.
    void ForgetGoneRecordsWhenDue() {
        if (++findsSinceSweep < looks.size())
            return;
        std::erase_if(looks, [](const auto& entry) { return IsGone(entry.second); });
        findsSinceSweep = 0;
    }

    std::mutex lock;
    std::unordered_map<const textengine::EmbedRecord*, Look> looks;
    std::size_t findsSinceSweep = 0;
};

std::shared_ptr<PWEmbeddedLooks> MakeEmbeddedLooks() {
    return std::make_shared<PWEmbeddedLooks>();
}

std::shared_ptr<const PWEmbeddedDualDialogue> LookIntoDualDialogue(const PWStyledText& text,
                                                                   const textengine::EmbedRef& record) {
    const auto* script = dynamic_cast<const PWSPText*>(&text);
    const auto read = [&] { return std::make_shared<const PWEmbeddedDualDialogue>(script, record); };
    if (!script || !record)
        return read();
    return script->GetData().embeddedLooks->Find<PWEmbeddedDualDialogue>(record, read);
}

namespace {

void Keep(const PWStyledText& text, const textengine::EmbedRef& record, std::shared_ptr<const PWEmbeddedRef> object) {
    if (const auto* script = dynamic_cast<const PWSPText*>(&text); script && record)
        script->GetData().embeddedLooks->Keep(record, std::move(object));
}

} // namespace

void KeepLookIntoDualDialogue(const PWStyledText& text, const textengine::EmbedRef& record,
                              std::shared_ptr<const PWEmbeddedDualDialogue> block) {
    Keep(text, record, std::move(block));
}

void KeepLookIntoOmittedScene(const PWStyledText& text, const textengine::EmbedRef& record,
                              std::shared_ptr<const PWEmbeddedOmittedScene> scene) {
    Keep(text, record, std::move(scene));
}

void StoreAndKeepLook(const PWStyledText& text, const PWEmbeddedDualDialogue& block) {
    block.StoreInTextEngine();
    Keep(text, block.GetEngineRecord(), std::make_shared<const PWEmbeddedDualDialogue>(block));
}

void StoreAndKeepLook(const PWStyledText& text, const PWEmbeddedOmittedScene& scene) {
    scene.StoreInTextEngine();
    Keep(text, scene.GetEngineRecord(), std::make_shared<const PWEmbeddedOmittedScene>(scene));
}

std::shared_ptr<const PWEmbeddedOmittedScene> LookIntoOmittedScene(const PWStyledText& text,
                                                                   const textengine::EmbedRef& record) {
    const auto* script = dynamic_cast<const PWSPText*>(&text);
    const auto read = [&] { return std::make_shared<const PWEmbeddedOmittedScene>(record); };
    if (!script || !record)
        return read();
    return script->GetData().embeddedLooks->Find<PWEmbeddedOmittedScene>(record, read);
}
