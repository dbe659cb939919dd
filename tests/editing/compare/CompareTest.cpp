#include "core/styles/PWFontDesc.h"
#include "editing/compare/PWCompareDocument.h"
#include "script/PWScript.h"
#include "script/elements/PWElementList.h"
#include "script/text/PWSPText.h"
#include "tests/script/support/ScriptFixture.h"

#include <gmock/gmock.h>

#include <random>

namespace {

using testing::ElementsAre;

constexpr char kAction[] = "Action";
constexpr char kDialogue[] = "Dialogue";

/// The result's characters with the marks of their state: "{-removed-}", "{+added+}", the common ones bare, and "|"
/// for a paragraph break. A character in any other colour, or with a custom style, shows as "?".
std::string Marked(const PWSPText& text) {
    std::string marked;
    char open = 0;
    const auto close = [&] {
        if (open)
            marked += open == '-' ? "-}" : "+}";
        open = 0;
    };
    for (int offset = 0; offset < text.GetLength(); ++offset) {
        const PWFontDesc desc = text.GetFontDesc(PWRangeSpec(offset, offset + 1));
        const bool struck = (desc.GetStyle() & PWStyleBits::Strikeout) != 0;
        char state = '?';
        if (desc.GetTextColor() == PWColor(65535, 0, 0) && struck)
            state = '-';
        else if (desc.GetTextColor() == PWColor(0, 0, 65535) && !struck)
            state = '+';
        else if (desc.GetTextColor() == PWColor::kBlack && !struck)
            state = ' ';
        if (desc.GetBackColor() != PWColor::kWhite || desc.GetCustomStyle() != 0)
            state = '?';
        const char16_t unit = text.GetCharacterAt(offset);
        if (unit == u'\r') {
            close();
            marked += '|';
            continue;
        }
        if (state != (open ? open : ' ')) {
            close();
            if (state == '-' || state == '+') {
                marked += state == '-' ? "{-" : "{+";
                open = state;
            } else if (state == '?') {
                marked += '?';
            }
        }
        marked += text.GetText(PWRangeSpec(offset, offset + 1));
    }
    close();
    return marked;
}

class CompareTest : public ScriptTest {
protected:
    std::string Compare(const Paragraphs& current, const Paragraphs& chosen) {
        mCurrent = std::make_unique<TestScript>(current);
        mChosen = std::make_unique<TestScript>(chosen);
        mResult = std::make_unique<TestScript>(Paragraphs{});
        PWCompareDocument comparison(&mCurrent->script, &mChosen->script, Result().GetText());
        EXPECT_TRUE(comparison.Compare());
        return Marked(*Result().GetText());
    }

    PWScript& Result() { return mResult->script; }

