#include "formats/import/LineClassifier.h"

#include "core/strings/Ascii.h"
#include "core/strings/PWStringUtils.h"
#include "tables/ScriptWords.h"

#include <unicode/uchar.h>
#include <unicode/utf16.h>

#include <algorithm>

using enum ElementType;
using enum ImportLine::Column;
using Verdict = LineClassifier::Verdict;

namespace {

constexpr int kMostCueWords = 4;
constexpr int kMostBareCueWords = 2;
constexpr int kMostTransitionWords = 6;
constexpr int kMostActWords = 5;
constexpr int kMostOrdinalWords = 3;
constexpr std::size_t kIntroLength = 4;
constexpr int kSmallIndent = 5;
/// Where the speeches of a page start, in columns of a tenth of an inch, until the page's own have been learnt: the
/// action's margin lies at 1.5 inches, the speeches' at 2.5.
constexpr int kUnlearntSpeechIndent = 20;
/// Where the left column of dual dialogue starts on a page that has scene numbers.
constexpr int kLeftColumnIndent = 13;
/// The characters that an Action line holds: a word that would end past them starts the next line.
constexpr int kActionColumns = 60;
constexpr auto kOrdinalEndings = MakeWordTable("ST", "ND", "TH", "RD");

constexpr Verdict Firm(ElementType element) {
    return {element, true};
}

const ImportLine& LastOf(const std::vector<ImportLine>& column) {
    static const ImportLine kNone;
    return column.empty() ? kNone : column.back();
}

bool LooksLikeCue(const ImportLine& line) {
    return line.allCaps && line.wordCount <= kMostCueWords;
}

bool TouchesParenthesis(const ImportLine& line) {
    return line.startsWithParen || line.endsWithParen;
}

bool IsParentheticalAt(const ImportLine& line, int indent) {
    return line.element == Parenthetical && line.indent == indent;
}

bool IsClosedParenthetical(const ImportLine& line) {
    return line.element == Parenthetical && line.endsWithParen;
}

bool EndsWithExtension(const ImportLine& line) {
    const std::string text = PWStringUtils::GetUTF8FromWideChars(line.text);
    return std::ranges::any_of(kCharacterExtensions, [&](std::string_view word) { return text.ends_with(word); });
}

bool StartsWithIntro(const ImportLine& line) {
    return std::ranges::any_of(kSceneHeadingPrefixes, [&](auto intro) { return line.words.starts_with(intro); }) &&
           (line.text.size() <= kIntroLength || ImportLine::IsDelimiter(line.text[kIntroLength]));
}

bool HasDashAfterBlank(const ImportLine& line) {
    const auto isPair = [](char16_t before, char16_t unit) { return before <= u' ' && unit == u'-'; };
    return std::ranges::adjacent_find(line.text, isPair) != line.text.end();
}

/// "21ST CENTURY".
bool StartsWithOrdinal(const ImportLine& line) {
    const std::size_t space = line.words.find(' ');
    return line.wordCount <= kMostOrdinalWords && space != line.words.npos && space >= 3 &&
           ascii::IsDigit(line.words[space - 3]) && IsOneOf(line.words.substr(space - 2, 2), kOrdinalEndings);
}

int GetFirstWordColumns(const ImportLine& line) {
    const auto endsWord = [](char16_t unit) { return ImportLine::IsDelimiter(unit) && !u_ispunct(unit); };
    const auto end = std::ranges::find_if(line.text, endsWord);
    return CountColumns(std::u16string_view(line.text).substr(0, static_cast<std::size_t>(end - line.text.begin())));
}

} // namespace

LineClassifier::LineClassifier(Context& context, ImportLine& previous, ImportLine& line, ImportLine& next)
    : mContext(context), mHabits(context.habits), mDual(context.dual), mIsLayout(context.mode == ImportMode::Layout),
      mPrevious(previous), mLine(line), mNext(next) {}

Verdict LineClassifier::ClassifyLine() {
    if (mPrevious.element == Character)
        return ClassifyAfterCue();
    if (!mPrevious.IsDual()) {
        const bool closes = mLine.hasCloseParen && (!mPrevious.hasCloseParen || mLine.startsWithParen);
        if (mPrevious.element == Parenthetical && (closes || mHabits.ElementForIndent(mLine.indent) == Parenthetical))
            return Firm(Parenthetical);
    } else if (mPrevious.element == Dialogue || mPrevious.element == Parenthetical) {
        if (const Guess guess = ClassifyInColumns())
            return *guess;
    }
    return mLine.allCaps || mLine.text == u"-" ? ClassifyCapitals() : ClassifyMixedCase();
}

