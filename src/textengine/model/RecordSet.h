#pragma once

#include <deque>
#include <string>
#include <vector>

#include "textengine/model/FontRecord.h"
#include "textengine/model/ParRecord.h"
#include "textengine/model/RecordPool.h"
#include "textengine/model/StyleRecord.h"

namespace textengine {

/// A name for a character sheet and a paragraph sheet together.
struct NamedStyle {
    static constexpr std::size_t kMaxNameLength = 63;

    std::u16string name;
    SheetId characterSheet = 0;
    SheetId paragraphSheet = 0;
};

/// The formats that a text's runs name. Several texts may share one set.
struct RecordSet {
    /// In each pool, the record that the text was made with. It is never purged.
    static constexpr RecordIndex kDefault = 0;

    RecordPool<StyleRecord> styles;
    RecordPool<ParRecord> paragraphs;
    std::deque<FontRecord> fonts; ///< never empty, and only ever grows
    std::vector<NamedStyle> namedStyles;
    std::int32_t embedSequence = 0; ///< the last one given to an object

    /// The pool for a type of record.
    template <typename Record>
    [[nodiscard]] RecordPool<Record>& Pool() {
        if constexpr (std::is_same_v<Record, StyleRecord>) {
            return styles;
        } else {
            return paragraphs;
        }
    }
};

} // namespace textengine
