#pragma once

#include "core/geometry/PWGenericRange.h"
#include "core/values/PWUUID.h"
#include "text/undo/UndoKind.h"

#include <cstdint>
#include <optional>
#include <string_view>

/// What tagged characters carry, as their `TagNumber`. The script's tag manager knows which tags it stands for.
using TagElementId = std::uint16_t;
inline constexpr TagElementId kNoTagElement = 0;

/// One tag of one element.
struct PWTagInElement {
    TagElementId element = kNoTagElement;
    PWUUID tag;

    bool operator==(const PWTagInElement&) const = default;
};

struct PWTagLink {
    PWUUID from;
    PWUUID to;
};

/// Characters that carry one element.
struct PWTagRun {
    struct Column {
        int blockOffset = 0;
        int index = 0;
    };

    TagElementId element = kNoTagElement;
    PWGenericRange<int> range;
    /// Set when the range counts in a column of dual dialogue.
    std::optional<Column> column{};
};

/// Characters of one of the text's alternate lines that carry one element.
struct PWAltTagRun {
    int alternate = -1;
    PWTagRun run;
};

/// Characters of the hidden text of an omitted scene that carry one element. The scene is the one whose object
/// stands at `sceneOffset` in the script's text.
struct PWOmittedTagRun {
    int sceneOffset = 0;
    PWTagRun run;
};

/// Characters that have one tag, whatever elements they carry.
struct PWTaggedRange {
    PWGenericRange<int> range;
    PWUUID tag;

    auto operator<=>(const PWTaggedRange&) const = default;
};

namespace notifications {
inline constexpr std::string_view kTagModeChanged = "Tag Mode Changed";
inline constexpr std::string_view kTagItemWasEdited = "Tag Item Was Edited";
inline constexpr std::string_view kTagItemWasDeleted = "Tag Item Was Deleted";
/// A step of the tags was undone or redone; the sender is the script. The lists of tags that windows keep are stale.
inline constexpr std::string_view kTagsUndoApplied = "Tags Undo Applied";
} // namespace notifications

namespace undokinds {
inline constexpr UndoKind kAddTagCategory{1077};
inline constexpr UndoKind kEditTagCategory{1078};
inline constexpr UndoKind kReorderTagCategory{1079};
inline constexpr UndoKind kDeleteTagCategory{1080};
inline constexpr UndoKind kImportTagCategories{1081};
inline constexpr UndoKind kEditTag{1082};
inline constexpr UndoKind kDeleteTag{1083};
inline constexpr UndoKind kMergeTags{1084};
inline constexpr UndoKind kAddTag{1085};
inline constexpr UndoKind kTagAll{1086};
inline constexpr UndoKind kTagCharacters{1087};
/// Has no name: what an edit of the text did to the tags, inside that edit's record.
inline constexpr UndoKind kTagsOfTextEdit{1088};
} // namespace undokinds

/// What is edited or removed is announced as it was. `PrepareKind::RunTag` belongs here too, with a `PWTagRun`.
namespace preparekinds {
inline constexpr PrepareKind kCategoryInserted{1077}; ///< `PWTagCategory`, like the next two
inline constexpr PrepareKind kCategoryEdited{1078};
inline constexpr PrepareKind kCategoryRemoved{1080};
inline constexpr PrepareKind kTagInserted{1090}; ///< `PWTagDefinition`, like the next two
inline constexpr PrepareKind kTagEdited{1091};
inline constexpr PrepareKind kTagRemoved{1092};
inline constexpr PrepareKind kTagAppendedToElement{1093}; ///< `PWTagInElement`, like the next
inline constexpr PrepareKind kTagRemovedFromElement{1094};
inline constexpr PrepareKind kTagElementInserted{1095}; ///< `TagElementId`, like the next
inline constexpr PrepareKind kTagElementErased{1096};
inline constexpr PrepareKind kTagLinkRemoved{1097}; ///< `PWTagLink`, like the next
inline constexpr PrepareKind kTagLinkAdded{1098};
/// `PWAltTagRun`: the old element of an alternate line's run. The text's own record cannot restore it.
inline constexpr PrepareKind kAltRunTag{1089};
/// `PWOmittedTagRun`: the old element of a run in an omitted scene. The text's own record cannot restore it either.
inline constexpr PrepareKind kOmittedRunTag{1102};
} // namespace preparekinds
