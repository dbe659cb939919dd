#pragma once

#include "core/color/PWColor.h"
#include "platform/graphics/GraphicsTypes.h"
#include "textengine/file/PackedReader.h"
#include "textengine/file/PackedWriter.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class PWStyledText;

/// Reads the items of one packed record of an old binary document. Counted strings are in the code page of the
/// platform that wrote the file, and are cut to their field's capacity.
class P4Walker {
public:
    P4Walker(textengine::ByteSpan bytes, std::uint32_t platform) : mReader(bytes), mPlatform(platform) {}

    std::int32_t ReadNumber() { return mReader.ReadPackedNumber(); }
    std::int16_t ReadShort() { return mReader.ReadShort(); }
    /// A length byte and the bytes after it, in a buffer of `capacity` bytes with the length byte.
    std::string ReadString(std::size_t capacity = 256);
    /// At most `capacity` bytes; what lies beyond is left out.
    std::vector<std::uint8_t> ReadByteRun(std::size_t capacity);
    P4Walker ReadBlock() { return {mReader.ReadDataBlock(), mPlatform}; }
    textengine::ByteSpan ReadBlockBytes() { return mReader.ReadDataBlock(); }
    PWColor ReadColor();
    PWRect ReadRect();
    /// Whether more than `bytes` bytes of items remain.
    [[nodiscard]] bool HasMoreThan(std::size_t bytes) const { return mReader.MeasureUnpackedSize() > bytes; }
    [[nodiscard]] bool HasMore() const { return HasMoreThan(0); }
    /// Whether a second block follows the next one.
    [[nodiscard]] bool HasTwoBlocks() const {
        textengine::PackedReader probe = mReader;
        if (!probe.HasDataBlock())
            return false;
        (void)probe.ReadDataBlock();
        return probe.HasDataBlock();
    }
    [[nodiscard]] std::uint32_t GetPlatform() const { return mPlatform; }

private:
    textengine::PackedReader mReader;
    std::uint32_t mPlatform;
};

/// Writes what `P4Walker` reads: the form in which the old program stored its records.
class P4Packer {
public:
    explicit P4Packer(std::uint32_t platform) : mPlatform(platform) {}

    void WriteNumber(std::int32_t value) { mWriter.WriteLong(value); }
    void WriteShort(std::int32_t value) { mWriter.WriteShort(value); }
    /// In the platform's code page; characters that it lacks become "?".
    void WriteString(const std::string& text);
    void WriteBytes(const std::vector<std::uint8_t>& bytes) { mWriter.WriteDataBlock(bytes); }
    void WriteBlock(P4Packer& inner);
    void WriteColor(const PWColor& color);
    void WriteRect(const PWRect& rect);
    [[nodiscard]] std::vector<std::uint8_t> Finish() { return mWriter.FlushFileStream(); }
    [[nodiscard]] std::uint32_t GetPlatform() const { return mPlatform; }

private:
    textengine::PackedWriter mWriter;
    std::uint32_t mPlatform;
};

/// One record of an old binary document, as its fields were stored.
class P4PackObject {
public:
    virtual ~P4PackObject() = default;
    virtual void SetName(std::string name) { mName = std::move(name); }
    [[nodiscard]] virtual std::string GetName() const { return mName; }
    virtual void Pack(P4Packer& /*out*/) const {}
    virtual void Unpack(P4Walker& /*in*/) {}
    [[nodiscard]] virtual std::unique_ptr<P4PackObject> NewObject() const = 0;

    std::string mName;
};

/// Owns its objects.
using P4PackObjectArray = std::vector<std::unique_ptr<P4PackObject>>;

template <typename Derived>
class P4Record : public P4PackObject {
public:
    [[nodiscard]] std::unique_ptr<P4PackObject> NewObject() const override { return std::make_unique<Derived>(); }
};

struct P4NameObject : P4Record<P4NameObject> {
    void Pack(P4Packer& out) const override;
    void Unpack(P4Walker& in) override;
};

struct P4FontPackObject : P4Record<P4FontPackObject> {
    std::string fontName;
    int size = 12;
    std::int32_t style = 0;
    PWColor color = PWColor::kBlack;
    int alignment = 0;

    void Pack(P4Packer& out) const override;
    void Unpack(P4Walker& in) override;
};

struct P4Element : P4Record<P4Element> {
    P4FontPackObject font;
    std::string paginateAs;
    std::int16_t styleId = 0, paragraphStyleId = 0, leftIndent = 0, rightIndent = 0, spaceBefore = 0, shortcut = 0,
                 newPage = 0, spacing = 0, ignored = 0, classIndex = 0;

    void Pack(P4Packer& out) const override;
    void Unpack(P4Walker& in) override;
};

struct P4ParDataObject : P4Record<P4ParDataObject> {
    /// The strings of a paragraph's data keep at most this many characters.
    static constexpr std::size_t kLongestText = 32;
    std::int32_t start = 0, end = 0;
    std::string number, label, bookmark;
    std::uint32_t value = 0;

    void Pack(P4Packer& out) const override;
    void Unpack(P4Walker& in) override;
};

struct P4MacroName : P4Record<P4MacroName> {
    std::string text, element, transition, activateIn, shortcut, alias, ignored;
    std::int32_t aliasFlags = 0;

    void Pack(P4Packer& out) const override;
    void Unpack(P4Walker& in) override;
};

struct P4NoteMarker : P4Record<P4NoteMarker> {
    std::int16_t first = 0;
    std::int32_t second = 0;
    std::int16_t ignored = 0;

