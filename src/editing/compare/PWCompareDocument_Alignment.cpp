// How two sequences of elements are aligned, and how the alignment becomes the result text.
#include "editing/compare/PWCompareDocument.h"

#include "core/ranges/RangeSpecs.h"
#include "script/PWScript.h"
#include "script/text/PWSPText.h"
#include "tables/keys/FileStrings.h"

#include <algorithm>
#include <set>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

PWGenericRange<int> GetWholeRange(const PWScript& script) {
    return script.GetText()->ResolveRange(PWDocumentRangeSpec());
}

} // namespace

template <typename T>
bool PWCompareDocument::ComputeLCS(std::deque<T>& A, std::deque<T>& B, std::deque<T>& L) {
    // Each distinct text of B is a class. Positions in B count from 1.
    std::unordered_map<std::string_view, int> classes;
    std::vector<int> classAt(B.size() + 1, 0);
    for (int j = 1; j <= std::ssize(B); ++j)
        classAt[j] = classes.try_emplace(B[j - 1].GetText(), static_cast<int>(classes.size())).first->second;
    // The positions of each class that are no threshold at the moment.
    std::vector<std::set<int>> free(classes.size());
    for (int j = 1; j <= std::ssize(B); ++j)
        free[classAt[j]].insert(free[classAt[j]].end(), j);

    // thresholds[k] is the smallest position in B at which a common subsequence of length k + 1 can end, among the
    // elements of A seen so far. Each time one falls, the element of A that made it fall ends a dominant match of
    // that length; only those are kept, level by level, in increasing order of A.
    //
    // For A[i], a level falls exactly where a free position of its class lies between the thresholds below and at
    // it, and then falls to the first such position. The levels are visited from the top down, each found from the
    // highest free position that the levels already visited leave, so that the work grows with the matches kept
    // and not with how often a text recurs.
    std::vector<int> thresholds;
    std::vector<std::vector<int>> dominant;
    for (int i = 1; i <= std::ssize(A); ++i) {
        const auto found = classes.find(A[i - 1].GetText());
        if (found == classes.end())
            continue;
        std::set<int>& positions = free[found->second];
        for (int bound = std::ssize(B);;) {
            const auto above = positions.upper_bound(bound);
            if (above == positions.begin())
                break;
            const int highest = *std::prev(above);
            const auto level =
                static_cast<std::size_t>(std::ranges::lower_bound(thresholds, highest) - thresholds.begin());
            const int below = level == 0 ? 0 : thresholds[level - 1];
            const int position = *positions.upper_bound(below);
            if (level == thresholds.size()) {
                thresholds.push_back(position);
                dominant.emplace_back();
            } else {
                const int former = std::exchange(thresholds[level], position);
                free[classAt[former]].insert(former);
            }
            positions.erase(position);
            dominant[level].push_back(i);
            bound = below;
        }
    }

    // From the longest level down: the dominant match furthest on in A, then the furthest one before it.
    int bound = static_cast<int>(A.size());
    for (auto level = dominant.rbegin(); level != dominant.rend(); ++level) {
        const auto at = std::ranges::upper_bound(*level, bound);
        if (at == level->begin())
            break;
        bound = *std::prev(at);
        L.push_front(A[bound - 1]);
        --bound;
    }
    for (T& element : L)
        element.SetState(PWSequenceElement::InBoth);
    return true;
}

template <typename T>
bool PWCompareDocument::CompareSequences(std::deque<T>& A, std::deque<T>& B, std::deque<T>& L, int mode) {
    mMode = mode;
    SetProgressMessage(GetProgressMessage());
    ComputeLCS(A, B, L);

    if (L.empty()) {
        if (mode != Words)
            return CompareWords(GetWholeRange(*mFirst), GetWholeRange(*mSecond));
        SetProgressMessage(strings::kComparingWords.GetString());
        if (!A.empty())
            EmitRange<T>(A.begin(), A.end(), PWSequenceElement::OnlyInCurrent);
        if (!B.empty())
            EmitRange<T>(B.begin(), B.end(), PWSequenceElement::OnlyInChosen);
        return true;
    }

    auto itL = L.begin();
    auto itA = A.begin();
    auto itB = B.begin();
    const auto step = [](auto& it, auto& sequence) {
        if (it != sequence.end())
            ++it;
    };
    while (itL != L.end()) {
        if (!EmitGap(A, B, L, itA, itB, itL, mode, itA->GetStart(), itB->GetStart()))
            return false;
        // Common elements that follow one another with nothing between them are copied as one stretch.
        const auto first = itL;
        step(itL, L);
        step(itA, A);
        step(itB, B);
        while (itL != L.end() && itA != A.end() && itB != B.end() && *itA == *itL && *itB == *itL &&
               std::prev(itL)->GetEnd() == itL->GetStart()) {
            step(itL, L);
            step(itA, A);
            step(itB, B);
        }
        EmitRange<T>(first, itL, PWSequenceElement::InBoth);
    }
    const int posA = itA == A.end() ? A.back().GetEnd() : itA->GetStart();
    const int posB = itB == B.end() ? B.back().GetEnd() : itB->GetStart();
    return EmitGap(A, B, L, itA, itB, itL, mode, posA, posB);
}