    std::unique_ptr<TestScript> mCurrent, mChosen, mResult;
};

TEST_F(CompareTest, MarksWhatEachScriptAloneHas) {
    struct Case {
        Paragraphs current, chosen;
        std::string expected;
    };
    const Case cases[] = {
        {{{kAction, "One."}, {kAction, "Two."}}, {{kAction, "One."}, {kAction, "Two."}}, "One.|Two."},
        // A changed paragraph between equal ones is compared word by word.
        {{{kAction, "x"}, {kAction, "He runs home."}, {kAction, "z"}},
         {{kAction, "x"}, {kAction, "He walks home."}, {kAction, "z"}},
         "x|He {-runs -}{+walks +}home.|z"},
        {{{kAction, "x"}, {kAction, "z"}}, {{kAction, "x"}, {kAction, "new"}, {kAction, "z"}}, "x|{+new+}|z"},
        {{{kAction, "x"}, {kAction, "gone"}, {kAction, "z"}}, {{kAction, "x"}, {kAction, "z"}}, "x|{-gone-}|z"},
        // Of the two common subsequences the one that ends furthest on in the current script is kept.
        {{{kAction, "a"}, {kAction, "b"}}, {{kAction, "b"}, {kAction, "a"}}, "{-a-}|b|{+a+}"},
        {{{kAction, "x"}, {kAction, "x"}}, {{kAction, "x"}}, "x|{-x-}"},
        // No paragraph in common: one word comparison over both texts. Punctuation is an element of its own.
        {{{kAction, "Red fox."}}, {{kAction, "Red dog."}}, "Red {-fox-}{+dog+}."},
        {{{kAction, ""}}, {{kAction, "All new."}}, "{+All new.+}"},
        // The last paragraphs differ in both: their words share one paragraph, as any changed paragraph's do.
        {{{kAction, "Same."}, {kAction, "The old end"}},
         {{kAction, "Same."}, {kAction, "The new ending"}},
         "Same.|The {-old end-}{+new ending+}"},
        // Spaces belong to the word before them, a tab does not, and a word is only the same word with the same
        // spaces after it: the last word of a paragraph has none.
        {{{kAction, "a   b\tc"}}, {{kAction, "a b\tc"}}, "{-a   -}{+a +}b\tc"},
        {{{kAction, "a b"}}, {{kAction, "a   b"}}, "{-a -}{+a   +}b"},
        {{{kAction, "x"}, {kAction, "Rain drips"}},
         {{kAction, "x"}, {kAction, "Rain drips on the shingle"}},
         "x|Rain {-drips-}{+drips on the shingle+}"},
        {{{kAction, "x"}, {kAction, "It is gone"}, {kAction, "z"}},
         {{kAction, "x"}, {kAction, "It is gone under"}, {kAction, "z"}},
         "x|It is {-gone-}{+gone under+}|z"},
        {{{kAction, "x"}, {kAction, "It is gone under"}, {kAction, "z"}},
         {{kAction, "x"}, {kAction, "It is gone"}, {kAction, "z"}},
         "x|It is {-gone under-}{+gone+}|z"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Compare(c.current, c.chosen), c.expected);
}

TEST_F(CompareTest, KeepsTheParagraphsElementsAndLeavesTheSourcesAlone) {
    const Paragraphs current{{kSceneHeadingElementName, "INT. HOUSE - DAY"},
                             {kAction, "She waits."},
                             {kCharacterElementName, "ANNA"},
                             {kDialogue, "Hello."}};
    const Paragraphs chosen{
        {kSceneHeadingElementName, "INT. HOUSE - DAY"}, {kCharacterElementName, "ANNA"}, {kDialogue, "Hello, there."}};
    EXPECT_EQ(Compare(current, chosen), "INT. HOUSE - DAY|{-She waits.-}|ANNA|Hello{+, there+}.");
    EXPECT_THAT(DumpScript(Result()),
                ElementsAre(Paragraph{kSceneHeadingElementName, "INT. HOUSE - DAY"}, Paragraph{kAction, "She waits."},
                            Paragraph{kCharacterElementName, "ANNA"}, Paragraph{kDialogue, "Hello, there."}));
    EXPECT_EQ(DumpScript(mCurrent->script), current);
    EXPECT_EQ(DumpScript(mChosen->script), chosen);
    EXPECT_TRUE(Result().GetText()->IsComparison());
}

TEST_F(CompareTest, TheCurrentScriptsElementDefinitionsWin) {
    mCurrent = std::make_unique<TestScript>();
    mChosen = std::make_unique<TestScript>();
    mResult = std::make_unique<TestScript>();
    PWElement mine("Insert"), theirs("Insert"), extra("Montage");
    mine.GetParagraphSpec().SetLeftIndent(72);
    theirs.GetParagraphSpec().SetLeftIndent(144);
    PWElementList first = mCurrent->script.GetElementList();
    first.push_back(mine);
    PWElementList second = mChosen->script.GetElementList();
    second.push_back(theirs);
    second.push_back(extra);

    PWCompareDocument comparison(&mCurrent->script, &mChosen->script, Result().GetText());
    comparison.MergeElementLists(first, second);
    const PWElementList& merged = Result().GetElementList();
    ASSERT_EQ(merged.GetCount(), first.GetCount() + 1);
    EXPECT_EQ(merged.FindElementByName("Insert")->GetParagraphSpec().GetLeftIndent(), 72);
    EXPECT_EQ(merged.back().GetName(), "Montage");
}

/// The levels of dominant matches, as plainly as they can be written: a table of |A| + 1 columns for each length.
std::vector<std::string> ReferenceLCS(const std::vector<std::string>& A, const std::vector<std::string>& B) {
    std::map<std::string, int> classes;
    for (const std::string& element : B)
        classes.try_emplace(element, static_cast<int>(classes.size()) + 1);
    std::vector<std::vector<int>> occurrences(classes.size() + 1, std::vector<int>{0});
    occurrences[0].push_back(0);
    for (int j = 1; j <= std::ssize(B); ++j)
        occurrences[classes[B[j - 1]]].push_back(j);
    const auto classOf = [&](const std::string& element) {
        const auto found = classes.find(element);
        return found == classes.end() ? 0 : found->second;
    };

    std::vector<std::vector<int>> levels{std::vector<int>(A.size() + 1, 0)};
    for (std::size_t s = 0;;) {
        std::vector<int> pointer(occurrences.size());
        pointer[0] = 1;
        for (std::size_t c = 1; c < occurrences.size(); ++c)
            pointer[c] = static_cast<int>(occurrences[c].size()) - 1;
        std::vector<int> row(A.size() + 1, 0);
        int m = levels.back()[s];
        int limit = static_cast<int>(B.size()) + 1;
        std::optional<std::size_t> next;
        for (std::size_t i = s + 1; i <= A.size(); ++i) {
            const int c = classOf(A[i - 1]);
            while (occurrences[c][pointer[c] - 1] > m)
                --pointer[c];
            const int o = occurrences[c][pointer[c]];
            if (o < limit && o > m) {
                limit = o;
                row[i] = o;
                if (!next)
                    next = i;
            }
            if (levels.back()[i] > 0)
                m = levels.back()[i];
        }
        if (!next)
            break;
        levels.push_back(row);
        s = *next;
    }
    std::vector<std::string> L;
    for (int index = static_cast<int>(A.size()), level = static_cast<int>(levels.size()) - 1; index >= 0; --index) {
        if (level > 0 && levels[level][index] > 0) {
            L.insert(L.begin(), A[index - 1]);
            --level;
        }
    }
    return L;
}

TEST_F(CompareTest, FindsTheSameCommonSubsequenceAsTheLevelTable) {
    std::mt19937 random(7);
    for (int round = 0; round < 300; ++round) {
        const auto make = [&](int length, int alphabet) {
            std::string text;
            for (int i = 0; i < length; ++i)
                text += std::string(1, static_cast<char>('a' + random() % alphabet)) + " ";
            return text;
        };
        const int alphabet = 2 + round % 6;
        mCurrent = std::make_unique<TestScript>(Paragraphs{{kAction, make(static_cast<int>(random() % 30), alphabet)}});
        mChosen = std::make_unique<TestScript>(Paragraphs{{kAction, make(static_cast<int>(random() % 30), alphabet)}});
        std::deque<PWWordElement> A, B, L;
        PWCompareDocument::BuildWordSequence(&mCurrent->script, A, {0, mCurrent->script.GetText()->GetLength() - 1}, 1);
        PWCompareDocument::BuildWordSequence(&mChosen->script, B, {0, mChosen->script.GetText()->GetLength() - 1}, 0);
        PWCompareDocument(nullptr, nullptr, nullptr).ComputeLCS(A, B, L);

        const auto texts = [](const auto& sequence) {
            std::vector<std::string> result;
            for (const auto& element : sequence)
                result.push_back(element.GetText());
            return result;
        };
        ASSERT_EQ(texts(L), ReferenceLCS(texts(A), texts(B))) << "round " << round;
        for (const PWWordElement& element : L)
            EXPECT_EQ(element.GetState(), PWSequenceElement::InBoth);
    }
}

TEST_F(CompareTest, AWordSequenceThatReachesTheEndEndsWithAParagraphMark) {
    mCurrent = std::make_unique<TestScript>(Paragraphs{{kAction, "Go now."}});
    std::deque<PWWordElement> words;
    PWCompareDocument::BuildWordSequence(&mCurrent->script, words, {0, 7}, 1);
    ASSERT_EQ(words.size(), 4U);
    EXPECT_EQ(words[0].GetText(), "Go ");
    EXPECT_EQ(words[1].GetText(), "now");
    EXPECT_EQ(words[2].GetText(), ".");
    EXPECT_FALSE(words[2].IsLast());
    EXPECT_EQ(words[3].GetText(), "\r");
    EXPECT_TRUE(words[3].GetRange().IsEmpty());
    EXPECT_TRUE(words[3].IsLast());

    words.clear();
    PWCompareDocument::BuildWordSequence(&mCurrent->script, words, {0, 3}, 1);
    ASSERT_EQ(words.size(), 1U);
    EXPECT_FALSE(words[0].IsLast());
}

} // namespace