// ---- Speeches

Verdict LineClassifier::ClassifyAfterCue() {
    if (mLine.IsParenthetical()) {
        if (!mPrevious.IsDual())
            return Firm(Parenthetical);
        mLine.dualFirstLine = true;
        mDual.leftIndent = 0;
        for (const int margin : GetLeftColumnMargins()) {
            if (margin < mLine.indent)
                mDual.leftIndent = std::max(mDual.leftIndent, margin);
        }
        return InColumn(Left, Parenthetical);
    }
    if (mIsLayout && LooksLikeCue(mLine) && mPrevious.indent < mLine.indent) {
        mPrevious.column = Left;
        mLine.column = Right;
        return {Character, IsKnownCharacter(mLine)};
    }
    const std::array<int, 3> margins = GetLeftColumnMargins();
    if (mPrevious.IsDual() && std::ranges::find(margins, mLine.indent) != margins.end()) {
        mLine.dualFirstLine = true;
        mDual.leftIndent = mLine.indent;
        return InColumn(Left, Dialogue);
    }
    return Firm(Dialogue);
}

/// Where the left column of dual dialogue may start: at the page's edge, where a page with scene numbers sets it, or at
/// the margin of the text's action, which a page of our own sets it at whether or not its scenes are numbered.
std::array<int, 3> LineClassifier::GetLeftColumnMargins() const {
    return {0, kLeftColumnIndent, mHabits.GetActionMargin().value_or(0)};
}

/// The lines of the two columns come in turns.
LineClassifier::Guess LineClassifier::ClassifyInColumns() {
    const ImportLine& left = LastOf(mDual.left);
    const ImportLine& right = LastOf(mDual.right);
    if (mPrevious.dualFirstLine) {
        if (mLine.startsWithParen)
            return InColumn(Right, Parenthetical);
        mDual.rightIndent = mLine.indent;
        return InColumn(Right, Dialogue);
    }
    if (mLine.indent == mDual.rightIndent || (mLine.indent > mDual.leftIndent && IsClosedParenthetical(right))) {
        if (mDual.rightIndent < 0)
            mDual.rightIndent = mLine.indent;
        return InColumn(Right, Dialogue);
    }

    const auto isRightParenthetical = [&](const ImportLine& line) {
        return line.indent > mDual.rightIndent && TouchesParenthesis(line);
    };
    const bool nextIsRight = mNext.indent == mDual.rightIndent || isRightParenthetical(mNext) ||
                             (mNext.indent > mDual.rightIndent && IsParentheticalAt(right, mNext.indent));
    if (nextIsRight && (mLine.indent < mDual.rightIndent || IsParentheticalAt(left, mLine.indent))) {
        if (mLine.indent == mDual.leftIndent)
            return InColumn(Left, Dialogue);
        const bool isAside = mLine.IsParenthetical() || (mLine.endsWithParen && !mLine.hasOpenParen);
        return InColumn(Left, isAside ? Parenthetical : Invalid);
    }
    if (isRightParenthetical(mLine) || IsParentheticalAt(right, mLine.indent))
        return InColumn(Right, Parenthetical);
    if ((left.element == Dialogue || left.element == Parenthetical) && TouchesParenthesis(mLine) &&
        (mNext.indent == mDual.leftIndent || mNext.endsWithParen))
        return InColumn(Left, Parenthetical);
    return std::nullopt;
}

// ---- Lines in capitals

Verdict LineClassifier::ClassifyCapitals() {
    if (!mLine.sceneNumber.empty())
        return {SceneHeading};
    if (mLine.indent > 0 && IsWrappedAtMargin() && (mPrevious.element == Dialogue || mPrevious.element == Action))
        return {mPrevious.element};
    if (const Guess guess = ClassifyByKeywords())
        return *guess;
    if (const Guess guess = ClassifyAsHeading())
        return *guess;
    if (const Guess guess = ClassifyAsAct())
        return *guess;
    if (StartsWithOrdinal(mLine))
        return Firm(SceneHeading);
    if (const Guess guess = ClassifyAsCue())
        return *guess;
    if (mPrevious.element == Action && mPrevious.endsUpper)
        return {Action};
    if (const Guess guess = ClassifyShortCapitals())
        return *guess;
    if (mHabits.HasCapitalAction())
        return {Action};
    return {mNext.allCaps || mLine.indent <= mNext.indent || mNext.breaksBefore != 0 ? SceneHeading : Character};
}

