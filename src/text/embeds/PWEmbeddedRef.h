#pragma once

#include "core/streams/PWStreamObject.h"
#include "platform/graphics/GraphicsTypes.h"
#include "textengine/Types.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class PWGraphics;
class PWStyledText;

/// The values are stored with the objects.
enum class EmbedKind : std::int32_t {
    None = 0,
    ScriptNote = 1,
    HeaderField = 2,
    DualDialogue = 3,
    OmittedScene = 4,
    Image = 5,
    SceneSummary = 7,
    Any = 9, ///< Only in searches.
};

/// How an object's text is wanted in an export.
enum class EmbedExportMode { Drop = 0, Bracketed = 1, Plain = 2, Layout = 3 };

/// An object that stands in a text as two characters. The engine's record holds the object's streamed form: an
/// instance is a copy read from there, and `StoreInTextEngine` writes its changes back.
///
/// The base is a light value that knows only the kind; `Load` gives the whole object.
class PWEmbeddedRef : public PWStreamObject {
public:
    /// How many units of a text an object takes.
    static constexpr int kLength = 2;
    /// The export text of an object that shows nothing.
    static constexpr char kHiddenText[] = "hidden";

    using Factory = std::function<std::unique_ptr<PWEmbeddedRef>(PWStyledText* text, const textengine::EmbedRef&)>;
    /// Says how `Load` builds the objects of a kind. Header fields and images are known from the start.
    static void RegisterKind(EmbedKind kind, Factory factory);

    PWEmbeddedRef() = default;
    explicit PWEmbeddedRef(EmbedKind kind, std::int64_t ownerValue = 0, std::int32_t refCon = 0);
    /// The object of an engine record; a null record, or one whose data are damaged, gives no object.
    explicit PWEmbeddedRef(textengine::EmbedRef record);

    [[nodiscard]] EmbedKind GetKind() const { return mKind; }
    [[nodiscard]] std::int64_t GetOwnerValue() const { return mOwnerValue; }
    [[nodiscard]] std::int32_t GetRefCon() const { return mRefCon; }
    /// Null for an object that was not read from a text.
    [[nodiscard]] const textengine::EmbedRef& GetEngineRecord() const { return mRecord; }
    [[nodiscard]] virtual bool IsValid() const { return mKind != EmbedKind::None; }
    /// Whether the record's data could not be read whole. Such an object is no object, or one of its kind that holds
    /// what its class gives it when nothing could be read.
    [[nodiscard]] bool IsDamaged() const { return mDamaged; }

    /// The record's object as its own class; a copy of this reference for a kind that nobody has registered.
    [[nodiscard]] std::unique_ptr<PWEmbeddedRef> Load(PWStyledText* text) const;

    /// Width and height, in points.
    [[nodiscard]] virtual PWPoint GetSize() const { return {}; }
    /// How much of the height lies below the baseline.
    [[nodiscard]] virtual int GetHeightUnits() const;
    virtual void Draw(PWGraphics& /*graphics*/, const PWRect& /*box*/) const {}
    [[nodiscard]] virtual std::string GetExportText(EmbedExportMode /*mode*/) const { return kHiddenText; }

    /// Writes the object into its own engine record, if it has one.
    void StoreInTextEngine() const;
    /// Replaces a record's data with an object's. If the object cannot be written the record stays as it was.
    static void SetData(textengine::EmbedRecord& record, const PWStreamObject& object);

    /// The kind and the values, then `ReadFields` or `WriteFields`, then room for later versions.
    void Read(PWIStream& stream) override;
    void Write(PWOStream& stream) const override;

protected:
    virtual void ReadFields(PWIStream& /*stream*/) {}
    virtual void WriteFields(PWOStream& /*stream*/) const {}
    /// Reads the whole object from its record, if that is of the kind: for the constructors of subclasses.
    void ReadFromRecord(EmbedKind kind);
    /// As `ReadFromRecord`, but false where the data are damaged instead of a throw. The fields before the damage
    /// have been read then, and the others keep their values: the subclass puts them all as they are for nothing read.
    [[nodiscard]] bool TryReadFromRecord(EmbedKind kind);

private:
    /// False when the record's data are cut short, their lengths or counts cannot be true, or a text held in them
    /// cannot be read.
    bool ReadRecordData();

    EmbedKind mKind = EmbedKind::None;
    bool mDamaged = false;
    std::int64_t mOwnerValue = 0;
    std::int32_t mRefCon = 0;
    textengine::EmbedRef mRecord;
};
