#include "formats/import/ImportHabits.h"

#include "core/strings/PWStringUtils.h"

#include <algorithm>

using enum ElementType;

namespace {

constexpr std::size_t kLongestShortLine = 90;
constexpr int kLongestShortElementLine = 70;
constexpr int kAverageTolerance = 10;
constexpr double kDoubleSpacedShare = 0.4;

} // namespace

void ImportHabits::Survey(const SourceLine& line) {
    const std::size_t tabs = std::min(line.text.find_first_not_of("\t\v\f"), line.text.size());
    ++mLineCount;
    mBlankCount += tabs == line.text.size();
    // As long as the line stands on the page, in whatever alphabet.
    const auto columns = CountColumns(PWStringUtils::GetWStringFromUTF8(line.text.substr(tabs)));
    mLongestLine = std::max(mLongestLine, static_cast<std::size_t>(columns));
}

void ImportHabits::Learn(const ImportLine& line, const ImportLine& previous, bool isFirm) {
    if (isFirm ? line.element == Action : previous.element == SceneHeading && line.element != Character)
        mCapitalActionLead += line.allCaps ? 1 : -1;
    if (!isFirm)
        return;

    const bool isSpeech = line.element == Character || line.element == Parenthetical || line.element == Dialogue;
    const Indent indent{line.indent, line.element};
    if (isSpeech && line.indent != 0 && !line.IsDual() && ++mIndentCounts[{line.element, line.indent}] == 1)
        mIndents.push_back(indent);
    if (line.element == Action)
        ++mActionIndentCounts[line.indent];

    Lengths& lengths = mLengths[line.element];
    lengths.total += line.GetColumns();
    if (lengths.count++ > 0)
        lengths.maximum = std::max(lengths.maximum, line.GetColumns());
    if (line.element == Dialogue && !line.IsDual())
        mSpacedDialogueLead += line.breaksBefore > 0 ? 1 : -1;
}

void ImportHabits::FinishLearning() {
    mLearned = true;
}

ElementType ImportHabits::ElementForIndent(int indent) const {
    const auto found = std::ranges::find(mIndents, indent, &Indent::indent);
    return mLearned && found != mIndents.end() ? found->element : Invalid;
}

std::optional<int> ImportHabits::IndentForElement(ElementType element) const {
    const auto found = std::ranges::find(mIndents, element, &Indent::element);
    return mLearned && found != mIndents.end() ? std::optional(found->indent) : std::nullopt;
}

std::optional<int> ImportHabits::GetActionMargin() const {
    if (!mLearned || mActionIndentCounts.empty())
        return std::nullopt;
    return std::ranges::max_element(mActionIndentCounts, {}, &std::pair<const int, int>::second)->first;
}

std::optional<int> ImportHabits::UsualIndentForElement(ElementType element) const {
    std::optional<int> usual;
    int most = 0;
    for (const auto& [key, count] : mIndentCounts) {
        if (key.first == element && count > most) {
            usual = key.second;
            most = count;
        }
    }
    return mLearned ? usual : std::nullopt;
}

ImportHabits::LengthClass ImportHabits::ClassifyLength(int length, ElementType element) const {
    const auto found = mLengths.find(element);
    if (!mLearned || !HasShortLines(element) || found == mLengths.end())
        return LengthClass::Unknown;
    const auto average = found->second.total / found->second.count;
    if (std::abs(length - average) < kAverageTolerance)
        return LengthClass::Average;
    if (length < average)
        return LengthClass::Short;
    return length > found->second.maximum ? LengthClass::TooLong : LengthClass::Unknown;
}

bool ImportHabits::HasShortLines(ElementType element) const {
    if (mLongestLine <= kLongestShortLine)
        return true;
    const auto found = mLengths.find(element);
    return mLearned && (element == Action || element == Dialogue) && found != mLengths.end() &&
           found->second.maximum <= kLongestShortElementLine;
}

bool ImportHabits::IsDoubleSpaced() const {
    return mBlankCount > 0 && mBlankCount >= kDoubleSpacedShare * mLineCount;
}
