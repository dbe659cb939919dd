#pragma once

#include <vector>

#include "textengine/Types.h"
#include "textengine/model/FieldMask.h"

/// What the records of a range have in common. `recordAt` gives the record for an index; there is at least one.
namespace textengine {

template <typename Format>
Format CommonFormat(const std::vector<RecordIndex>& indexes, auto recordAt) {
    Format format{recordAt(indexes.front()), decltype(Format::mask)::All()};
    for (const RecordIndex index : indexes) {
        if (index != indexes.front()) {
            format.mask &= BuildRecordMask(format.record, recordAt(index));
        }
    }
    return format;
}

/// The fields in which any of the records agrees with the given one.
auto FieldsAgreeing(const std::vector<RecordIndex>& indexes, const auto& pool, const auto& record) {
    decltype(BuildRecordMask(record, record)) mask;
    for (const RecordIndex index : indexes) {
        mask |= BuildRecordMask(record, pool[index]);
    }
    return mask;
}

} // namespace textengine
