#include "document/PWSPDocument.h"
#include "script/alternates/PWAlternateLines.h"
#include "script/elements/PWElementList.h"
#include "script/text/PWSPText.h"
#include "script/text/PWSPTextData.h"
#include "script/typewise/ElementsMenu.h"
#include "script/typewise/PWTypewiseMgrImp.h"
#include "tests/core/support/ScopedIcuLocale.h"
#include "tests/platform/support/RecordingGraphics.h"
#include "tests/script/support/ScriptFixture.h"
#include "text/processors/PWTextProcessorList.h"

#include <gmock/gmock.h>

namespace {

using Names = std::vector<std::string>;

class TypewiseTest : public ScriptTest {
protected:
    /// With the usual entries, and the caret at the end.
    void Start(const Paragraphs& paragraphs, const Names& characters = {}) {
        Load(paragraphs);
        static_cast<PWTypewiseLists&>(Text().GetData()) = PWTypewiseLists::MakeScreenplayDefaults();
        PWTypewiseMgr::ReplaceList(Text(), characters, TypewiseKind::Characters);
        Text().SetActive(true);
        PutCaretAtEnd();
    }

    [[nodiscard]] Names List(TypewiseKind kind) { return Text().GetData().GetNames(kind); }
    [[nodiscard]] Names Offered() const {
        Names names;
        for (const PWTypewiseListItem& item : typewise.GetWindow().GetItems())
            names.push_back(item.GetName());
        return typewise.IsWindowShown() ? names : Names();
    }
    /// The caret's paragraph, as it shows.
    [[nodiscard]] std::string Shown() { return Text().GetText(pw::textinterface::range::PARAGRAPH_TEXT, kAsDisplayed); }

