#include "formats/legacy/P4PackObjects.h"

#include "core/strings/PWStringUtils.h"
#include "core/strings/Windows1252.h"
#include "text/PWStyledText.h"
#include "text/engine/PWEngineMemory.h"
#include "textengine/file/Encoding.h"

#include <algorithm>
#include <stdexcept>

namespace {

constexpr std::size_t kStringCapacity = 256;

/// A channel of the engine's 16 bits, of which the old program kept the high byte.
int WideChannel(std::uint16_t channel) {
    return (channel >> 8) * PWColor::kChannelScale;
}

std::uint16_t NarrowChannel(int channel) {
    return static_cast<std::uint16_t>(std::clamp(channel / PWColor::kChannelScale, 0, 255) << 8);
}

} // namespace

// ---- P4Walker and P4Packer

std::string P4Walker::ReadString(std::size_t capacity) {
    const textengine::ByteSpan block = mReader.ReadDataBlock();
    if (block.empty())
        return {};
    // The length byte may claim more than the field or the block holds; the rest is never read.
    const std::size_t length = std::min({static_cast<std::size_t>(block[0]), block.size() - 1, capacity - 1});
    return PWStringUtils::GetUTF8FromWideChars(textengine::WidenBytes(block.subspan(1, length), mPlatform));
}

std::vector<std::uint8_t> P4Walker::ReadByteRun(std::size_t capacity) {
    const textengine::ByteSpan block = mReader.ReadDataBlock();
    const textengine::ByteSpan kept = block.first(std::min(block.size(), capacity));
    return {kept.begin(), kept.end()};
}

PWColor P4Walker::ReadColor() {
    const textengine::Color color = mReader.ReadColor();
    return {WideChannel(color.red), WideChannel(color.green), WideChannel(color.blue)};
}

PWRect P4Walker::ReadRect() {
    const textengine::Rect rect = mReader.ReadRect();
    return PWRect(rect.left, rect.top, rect.right, rect.bottom);
}

void P4Packer::WriteString(const std::string& text) {
    std::vector<std::uint8_t> bytes{0};
    for (const char32_t codePoint : PWStringUtils::GetWStringFromUTF8(text)) {
        if (bytes.size() == kStringCapacity)
            break;
        std::uint8_t byte = '?';
        if (codePoint < 0x80) {
            byte = static_cast<std::uint8_t>(codePoint);
        } else {
            try {
                byte = Utf8ToWindows1252(PWStringUtils::GetUTF8FromCodePoint(codePoint));
            } catch (const std::out_of_range&) {
            }
        }
        bytes.push_back(byte);
    }
    bytes[0] = static_cast<std::uint8_t>(bytes.size() - 1);
    mWriter.WriteDataBlock(bytes);
}

void P4Packer::WriteBlock(P4Packer& inner) {
    mWriter.WriteDataBlock(inner.Finish());
}

void P4Packer::WriteColor(const PWColor& color) {
    mWriter.WriteColor({NarrowChannel(color.GetRed()), NarrowChannel(color.GetGreen()), NarrowChannel(color.GetBlue()), 0});
}

void P4Packer::WriteRect(const PWRect& rect) {
    mWriter.WriteRect({rect.GetTop(), rect.GetLeft(), rect.GetBottom(), rect.GetRight()});
}

// ---- The records

void P4NameObject::Pack(P4Packer& out) const {
    out.WriteString(mName);
}

void P4NameObject::Unpack(P4Walker& in) {
    mName = in.ReadString();
}

void P4FontPackObject::Pack(P4Packer& out) const {
    out.WriteString(fontName);
    out.WriteString({});
    out.WriteNumber(size);
    out.WriteNumber(style);
    out.WriteColor(color);
    out.WriteNumber(alignment);
    out.WriteNumber(0);
}

void P4FontPackObject::Unpack(P4Walker& in) {
    fontName = in.ReadString();
    (void)in.ReadString();
    size = in.ReadNumber();
    style = in.ReadNumber();
    color = in.ReadColor();
    alignment = in.ReadNumber();
    (void)in.ReadNumber();
}

namespace {

template <typename Object>
void PackBlock(P4Packer& out, const Object& object) {
    P4Packer inner(out.GetPlatform());
    object.Pack(inner);
    out.WriteBlock(inner);
}

template <typename Object>
void UnpackBlock(P4Walker& in, Object& object) {
    P4Walker inner = in.ReadBlock();
    object.Unpack(inner);
}

} // namespace

void P4Element::Pack(P4Packer& out) const {
    PackBlock(out, font);
    out.WriteString(mName);
    out.WriteString(paginateAs);
    for (const std::int16_t value :
         {styleId, paragraphStyleId, leftIndent, rightIndent, spaceBefore, shortcut, newPage, spacing, ignored, classIndex})
        out.WriteShort(value);
}

void P4Element::Unpack(P4Walker& in) {
    UnpackBlock(in, font);
    mName = in.ReadString();
    paginateAs = in.ReadString();
    for (std::int16_t* value : {&styleId, &paragraphStyleId, &leftIndent, &rightIndent, &spaceBefore, &shortcut,
                                &newPage, &spacing, &ignored, &classIndex})
        *value = in.ReadShort();
}

