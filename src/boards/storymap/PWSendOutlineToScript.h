#pragma once

#include <memory>

class PWStoryMapDisplayBoard;

/// Sends the beats of the Story Map's outline lanes into the script at its caret, in the order of their pages and,
/// on the same page, of their levels: one paragraph of each beat's title with its body after it, as one undo step.
class PWSendOutlineToScript {
public:
    explicit PWSendOutlineToScript(std::weak_ptr<PWStoryMapDisplayBoard> board) : mBoard(std::move(board)) {}

    /// Nothing without the board's script and its text. An empty map pastes nothing, but still says so.
    void Run();

private:
    std::weak_ptr<PWStoryMapDisplayBoard> mBoard;
};
