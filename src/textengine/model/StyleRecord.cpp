#include "textengine/model/StyleRecord.h"

#include "textengine/model/FieldTable.h"

namespace textengine {
namespace {

using fields::FieldEntry;

constexpr std::tuple kFields{
    FieldEntry(StyleField::FontIndex, &StyleRecord::fontIndex),
    FieldEntry(StyleField::ExtraUnits, &StyleRecord::extraUnits),
    FieldEntry(StyleField::MaxWidth, &StyleRecord::maxWidth),
    FieldEntry(StyleField::Ascent, &StyleRecord::ascent),
    FieldEntry(StyleField::Descent, &StyleRecord::descent),
    FieldEntry(StyleField::Leading, &StyleRecord::leading),
    FieldEntry(StyleField::Overhang, &StyleRecord::overhang),
    FieldEntry(StyleField::ShiftUnit, &StyleRecord::shiftUnit),
    FieldEntry(StyleField::TextColor, &StyleRecord::textColor),
    FieldEntry(StyleField::BackColor, &StyleRecord::backColor),
    FieldEntry(StyleField::Flags, &StyleRecord::flags),
    FieldEntry(StyleField::SheetId, &StyleRecord::sheetId),
    FieldEntry(StyleField::NamedStyleIndex, &StyleRecord::namedStyleIndex),
    FieldEntry(StyleField::CompanionIndex, &StyleRecord::companionIndex),
    FieldEntry(StyleField::CharWidth, &StyleRecord::charWidth),
    FieldEntry(StyleField::PointSize, &StyleRecord::pointSize),
    FieldEntry(StyleField::ExtraTop, &StyleRecord::extraTop),
    FieldEntry(StyleField::ExtraBottom, &StyleRecord::extraBottom),
    FieldEntry(StyleField::SpaceExtra, &StyleRecord::spaceExtra),
    FieldEntry(StyleField::CharSpacing, &StyleRecord::charSpacing),
    FieldEntry(StyleField::Marker, &StyleRecord::marker),
    FieldEntry(StyleField::AdditionTime, &StyleRecord::additionTime),
    FieldEntry(StyleField::DeletionTime, &StyleRecord::deletionTime),
    FieldEntry(StyleField::Typo, &StyleRecord::typo),
    FieldEntry(StyleField::Embed, &StyleRecord::embed),
    FieldEntry(StyleField::EmbedValue, &StyleRecord::embedValue),
    FieldEntry(StyleField::EmbedId, &StyleRecord::embedId),
    FieldEntry(StyleField::EmbedSequence, &StyleRecord::embedSequence),
    FieldEntry(StyleField::Procs, &StyleRecord::procs),
};
static_assert(std::tuple_size_v<decltype(kFields)> + kStyleAttributeCount == static_cast<int>(StyleField::Count));

constexpr int kPackedAttributes = 32;
constexpr int kRelativeSizeUnit = 12;

StyleField AttributeField(int index) {
    return static_cast<StyleField>(index);
}

} // namespace

StyleMask BuildRecordMask(const StyleRecord& a, const StyleRecord& b) {
    StyleMask equal = fields::Compare<StyleField>(kFields, a, b);
    for (int i = 0; i < kStyleAttributeCount; ++i) {
        equal.Set(AttributeField(i), a.attributes[i] == b.attributes[i]);
    }
    return equal;
}

bool CopyMaskedFields(StyleRecord& destination, const StyleRecord& source, const StyleMask& mask) {
    const auto before = destination.attributes;
    for (int i = 0; i < kStyleAttributeCount; ++i) {
        if (mask.Has(AttributeField(i))) {
            destination.attributes[i] = source.attributes[i];
        }
    }
    return fields::Copy(kFields, destination, source, mask) || destination.attributes != before;
}

bool MatchRecord(const StyleRecord& record, const StyleRecord& pattern, const StyleMask& mask) {
    return !mask.Without(BuildRecordMask(record, pattern)).Any();
}

std::size_t HashRecord(const StyleRecord& style) {
    std::size_t hash = fields::Hash(kFields, style);
    fields::Mix(hash, style.attributes);
    return hash;
}

std::uint32_t PackStyleMask(const StyleRecord& style) {
    std::uint32_t bits = 0;
    for (int i = 0; i < kPackedAttributes; ++i) {
        bits |= std::uint32_t{style.attributes[i] != 0} << i;
    }
    return bits;
}

std::uint32_t PackStyleMask(const StyleMask& mask) {
    std::uint32_t bits = 0;
    for (int i = 0; i < kPackedAttributes; ++i) {
        bits |= std::uint32_t{mask.Has(AttributeField(i))} << i;
    }
    return bits;
}

void UnpackStyleMask(std::uint64_t bits, StyleRecord& style) {
    const StyleMask mask = AttributeMask(bits);
    for (int i = 0; i < kStyleAttributeCount; ++i) {
        style.attributes[i] = mask.Has(AttributeField(i)) ? -1 : 0;
    }
}

StyleMask AttributeMask(std::uint64_t bits) {
    StyleMask mask;
    for (int i = 0; i < kPackedAttributes; ++i) {
        mask.Set(AttributeField(i), (bits >> i & 1) != 0);
    }
    return mask;
}

Fixed EffectivePointSize(const StyleRecord& style) {
    const std::int64_t size = style.pointSize != 0 ? style.pointSize : StyleRecord::kDefaultPointSize;
    const int twelfths = style[StyleAttribute::RelativeSize];
    return static_cast<Fixed>(twelfths != 0 ? size * twelfths / kRelativeSizeUnit : size);
}

int StylePointSize(const StyleRecord& style) {
    return EffectivePointSize(style) / kFixedOne;
}

} // namespace textengine
