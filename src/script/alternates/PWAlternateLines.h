#pragma once

#include "text/TextTypes.h"
#include "text/undo/UndoKind.h"

#include <string>
#include <vector>

class PWSPText;
class PWStyledText;

/// The versions of one paragraph: its alternates in order, and in its place among them the line that shows.
/// Each command is one undo step, asks the text's command delegate, and leaves the caret at the line's end.
class PWAlternateLines {
public:
    /// Of the paragraph that holds the offset.
    PWAlternateLines(PWSPText& text, int offset);

    /// Both count the line that shows.
    [[nodiscard]] int GetCount() const { return static_cast<int>(mIds.size()) + 1; }
    [[nodiscard]] int GetShownIndex() const { return mShown; }
    [[nodiscard]] std::vector<std::string> GetTexts() const;
    /// Whether the line that shows may become an alternate. A line that holds an omitted scene may not: the scene
    /// must stay in the script, where it is listed and restored, and an alternate keeps only its words when saved.
    [[nodiscard]] bool CanPutLineAside() const;

    /// Puts the line aside, and starts an empty one after it.
    void Add();
    /// Drops the line for the next one, or for the one before when it is the last.
    void Remove();
    /// Moves by so many versions, backward when negative, wrapping at the ends.
    void Step(int distance);
    void JumpTo(int index);

private:
    [[nodiscard]] PWRange GetLine() const;
    void Show(int index, UndoKind kind);
    /// Beeps when it may not.
    [[nodiscard]] bool LineMayGoAside() const;
    /// False when the manager is full.
    bool PutLineAside();
    void BringToLine(int index);
    /// Null empties the line.
    void ReplaceLine(const PWStyledText* replacement);

    PWSPText& mText;
    int mStart;
    std::vector<int> mIds;
    int mShown = 0;
};
