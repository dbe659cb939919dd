#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "textengine/model/HotRange.h"

namespace textengine {

/// Makes the range, or the selection, a link. `insertion`, if not empty, is inserted at its begin and becomes the
/// link's text. Without a procedure a click marks the link as the clicked one; a style of 0 is the default one.
void AddSourceHotRange(TextRecord& text, RangeOrSelection range, std::u16string_view name, std::u16string_view insertion,
                       HotRangeProc procedure, HotRangeStyles styles, DrawMode draw);
void AddHotRange(TextRecord& text, HotRangeKind kind, RangeOrSelection range, HotRange hotRange,
                 std::u16string_view insertion, DrawMode draw);

[[nodiscard]] HotRangeList& GetHotRanges(TextRecord& text, HotRangeKind kind);
[[nodiscard]] const HotRange* HotRangeAtPoint(TextRecord& text, HotRangeKind kind, Point devicePoint);

struct HotRangeSearch {
    Offset from = 0;
    bool ignoreCase = false; ///< of ASCII letters
    bool prefix = false;     ///< the range's name may be longer
    bool scrollIntoView = false;
};
[[nodiscard]] std::optional<OffsetRange> FindHotRangeByName(TextRecord& text, HotRangeKind kind,
                                                            std::u16string_view name, const HotRangeSearch& search);

/// For the range that holds the offset or, without one, for every range.
void SetHotRangeState(TextRecord& text, HotRangeKind kind, std::optional<Offset> offset, HotRangeState state, bool draw);

/// Takes out the range that holds the offset, leaving its text; false when none does.
bool RemoveHotRange(TextRecord& text, HotRangeKind kind, Offset offset, DrawMode draw);

/// What `ChangeHotRange` gives a range; what is left out stays as it was.
struct HotRangeChange {
    std::optional<OffsetRange> range;
    std::optional<std::u16string> name;
    HotRangeProc procedure;
    std::optional<HotRangeStyles> styles;
    /// Takes the place of the range's text, and the range then covers it.
    std::optional<std::u16string> replacement;
};
/// Changes the range that holds the offset; false when none does. It keeps showing the state it was in.
bool ChangeHotRange(TextRecord& text, HotRangeKind kind, Offset offset, HotRangeChange change, DrawMode draw);
/// Gives every range of the list the procedure.
void SetHotRangeProcedures(TextRecord& text, HotRangeKind kind, const HotRangeProc& procedure);

/// Makes both lists follow an edit. A range whose text is all deleted goes, and its procedure is told.
void ShiftHotRanges(TextRecord& text, Offset offset, Offset delta);

void DefaultSourceProc(TextRecord& text, const HotRange& hotRange, HotRangeVerb verb);

} // namespace textengine