void P4ParDataObject::Pack(P4Packer& out) const {
    out.WriteNumber(start);
    out.WriteNumber(end);
    out.WriteString(number);
    out.WriteString(label);
    if (!bookmark.empty())
        out.WriteString(bookmark);
    out.WriteBytes({static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8),
                    static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 24)});
}

void P4ParDataObject::Unpack(P4Walker& in) {
    start = in.ReadNumber();
    end = in.ReadNumber();
    number = in.ReadString(kLongestText + 1);
    label = in.ReadString(kLongestText + 1);
    // The bookmark came later: a record without it ends with the value's bytes.
    bookmark = in.HasTwoBlocks() ? in.ReadString(kLongestText + 1) : std::string();
    const std::vector<std::uint8_t> bytes = in.ReadByteRun(4);
    value = 0;
    for (std::size_t index = 0; index < bytes.size(); ++index)
        value |= static_cast<std::uint32_t>(bytes[index]) << (8 * index);
}

void P4MacroName::Pack(P4Packer& out) const {
    out.WriteString(mName);
    for (const std::string* text : {&text, &element, &transition, &activateIn, &shortcut, &alias, &ignored})
        out.WriteString(*text);
    out.WriteNumber(aliasFlags);
}

void P4MacroName::Unpack(P4Walker& in) {
    mName = in.ReadString();
    for (std::string* field : {&text, &element, &transition, &activateIn, &shortcut, &alias, &ignored})
        *field = in.ReadString();
    aliasFlags = in.ReadNumber();
}

void P4NoteMarker::Pack(P4Packer& out) const {
    out.WriteString(mName);
    out.WriteShort(first);
    out.WriteNumber(second);
    out.WriteShort(ignored);
}

void P4NoteMarker::Unpack(P4Walker& in) {
    mName = in.ReadString();
    first = in.ReadShort();
    second = in.ReadNumber();
    ignored = in.ReadShort();
}

void P4RevisionObject::Pack(P4Packer& out) const {
    out.WriteString(mName);
    out.WriteColor(color);
    for (const std::int16_t value : {ignored, id, style})
        out.WriteShort(value);
}

void P4RevisionObject::Unpack(P4Walker& in) {
    mName = in.ReadString();
    color = in.ReadColor();
    for (std::int16_t* value : {&ignored, &id, &style})
        *value = in.ReadShort();
}

void P4LockedDataObject::Pack(P4Packer& out) const {
    out.WriteNumber(page);
    out.WriteShort(levelIndex);
    out.WriteShort(level);
}

void P4LockedDataObject::Unpack(P4Walker& in) {
    page = in.ReadNumber();
    levelIndex = in.ReadShort();
    level = in.ReadShort();
}

void P4DeletionDataObject::Pack(P4Packer& out) const {
    out.WriteNumber(position);
    out.WriteShort(revisionId);
}

void P4DeletionDataObject::Unpack(P4Walker& in) {
    position = in.ReadNumber();
    revisionId = in.ReadShort();
}

void P4DualDialogObject::Pack(P4Packer& out) const {
    out.WriteNumber(position);
}

void P4DualDialogObject::Unpack(P4Walker& in) {
    position = in.ReadNumber();
}

void P4TitlePageObject::Pack(P4Packer& out) const {
    PackBlock(out, font);
    out.WriteString(text);
    out.WriteRect(rect);
}

void P4TitlePageObject::Unpack(P4Walker& in) {
    UnpackBlock(in, font);
    text = in.ReadString();
    rect = in.ReadRect();
}

void P4PageLayout::Pack(P4Packer& out) const {
    PackBlock(out, sceneNumberFont);
    for (const std::int16_t value :
         {headerFirstPage, headerVisible, headerStartingPage, sceneNumberFlag1, sceneNumberFlag2, sceneNumberValue1,
          sceneNumberValue2, topMargin, bottomMargin, revisionMarkLocation, ignored, pageValue, headerMargin, footerMargin})
        out.WriteShort(value);
}

void P4PageLayout::Unpack(P4Walker& in) {
    UnpackBlock(in, sceneNumberFont);
    for (std::int16_t* value : {&headerFirstPage, &headerVisible, &headerStartingPage, &sceneNumberFlag1,
                                &sceneNumberFlag2, &sceneNumberValue1, &sceneNumberValue2, &topMargin, &bottomMargin,
                                &revisionMarkLocation, &ignored, &pageValue, &headerMargin, &footerMargin})
        *value = in.ReadShort();
    // Files from before the two margins were stored.
    constexpr std::int16_t kDefaultMargin = 36;
    if (headerMargin == 0 && footerMargin == 0)
        headerMargin = footerMargin = kDefaultMargin;
}

void P4MoreContinued::Pack(P4Packer& out) const {
    PackBlock(out, font);
    for (const std::int16_t flag : flags)
        out.WriteShort(flag);
    for (const std::string& text : texts)
        out.WriteString(text);
    out.WriteShort(lastFlag);
}

