#pragma once

#include "core/geometry/PWGenericRange.h"

#include <boost/operators.hpp>

#include <string>

class PWScript;

/// A stretch of a script's text that script compare matches as a whole: a paragraph, or a word with the spaces after
/// it. Two elements are equal when their characters are, byte for byte; nothing else takes part.
class PWSequenceElement : boost::equality_comparable<PWSequenceElement> {
public:
    /// Which side an element belongs to.
    enum State : int { OnlyInChosen = 0, OnlyInCurrent = 1, InBoth = 2 };

    PWSequenceElement(PWScript* script, int offset, int state);
    virtual ~PWSequenceElement() = default;
    PWSequenceElement(const PWSequenceElement&) = default;
    PWSequenceElement& operator=(const PWSequenceElement&) = default;

    friend bool operator==(const PWSequenceElement& a, const PWSequenceElement& b) { return a.mText == b.mText; }
    /// The order of the texts, for sorted maps.
    friend bool operator<(const PWSequenceElement& a, const PWSequenceElement& b) { return a.mText < b.mText; }

    [[nodiscard]] int GetStart() const { return mRange.start; }
    [[nodiscard]] int GetEnd() const { return mRange.end; }
    [[nodiscard]] const PWGenericRange<int>& GetRange() const { return mRange; }
    [[nodiscard]] const std::string& GetText() const { return mText; }
    [[nodiscard]] PWScript* GetScript() const { return mScript; }
    [[nodiscard]] int GetState() const { return mState; }
    void SetState(int state) { mState = state; }
    /// Set on the last element of a sequence that reaches the end of its script's text.
    [[nodiscard]] bool IsLast() const { return mIsLast; }
    void SetLast(bool last) { mIsLast = last; }

protected:
    void Set(const PWGenericRange<int>& range, std::string text);

private:
    bool mIsLast = false;
    PWScript* mScript;
    int mState;
    std::string mText;
    PWGenericRange<int> mRange;
};

/// The paragraph that holds the offset: its characters without the paragraph mark, its range with it.
class PWParagraphElement : public PWSequenceElement {
public:
    PWParagraphElement(PWScript* script, int offset, int state);
};

/// The word that starts at the offset with the spaces after it, or, when no word starts there, what lies between the
/// offset and the next word. It always covers at least one character of a text that has any after the offset.
class PWWordElement : public PWSequenceElement {
public:
    PWWordElement(PWScript* script, int offset, int state);

    /// An element that covers nothing and reads as a paragraph mark: it ends a word sequence that reaches the end
    /// of its text, as if every text ended with a paragraph mark.
    [[nodiscard]] static PWWordElement MakeTextEnd(PWScript* script, int offset, int state);

private:
    PWWordElement(PWScript* script, int state) : PWSequenceElement(script, 0, state) {}
};