LineClassifier::Guess LineClassifier::ClassifyByKeywords() {
    if (mLine.wordCount >= 1 && mLine.wordCount <= kMostTransitionWords) {
        const bool endsWithColon = mLine.text.ends_with(u':');
        // A page sets its transitions to the right of its speeches; "FADE IN:" at the left margin opens the story
        // as a line of action, and would move across the page as a transition.
        if ((endsWithColon || StartsWithTransitionWord(mLine.words)) && StandsLeftOfSpeeches())
            return Verdict{Action};
        if (endsWithColon)
            return Firm(Transition);
        if (StartsWithTransitionWord(mLine.words))
            return Verdict{Transition};
    }
    if (EndsWithExtension(mLine)) {
        if (mPrevious.IsDual() && mPrevious.element == Dialogue) {
            const bool isRight = mPrevious.indent < mLine.indent;
            mLine.column = isRight ? Right : Left;
            mNext.column = isRight ? Left : Right;
            mLine.dualBlockStart = !isRight && !mDual.left.empty();
        }
        return Firm(Character);
    }
    return StartsWithIntro(mLine) ? Guess(Firm(SceneHeading)) : std::nullopt;
}

LineClassifier::Guess LineClassifier::ClassifyAsHeading() {
    const bool followsHeading = mPrevious.element == SceneHeading;
    const bool hangsUnderHeading = followsHeading && mPrevious.indent < mLine.indent;
    if (HasDashAfterBlank(mLine))
        return JoinIf(hangsUnderHeading && mHabits.IndentForElement(Character) != mLine.indent, SceneHeading);

    if (mIsLayout && !IsKnownCharacter(mLine)) {
        const bool noSpeechFollows = mNext.text == u"-" || mNext.allCaps || mNext.indent < kSmallIndent;
        const bool runsOn = mLine.breaksBefore == 0 || mPrevious.text.ends_with(u'.') || mPrevious.EndsWithDash() ||
                            mLine.text.starts_with(u'-');
        if (noSpeechFollows && hangsUnderHeading && runsOn)
            return JoinIf(true, SceneHeading);
        if (mLine.breaksBefore == 1 && mLine.indent == 0)
            return Verdict{SceneHeading};
    }
    if (followsHeading && mLine.breaksBefore == 0 && (mPrevious.text.ends_with(u"MOMENTS") || mPrevious.EndsWithDash()))
        mLine.continuation = true;
    return followsHeading && mLine.text == u"LATER" ? Guess(Verdict{SceneHeading}) : std::nullopt;
}

LineClassifier::Guess LineClassifier::ClassifyAsAct() const {
    if (mHabits.HasActs() && mLine.text.starts_with(u"ACT "))
        return Firm(Act);
    if (const auto kind = mLine.wordCount <= kMostActWords ? ClassifyActLine(mLine.words) : std::nullopt)
        return Firm(kind == ActLine::EndOfAct ? EndOfAct : NewAct);
    return std::nullopt;
}

LineClassifier::Guess LineClassifier::ClassifyAsCue() {
    if (mLine.endsSentence)
        return std::nullopt;
    if (IsKnownCharacter(mLine)) {
        const bool isAction = !mNext.firstWordCaps && IsTooLongForDialogue(mNext.GetColumns());
        return isAction ? Verdict{Action} : Firm(Character);
    }
    const bool hasExtension =
        mLine.wordCount <= kMostCueWords && mLine.hasOpenParen && !mLine.startsWithParen && mLine.endsWithParen;
    const bool hasCueIndent = mHabits.ElementForIndent(mLine.indent) == Character;
    if (!mNext.allCaps && (mNext.IsParenthetical() || hasExtension || hasCueIndent))
        return Firm(Character);
    // Two cues side by side open dual dialogue.
    const bool nextIsKnown = IsKnownCharacter(mNext);
    if (mIsLayout && LooksLikeCue(mLine) && mLine.indent > mDual.leftIndent && mLine.indent < mNext.indent &&
        (nextIsKnown || LooksLikeCue(mNext))) {
        mNext.column = Right;
        mLine.dualBlockStart = !nextIsKnown && !mDual.left.empty();
        return InColumn(Left, Character);
    }
    return std::nullopt;
}

