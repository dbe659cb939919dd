#pragma once

#include "tests/app/support/AppTest.h"

#include <functional>
#include <memory>

class PWBeatDisplayBoard;
class PWStyledText;
class PXBoardView;
class PXStyledTextEditControl;

/// The base of tests that type in the cards of the Beat Board, beside a scene of the script. Autocorrect is off while
/// they run, so that what is typed stays as it was typed.
class CardTest : public AppTest {
protected:
    /// `prepare` runs before the scene is loaded.
    explicit CardTest(const std::function<void()>& prepare = {});
    ~CardTest() override;

    [[nodiscard]] std::shared_ptr<PWBeatDisplayBoard> Board();
    [[nodiscard]] PXBoardView& View();
    /// Shows the board, makes a new beat with the title and gives its body the keys; null when one step failed.
    PXStyledTextEditControl* StartBeat(const char* title);
    /// The body of the card that has the board's focus, which outlives the field that edits it.
    [[nodiscard]] PWStyledText& Body();

private:
    bool mAutocorrect = true;
};
