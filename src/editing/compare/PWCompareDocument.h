#pragma once

#include "editing/compare/PWSequenceElement.h"

#include <deque>
#include <list>
#include <memory>
#include <string>

class PWElement;
class PWElementList;
class PWIndeterminateProgressDlg;
class PWScript;
class PWSPText;

/// One comparison of two scripts into the text of a third: every paragraph of both once, in script order, removed
/// words struck out in red, added ones in blue and the rest in black. Paragraphs are aligned first; where both scripts
/// have paragraphs of their own, their words are aligned in turn. Neither script is changed.
///
/// The first script is the current one (its elements have state 1), the second the chosen one (state 0). A progress
/// window is shown while the object lives. UI thread only.
class PWCompareDocument {
public:
    /// The output may be null only for a comparison that is never run.
    PWCompareDocument(PWScript* first, PWScript* second, PWSPText* output);
    PWCompareDocument(const PWCompareDocument&) = delete;
    PWCompareDocument& operator=(const PWCompareDocument&) = delete;
    virtual ~PWCompareDocument();

    /// True when the result is complete; false when the writer cancelled, leaving a partial result to discard.
    bool Compare();

    virtual void SetProgressMessage(const std::string& text);
    [[nodiscard]] std::string GetProgressMessage() const;
    /// Lets the progress window handle its events.
    [[nodiscard]] bool IsCancelled();

    /// Append the elements of the range, which carry the state, to the sequence.
    static void BuildParagraphSequence(PWScript* script, std::deque<PWParagraphElement>& out,
                                       const PWGenericRange<int>& range, int state);
    static void BuildWordSequence(PWScript* script, std::deque<PWWordElement>& out, const PWGenericRange<int>& range,
                                  int state);

    /// A longest common subsequence of the two, as copies of elements of A with state 2. Of the common
    /// subsequences, the one whose last element lies furthest on in A, and so on back. Always true.
    template <typename T>
    bool ComputeLCS(std::deque<T>& A, std::deque<T>& B, std::deque<T>& L);

    /// The current script's element definitions, then those that only the chosen one has.
    void MergeElementLists(const PWElementList& first, const PWElementList& second);

private:
    enum Mode : int { Paragraphs = 1, Words = 2 };
    template <typename T>
    using Iterator = typename std::deque<T>::iterator;

    template <typename T>
    bool CompareSequences(std::deque<T>& A, std::deque<T>& B, std::deque<T>& L, int mode);
    template <typename T>
    bool EmitGap(std::deque<T>& A, std::deque<T>& B, std::deque<T>& L, Iterator<T>& itA, Iterator<T>& itB,
                 Iterator<T>& itL, int mode, int posA, int posB);
    template <typename T>
    int SkipToMatch(Iterator<T>& it, Iterator<T>& itL, std::deque<T>& X, std::deque<T>& L);
    template <typename T>
    void EmitUntilMatch(Iterator<T>& it, Iterator<T>& itL, std::deque<T>& X, std::deque<T>& L, int state);
    /// Copies the elements, which lie side by side in one script, to the end of the result and marks them.
    template <typename T>
    void EmitRange(Iterator<T> first, Iterator<T> last, int state);
    /// Copies a stretch of one script's text to the end of the result and marks it.
    void EmitStretch(PWScript& source, const PWGenericRange<int>& stretch, int state);
    void MarkRange(int state, const PWGenericRange<int>& range);
    bool CompareWords(const PWGenericRange<int>& rangeA, const PWGenericRange<int>& rangeB);

    void SetOutputElements(const std::list<PWElement>& elements);
    void ClearCustomStyle();
    void FinishResult();

    PWScript* mFirst;
    PWScript* mSecond;
    PWSPText* mOutput;
    std::unique_ptr<PWIndeterminateProgressDlg> mProgress;
    int mMode = 0;
};
