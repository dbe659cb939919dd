#pragma once

// The family of range specifications, and ready-made ones for the common cases.

#include "core/geometry/PWGenericRect.h"
#include "core/ranges/PWRangeSpec.h"
#include "core/ranges/PWRangeSpecAccessor.h"
#include "core/ranges/PWTextPosition.h"
#include "core/values/PWUUID.h"

#include <algorithm>

/// The whole text.
class PWDocumentRangeSpec : public PWClonedRangeSpec<PWDocumentRangeSpec> {
public:
    [[nodiscard]] PWGenericRange<int> Resolve(const PWRangeSpecAccessor& text) const override;
};

/// The selection, or the caret.
class PWSelectionRangeSpec : public PWClonedRangeSpec<PWSelectionRangeSpec> {
public:
    [[nodiscard]] PWGenericRange<int> Resolve(const PWRangeSpecAccessor& text) const override;
};

/// The text that the window shows.
class PWVisibleRangeSpec : public PWClonedRangeSpec<PWVisibleRangeSpec> {
public:
    [[nodiscard]] PWGenericRange<int> Resolve(const PWRangeSpecAccessor& text) const override;
};

/// The text of a page.
class PWPageRangeSpec : public PWClonedRangeSpec<PWPageRangeSpec> {
public:
    explicit PWPageRangeSpec(int page) : mPage(std::max(page, 0)) {}

    [[nodiscard]] PWGenericRange<int> Resolve(const PWRangeSpecAccessor& text) const override;

private:
    int mPage;
};

/// From the offset at a rectangle's top left corner to that at its bottom right.
class PWRectangleRangeSpec : public PWClonedRangeSpec<PWRectangleRangeSpec> {
public:
    explicit PWRectangleRangeSpec(const PWGenericRect<int>& rect) : mRect(rect) {}
    /// The empty range under a point.
    explicit PWRectangleRangeSpec(const PWGenericPoint<int>& point) : mRect(point.x, point.y, point.x, point.y) {}

    [[nodiscard]] PWGenericRange<int> Resolve(const PWRangeSpecAccessor& text) const override;

private:
    PWGenericRect<int> mRect;
};

/// The anchor stays put when a selection is extended; the active end is where the caret is.
enum class SelectionEnd { Anchor, Active };

/// The empty range at one end of the selection.
class PWAnchoredRangeSpec : public PWClonedRangeSpec<PWAnchoredRangeSpec> {
public:
    explicit PWAnchoredRangeSpec(SelectionEnd end = SelectionEnd::Active) : mEnd(end) {}

    [[nodiscard]] PWGenericRange<int> Resolve(const PWRangeSpecAccessor& text) const override;

private:
    SelectionEnd mEnd;
};

/// The one unit at the start of a range, even beyond the end of the text.
class PWCharacterRangeSpec : public PWClonedRangeSpec<PWCharacterRangeSpec, PWNestedRangeSpec> {
public:
    explicit PWCharacterRangeSpec(const PWRangeSpec& inner = PWSelectionRangeSpec()) : PWClonedRangeSpec(inner) {}

    [[nodiscard]] PWGenericRange<int> Resolve(const PWRangeSpecAccessor& text) const override;
};

/// The word at the start of a range.
class PWWordRangeSpec : public PWClonedRangeSpec<PWWordRangeSpec, PWNestedRangeSpec> {
public:
    /// With insideOnly, a caret at either edge of a word stays a caret.
    explicit PWWordRangeSpec(const PWRangeSpec& inner, bool insideOnly = false)
        : PWClonedRangeSpec(inner), mInsideOnly(insideOnly) {}

    [[nodiscard]] PWGenericRange<int> Resolve(const PWRangeSpecAccessor& text) const override;

private:
    bool mInsideOnly;
};

/// The laid-out line at the start of a range, without the break that ends it.
class PWLineRangeSpec : public PWClonedRangeSpec<PWLineRangeSpec, PWNestedRangeSpec> {
public:
    explicit PWLineRangeSpec(const PWRangeSpec& inner) : PWClonedRangeSpec(inner) {}

