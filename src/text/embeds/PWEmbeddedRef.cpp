#include "text/embeds/PWEmbeddedRef.h"

#include "core/PWImmortal.h"
#include "core/errors/PWException.h"
#include "core/streams/PWIStream.h"
#include "core/streams/PWOStream.h"
#include "text/embeds/PWEmbeddedHeaderObject.h"
#include "text/embeds/PWEmbeddedImage.h"
#include "text/engine/PWEngineMemory.h"
#include "textengine/objects/EmbedRecord.h"

#include <map>
#include <stdexcept>

namespace {

constexpr std::size_t kReservedBytes = 44;
constexpr int kFirstVersionWithWideValue = 10;
constexpr EmbedKind kFirstKindWithRefCon = EmbedKind::SceneSummary;
constexpr int kHeightPerDescent = 5;

template <typename Object>
std::unique_ptr<PWEmbeddedRef> Make(PWStyledText*, const textengine::EmbedRef& record) {
    return std::make_unique<Object>(record);
}

struct KindRegistry {
    std::map<EmbedKind, PWEmbeddedRef::Factory> factories{
        {EmbedKind::HeaderField, &Make<PWEmbeddedHeaderObject>},
        {EmbedKind::Image, &Make<PWEmbeddedImage>},
    };
};

} // namespace

void PWEmbeddedRef::RegisterKind(EmbedKind kind, Factory factory) {
    pw::Immortal<KindRegistry>().factories.insert_or_assign(kind, std::move(factory));
}

PWEmbeddedRef::PWEmbeddedRef(EmbedKind kind, std::int64_t ownerValue, std::int32_t refCon)
    : mKind(kind), mOwnerValue(ownerValue), mRefCon(refCon) {}

PWEmbeddedRef::PWEmbeddedRef(textengine::EmbedRef record) : mRecord(std::move(record)) {
    // Of an object whose data cannot be read not even the kind is to be trusted: it is no object.
    if (mRecord && mRecord->data && !ReadRecordData()) {
        mKind = EmbedKind::None;
        mOwnerValue = 0;
        mRefCon = 0;
    }
}

void PWEmbeddedRef::ReadFromRecord(EmbedKind kind) {
    if (mRecord && mKind == kind)
        PWReadEmbeddedData(*this, mRecord->data);
}

bool PWEmbeddedRef::TryReadFromRecord(EmbedKind kind) {
    return !mRecord || mKind != kind || ReadRecordData();
}

bool PWEmbeddedRef::ReadRecordData() {
    // Objects are read while a page is drawn, where a throw would leave the rest of the page blank, and while the
    // script is saved, which a throw would make impossible.
    try {
        PWReadEmbeddedData(*this, mRecord->data);
        return true;
    } catch (const PWCorruptedFileException&) {
    } catch (const PWFileException&) {
        // A text held in the data that the engine cannot read is as damaged as data cut short.
    } catch (const std::length_error&) {
        // So is a count that no container could hold.
    }
    mDamaged = true;
    return false;
}

std::unique_ptr<PWEmbeddedRef> PWEmbeddedRef::Load(PWStyledText* text) const {
    const auto& factories = pw::Immortal<KindRegistry>().factories;
    const auto found = factories.find(mKind);
    return mRecord && found != factories.end() ? found->second(text, mRecord) : std::make_unique<PWEmbeddedRef>(*this);
}

int PWEmbeddedRef::GetHeightUnits() const {
    return GetSize().y / kHeightPerDescent;
}

void PWEmbeddedRef::StoreInTextEngine() const {
    // A mere reference would replace the object's data with its kind alone.
    if (mRecord && typeid(*this) != typeid(PWEmbeddedRef))
        SetData(*mRecord, *this);
}

void PWEmbeddedRef::SetData(textengine::EmbedRecord& record, const PWStreamObject& object) {
    record.data = PWWriteEmbeddedData(object);
    record.kindValue = static_cast<std::int32_t>(GetMemoryCount(record.data));
}

void PWEmbeddedRef::Read(PWIStream& stream) {
    stream >> mKind;
    if (stream.GetVersion() >= kFirstVersionWithWideValue) {
        stream >> mOwnerValue;
    } else {
        std::int32_t narrowValue = 0;
        stream >> narrowValue;
        mOwnerValue = narrowValue;
    }
    if (mKind >= kFirstKindWithRefCon)
        stream >> mRefCon;
    ReadFields(stream);
}

void PWEmbeddedRef::Write(PWOStream& stream) const {
    stream << mKind << mOwnerValue;
    if (mKind >= kFirstKindWithRefCon)
        stream << mRefCon;
    WriteFields(stream);
    stream.WriteBytes(std::string(kReservedBytes, '\0'));
}
