#pragma once

#include "core/styles/PWFontSpec.h"
#include "core/styles/PWParagraphDesc.h"

/// The look of one kind of report line: a paragraph format and a character format, known by an id (1 is the title).
/// Id 0 stands for no element. A report's text is printed, so its background is always white.
class PWReportElement {
public:
    /// No element: nothing valid in the paragraph format, the default font at 12 points, black on white.
    PWReportElement();
    PWReportElement(int id, const PWParagraphDesc& paragraph, const PWFontSpec& font);
    virtual ~PWReportElement() = default;
    PWReportElement(const PWReportElement&) = default;
    PWReportElement& operator=(const PWReportElement&) = default;

    [[nodiscard]] int GetId() const { return mId; }
    [[nodiscard]] bool HasId() const { return mId != 0; }
    [[nodiscard]] PWParagraphDesc GetParagraphDesc() const { return mParagraph; }
    [[nodiscard]] PWFontSpec GetFontSpec() const { return mFont; }
    [[nodiscard]] const PWParagraphDesc& GetParagraph() const { return mParagraph; }
    [[nodiscard]] const PWFontSpec& GetFont() const { return mFont; }
    void SetFontSpec(const PWFontSpec& font);
    [[nodiscard]] bool IsSameFormat(const PWReportElement& other) const;
    /// Takes over what is valid in the descriptor, except the outline level, can-hide and the identifier.
    void MergeParagraphDesc(const PWParagraphDesc& desc);

private:
    int mId = 0;
    PWParagraphDesc mParagraph;
    PWFontSpec mFont;
};

/// An element as the builders apply it: with an extra indent that moves the paragraph right and lets its first line
/// hang back by as much.
struct PWReportElementFormat {
    PWReportElement element;
    int extraIndent = 0;

    // The changes that reports make to their own copies.
    void AddLeftIndent(int points);
    void AddRightIndent(int points);
    void SetLeftIndent(int points);
    void SetRightIndent(int points);
    void SetSize(int points);
    void AddStyle(std::int64_t bits);
    [[nodiscard]] int GetLeftIndent() const { return element.GetParagraph().GetLeftIndent(); }
    [[nodiscard]] int GetRightIndent() const { return element.GetParagraph().GetRightIndent(); }
    [[nodiscard]] const PWFontSpec& GetFont() const { return element.GetFont(); }
};