template <typename T>
bool PWCompareDocument::EmitGap(std::deque<T>& A, std::deque<T>& B, std::deque<T>& L, Iterator<T>& itA,
                                Iterator<T>& itB, Iterator<T>& itL, int mode, int posA, int posB) {
    if (mode == Words) {
        EmitUntilMatch(itA, itL, A, L, PWSequenceElement::OnlyInCurrent);
        EmitUntilMatch(itB, itL, B, L, PWSequenceElement::OnlyInChosen);
        return true;
    }
    const auto startA = itA;
    const auto startB = itB;
    SkipToMatch(itA, itL, A, L);
    const int endA = itA == A.end() ? A.back().GetEnd() : itA->GetStart();
    SkipToMatch(itB, itL, B, L);
    const int endB = itB == B.end() ? B.back().GetEnd() : itB->GetStart();
    if (endA > posA && endB > posB)
        return CompareWords(PWGenericRange<int>(posA, endA), PWGenericRange<int>(posB, endB));
    if (endA > posA)
        EmitRange<T>(startA, itA, PWSequenceElement::OnlyInCurrent);
    else if (endB > posB)
        EmitRange<T>(startB, itB, PWSequenceElement::OnlyInChosen);
    return true;
}

template <typename T>
int PWCompareDocument::SkipToMatch(Iterator<T>& it, Iterator<T>& itL, std::deque<T>& X, std::deque<T>& L) {
    if (itL == L.end()) {
        const auto passed = static_cast<int>(std::distance(it, X.end()));
        it = X.end();
        return passed;
    }
    int passed = 0;
    for (; it != X.end() && *it != *itL; ++it)
        ++passed;
    return passed;
}

template <typename T>
void PWCompareDocument::EmitUntilMatch(Iterator<T>& it, Iterator<T>& itL, std::deque<T>& X, std::deque<T>& L,
                                       int state) {
    const auto start = it;
    SetProgressMessage(strings::kComparingWords.GetString());
    if (SkipToMatch(it, itL, X, L) > 0)
        EmitRange<T>(start, it, state);
}

template <typename T>
void PWCompareDocument::EmitRange(Iterator<T> first, Iterator<T> last, int state) {
    if (first == last)
        return;
    PWScript* source = state != PWSequenceElement::OnlyInChosen ? mFirst : mSecond;
    const T& lastElement = *std::prev(last);
    EmitStretch(*source, PWGenericRange<int>(first->GetStart(), lastElement.GetEnd()), state);
    if (lastElement.IsLast())
        mOutput->SetText("\r", PWRangeSpec(mOutput->GetTextLength()));
}

void PWCompareDocument::EmitStretch(PWScript& source, const PWGenericRange<int>& stretch, int state) {
    if (stretch.IsEmpty())
        return;
    const std::shared_ptr<PWStyledText> copy = source.GetText()->CopyRangeToTemporaryText(PWRangeSpec(stretch), true);
    const int end = mOutput->GetTextLength();
    const PWRange pasted = mOutput->PasteText(*copy, PWRangeSpec(end), false, true, 0);
    MarkRange(state, PWGenericRange<int>(end, pasted.IsNull() ? end : std::max(end, pasted.end)));
}

template bool PWCompareDocument::ComputeLCS(std::deque<PWParagraphElement>&, std::deque<PWParagraphElement>&,
                                            std::deque<PWParagraphElement>&);
template bool PWCompareDocument::ComputeLCS(std::deque<PWWordElement>&, std::deque<PWWordElement>&,
                                            std::deque<PWWordElement>&);
template bool PWCompareDocument::CompareSequences(std::deque<PWParagraphElement>&, std::deque<PWParagraphElement>&,
                                                  std::deque<PWParagraphElement>&, int);
template bool PWCompareDocument::CompareSequences(std::deque<PWWordElement>&, std::deque<PWWordElement>&,
                                                  std::deque<PWWordElement>&, int);
