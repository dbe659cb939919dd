#pragma once

#include "core/geometry/PWGenericRange.h"
#include "core/streams/PWStreamObject.h"
#include "core/styles/PWFontDesc.h"
#include "core/values/PWVisitorStatus.h"

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

/// Styled text outside the text engine: UTF-8 with runs of character formats over UTF-16 offsets.
/// The runs need not cover the text, be sorted or lie within it.
class PWAttributedString : public PWStreamObject {
public:
    using Run = std::pair<PWGenericRange<int>, PWFontDesc>;
    /// The descriptor is null for text outside the runs.
    using RunVisitor = std::function<PWVisitorStatus(const std::string& text, const PWFontDesc* desc)>;

    /// No text, and an empty run of twelve-point Arial.
    PWAttributedString();
    /// No text, and an empty run of that format.
    explicit PWAttributedString(PWFontDesc desc);
    explicit PWAttributedString(std::string text, std::vector<Run> runs = {});

    [[nodiscard]] const std::string& GetText() const { return mText; }
    operator const std::string&() const { return mText; }
    [[nodiscard]] const std::vector<Run>& GetAttr() const { return mRuns; }
    [[nodiscard]] std::vector<Run>& GetAttr() { return mRuns; }
    [[nodiscard]] bool Empty() const { return mText.empty(); }
    /// In UTF-16 units.
    [[nodiscard]] int GetLength() const { return mLength; }

    /// Each of these leaves the other half, text or runs, as it is.
    void SetText(std::string text) { SwapText(text); }
    void SwapText(std::string& text);
    void SetAttr(std::vector<Run> runs) { mRuns = std::move(runs); }
    void SwapAttr(std::vector<Run>& runs) { mRuns.swap(runs); }
    void Clear();

    void Append(const PWAttributedString& other);
    /// Adds no run for a descriptor in which nothing is valid.
    void AppendText(std::string_view text, const PWFontDesc& desc);
    /// Adds a run at the end, or lengthens the last one if this continues it.
    void AddRun(Run run);
    /// Lays a run over its range, cutting back those that were there. If they do not reach both ends, it goes last.
    void SetRun(Run run);

    /// Walks the text stretch by stretch.
    void VisitRuns(const RunVisitor& visitor) const;

    bool operator==(const PWAttributedString& other) const { return mText == other.mText && mRuns == other.mRuns; }
    bool operator==(std::string_view text) const { return mText == text; }
    /// Compares the texts, and of the runs only their ranges and font names.
    [[nodiscard]] bool IsEqualTextAndFonts(const PWAttributedString& other) const;

    void Read(PWIStream& in) override;
    void Write(PWOStream& out) const override;

private:
    std::string mText;
    /// Always the UTF-16 length of mText, so that appending need not measure it again.
    int mLength = 0;
    std::vector<Run> mRuns;
};