    [[nodiscard]] PWGenericRange<int> Resolve(const PWRangeSpecAccessor& text) const override;
};

/// The sentence at the start of a range, with the spaces that follow it.
class PWSentenceRangeSpec : public PWClonedRangeSpec<PWSentenceRangeSpec, PWNestedRangeSpec> {
public:
    explicit PWSentenceRangeSpec(const PWRangeSpec& inner) : PWClonedRangeSpec(inner) {}

    [[nodiscard]] PWGenericRange<int> Resolve(const PWRangeSpecAccessor& text) const override;
};

enum class ParagraphMode { WithMark, WithoutMark };

/// The paragraph at the start of a range, however far the range reaches.
class PWParagraphRangeSpec : public PWClonedRangeSpec<PWParagraphRangeSpec, PWNestedRangeSpec> {
public:
    explicit PWParagraphRangeSpec(const PWRangeSpec& inner) : PWParagraphRangeSpec(ParagraphMode::WithMark, inner) {}
    PWParagraphRangeSpec(ParagraphMode mode, const PWRangeSpec& inner) : PWClonedRangeSpec(inner), mMode(mode) {}

    [[nodiscard]] PWGenericRange<int> Resolve(const PWRangeSpecAccessor& text) const override;

private:
    ParagraphMode mMode;
};

/// The paragraph that carries an identifier; no range if none does.
class ParagraphIDRangeSpec : public PWClonedRangeSpec<ParagraphIDRangeSpec> {
public:
    explicit ParagraphIDRangeSpec(const PWUUID& identifier)
        : ParagraphIDRangeSpec(ParagraphMode::WithMark, identifier) {}
    ParagraphIDRangeSpec(ParagraphMode mode, const PWUUID& identifier) : mMode(mode), mIdentifier(identifier) {}

    [[nodiscard]] PWGenericRange<int> Resolve(const PWRangeSpecAccessor& text) const override;

private:
    ParagraphMode mMode;
    PWUUID mIdentifier;
};

/// A range widened so that deleting it leaves no doubled blank.
class PWSmartExtendRangeSpec : public PWClonedRangeSpec<PWSmartExtendRangeSpec, PWNestedRangeSpec> {
public:
    /// With includeParagraphMark, a range of whole paragraphs takes the last one's mark along.
    explicit PWSmartExtendRangeSpec(const PWRangeSpec& inner, bool includeParagraphMark = false)
        : PWClonedRangeSpec(inner), mIncludeParagraphMark(includeParagraphMark) {}

    [[nodiscard]] PWGenericRange<int> Resolve(const PWRangeSpecAccessor& text) const override;

private:
    bool mIncludeParagraphMark;
};

namespace pw::textinterface::range {

extern const PWSelectionRangeSpec SELECTION;
extern const PWDocumentRangeSpec DOCUMENT;
extern const PWRangeSpecStartOrEnd START_OF_DOCUMENT;
extern const PWRangeSpecStartOrEnd END_OF_DOCUMENT;
/// The paragraph in which the selection starts, with its mark.
extern const PWParagraphRangeSpec PARAGRAPH;
extern const PWRangeSpecStartOrEnd START_OF_PARAGRAPH;
extern const PWRangeSpecStartOrEnd END_OF_PARAGRAPH;
/// The same paragraph without its mark.
extern const PWParagraphRangeSpec PARAGRAPH_TEXT;
extern const PWRangeSpecStartOrEnd START_OF_PARAGRAPH_TEXT;
extern const PWRangeSpecStartOrEnd END_OF_PARAGRAPH_TEXT;
extern const PWSentenceRangeSpec SENTENCE;
extern const PWTextPosition SELECTION_START;
extern const PWTextPosition SELECTION_END;
extern const PWTextPosition SELECTION_ANCHOR;
extern const PWTextPosition SELECTION_ACTIVE_END;

} // namespace pw::textinterface::range
