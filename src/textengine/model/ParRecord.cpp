#include "textengine/model/ParRecord.h"

#include "textengine/model/FieldTable.h"

namespace textengine {
namespace {

using fields::FieldEntry;

constexpr std::tuple kFields{
    FieldEntry(ParField::Alignment, &ParRecord::alignment),
    FieldEntry(ParField::Direction, &ParRecord::direction),
    FieldEntry(ParField::Flags, &ParRecord::flags),
    FieldEntry(ParField::OutlineLevel, &ParRecord::outlineLevel),
    FieldEntry(ParField::CanHide, &ParRecord::canHide),
    FieldEntry(ParField::Identity, &ParRecord::identity),
    FieldEntry(ParField::Tabs, &ParRecord::tabs),
    FieldEntry(ParField::SheetId, &ParRecord::sheetId),
    FieldEntry(ParField::NamedStyleIndex, &ParRecord::namedStyleIndex),
    FieldEntry(ParField::DefaultTabSpacing, &ParRecord::defaultTabSpacing),
    FieldEntry(ParField::LeftIndent, &ParRecord::leftIndent),
    FieldEntry(ParField::RightIndent, &ParRecord::rightIndent),
    FieldEntry(ParField::FirstIndent, &ParRecord::firstIndent),
    FieldEntry(ParField::LineSpacing, &ParRecord::lineSpacing),
    FieldEntry(ParField::ExtraLeading, &ParRecord::extraLeading),
    FieldEntry(ParField::AtLeastHeight, &ParRecord::atLeastHeight),
    FieldEntry(ParField::MinLineHeight, &ParRecord::minLineHeight),
    FieldEntry(ParField::SpaceBefore, &ParRecord::spaceBefore),
    FieldEntry(ParField::SpaceAfter, &ParRecord::spaceAfter),
    FieldEntry(ParField::LeftAdjust, &ParRecord::leftAdjust),
    FieldEntry(ParField::RightAdjust, &ParRecord::rightAdjust),
    FieldEntry(ParField::ProcValues, &ParRecord::procValues),
    FieldEntry(ParField::Procs, &ParRecord::procs),
};
static_assert(std::tuple_size_v<decltype(kFields)> == static_cast<int>(ParField::Count));

} // namespace

ParMask BuildRecordMask(const ParRecord& a, const ParRecord& b) {
    return fields::Compare<ParField>(kFields, a, b);
}

bool CopyMaskedFields(ParRecord& destination, const ParRecord& source, const ParMask& mask) {
    return fields::Copy(kFields, destination, source, mask);
}

bool MatchRecord(const ParRecord& record, const ParRecord& pattern, const ParMask& mask) {
    return !mask.Without(BuildRecordMask(record, pattern)).Any();
}

std::size_t HashRecord(const ParRecord& paragraph) {
    return fields::Hash(kFields, paragraph);
}

} // namespace textengine
