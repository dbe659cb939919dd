#pragma once

#include "core/color/PWColor.h"
#include "core/styles/PWParagraphSpec.h"
#include "text/TextTypes.h"
#include "textengine/model/StyleWalker.h"

#include <optional>
#include <string>

class PWEngineWrapper;
class PWRangeSpec;

/// Visits the runs of one character format that overlap a range: `while (walker.Current()) ...`.
/// The text must outlive it. Formats may be changed between steps, characters not.
class PWStyleWalker {
public:
    enum class LineSpacingKind { Single = 1, OneAndAHalf = 2, Other = 3 };

    PWStyleWalker(const PWEngineWrapper& text, const PWRangeSpec& range);
    virtual ~PWStyleWalker() = default;

    /// Steps to the first run, and then to each next one; null when the walk is over.
    const textengine::StyleWalkerRecord* Current();
    /// The same from the end of the range.
    const textengine::StyleWalkerRecord* Previous();

    // The present run. It starts no earlier than the walk, but may end after it.
    [[nodiscard]] PWRange GetRunRange() const { return {mWalker->offset, GetRunEnd()}; }
    [[nodiscard]] int GetRunLength() const { return GetRunRange().GetLength(); }
    [[nodiscard]] int GetRunEnd() const { return mWalker->styleRun.end; }
    /// The part of it that lies inside the walk.
    [[nodiscard]] PWRange GetClippedRange() const;
    /// All of it.
    [[nodiscard]] PWRange GetStyleRunRange() const { return {GetStyleRunStart(), GetRunEnd()}; }
    [[nodiscard]] int GetStyleRunStart() const { return mWalker->styleRun.begin; }
    [[nodiscard]] int GetStyleRunLength() const { return GetStyleRunRange().GetLength(); }

    [[nodiscard]] const textengine::StyleRecord& GetStyle() const { return mWalker->Style(); }
    /// The embedded object that the run stands for, or null.
    [[nodiscard]] const textengine::EmbedRef& GetStyleRef() const;
    /// The revision that marks the run.
    [[nodiscard]] int GetStyleKind() const;
    [[nodiscard]] int GetAdornmentStyle() const;
    /// The run's tag.
    [[nodiscard]] int GetStyleClass() const;
    /// Tags the part of the run that lies inside the walk, without undo or notification.
    void SetStyleClass(int tag);
    [[nodiscard]] int GetTrackedAdditionNumber() const;
    [[nodiscard]] int GetTrackedDeletionNumber() const;
    [[nodiscard]] int GetTrackedAdditionTimestamp() const;
    [[nodiscard]] int GetTrackedDeletionTimestamp() const;
    [[nodiscard]] int GetPointSize() const;
    /// See `PWStyleBits`.
    [[nodiscard]] std::int64_t GetStyleBits() const;
    [[nodiscard]] PWColor GetTextColor() const;
    /// The unset colour when it is the text's default.
    [[nodiscard]] PWColor GetBackColor() const;
    [[nodiscard]] std::string GetFontName() const;

    // The paragraph in which the run starts. Lengths are in points, the right indent from the page's right edge.
    [[nodiscard]] PWStyleSheetID GetStyleSheetID() const;
    [[nodiscard]] PWAlignment GetAlignment() const;
    [[nodiscard]] LineSpacingKind GetLineSpacingKind() const;
    [[nodiscard]] int GetLeftIndent() const;
    [[nodiscard]] int GetRightIndent() const;
    [[nodiscard]] int GetFirstIndent() const;
    [[nodiscard]] int GetSpaceBefore() const;

protected:
    /// The stretch around an offset that counts as one step.
    [[nodiscard]] virtual textengine::OffsetRange GetStepAround(textengine::TextRecord& text, int offset) const;

private:
    textengine::TextRecord& mText;
    PWRange mRange;
    textengine::OffsetRange mStep;
    std::optional<textengine::StyleWalkerRecord> mWalker;
};

/// Visits the first run of each paragraph.
class PWParStyleWalker : public PWStyleWalker {
public:
    using PWStyleWalker::PWStyleWalker;

protected:
    [[nodiscard]] textengine::OffsetRange GetStepAround(textengine::TextRecord& text, int offset) const override;
};