    PWScopedInstance<PWTypewiseMgr> instance{std::make_unique<PWTypewiseMgrImp>()};
    PWTypewiseMgr& typewise = *PWTypewiseMgr::GetInstance();
};

TEST_F(TypewiseTest, ANewScriptStartsWithTheTradesUsualEntries) {
    const auto document = std::make_shared<PWSPDocument>();
    document->InitializeNew();
    PWSPText& text = *document->GetScriptText();
    const auto list = [&](TypewiseKind kind) { return text.GetData().GetNames(kind); };
    EXPECT_EQ(list(TypewiseKind::SceneIntros), (Names{"INT", "EXT", "I/E"}));
    EXPECT_EQ(list(TypewiseKind::Locations), Names{});
    EXPECT_EQ(list(TypewiseKind::Characters), Names{});
    EXPECT_THAT(list(TypewiseKind::TimesOfDay),
                testing::IsSupersetOf({"DAY", "NIGHT", "MORNING", "EVENING", "DAWN", "DUSK", "CONTINUOUS", "LATER"}));
    EXPECT_THAT(list(TypewiseKind::Extensions), testing::IsSupersetOf({"(V.O.)", "(O.S.)", "(O.C.)"}));
    EXPECT_THAT(list(TypewiseKind::Transitions),
                testing::IsSupersetOf({"CUT TO:", "FADE IN:", "FADE OUT.", "DISSOLVE TO:"}));

    text.SetActive(true);
    TypeKeys(text, "e\t");
    EXPECT_EQ(text.GetText(pw::textinterface::range::PARAGRAPH_TEXT, kAsDisplayed), "EXT. ");
    TypeKeys(text, "yard - n");
    EXPECT_EQ(Offered(), Names{"NIGHT"});
}

TEST_F(TypewiseTest, FinishedParagraphsTeachTheLists) {
    Start({{"Scene Heading", ""}});
    Type("int. bakery - noon\nFlour.\n\tbob (whispering)\n");
    EXPECT_EQ(List(TypewiseKind::Locations), Names{"BAKERY"});
    EXPECT_EQ(List(TypewiseKind::TimesOfDay).back(), "NOON");
    EXPECT_EQ(List(TypewiseKind::Characters), Names{"BOB"});
    EXPECT_EQ(List(TypewiseKind::Extensions).back(), "(WHISPERING)");

    PWTypewiseMgr::LearnParagraph("Bob (cont’d)", Text(), ElementType::Character);
    PWTypewiseMgr::LearnParagraph("INT. Omitted", Text(), ElementType::SceneHeading);
    EXPECT_EQ(List(TypewiseKind::Characters), Names{"BOB"});
    EXPECT_EQ(List(TypewiseKind::Extensions).back(), "(WHISPERING)");
    EXPECT_EQ(List(TypewiseKind::Locations), Names{"BAKERY"});
}

TEST_F(TypewiseTest, APrefixOffersItsEntriesInThePreferredOrder) {
    const std::tuple<bool, int, Names> orders[] = {{true, PWTypewiseMgr::kListOrder, {"BOB", "BEA", "BEN", "BILL"}},
                                                   {false, PWTypewiseMgr::kListOrder, {"BILL", "BEN", "BOB", "BEA"}},
                                                   {false, PWTypewiseMgr::kSortByName, {"BEA", "BEN", "BILL", "BOB"}}};
    for (const auto& [byDialogues, order, expected] : orders) {
        Start({{"Character", "BEA"}, {"Character", "BOB"}, {"Character", "bob (V.O.)"}, {"Character", ""}},
              {"Bill", "ANNA", "BEN", "BOB", "BEA"});
        typewise.sortCharactersByDialogues = byDialogues;
        typewise.listSortOrder = order;
        Type("b");
        EXPECT_EQ(Offered(), expected);
    }
    Type("e");
    EXPECT_EQ(Offered(), (Names{"BEA", "BEN"}));
    Type("n");
    EXPECT_EQ(typewise.GetState(), TypewiseState::Idle);
    EXPECT_TRUE(PWTextProcessorList::GetInstance().IsEnabled());
}

TEST_F(TypewiseTest, KeysCompleteACue) {
    const std::pair<std::string, std::string> cues[] = {
        {"b\t", "BEN"},         {"bb\t", "BOB"},    {"bbb\t", "BEN"},  {"aaron", "AARON"},
        {"mary \t", "MARY JO"}, {"o’\t", "O’HARA"}, {"bob(", "BOB ("}, {"bob (v\t", "BOB (V.O.)"},
        {"bx\b\t", "BEN"},      {" \t", "AARON"},   {"bbe\t", "BEN"},  {"bbx", "BBX"}};
    for (const auto& [keys, expected] : cues) {
        Start({{"Character", ""}}, {"AARON", "ANNA", "BEN", "BOB", "MARY JO", "O'HARA"});
        Type(keys);
        EXPECT_EQ(Shown(), expected) << keys;
    }
}

TEST_F(TypewiseTest, TheLettersOfACueFindTheirNameOnATurkishDesktop) {
    // There the capital of i is İ, which no name in the list starts with.
    const ScopedIcuLocale turkish("tr", "TR");
    for (const auto& [keys, expected] : {std::pair{"i\t", "IRIS"}, {"iv\t", "IVAN"}, {"ii\t", "IVAN"}}) {
        Start({{"Character", ""}}, {"IRIS", "IVAN"});
        Type(keys);
        EXPECT_EQ(Shown(), expected) << keys;
    }
}

TEST_F(TypewiseTest, NamesOfEveryKindAreLearntAsTypedAndOfferedAgain) {
    Names learnt;
    for (const char* cue : {"élodie", "mary-jane (v.o.)", "o’brien", "d'artagnan", "ÉLODIE (CONT'D)"}) {
        Start({{"Character", ""}}, learnt);
        Type(std::string(cue) + "\n");
        learnt = List(TypewiseKind::Characters);
    }
    EXPECT_EQ(learnt, (Names{"ÉLODIE", "MARY-JANE", "O’BRIEN", "D'ARTAGNAN"}));
    EXPECT_EQ(std::ranges::count(List(TypewiseKind::Extensions), "(V.O.)"), 1);

    // Either apostrophe finds a name; the one typed stays.
    const std::tuple<std::string, Names, std::string> offers[] = {{"é", {"ÉLODIE"}, "ÉLODIE"},
                                                                  {"mary-", {"MARY-JANE"}, "MARY-JANE"},
                                                                  {"o'", {"O’BRIEN"}, "O'BRIEN"},
                                                                  {"d’a", {"D'ARTAGNAN"}, "D’ARTAGNAN"}};
    for (const auto& [keys, offered, accepted] : offers) {
        Start({{"Character", ""}}, learnt);
        Type(keys);
        EXPECT_EQ(Offered(), offered) << keys;
        Type("\t");
        EXPECT_EQ(Shown(), accepted) << keys;
    }
}

TEST_F(TypewiseTest, BackspaceInAnEmptyCueClosesItsListForGood) {
    Start({{"Action", "Rain."}, {"Character", ""}}, {"BOB", "BEN"});
    Type(" ");
    ASSERT_EQ(Offered().size(), 2U);
    Press(KeyCode::Backspace);
    EXPECT_EQ(typewise.GetState(), TypewiseState::Idle);
    EXPECT_EQ(Offered(), Names());
}

TEST_F(TypewiseTest, TabLeadsThroughAHeading) {
    const std::pair<std::string, std::string> headings[] = {{"e\t", "EXT. "},
                                                            {"e\t\t\t", "EXT. LIVING ROOM"},
                                                            {"int\t", "INT. "},
                                                            {"int. living \t", "INT. LIVING ROOM"},
                                                            {"int. yard\t", "INT. YARD - "},
                                                            {"int. yard \t", "INT. YARD - "},
                                                            {"int. l\t\tn", "INT. LIVING ROOM - N"}};
    for (const auto& [keys, expected] : headings) {
        Start({{"Scene Heading", ""}});
        PWTypewiseMgr::AddLocation("LIVING ROOM", Text());
        Type(keys);
        EXPECT_EQ(Shown(), expected) << keys;
    }
    EXPECT_EQ(Offered(), Names{"NIGHT"});
    Type("\n");
    // What was typed of an entry takes the entry's case; what the writer typed alone stays as typed.
    EXPECT_EQ(Dump(), (Paragraphs{{"Scene Heading", "Int. LIVING ROOM - NIGHT"}, {"Action", ""}}));
    while (History().CanUndo())
        History().Undo();
    EXPECT_EQ(Dump(), (Paragraphs{{"Scene Heading", ""}}));
}

TEST_F(TypewiseTest, NothingIsInsertedOnceTheOfferIsLeft) {
    Start({{"Character", "B"}, {"Character", ""}}, {"BOB"});
    Type("b");
    Press(KeyCode::Escape);
    EXPECT_EQ(Offered(), Names());
    Type("o");
    EXPECT_EQ(Offered(), Names{"BOB"});
    PutCaret(1);
    Type("\n");
    EXPECT_EQ(Dump().front().second + Dump().back().second, "BBo");
}

TEST_F(TypewiseTest, AnEmptyCueOffersTheSpeakerBeforeTheLast) {
    Paragraphs exchange{{"Action", "A bar."}, {"Character", "ANNA"}, {"Dialogue", "Hi."},
                        {"Character", "BEN"}, {"Dialogue", "Ho."},   {"Action", ""}};
    Start(exchange, {"BEN", "ANNA"});
    Type("\t");
    EXPECT_EQ(typewise.GetCharacterGuess(), "ANNA");
    Type("\n");
    EXPECT_EQ(Dump()[5], Paragraph("Character", "ANNA"));

    Start(exchange, {"BEN", "ANNA"});
    Press(PWKey("3"), {.control = true});
    EXPECT_EQ(typewise.GetCharacterGuess(), "ANNA");

    exchange.insert(exchange.begin() + 3, {"Scene Heading", "EXT. YARD"});
    Start(exchange, {"BEN", "ANNA"});
    Type("\t");
    EXPECT_EQ(typewise.GetCharacterGuess(), "");
}

TEST_F(TypewiseTest, TheCompletionIsDrawnWhereItWouldBeTyped) {
    for (const int zoom : {100, 150}) {
        Paragraphs pages(40, {"Action", "Rain."});
        pages.emplace_back("Character", "");
        Start(pages, {"BOB"});
        typewise.useWindow = false;
        Text().SetVisibleArea(PWRect(0, 0, 1000, 800));
        Text().SetZoomPercent(zoom);
        Type("bo");
        Text().ScrollRangeIntoView(RevealMode::UpperThird, pw::textinterface::range::SELECTION);
        RecordingGraphics graphics(1000, 800);
        Text().Draw(graphics, PWRect(0, 0, 1000, 800));
        const auto* typed = graphics.Drawn().FindRun("BO");
        const auto& completion = graphics.Drawn().runs.back();
        ASSERT_NE(typed, nullptr);
        EXPECT_EQ(completion.text, "B");
        EXPECT_EQ(completion.color, typewise.color);
        EXPECT_NEAR(completion.origin.x, typed->origin.x + 2 * 7.2 * zoom / 100, 0.01);
        EXPECT_NEAR(completion.origin.y, typed->origin.y, 0.01);
    }
}

TEST_F(TypewiseTest, EnterInAnEmptyParagraphOffersTheElements) {
    Start({{"Action", ""}});
    Type("\n");
    std::string letters;
    for (const PWTypewiseListItem& item : typewise.GetWindow().GetItems())
        letters += item.GetLetter();
    EXPECT_TRUE(letters.starts_with("GSACPDTH")) << letters;
    EXPECT_EQ(typewise.GetWindow().GetSelectedItem().GetName(), "Action");
    Type("t");
    EXPECT_EQ(Dump(), (Paragraphs{{"Transition", ""}}));
    Type("\n\b");
    EXPECT_EQ(Offered(), Names());
    History().Undo();
    EXPECT_EQ(Dump(), (Paragraphs{{"Action", ""}}));
}

TEST(ElementsMenuTest, AnOutlineElementTakesTheDigitOfAKeyAndDigitShortcutOnly) {
    const auto outline = [](const std::string& name, const std::string& shortcut) {
        PWElement element(name);
        element.SetPaginateAs("Outline");
        element.SetWinShortcut(shortcut);
        return element;
    };
    PWElementList elements{outline("Outline 1", "Alt+1"), outline("Outline 2", "Alt+2"), outline("Outline 3", "+3"),
                           outline("Beat", "Ctrl+Alt+4"), PWElement("Shot")};
    elements.back().SetWinShortcut("Alt+5");
    std::string letters;
    for (const PWTypewiseListItem& row : BuildElementsMenu(elements))
        letters += row.GetLetter();
    EXPECT_EQ(letters, "12OBS") << "only outline elements, and only a whole key-plus-digits shortcut, give a digit";
}

TEST_F(TypewiseTest, AnAlternateIsChosenByItsRow) {
    Start({{"Dialogue", "No."}});
    for (const char* line : {"NO.", "Yes."}) {
        PWAlternateLines(Text(), 0).Add();
        Type(line);
    }
    const Names lines = PWAlternateLines(Text(), 0).GetTexts();
    ASSERT_EQ(lines, (Names{"No.", "NO.", "Yes."}));
    typewise.ShowAlternates(Text(), "Alternates", {lines.begin(), lines.end()}, 2);
    typewise.GetWindow().HandleNavigationKey(PWKeyEvent(KeyCode::UpArrow));
    Type("\n");
    EXPECT_EQ(Dump(), (Paragraphs{{"Dialogue", "NO."}}));
    EXPECT_FALSE(typewise.IsWindowShown());
}

TEST_F(TypewiseTest, RebuildingRanksByUseAndKeepsVoices) {
    Start({{"Scene Heading", "EXT. YARD - DAY"},
           {"Character", "BEN"},
           {"Character", "ANNA (O.S.)"},
           {"Character", "ANNA"},
           {"Character", "Anna"},
           {"Transition", " WIPE TO: "}},
          {"GHOST", "ANNA"});
    Text().GetData().FindCharacter("anna")->SetActor("Woman 1");
    PWTypewiseMgr::RebuildLists(Text(), TypewiseKind::All);
    const Names expected[] = {{"ANNA", "BEN"}, {"(O.S.)"}, {"EXT"}, {"YARD"}, {"DAY"}, {"WIPE TO:"}};
    for (std::size_t index = 0; index < kTypewiseKinds.size(); ++index)
        EXPECT_EQ(List(kTypewiseKinds[index]), expected[index]);
    EXPECT_EQ(Text().GetData().characters.front().GetActor(), "Woman 1");
}

TEST_F(TypewiseTest, RenamingReplacesWholeWordsOnce) {
    Start({{"Action", ""}}, {"YOUNG AL", "ALICE", "AL", "BIG AL"});
    PWTypewiseMgr::AddLocation("AL'S HALL", Text());
    PWTypewiseMgr::ReplaceInCharacterNames("YOUNG AL", "ALICE", Text());
    PWTypewiseMgr::ReplaceInCharacterNames("AL", "OLD AL", Text());
    PWTypewiseMgr::ReplaceInLists("AL", "OLD AL", Text());
    EXPECT_EQ(List(TypewiseKind::Characters), (Names{"ALICE", "BIG OLD AL", "OLD AL"}));
    EXPECT_EQ(List(TypewiseKind::Locations), Names{"OLD AL'S HALL"});
}

TEST_F(TypewiseTest, PreferencesAreKept) {
    typewise.Initialize();
    typewise.character = false;
    typewise.SetWindowPosition(30, 40);
    typewise.SavePreferences();
    PWTypewiseMgrImp next;
    next.Initialize();
    EXPECT_FALSE(next.IsEnabledFor(ElementType::Character));
    EXPECT_EQ(next.windowRect, typewise.windowRect);
    EXPECT_EQ(next.color, typewise.color);
}

TEST_F(TypewiseTest, ANewNameKeepsItsDoubledFirstLetter) {
    // Where an entry goes on with the next letter (LOU after L, L, O), the repeat chose a row, as B, B, E gives BEN.
    for (const char* name : {"Lloyd", "LL Cool"}) {
        Start({{"Character", ""}}, {"LISA", "LEO"});
        Type(name);
        EXPECT_EQ(Dump().front().second, name);
    }
    Start({{"Character", ""}}, {"LISA", "LOU"});
    Type("ll");
    Press(KeyCode::Escape);
    Type("\blo");
    EXPECT_EQ(Shown(), "LO");
}

TEST_F(TypewiseTest, ACueFinishedByTabAndEnterCountsOnce) {
    Start({{"Character", "BEN"}, {"Character", "BEN"}, {"Character", "BOB"}, {"Character", ""}}, {"BEN", "BOB"});
    typewise.sortCharactersByDialogues = true;
    Type("bo\t\nHi.\n\tb");
    EXPECT_EQ(Offered(), (Names{"BEN", "BOB"}));
}

} // namespace
