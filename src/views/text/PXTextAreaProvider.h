#pragma once

#include "text/TextTypes.h"
#include "views/text/PXSingleSelectionText.h"

#include <QAccessibleWidget>

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

class PWStyledText;
class PXTextWindow;

/// A text window as screen readers see it. It keeps no copy of the text, and answers with nothing once that has gone.
///
/// What it reads is always the text itself, so that offsets agree. The cues that a sighted writer takes from the page
/// (the element, the page's number, the Typewise list, the revision mark beside a revised line, and in a comparison of
/// scripts the asterisk beside a line that differs) are announced as changes of its description. Each run of one look
/// reports its font, and a word that the spelling check has marked reads as "invalid:spelling".
class PXTextAreaProvider final : public QAccessibleWidget, public PXSingleSelectionText {
public:
    enum class Announcement { Element, PageNumber, TypewiseList };

    explicit PXTextAreaProvider(PXTextWindow& window);

    /// Has Qt make one of these for every text window.
    static void Install();
    /// Null while no screen reader listens.
    [[nodiscard]] static PXTextAreaProvider* Find(PXTextWindow& window);

    /// Takes the names of the window's notifications, and acts on those that concern it.
    void Notify(std::string_view name);
    void RaiseSelectionChanged(const PWRange& previous);
    void RaiseTextChanged();

    /// An insertion, with what came, or a removal, with as many stand-ins as went.
    struct TextChange {
        bool inserted = false;
        int offset = 0;
        QString text;
    };
    /// What the reader is to be told of the text's changes since it was last told, in order; it now knows them.
    [[nodiscard]] std::vector<TextChange> TakeTextChanges();
    void Announce(Announcement kind);
    /// Announces only words that differ from those announced last.
    void AnnounceChange(Announcement kind);
    /// Whether the line that holds the offset bears a comparison's mark of a line that differs.
    [[nodiscard]] bool IsLineMarkedAsChanged(int offset) const;

    void* interface_cast(QAccessible::InterfaceType type) override;
    [[nodiscard]] QAccessible::State state() const override;
    [[nodiscard]] QString text(QAccessible::Text kind) const override;
    /// Its children are the cards that lie over the text, such as a note's, so that a reader reaches their fields.
    [[nodiscard]] int childCount() const override;
    [[nodiscard]] QAccessibleInterface* child(int index) const override;
    [[nodiscard]] int indexOfChild(const QAccessibleInterface* child) const override;
    [[nodiscard]] QAccessibleInterface* childAt(int x, int y) const override;

    [[nodiscard]] int characterCount() const override;
    [[nodiscard]] QString text(int start, int end) const override;
    [[nodiscard]] QString textAtOffset(int offset, QAccessible::TextBoundaryType unit, int* start,
                                       int* end) const override;
    [[nodiscard]] QString textBeforeOffset(int offset, QAccessible::TextBoundaryType unit, int* start,
                                           int* end) const override;
    [[nodiscard]] QString textAfterOffset(int offset, QAccessible::TextBoundaryType unit, int* start,
                                          int* end) const override;
    [[nodiscard]] QString attributes(int offset, int* start, int* end) const override;

    [[nodiscard]] int cursorPosition() const override;
    [[nodiscard]] int selectionCount() const override { return GetSelection().IsEmpty() ? 0 : 1; }
    void selection(int index, int* start, int* end) const override;
    void setSelection(int index, int start, int end) override;

    [[nodiscard]] QRect characterRect(int offset) const override;
    [[nodiscard]] int offsetAtPoint(const QPoint& point) const override;
    void scrollToSubstring(int start, int end) override;

private:
    [[nodiscard]] PXTextWindow* GetWindow() const;
    [[nodiscard]] QWidgetList GetCards() const;
    [[nodiscard]] PWStyledText* GetText() const;
    [[nodiscard]] PWRange GetSelection() const;
    [[nodiscard]] PWRange GetUnitAt(int offset, QAccessible::TextBoundaryType unit) const;
    [[nodiscard]] QString Report(const PWRange& range, int* start, int* end) const;
    [[nodiscard]] std::string Describe(Announcement kind) const;
    [[nodiscard]] std::string DescribeElement() const;
    /// What a screen reader hears of the mark in the margin beside the line that holds the offset: the revision set
    /// whose mark stands there, or a comparison's mark of a line that differs; nothing when there is none.
    [[nodiscard]] std::string DescribeLineMark(int offset) const;
    /// Each edit since the first `count`, where it happened; none when those edits are no longer known or do not
    /// make up the change of length.
    [[nodiscard]] std::optional<std::vector<TextChange>> DescribeEditsSince(std::uint64_t count, int growth) const;

    QString mAnnouncement;
    /// The text's length when the reader was last told of it.
    int mKnownLength;
    /// The text, and how many edits it had, when the reader was last told of them.
    const PWStyledText* mEditedText = nullptr;
    std::uint64_t mKnownEdits = 0;
    /// Characters taken away since the caret last moved, which an old caret may stand beyond the end by.
    int mDeletedSinceCaretMoved = 0;
};
