#include "core/messaging/PWNotificationCenter.h"
#include "platform/prefs/PWPreference.h"
#include "platform/spelling/PWSpellCheckEngine.h"
#include "platform/spelling/SpellingNotifications.h"
#include "tests/core/support/NotificationLog.h"
#include "tests/platform/support/FakePlatform.h"
#include "tests/platform/support/ScopedPreferences.h"
#include "tests/platform/support/SpellingDictionaries.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

namespace {

using enum SpellFinding;

struct Found {
    SpellFinding kind;
    int start;
    int end;
    bool operator==(const Found&) const = default;
};

std::vector<Found> Findings(const std::vector<PWSpellResult>& results) {
    std::vector<Found> found;
    for (const PWSpellResult& result : results)
        found.push_back({result.findingKind, result.findingRange.start, result.findingRange.end});
    return found;
}

/// The writer's own system: the en-US dictionary and thesaurus that the program depends on.
class InstalledEngineTest : public testing::Test {
protected:
    FakePlatform platform;
    ScopedPreferences preferences;
    TemporaryFolder folder;
    ScopedSpellingEngine engine{folder, SystemDataFolders()};

    std::vector<Found> Check(const std::string& text) {
        return Findings(PWSpellCheckEngine::CheckText(text, SpellCheckMode::AsYouType, 0));
    }
};

TEST_F(InstalledEngineTest, FindsMisspellingsRepeatsAndLowerCaseStarts) {
    const struct {
        std::string text;
        std::vector<Found> expected;
    } cases[] = {
        {"INT. HOUSE - DAY", {}},
        {"O'BRIEN WATCHES TV, OK?", {}},
        {"O'BRIEN RECIEVES", {{Misspelled, 8, 16}}},
        {"hello world", {{Uncapitalized, 0, 5}}},
        {"Hello world", {}},
        {"42 apples", {}},
        {"The the harbor recieve it.", {{RepeatedWord, 4, 7}, {Misspelled, 15, 22}}},
        {"the the", {{Uncapitalized, 0, 3}, {RepeatedWord, 4, 7}}},
        {"The, the and R2D2 went.", {}},
        {"Don't stop, etc. and go.", {}},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(Check(text), expected) << text;
}

TEST_F(InstalledEngineTest, ALoneWordIsJudgedWithoutASentenceToStart) {
    EXPECT_EQ(PWSpellCheckEngine::CheckWord("receive", SpellCheckMode::Walk, 0), None);
    EXPECT_EQ(PWSpellCheckEngine::CheckWord("hello", SpellCheckMode::Walk, 0), None);
    EXPECT_EQ(PWSpellCheckEngine::CheckWord("recieve", SpellCheckMode::Walk, 0), Misspelled);
}

TEST_F(InstalledEngineTest, SuggestsInHunspellsOrderAndNothingForACorrectWord) {
    const std::vector<std::string> suggestions = PWSpellCheckEngine::GetSuggestions("recieve");
    ASSERT_FALSE(suggestions.empty());
    EXPECT_EQ(suggestions.front(), "receive");
    EXPECT_EQ(std::set(suggestions.begin(), suggestions.end()).size(), suggestions.size());
    EXPECT_TRUE(PWSpellCheckEngine::GetSuggestions("receive").empty());
}

TEST_F(InstalledEngineTest, CapitalsThatADocumentIgnoresAreCheckedAsWritten) {
    const std::set<std::string> ignored{"NASAX"};
    EXPECT_EQ(Check("NASAX WORKS"), (std::vector<Found>{{Misspelled, 0, 5}}));
    EXPECT_TRUE(
        PWSpellCheckEngine::CheckTextForDocument("NASAX WORKS", SpellCheckMode::AsYouType, &ignored, 0).empty());
    // The document's words are not remembered once its sentence has been checked.
    EXPECT_EQ(Check("NASAX WORKS"), (std::vector<Found>{{Misspelled, 0, 5}}));
}

TEST_F(InstalledEngineTest, IgnoredWordsOutliveARestart) {
    PWSpellCheckEngine::IgnoreWordInAllCases("CONT'D", 0);
    PWSpellCheckEngine::IgnoreWordInAllCases("V.O.", 0);
    EXPECT_TRUE(Check("MARA (CONT'D) (V.O.) Cont'd").empty());
    PWSpellCheckEngine::Reload(0);
    EXPECT_EQ(engine.Engine().GetActiveLanguage(), "en-US");
    EXPECT_TRUE(Check("MARA (CONT'D) (V.O.) cont'd").empty());
}

TEST_F(InstalledEngineTest, TheThesaurusGivesMeaningsWithoutMarksAndKeepsAntonymsApart) {
    ASSERT_TRUE(PWSpellCheckEngine::IsThesaurusAvailable());
    EXPECT_EQ(PWSpellCheckEngine::GetThesaurusLanguages(), std::set<std::string>{"English (United States)"});
    const auto meanings = PWSpellCheckEngine::LookUpMeanings("Happy");
    ASSERT_EQ(meanings.size(), 4u);
    EXPECT_TRUE(meanings[0].synonyms.contains("blissful"));
    EXPECT_TRUE(meanings[0].synonyms.contains("glad"));
    EXPECT_FALSE(meanings[0].synonyms.contains("unhappy"));
    EXPECT_EQ(meanings[0].antonyms, std::set<std::string>{"unhappy"});
    for (const auto& meaning : PWSpellCheckEngine::LookUpMeanings("behind")) {
        EXPECT_EQ(meaning.label.find("term)"), std::string::npos) << meaning.label;
        EXPECT_EQ(meaning.label.front(), '(');
    }
    for (const auto& meaning : meanings) {
        for (const std::string& synonym : meaning.synonyms)
            EXPECT_EQ(synonym.find('('), std::string::npos) << synonym;
    }
    EXPECT_TRUE(PWSpellCheckEngine::LookUpMeanings("qwzx").empty());
}

/// A dictionary made by the test.
class TinyEngineTest : public testing::Test {
protected:
    TinyEngineTest() {
        WriteDictionary(folder, "en_GB", {"hello", "world", "the", "it"});
        WriteThesaurus(folder, "th_en_GB_v2", {{"glad", {{"(adj)", "happy (similar term)", "sad (antonym)"}}}});
    }

    FakePlatform platform;
    ScopedPreferences preferences;
    TemporaryFolder folder;
    TemporaryFolder home;
    std::unique_ptr<ScopedSpellingEngine> engine = std::make_unique<ScopedSpellingEngine>(folder);

    void Restart() {
        engine.reset();
        engine = std::make_unique<ScopedSpellingEngine>(folder);
    }
    [[nodiscard]] bool Accepts(const std::string& word) {
        return PWSpellCheckEngine::CheckWord(word, SpellCheckMode::AsYouType, 0) == None;
    }
    [[nodiscard]] std::string UserDictionary() const { return folder.Read("User Dictionary.pwdct"); }
};

TEST_F(TinyEngineTest, TheOnlyDictionaryIsChosenAndStored) {
    const NotificationLog log{notifications::kSpellingOptionsChanged};
    EXPECT_TRUE(PWSpellCheckEngine::IsEngineAvailable());
    EXPECT_EQ(PWSpellCheckEngine::GetSpellingLanguages(), std::vector<std::string>{"en-GB"});
    EXPECT_EQ(PWSpellCheckEngine::GetSpellingLanguage(), "en-GB");
    EXPECT_EQ(log.names.size(), 1u);
    EXPECT_EQ(PWSpellCheckEngine::GetThesaurusLanguages(), std::set<std::string>{"English (United Kingdom)"});
    EXPECT_EQ(PWSpellCheckEngine::LookUpMeanings("glad").front().synonyms, std::set<std::string>{"happy"});

    PWSpellCheckEngine::SetSpellingLanguage("en-GB");
    EXPECT_EQ(log.names.size(), 1u);
}

TEST_F(TinyEngineTest, LearnedWordsAreKeptInAFileOnlyTheUserReads) {
    EXPECT_FALSE(Accepts("Okafor"));
    EXPECT_TRUE(PWSpellCheckEngine::LearnWord("Okafor"));
    EXPECT_TRUE(PWSpellCheckEngine::LearnWord("Ngozi"));
    EXPECT_TRUE(Accepts("Okafor"));
    EXPECT_EQ(UserDictionary(), "Ngozi\nOkafor\n");
    struct stat info {};
    ASSERT_EQ(stat(ScopedSpellingEngine::UserDictionaryOf(folder).c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    Restart();
    EXPECT_TRUE(Accepts("Okafor"));
    EXPECT_TRUE(PWSpellCheckEngine::UnlearnWord("Okafor"));
    EXPECT_FALSE(Accepts("Okafor"));
    EXPECT_EQ(UserDictionary(), "Ngozi\n");
}

TEST_F(TinyEngineTest, LearningRefusesWhatALineCannotHold) {
    for (const std::string& word : {std::string(), std::string("two\nlines"), std::string("tab\there"),
                                    std::string(256, 'a'), std::string("\xff\xfe")})
        EXPECT_FALSE(PWSpellCheckEngine::LearnWord(word)) << word;
    EXPECT_TRUE(PWSpellCheckEngine::LearnWord(std::string(255, 'a')));
}

TEST_F(TinyEngineTest, AnUnreadableUserDictionaryIsNeverWrittenOver) {
    const std::string binary("\x00\x01\xff\xfeword\n", 9);
    folder.Write("User Dictionary.pwdct", binary);
    Restart();
    const NotificationLog log{notifications::kLogError};
    EXPECT_TRUE(PWSpellCheckEngine::LearnWord("Okafor"));
    EXPECT_TRUE(PWSpellCheckEngine::LearnWord("Ngozi"));
    EXPECT_TRUE(Accepts("Okafor"));
    EXPECT_EQ(UserDictionary(), binary);
    EXPECT_EQ(log.names.size(), 1u);
}

TEST_F(TinyEngineTest, AListThatAnEditorSavedIsReadAndWrittenBackPlain) {
    const auto utf16 = [](std::u16string_view text, bool bigEndian) {
        std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
        for (const char16_t unit : text) {
            const char high = static_cast<char>(unit >> 8), low = static_cast<char>(unit & 0xFF);
            bytes += bigEndian ? std::string{high, low} : std::string{low, high};
        }
        return bytes;
    };
    const std::string saved[] = {
        "\xEF\xBB\xBFOkafor\r\nNgozi\r\n",
        utf16(u"Okafor\r\nNgozi", false),
        utf16(u"Ngozi\nOkafor\n", true),
        "\n  Okafor \t\n\nNgozi\nOkafor\n\n",
        "Okafor\rNgozi",
    };
    for (const std::string& bytes : saved) {
        folder.Write("User Dictionary.pwdct", bytes);
        Restart();
        const NotificationLog log{notifications::kLogError};
        EXPECT_TRUE(Accepts("Okafor"));
        EXPECT_TRUE(Accepts("Ngozi"));
        EXPECT_TRUE(PWSpellCheckEngine::LearnWord("Adaeze"));
        EXPECT_EQ(UserDictionary(), "Adaeze\nNgozi\nOkafor\n");
        EXPECT_TRUE(log.names.empty());
    }
    // UTF-16 whose characters do not pair up is no list, and stays as it was.
    const std::string broken = utf16(u"Okafor\xD800", false);
    folder.Write("User Dictionary.pwdct", broken);
    Restart();
    const NotificationLog log{notifications::kLogError};
    EXPECT_TRUE(PWSpellCheckEngine::LearnWord("Adaeze"));
    EXPECT_EQ(UserDictionary(), broken);
    EXPECT_EQ(log.names.size(), 1u);
}

TEST_F(TinyEngineTest, AFailedWriteSaysWhyAndTheWordStaysLearned) {
    std::filesystem::create_directory(ScopedSpellingEngine::UserDictionaryOf(folder));
    EXPECT_TRUE(PWSpellCheckEngine::LearnWord("Okafor"));
    EXPECT_TRUE(Accepts("Okafor"));
    ASSERT_EQ(platform.dialogs->messages.size(), 1u);
    EXPECT_EQ(platform.dialogs->messages.front().text, "The user dictionary could not be saved.");
    EXPECT_FALSE(platform.dialogs->messages.front().detail.empty());
}

/// A number in letters, so that the words it makes are words the checker judges.
std::string Lettered(int number) {
    std::string letters = std::to_string(number);
    for (char& digit : letters)
        digit = static_cast<char>('a' + (digit - '0'));
    return letters;
}

TEST_F(TinyEngineTest, KilledWhileLearningTheListIsTheOldOrTheNewOneWhole) {
    constexpr int kRounds = 12;
    std::set<std::string> kept;
    for (int round = 0; round < kRounds; ++round) {
        const std::string prefix = "round" + Lettered(round) + "word";
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Every word rewrites the whole list, so the kill lands in some write or other.
            for (int number = 0;; ++number)
                (void)PWSpellCheckEngine::LearnWord(prefix + Lettered(number));
        }
        ::usleep(static_cast<useconds_t>(20000 + round * 7000));
        ASSERT_EQ(::kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status));

        const std::string list = UserDictionary();
        ASSERT_TRUE(list.empty() || list.back() == '\n') << "round " << round << " left a cut-off list";
        std::set<std::string> words;
        for (std::size_t start = 0; start < list.size();) {
            const std::size_t end = list.find('\n', start);
            words.insert(list.substr(start, end - start));
            start = end + 1;
        }
        // What earlier rounds learned is all there, and this round's words are its first few, none skipped.
        EXPECT_TRUE(std::ranges::includes(words, kept)) << "round " << round;
        int learned = 0;
        while (words.contains(prefix + Lettered(learned)))
            ++learned;
        EXPECT_EQ(words.size(), kept.size() + static_cast<std::size_t>(learned)) << "round " << round;
        kept = std::move(words);
    }
    EXPECT_GT(kept.size(), 0u) << "no child lived long enough to learn a word";
    Restart();
    for (const std::string& word : kept)
        EXPECT_TRUE(Accepts(word)) << word;
}

TEST(SpellingEngineWithoutDictionaries, IsUnavailableAndMarksNothing) {
    const FakePlatform platform;
    const ScopedPreferences preferences;
    const TemporaryFolder empty;
    const ScopedSpellingEngine engine(empty);
    EXPECT_FALSE(PWSpellCheckEngine::IsEngineAvailable());
    EXPECT_FALSE(PWSpellCheckEngine::IsThesaurusAvailable());
    EXPECT_TRUE(PWSpellCheckEngine::CheckText("recieve teh", SpellCheckMode::AsYouType, 0).empty());
    EXPECT_TRUE(PWSpellCheckEngine::GetSpellingLanguages().empty());
    EXPECT_TRUE(PWSpellCheckEngine::LookUpMeanings("happy").empty());
}

TEST(SpellingEngineInLatin1, ChecksAccentedWordsRight) {
    const FakePlatform platform;
    const ScopedPreferences preferences;
    const TemporaryFolder folder;
    WriteDictionary(folder, "fr_FR", {"caf\xE9", "cr\xE8me"}, "ISO8859-1");
    const ScopedSpellingEngine engine(folder);
    EXPECT_TRUE(PWSpellCheckEngine::CheckText("Caf\u00E9 cr\u00E8me", SpellCheckMode::AsYouType, 0).empty());
    EXPECT_EQ(Findings(PWSpellCheckEngine::CheckText("Cafe cr\u00E8mes", SpellCheckMode::AsYouType, 0)),
              (std::vector<Found>{{Misspelled, 0, 4}, {Misspelled, 5, 11}}));
    // A word that Latin-1 cannot hold is no word of the dictionary, not a question mark.
    EXPECT_EQ(PWSpellCheckEngine::CheckWord("caf\u0107", SpellCheckMode::AsYouType, 0), Misspelled);
}

TEST(SpellingOptions, AFreshInstallationChecksEverythingAndAScreenReaderNeedsItsOwnSwitch) {
    const FakePlatform platform;
    const ScopedPreferences preferences;
    const TemporaryFolder folder;
    const ScopedSpellingEngine engine(folder);
    EXPECT_TRUE(PWSpellCheckEngine::IsAutoSpellCheckEnabled());
    EXPECT_TRUE(PWSpellCheckEngine::GetCheckCapitalization());
    EXPECT_TRUE(PWSpellCheckEngine::GetCheckRepeatedWords());

    PWPreference().Save("Accessibility:Is Running", true);
    EXPECT_FALSE(PWSpellCheckEngine::IsAutoSpellCheckEnabled());
    PWSpellCheckEngine::SetAutoSpellCheckEnabled(true);
    EXPECT_FALSE(PWPreference().HasKey("Accessibility:Spellcheck"));
    EXPECT_FALSE(PWSpellCheckEngine::IsAutoSpellCheckEnabled());
}

TEST(SpellingOptions, ComeBackFromTheirRecord) {
    const FakePlatform platform;
    const ScopedPreferences preferences;
    const TemporaryFolder folder;
    {
        const ScopedSpellingEngine engine(folder);
        PWSpellCheckEngine::SetCheckRepeatedWords(false);
        PWSpellCheckEngine::SetAutoSpellCheckEnabled(false);
    }
    const ScopedSpellingEngine engine(folder);
    EXPECT_FALSE(PWSpellCheckEngine::GetCheckRepeatedWords());
    EXPECT_FALSE(PWSpellCheckEngine::IsAutoSpellCheckEnabled());
    EXPECT_TRUE(PWSpellCheckEngine::GetCheckCapitalization());
}

} // namespace