LineClassifier::Guess LineClassifier::ClassifyShortCapitals() {
    if (mNext.allCaps || mLine.wordCount > kMostBareCueWords || mPrevious.element == Transition)
        return std::nullopt;
    const bool followsAction = mPrevious.element == Action;
    const std::optional<int> cueIndent = mHabits.IndentForElement(Character);
    if (!mNext.firstWordCaps && IsTooLongForDialogue(mNext.GetColumns()))
        return JoinIf(followsAction && mPrevious.continuation && mPrevious.indent < mLine.indent, Action);
    if (mIsLayout && mLine.breaksBefore == 0) {
        if (!cueIndent && followsAction)
            return JoinIf(true, Action);
        if (mPrevious.element == SceneHeading && mNext.indent == 0)
            return JoinIf(true, SceneHeading);
    }
    const bool isAtMargin = mIsLayout && (mNext.indent == 0 || mLine.indent == 0);
    if (mLine.endsSentence || isAtMargin || cueIndent.value_or(mLine.indent) != mLine.indent)
        return std::nullopt;
    return Verdict{Character};
}

// ---- Lines in mixed case

Verdict LineClassifier::ClassifyMixedCase() {
    if (ContinuesLeftColumn())
        return InColumn(Left, Dialogue);
    switch (mPrevious.element) {
    case SceneHeading:
    case Transition:
        return Firm(Action);
    case Dialogue:
        return ClassifyAfterDialogue();
    case Parenthetical:
        if (mLine.IsParenthetical() || !mPrevious.hasCloseParen)
            return Firm(Parenthetical);
        return {mPrevious.IsDual() ? Action : Dialogue};
    default:
        return ClassifyAfterAction();
    }
}

bool LineClassifier::ContinuesLeftColumn() const {
    if (!mPrevious.IsDual() || mDual.left.empty() || mLine.indent != mDual.leftIndent)
        return false;
    const ImportLine& last = mDual.left.back();
    const bool runsOn = !last.endsSentence && (!last.EndsWithDash() || u_islower(mLine.text.front()));
    // A page sets no blank line inside a column, and one before whatever follows the speeches: a line right under
    // the column's last one goes on with its speech, whether or not a sentence ended there.
    const bool isUnder = mIsLayout && mLine.breaksBefore == 0 && last.element == Dialogue;
    return (runsOn && !IsTooLongForDialogue(mLine.GetColumns())) || IsClosedParenthetical(last) || isUnder;
}

Verdict LineClassifier::ClassifyAfterDialogue() {
    if (mLine.IsParenthetical())
        return Firm(Parenthetical);
    if (!mHabits.HasShortLines(Dialogue))
        return {Action};
    const bool isAligned = mLine.indent == mPrevious.indent && !mPrevious.IsDual();
    if (isAligned && (mIsLayout || (mLine.indent != 0 && mHabits.ElementForIndent(mLine.indent) == Dialogue)))
        return {Dialogue};
    if (mIsLayout && mLine.breaksBefore == 1 && (mPrevious.indent * 2 < mLine.indent || IsIndentedRunOn()))
        return JoinIf(true, Dialogue);
    const bool speechHasEnded =
        mHabits.ClassifyLength(mPrevious.GetColumns(), Dialogue) == ImportHabits::LengthClass::Short;
    const bool standsApart = mLine.breaksBefore >= 1 || mPrevious.IsDual() || mLine.indent == 0;
    return {standsApart || speechHasEnded || IsTooLongForDialogue(mLine.GetColumns()) ? Action : Dialogue};
}

Verdict LineClassifier::ClassifyAfterAction() {
    if (mLine.indent != 0 && mLine.indent == mPrevious.indent)
        return {mPrevious.element == Invalid ? Action : mPrevious.element};
    if (mPrevious.element != Action)
        return {Action};
    if (mLine.breaksBefore == 0)
        return JoinIf(mLine.indent > mPrevious.indent * 2, Action);
    const bool runsOnAtMargin = !mLine.firstLetterCapital && mLine.indent == 0 && mPrevious.continuation;
    return JoinIf(mLine.breaksBefore == 1 && (runsOnAtMargin || IsIndentedRunOn()), Action);
}