    void Pack(P4Packer& out) const override;
    void Unpack(P4Walker& in) override;
};

struct P4RevisionObject : P4Record<P4RevisionObject> {
    PWColor color = PWColor::kBlack;
    std::int16_t ignored = 0, id = 0, style = 0;

    void Pack(P4Packer& out) const override;
    void Unpack(P4Walker& in) override;
};

struct P4LockedDataObject : P4Record<P4LockedDataObject> {
    std::int32_t page = 0;
    std::int16_t levelIndex = 0, level = 0;

    void Pack(P4Packer& out) const override;
    void Unpack(P4Walker& in) override;
};

struct P4DeletionDataObject : P4Record<P4DeletionDataObject> {
    std::int32_t position = 0;
    std::int16_t revisionId = 0;

    void Pack(P4Packer& out) const override;
    void Unpack(P4Walker& in) override;
};

struct P4DualDialogObject : P4Record<P4DualDialogObject> {
    std::int32_t position = 0;

    void Pack(P4Packer& out) const override;
    void Unpack(P4Walker& in) override;
};

struct P4TitlePageObject : P4Record<P4TitlePageObject> {
    P4FontPackObject font;
    std::string text;
    PWRect rect;

    void Pack(P4Packer& out) const override;
    void Unpack(P4Walker& in) override;
};

struct P4PageLayout : P4Record<P4PageLayout> {
    P4FontPackObject sceneNumberFont;
    std::int16_t headerFirstPage = 0, headerVisible = 1, headerStartingPage = 1, sceneNumberFlag1 = 0,
                 sceneNumberFlag2 = 0, sceneNumberValue1 = 0, sceneNumberValue2 = 0, topMargin = 72,
                 bottomMargin = 72, revisionMarkLocation = 0, ignored = 0, pageValue = 0, headerMargin = 0,
                 footerMargin = 0;

    void Pack(P4Packer& out) const override;
    void Unpack(P4Walker& in) override;
};

struct P4MoreContinued : P4Record<P4MoreContinued> {
    static constexpr std::size_t kTextCapacity = 32;
    P4FontPackObject font;
    std::int16_t flags[4] = {};
    std::string texts[4];
    std::int16_t lastFlag = 0;

    void Pack(P4Packer& out) const override;
    void Unpack(P4Walker& in) override;
};

struct P4DocumentPref : P4Record<P4DocumentPref> {
    std::int16_t numbers[11] = {};

    [[nodiscard]] bool ShowsNotes() const { return numbers[2] != 0; }
    [[nodiscard]] bool IsRevisionMode() const { return numbers[4] != 0; }
    void Pack(P4Packer& out) const override;
    void Unpack(P4Walker& in) override;
};

struct P4PenwickData : P4Record<P4PenwickData> {
    PWColor textColor = PWColor::kBlack;
    PWColor pageColor = PWColor::kWhite;

    void Pack(P4Packer& out) const override;
    void Unpack(P4Walker& in) override;
};

/// The header, as a text of the engine's own.
struct P4HeaderText : P4Record<P4HeaderText> {
    /// Null when the record holds a text that the engine could not read.
    std::shared_ptr<PWStyledText> text;

    void Pack(P4Packer& out) const override;
    void Unpack(P4Walker& in) override;
};

/// What the old program kept in the data of an object in a text. The kind says what follows: in the script, 1 is a
/// note; in the header, 1 to 5 are the fields.
struct P4EmbeddedRef : P4Record<P4EmbeddedRef> {
    /// The kind of a note in the script's text.
    static constexpr std::int32_t kScriptNote = 1;
    std::int32_t kind = 0;

    void Pack(P4Packer& out) const override;
    void Unpack(P4Walker& in) override;
};

/// A field of the header: a page number, a date and the like, shown as its text.
struct P4HeaderEmbeddedRef : P4Record<P4HeaderEmbeddedRef> {
    static constexpr std::int32_t kFirstField = 1;
    static constexpr std::int32_t kLastField = 5;
    std::int32_t kind = kFirstField;
    std::string text;

    void Pack(P4Packer& out) const override;
    void Unpack(P4Walker& in) override;
};

/// A note in the script: its body is a text of the engine's own, which may hold notes in turn.
struct P4ScriptNoteEmbeddedRef : P4Record<P4ScriptNoteEmbeddedRef> {
    std::int32_t kind = P4EmbeddedRef::kScriptNote;
    /// Null when the note stored no body, or one that the engine could not read.
    std::shared_ptr<PWStyledText> text;
    /// Whether the note stored a body that the engine could not read.
    bool textDamaged = false;
    /// The first says which marker the note has.
    std::int32_t values[3] = {};
    PWRect rect;

    void Pack(P4Packer& out) const override;
    void Unpack(P4Walker& in) override;
};

// ---- Records in one of the two forms

/// Reads a record that holds a count and then each object in a block of its own.
[[nodiscard]] P4PackObjectArray UnpackArray(textengine::ByteSpan record, const P4PackObject& prototype,
                                            std::uint32_t platform);
[[nodiscard]] std::vector<std::uint8_t> PackArray(const std::vector<const P4PackObject*>& objects,
                                                  std::uint32_t platform);
void UnpackSingle(textengine::ByteSpan record, P4PackObject& object, std::uint32_t platform);
[[nodiscard]] std::vector<std::uint8_t> PackSingle(const P4PackObject& object, std::uint32_t platform);
