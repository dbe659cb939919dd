#pragma once

#include "core/values/PWVisitorStatus.h"
#include "text/TextTypes.h"
#include "text/embeds/PWEmbeddedRef.h"

#include <array>
#include <functional>
#include <memory>

class PWDeletionMgr;
class PWRangeSpec;
class PWRevisionObject;
class PWSPScrapText;
class PWSPText;
namespace textengine {
struct Line;
}

enum class DualColumn { Left = 0, Right = 1 };

/// Two speeches side by side, in equal columns between the Action margins.
///
/// Each column is a scrap of the script: a text without a final paragraph mark, with its paragraphs' data and notes.
/// The paragraphs keep the formats that they had in the script, and get the columns' indents only to be shown.
/// Copies of the object share the columns.
class PWEmbeddedDualDialogue : public PWEmbeddedRef {
public:
    using ColumnVisitor = std::function<PWVisitorStatus(PWSPScrapText& scrap, PWStyledText& text, DualColumn column)>;

    /// Two speeches that follow each other, each from its cue on and without its last paragraph mark.
    struct Speeches {
        [[nodiscard]] bool IsFound() const { return !left.IsNull(); }
        [[nodiscard]] PWRange GetRange() const { return IsFound() ? PWRange(left.start, right.end) : PWRange(); }

        PWRange left;
        PWRange right;
    };

    /// The owner, whose elements and margins the block is laid out by, may be null. Of a record whose columns are
    /// damaged, those read whole before the damage are kept and the others are empty (`IsDamaged`).
    PWEmbeddedDualDialogue(const PWSPText* owner, textengine::EmbedRef record);
    PWEmbeddedDualDialogue(const PWSPText* owner, const PWEmbeddedRef& object);
    /// A new block of two scraps, which have texts.
    PWEmbeddedDualDialogue(const PWSPText* owner, std::shared_ptr<PWSPScrapText> left,
                           std::shared_ptr<PWSPScrapText> right);

    /// The speech at the offset and the next one or, when none follows and unless `startsThere`, the one before.
    [[nodiscard]] static Speeches FindSpeeches(const PWSPText& text, int offset, bool startsThere = false);
    /// What a block at the position covers, or would cover; no range when there can be none.
    [[nodiscard]] static PWRange GetBlockRange(const PWSPText& text, const PWRangeSpec& position);

    [[nodiscard]] bool IsDualDialogue() const { return GetKind() == EmbedKind::DualDialogue; }
    [[nodiscard]] PWSPScrapText& GetScrap(DualColumn column) const;
    /// Never null.
    [[nodiscard]] PWStyledText* GetText(DualColumn column) const;
    [[nodiscard]] PWStyledText* GetLeftText() const { return GetText(DualColumn::Left); }
    [[nodiscard]] PWStyledText* GetRightText() const { return GetText(DualColumn::Right); }
    /// Where the column starts in the unfolded block.
    [[nodiscard]] int GetColumnStart(DualColumn column) const;
    void ForEachColumn(const ColumnVisitor& visitor, WalkDirection direction = WalkDirection::Forward) const;
    [[nodiscard]] bool IsEmpty() const;

    /// Whether the column's cue is marked as continuing an earlier speech.
    [[nodiscard]] bool IsContinued(DualColumn column) const;
    void SetContinued(DualColumn column, bool continued);

    /// After a column has changed.
    void RecalculateSize() { mLayout.reset(); }
    [[nodiscard]] PWPoint GetSize() const override;
    void Draw(PWGraphics& graphics, const PWRect& box) const override;
    /// These two are for a block that stands at the offset of its owner. The first draws it in the owner's colours.
    void DrawInOwner(PWGraphics& graphics, const PWRect& box, int offset) const;
    /// The point is where a mark would end on the baseline that the block stands on.
    void DrawRevisionMarks(PWGraphics& graphics, int offset, const PWPoint& margin) const;
    /// The marks that stand beside the lines of the columns, as the block draws them at the offset.
    struct LineMarks {
        /// The latest set whose mark stands beside any of the lines; null when none does.
        const PWRevisionObject* revision = nullptr;
        /// Whether a comparison of scripts marks any of them as a line that differs.
        bool differs = false;
    };
    [[nodiscard]] LineMarks FindLineMarks(int offset) const;
    /// The left column, a paragraph mark and the right column.
    [[nodiscard]] std::string GetExportText(EmbedExportMode mode) const override;

    /// Points count from the block's top left corner, and offsets as in the unfolded block.
    [[nodiscard]] int GetOffsetAtPoint(const PWPoint& point) const;
    [[nodiscard]] PWRect GetRangeBounds(DualColumn column, const PWRange& range) const;

protected:
    void ReadFields(PWIStream& stream) override;
    void WriteFields(PWOStream& stream) const override;

private:
    struct Layout;

    using LineVisitor =
        std::function<void(const PWStyledText& text, const textengine::Line& line, const PWDeletionMgr& deletions)>;

    [[nodiscard]] const Layout& GetLayout() const;
    /// Each line of each column as it is shown, with the column's deletions where they show.
    void ForEachShownLine(const LineVisitor& visitor) const;

    const PWSPText* mOwner;
    std::array<std::shared_ptr<PWSPScrapText>, 2> mColumns;
    mutable std::shared_ptr<const Layout> mLayout;
};
