#pragma once

// The key handlers that move a pane's caret, or the active end of its selection.

#include "panes/keys/CaretMotions.h"
#include "text/input/PWKeyHandler.h"

class PWTextPane;

/// The pane has a text.
class PWTextNavigatorImp : public PWKeyHandler {
public:
    explicit PWTextNavigatorImp(PWTextPane& pane);

protected:
    /// Both keep the caret in view, and post "User Changed Selection".
    void MoveCaretTo(int offset) const;
    void ExtendSelectionTo(int offset) const;

    [[nodiscard]] int GetSelectionStart() const;
    /// The selection's active end.
    [[nodiscard]] int GetCaret() const;

    PWTextPane& mPane;
    PWStyledText& mText;

private:
    void DidMove() const;
};

/// Which end of a selection a motion counts from.
enum class MotionOrigin { Start, Caret };

template <CaretMotion Motion, MotionOrigin Origin = MotionOrigin::Start>
class PWMotionNavigator : public PWTextNavigatorImp {
public:
    using PWTextNavigatorImp::PWTextNavigatorImp;

    bool HandleKey() override {
        MoveCaretTo(Motion(mText, Origin == MotionOrigin::Start ? GetSelectionStart() : GetCaret()));
        return true;
    }
};

/// Leaves the key unused, and the selection alone, where there is no further paragraph.
template <CaretMotion Motion>
class PWParagraphNavigator : public PWMotionNavigator<Motion> {
public:
    using PWMotionNavigator<Motion>::PWMotionNavigator;

    bool HandleKey() override {
        const int start = this->GetSelectionStart();
        return Motion(this->mText, start) != start && PWMotionNavigator<Motion>::HandleKey();
    }
};

template <CaretMotion Motion>
class PWSelectionExtender : public PWTextNavigatorImp {
public:
    using PWTextNavigatorImp::PWTextNavigatorImp;

    bool HandleKey() override {
        ExtendSelectionTo(Motion(mText, GetCaret()));
        return true;
    }
};

/// Scrolls by a screenful and takes the caret along; where the view can go no further, to the end of the text.
class PWPageUpDownNavigator : public PWTextNavigatorImp {
public:
    bool HandleKey() override;

protected:
    PWPageUpDownNavigator(PWTextPane& pane, bool down, bool extend)
        : PWTextNavigatorImp(pane), mDown(down), mExtend(extend) {}

private:
    [[nodiscard]] int ScrollOnePage() const;
    void PlaceCaretAt(int offset) const;

    bool mDown;
    bool mExtend;
};

/// Page Down moves the caret, and Shift+Page Down extends the selection, a screenful towards the end; Page Up and
/// Shift+Page Up towards the start.
template <bool kDown, bool kExtend>
class PWPageNavigator final : public PWPageUpDownNavigator {
public:
    explicit PWPageNavigator(PWTextPane& pane) : PWPageUpDownNavigator(pane, kDown, kExtend) {}
};

using PWNextPageNavigator = PWPageNavigator<true, false>;
using PWPreviousPageNavigator = PWPageNavigator<false, false>;
using PWNextPageSelectionExtender = PWPageNavigator<true, true>;
using PWPreviousPageSelectionExtender = PWPageNavigator<false, true>;

using PWDocStartNavigator = PWMotionNavigator<motions::DocumentStart>;
using PWDocEndNavigator = PWMotionNavigator<motions::DocumentEnd>;
using PWLineStartNavigator = PWMotionNavigator<motions::LineStart>;
using PWLineEndNavigator = PWMotionNavigator<motions::LineEnd>;
using PWNextWordStartNavigator = PWMotionNavigator<motions::NextWordStart>;
using PWNextWordEndNavigator = PWMotionNavigator<motions::NextWordEnd, MotionOrigin::Caret>;
using PWPreviousWordNavigator = PWMotionNavigator<motions::PreviousWordStart, MotionOrigin::Caret>;
using PWNextParagraphNavigator = PWMotionNavigator<motions::NextParagraphStart>;
using PWPreviousParagraphNavigator = PWParagraphNavigator<motions::PreviousParagraphStart>;
using PWNextParagraphEndNavigator = PWParagraphNavigator<motions::NextParagraphEnd>;

using PWDocStartSelectionExtender = PWSelectionExtender<motions::DocumentStart>;
using PWDocEndSelectionExtender = PWSelectionExtender<motions::DocumentEnd>;
using PWStartOfLineSelectionExtender = PWSelectionExtender<motions::LineStart>;
using PWEndOfLineSelectionExtender = PWSelectionExtender<motions::TrimmedLineEnd>;
using PWNextWordStartSelectionExtender = PWSelectionExtender<motions::NextWordStart>;
using PWNextWordEndSelectionExtender = PWSelectionExtender<motions::NextWordEnd>;
using PWPreviousWordSelectionExtender = PWSelectionExtender<motions::PreviousWordStart>;
using PWNextParagraphSelectionExtender = PWSelectionExtender<motions::NextParagraphStart>;
using PWPreviousParagraphSelectionExtender = PWSelectionExtender<motions::PreviousParagraphStart>;
using PWNextParagraphEndSelectionExtender = PWSelectionExtender<motions::NextParagraphEnd>;
