#include "textengine/model/FontRecord.h"

#include "textengine/model/FieldTable.h"

namespace textengine {
namespace {

using fields::FieldEntry;

constexpr std::tuple kFields{
    FieldEntry(FontField::Name, &FontRecord::name),
    FieldEntry(FontField::AlternateName, &FontRecord::alternateName),
    FieldEntry(FontField::Flags, &FontRecord::flags),
    FieldEntry(FontField::Kind, &FontRecord::kind),
    FieldEntry(FontField::Family, &FontRecord::family),
    FieldEntry(FontField::CharType, &FontRecord::charType),
    FieldEntry(FontField::CharSet, &FontRecord::charSet),
    FieldEntry(FontField::CodePage, &FontRecord::codePage),
    FieldEntry(FontField::Info, &FontRecord::info),
    FieldEntry(FontField::AlternateInfo, &FontRecord::alternateInfo),
    FieldEntry(FontField::Language, &FontRecord::language),
    FieldEntry(FontField::PlatformValues, &FontRecord::platformValues),
};
static_assert(std::tuple_size_v<decltype(kFields)> == static_cast<int>(FontField::Count));

} // namespace

FontMask BuildRecordMask(const FontRecord& a, const FontRecord& b) {
    return fields::Compare<FontField>(kFields, a, b);
}

bool CopyMaskedFields(FontRecord& destination, const FontRecord& source, const FontMask& mask) {
    return fields::Copy(kFields, destination, source, mask);
}

bool FontNamesEqual(const FontRecord& a, const FontRecord& b) {
    return a.name == b.name && a.alternateName == b.alternateName;
}

} // namespace textengine