void P4MoreContinued::Unpack(P4Walker& in) {
    UnpackBlock(in, font);
    for (std::int16_t& flag : flags)
        flag = in.ReadShort();
    for (std::string& text : texts)
        text = in.ReadString(kTextCapacity);
    lastFlag = in.ReadShort();
}

void P4DocumentPref::Pack(P4Packer& out) const {
    for (const std::int16_t number : numbers)
        out.WriteShort(number);
}

void P4DocumentPref::Unpack(P4Walker& in) {
    for (std::int16_t& number : numbers)
        number = in.ReadShort();
}

void P4PenwickData::Pack(P4Packer& out) const {
    out.WriteColor(textColor);
    out.WriteColor(pageColor);
    out.WriteRect({});
    out.WriteNumber(0);
    out.WriteNumber(0);
}

void P4PenwickData::Unpack(P4Walker& in) {
    textColor = in.ReadColor();
    pageColor = in.ReadColor();
}

void P4HeaderText::Pack(P4Packer& out) const {
    if (!text)
        return;
    const textengine::ByteRef bytes(0);
    if (PWWriteStyledTextToMemory(text->EngineRef(), bytes) == textengine::ErrorCode::None)
        out.WriteBytes({bytes.Records().begin(), bytes.Records().begin() + static_cast<std::ptrdiff_t>(GetMemoryCount(bytes))});
}

void P4HeaderText::Unpack(P4Walker& in) {
    const textengine::ByteSpan block = in.ReadBlockBytes();
    text = std::make_shared<PWStyledText>();
    if (block.empty())
        return;
    if (PWReadStyledTextFromMemory(text->EngineRef(), textengine::ByteRef(block)) != textengine::ErrorCode::None)
        text = nullptr;
}

void P4EmbeddedRef::Pack(P4Packer& out) const {
    out.WriteNumber(kind);
}

void P4EmbeddedRef::Unpack(P4Walker& in) {
    kind = in.ReadNumber();
}

void P4HeaderEmbeddedRef::Pack(P4Packer& out) const {
    out.WriteNumber(kind);
    out.WriteString(text);
}

void P4HeaderEmbeddedRef::Unpack(P4Walker& in) {
    kind = in.ReadNumber();
    text = in.ReadString();
}

void P4ScriptNoteEmbeddedRef::Pack(P4Packer& out) const {
    out.WriteNumber(kind);
    const textengine::ByteRef bytes(0);
    if (text && PWWriteStyledTextToMemory(text->EngineRef(), bytes) == textengine::ErrorCode::None) {
        const auto records = bytes.Records().first(GetMemoryCount(bytes));
        out.WriteNumber(static_cast<std::int32_t>(records.size()));
        out.WriteBytes({records.begin(), records.end()});
    } else {
        out.WriteNumber(0);
    }
    for (const std::int32_t value : values)
        out.WriteNumber(value);
    out.WriteRect(rect);
}

void P4ScriptNoteEmbeddedRef::Unpack(P4Walker& in) {
    kind = in.ReadNumber();
    const std::int32_t length = in.ReadNumber();
    text = nullptr;
    textDamaged = false;
    if (length > 0) {
        // The run may hold less than the length says, never more than is read.
        const std::vector<std::uint8_t> body = in.ReadByteRun(static_cast<std::size_t>(length));
        text = std::make_shared<PWStyledText>();
        if (PWReadStyledTextFromMemory(text->EngineRef(), textengine::ByteRef(textengine::ByteSpan(body))) !=
            textengine::ErrorCode::None) {
            text = nullptr;
            textDamaged = true;
        }
    }
    for (std::int32_t& value : values)
        value = in.ReadNumber();
    rect = in.ReadRect();
}

// ---- The two forms of a record

P4PackObjectArray UnpackArray(textengine::ByteSpan record, const P4PackObject& prototype, std::uint32_t platform) {
    P4Walker walker(record, platform);
    P4PackObjectArray objects;
    for (int count = walker.ReadShort(); count > 0 && walker.HasMore(); --count) {
        std::unique_ptr<P4PackObject> object = prototype.NewObject();
        P4Walker inner = walker.ReadBlock();
        object->Unpack(inner);
        objects.push_back(std::move(object));
    }
    return objects;
}

std::vector<std::uint8_t> PackArray(const std::vector<const P4PackObject*>& objects, std::uint32_t platform) {
    P4Packer out(platform);
    out.WriteShort(static_cast<std::int32_t>(objects.size()));
    for (const P4PackObject* object : objects) {
        P4Packer inner(platform);
        object->Pack(inner);
        out.WriteBlock(inner);
    }
    return out.Finish();
}

void UnpackSingle(textengine::ByteSpan record, P4PackObject& object, std::uint32_t platform) {
    P4Walker walker(record, platform);
    object.Unpack(walker);
}

std::vector<std::uint8_t> PackSingle(const P4PackObject& object, std::uint32_t platform) {
    P4Packer out(platform);
    object.Pack(out);
    return out.Finish();
}