// ---- Paragraphs

bool LineClassifier::OpensParagraph(bool isNearEnd) const {
    const bool isSameElement = mLine.element == mPrevious.element;
    const bool isWrappable = mLine.element == Action || mLine.element == Dialogue ||
                             (mLine.element == Parenthetical && !mPrevious.hasCloseParen);
    if (mLine.continuation || (isSameElement && isWrappable && mLine.indent > 0 && IsWrappedAtMargin()))
        return false;
    if (!isSameElement || (!mIsLayout && isNearEnd))
        return true;
    if (mHabits.HasShortLines(mLine.element) && !StartsParagraph())
        return false;
    if (mLine.element != Action || mLine.breaksBefore != 0)
        return true;
    if (mIsLayout)
        return StartsParagraph();
    return mPrevious.endsSentence || mPrevious.EndsWithDash() || mLine.firstLetterCapital;
}

bool LineClassifier::StartsParagraph() const {
    if (mLine.element == SceneHeading || mLine.element == Transition)
        return true;
    if (mLine.element != Action)
        return false;
    if (mHabits.IsDoubleSpaced())
        return mLine.breaksBefore > 1;
    return mIsLayout ? StartsActionOnPage() : mLine.breaksBefore != 0;
}

bool LineClassifier::StartsActionOnPage() const {
    const bool previousHasEnded = mPrevious.endsSentence || mPrevious.endsWithParen;
    if (mLine.breaksBefore > 1)
        return true;
    if (mLine.breaksBefore == 1) {
        const bool bothAtMargin = mPrevious.continuation && mPrevious.indent == 0 && mLine.indent == 0;
        return mPrevious.indent * 2 >= mLine.indent &&
               (mLine.firstLetterCapital || mLine.startsWithParen || previousHasEnded ||
                (mPrevious.indent >= mLine.indent && !bothAtMargin));
    }
    if (mPrevious.indent + mPrevious.GetColumns() + 1 + GetFirstWordColumns(mLine) <= kActionColumns)
        return true;
    if (!(previousHasEnded || mPrevious.EndsWithDash()) || !mLine.firstLetterCapital || mLine.firstWordCaps)
        return false;
    return mPrevious.breaksBefore == 0 && (mPrevious.indent != mLine.indent || !mPrevious.continuation);
}

// ---- Shared tests

/// Whether the line stands right under the one before, in plain text that is set in columns like a page.
bool LineClassifier::IsWrappedAtMargin() const {
    const int hanging = mPrevious.element == Parenthetical ? 1 : 0;
    return !mIsLayout && !mLine.followsEmptyLine && mHabits.HasShortLines(mPrevious.element) &&
           std::abs(mLine.indent - mPrevious.indent) <= hanging && mHabits.IndentForElement(Dialogue) > kSmallIndent;
}

bool LineClassifier::StandsLeftOfSpeeches() const {
    const std::optional<int> cue = mHabits.IndentForElement(Character);
    const std::optional<int> speech = mHabits.IndentForElement(Dialogue);
    // Plain text tells where its speeches stand only once they have been seen indented.
    if (!mIsLayout && !cue && !speech)
        return false;
    const int speeches = std::min(cue.value_or(kUnlearntSpeechIndent), speech.value_or(kUnlearntSpeechIndent));
    return mLine.indent < speeches;
}

bool LineClassifier::IsIndentedRunOn() const {
    return mPrevious.indent < mLine.indent && !mLine.firstLetterCapital && !mLine.startsWithParen &&
           !mPrevious.endsWithParen && !mPrevious.endsSentence;
}

bool LineClassifier::IsTooLongForDialogue(int length) const {
    return mHabits.ClassifyLength(length, Dialogue) == ImportHabits::LengthClass::TooLong;
}

bool LineClassifier::IsKnownCharacter(const ImportLine& line) const {
    return mContext.isKnownCharacter(line.words);
}

Verdict LineClassifier::InColumn(ImportLine::Column column, ElementType element) {
    mLine.column = column;
    return Firm(element);
}

Verdict LineClassifier::JoinIf(bool condition, ElementType element) {
    if (condition && mIsLayout) {
        mLine.breaksBefore = 0;
        mLine.indent = mPrevious.indent;
        mLine.continuation = true;
    }
    return {element};
}
