#include "core/commands/CommandId.h"
#include "core/strings/PWStringUtils.h"
#include "document/PWSPDocument.h"
#include "editing/clipboard/SceneClipboard.h"
#include "editing/format/PWEngineCmdHandler.h"
#include "panes/find/PWDocFindReplace.h"
#include "script/commands/PWSPCommandHndlr.h"
#include "script/notes/PWScriptNoteMgr.h"
#include "script/notes/PWScriptNoteRunsMgr.h"
#include "script/pagination/PWSceneNumberMgr.h"
#include "script/revisions/PWRevisionMgr.h"
#include "script/tags/PWTagManager.h"
#include "script/text/PWSPText.h"
#include "script/text/ParagraphFormats.h"
#include "script/undo/ScriptUndoKinds.h"
#include "tests/panes/support/PaneTest.h"
#include "tests/script/support/ScriptState.h"
#include "tests/xml/support/XMLDocumentTest.h"
#include "text/undo/PWUndoRecorder.h"
#include "xml/XMLFormat.h"

#include <fmt/format.h>

#include <functional>
#include <optional>
#include <random>

// Random runs of the writer's commands, each through the entry its menu item or key uses, must undo to exactly the
// script they started from and redo to exactly the one they reached, in memory and once saved and opened again.

namespace {

const Paragraphs kStart{{"Scene Heading", "INT. MILL - NIGHT"},
                        {"Action", "Flour hangs in the lamp light."},
                        {"Character", "MARA"},
                        {"Parenthetical", "(low)"},
                        {"Dialogue", "The wheel has stopped."},
                        {"Character", "TOBIAS"},
                        {"Dialogue", "Then the river has too."},
                        {"Character", "MARA"},
                        {"Dialogue", "Listen."},
                        {"Transition", "CUT TO:"},
                        {"Scene Heading", "EXT. RIVER - CONTINUOUS"},
                        {"Shot", "THE DAM"},
                        {"General", "Ice, and the wheel's shadow on it."}};

/// Whether paragraphs' identifiers and the table of tag uses are compared too.
enum class Strictness { Content, Everything };

/// Takes out each stretch from `open` to the next `close`, both included.
void Erase(std::string& text, std::string_view open, std::string_view close) {
    for (std::size_t start = text.find(open); start != std::string::npos; start = text.find(open, start)) {
        const std::size_t end = text.find(close, start + open.size());
        text.erase(start, end == std::string::npos ? std::string::npos : end + close.size() - start);
    }
}

/// A saved document, without what undo does not answer for: where the caret stands is the window's business, and the
/// Typewise lists and the table read's cast learn the script's names for good.
std::string Comparable(const std::string& saved, Strictness strictness) {
    std::string comparable = WithMarkupsNumbered(saved);
    Erase(comparable, "<TextState ", ">");
    Erase(comparable, "<Typewise>", "</Typewise>");
    Erase(comparable, "<Cast>", "</Cast>");
    if (strictness == Strictness::Content) {
        Erase(comparable, " id=\"", "\"");
        Erase(comparable, "<Tags>", "</Tags>");
    }
    return comparable;
}

/// One command of the writer; `seed` picks where and what it works on.
struct Step {
    int command = 0;
    unsigned seed = 0;
};
using Steps = std::vector<Step>;

/// The commands of the script's menus, as its document's window offers them.
class ScriptCommands : public PWSPCommandHndlr {
public:
    explicit ScriptCommands(PWSPDocument& document) : mDocument(document) {}
    PWSPDocument* GetSPDocument() override { return &mDocument; }

private:
    PWSPDocument& mDocument;
};

/// The Find dialog's engine, over the pane.
class PaneFindReplace : public PWDocFindReplace {
public:
    explicit PaneFindReplace(PWTextDisplay& display) : mDisplay(display) {}
    PWTextDisplay* GetTextDisplay() const override { return &mDisplay; }

private:
    PWTextDisplay& mDisplay;
};

/// A document with every kind of thing that undo must bring back, shown in a pane.
class Session {
public:
    Session() {
        document->InitializeNew();
        FillScript(*document->GetScript(), kStart);
        Text().GetSceneNumberMgr().NumberScenes(*Element(ElementType::SceneHeading), false, "1", PWTextPosition(0));
        Text().InsertDualDialogue(PWRangeSpec(Find("TOBIAS")), true, false);
        Text().GetScriptNoteMgr()->AddNoteAt(Text().GetScriptNoteMgr()->CreateNote(1), RangeOf("lamp"));
        Script().AccessTagManager().FinishReading();
        PWTagManager& tags = Script().AccessTagManager();
        const PWUUID props = tags.FindCategoryByName("Props", false)->Id();
        tags.TagRange(tags.CreateDefinition("wheel", props), RangeOf("wheel"), true);
        Text().SetRevisionMark(Text().GetRevisionMgr().GetActiveRevision().GetId(), RangeOf("Ice"));
        Select(Find("has stopped"));
        ScriptCommands(*document).AddAlt();
        Text().SetText("It turns again.", GetParagraphWords(Text(), Find("(low)") + 6));
        // As the writer finds it, opened from its file, where every paragraph has its lasting identifier.
        document = OpenScript(SaveToString(*document));
        pane = std::make_unique<TestPane>(Text());
    }
    ~Session() { pane.reset(); }

    [[nodiscard]] PWScript& Script() { return *document->GetScript(); }
    [[nodiscard]] PWSPText& Text() { return *document->GetScriptText(); }
    [[nodiscard]] PWUndoMgr& History() { return *document->GetUndoMgr(); }
    [[nodiscard]] const PWElement* Element(ElementType type) {
        return Script().GetElementList().FindElementByType(type);
    }
    [[nodiscard]] int Find(std::string_view words) {
        const std::size_t at = Text().GetWideText(PWDocumentRangeSpec()).find(PWStringUtils::GetWStringFromUTF8(words));
        if (at == std::u16string::npos)
            throw std::invalid_argument("The script does not say " + std::string(words));
        return static_cast<int>(at);
    }
    [[nodiscard]] PWRange RangeOf(std::string_view words) {
        return {Find(words), Find(words) + static_cast<int>(words.size())};
    }
    void Select(int start, int end = -1) { Text().SetSelection(PWRangeSpec(start, end < 0 ? start : end)); }

    /// Everything that undo answers for: the text's own description, and the document as it is saved.
    [[nodiscard]] std::string State(Strictness strictness) {
        Text().EndEditDualDialogue();
        return DescribeState(Text()) + Comparable(SaveToString(*document), strictness);
    }

    void Run(const Step& step);

    PWScopedInstance<PWTypewiseMgr> typewise{std::make_unique<PWTypewiseMgrImp>()};
    std::shared_ptr<PWSPDocument> document = std::make_shared<PWSPDocument>();
    std::unique_ptr<TestPane> pane;
};

void Press(Session& session, const PWKey& key, KeyModifiers modifiers = {}) {
    std::optional<PWUndoRecorder> typing;
    if (key.IsCharacterKey() && !modifiers.control)
        typing.emplace(session.Text(), UndoKind::Typing);
    session.pane->HandleKeyEvent(PWKeyEvent(modifiers.control, modifiers.alt, modifiers.shift, 0, key));
}

void Type(Session& session, std::string_view keys) {
    for (const char key : keys) {
        Press(session, key == '\n'   ? PWKey(KeyCode::Enter)
                       : key == '\t' ? PWKey(KeyCode::Tab)
                       : key == '\b' ? PWKey(KeyCode::Backspace)
                                     : PWKey(std::string(1, key)));
    }
}

constexpr CommandId kStyles[] = {CommandId::Bold, CommandId::Italic, CommandId::Underline};
constexpr CommandId kElements[] = {CommandId::SceneHeading,  CommandId::Action,   CommandId::Character,
                                   CommandId::Parenthetical, CommandId::Dialogue, CommandId::Transition};

using Command = std::function<void(Session&, std::mt19937&)>;

int Below(std::mt19937& random, int limit) {
    return limit <= 0 ? 0 : static_cast<int>(random() % static_cast<unsigned>(limit));
}

/// The offset, or the start of the embedded object that it lies inside: no click or key puts the caret there.
int OutsideEmbeds(Session& session, int offset) {
    PWSPText& text = session.Text();
    return offset - (text.GetEmbedRefAt(offset) && text.GetEmbedRefAt(offset) == text.GetEmbedRefAt(offset - 1));
}

int AnyOffset(Session& session, std::mt19937& random) {
    return OutsideEmbeds(session, Below(random, session.Text().GetLength() + 1));
}

void SelectSome(Session& session, std::mt19937& random) {
    const int start = AnyOffset(session, random);
    int end = std::min(start + Below(random, 40), session.Text().GetLength());
    end -=
        session.Text().GetEmbedRefAt(end) && session.Text().GetEmbedRefAt(end) == session.Text().GetEmbedRefAt(end - 1);
    session.Select(start, std::max(start, end));
}

const std::vector<Command> kCommands{
    // Typing, with Enter and Tab, where the caret is.
    [](Session& s, std::mt19937& r) {
        s.Select(AnyOffset(s, r));
        constexpr const char* kKeys[] = {"wheel", " stop", "\n", "\t", "\nint. loft\nDust.", "\n\tMARA\nNo."};
        Type(s, kKeys[Below(r, std::size(kKeys))]);
    },
    // Backspace and Delete, often across the end of a paragraph.
    [](Session& s, std::mt19937& r) {
        const PWRange paragraph = s.Text().GetParagraphRange(AnyOffset(s, r));
        s.Select(Below(r, 2) ? paragraph.start : OutsideEmbeds(s, std::max(paragraph.start, paragraph.end - 1)));
        for (int count = 1 + Below(r, 3); count > 0; --count)
            Press(s, Below(r, 2) ? PWKey(KeyCode::Backspace) : PWKey(KeyCode::ForwardDelete));
    },
    // Delete over a selection that may run through several elements.
    [](Session& s, std::mt19937& r) {
        SelectSome(s, r);
        Press(s, PWKey(KeyCode::ForwardDelete));
    },
    // Cut, and paste elsewhere.
    [](Session& s, std::mt19937& r) {
        SelectSome(s, r);
        s.pane->ExecuteCommand(CommandId::Cut);
        s.Select(AnyOffset(s, r));
        s.pane->ExecuteCommand(CommandId::Paste);
    },
    // Copy of several paragraphs, pasted over a selection.
    [](Session& s, std::mt19937& r) {
        SelectSome(s, r);
        s.pane->ExecuteCommand(CommandId::Copy);
        SelectSome(s, r);
        s.pane->ExecuteCommand(CommandId::Paste);
    },
    [](Session& s, std::mt19937& r) {
        s.Select(AnyOffset(s, r));
        s.pane->ExecuteCommand(kElements[Below(r, std::size(kElements))]);
    },
    [](Session& s, std::mt19937& r) {
        SelectSome(s, r);
        PWEngineCmdHandler(s.Text()).HandleCommand(kStyles[Below(r, std::size(kStyles))]);
    },
    [](Session& s, std::mt19937& r) {
        constexpr const char* kWords[][2] = {{"wheel", "mill-wheel"}, {"the", "a"}, {"MARA", "MARA ANN"}, {"i", ""}};
        const auto& [find, replacement] = kWords[Below(r, std::size(kWords))];
        PaneFindReplace(*s.pane).ReplaceAll(FindQuery{find, false, false}, replacement);
    },
    [](Session& s, std::mt19937& r) {
        s.Select(AnyOffset(s, r));
        s.pane->ExecuteCommand(CommandId::DualDialogue);
    },
    [](Session& s, std::mt19937& r) {
        SelectSome(s, r);
        ScriptCommands(*s.document).MarkRevised();
    },
    [](Session& s, std::mt19937& r) {
        SelectSome(s, r);
        ScriptCommands(*s.document).NewScriptNote(true);
    },
    [](Session& s, std::mt19937& r) {
        PWScriptNoteMgr& notes = *s.Text().GetScriptNoteMgr();
        std::vector<int> ids;
        for (const auto& entry : notes.GetNotesMap())
            ids.push_back(entry.first);
        if (!ids.empty())
            notes.DeleteNote(ids[Below(r, static_cast<int>(ids.size()))]);
    },
    // Tagging the selection, as the tag popover does.
    [](Session& s, std::mt19937& r) {
        SelectSome(s, r);
        PWTagManager& tags = s.Script().AccessTagManager();
        const PWUndoRecorder step(s.Script(), undokinds::kAddTag);
        const PWUUID category = tags.FindCategoryByName(Below(r, 2) ? "Props" : "Cast Members", false)->Id();
        PWUUID tag = tags.FindDefinitionIdByLabel("lamp", category);
        if (tag.IsNil())
            tag = tags.CreateDefinition("lamp", category);
        tags.TagRange(tag, s.Text().GetSelectionOffsets(), true);
    },
    [](Session& s, std::mt19937& r) {
        PWTagManager& tags = s.Script().AccessTagManager();
        const auto tagged = tags.GetTaggedRanges(s.Text().GetWholeRange());
        if (tagged.empty())
            return;
        const PWTaggedRange chosen = *std::next(tagged.begin(), Below(r, static_cast<int>(tagged.size())));
        const PWUndoRecorder step(s.Script(), undokinds::kDeleteTag);
        tags.UntagRange(PWRange(chosen.range.start, chosen.range.end), chosen.tag);
    },
    [](Session& s, std::mt19937& r) {
        s.Select(AnyOffset(s, r));
        Below(r, 2) ? ScriptCommands(*s.document).AddAlt() : ScriptCommands(*s.document).RemoveAlt();
    },
    // Numbering the scenes anew, or keeping the numbers there are.
    [](Session& s, std::mt19937& r) {
        ScriptCommands(*s.document).NumberScenes(*s.Element(ElementType::SceneHeading), Below(r, 2), "1", false);
    },
    // The case and the paragraph's format over a selection that may run through several elements.
    [](Session& s, std::mt19937& r) {
        constexpr CommandId kFormats[] = {CommandId::ToggleCase, CommandId::PlainText, CommandId::AllCaps,
                                          CommandId::PageBreak, CommandId::SpaceBefore2};
        SelectSome(s, r);
        PWEngineCmdHandler(s.Text()).HandleCommand(kFormats[Below(r, std::size(kFormats))]);
    },
    // A scene cut, or copied, and pasted after another one, or at the caret through the pane's paste.
    [](Session& s, std::mt19937& r) {
        const int count = s.Script().GetSceneCount();
        if (count == 0)
            return;
        const std::vector<PWScene> scenes{s.Script().GetScene(Below(r, count))};
        if (Below(r, 2))
            CutScenes(s.Script(), scenes);
        else
            CopyScenes(s.Script(), scenes);
        if (Below(r, 2)) {
            PasteScenes(s.Script(), Below(r, s.Script().GetSceneCount() + 1) - 1);
        } else {
            s.Select(AnyOffset(s, r));
            s.pane->ExecuteCommand(CommandId::Paste);
        }
    },
    // A scene omitted, or brought back.
    [](Session& s, std::mt19937& r) {
        s.Select(AnyOffset(s, r));
        ScriptCommands(*s.document).ToggleOmitScene();
    },
};

void Session::Run(const Step& step) {
    std::mt19937 random(step.seed);
    kCommands[static_cast<std::size_t>(step.command) % kCommands.size()](*this, random);
    Text().EndEditDualDialogue();
}

/// Where the two first differ, a few lines of each.
std::string Difference(const std::string& now, const std::string& expected) {
    const auto lines = [](const std::string& text) {
        std::vector<std::string> split;
        for (std::size_t start = 0; start < text.size();) {
            const std::size_t end = std::min(text.find('\n', start), text.size());
            split.push_back(text.substr(start, end - start));
            start = end + 1;
        }
        return split;
    };
    const auto have = lines(now), want = lines(expected);
    std::size_t first = 0;
    while (first < have.size() && first < want.size() && have[first] == want[first])
        ++first;
    std::string text;
    for (const auto* side : {&have, &want}) {
        text += side == &have ? "has:\n" : "instead of:\n";
        for (std::size_t line = first > 2 ? first - 2 : 0; line < std::min(side->size(), first + 4); ++line)
            text += (*side)[line] + '\n';
    }
    return text;
}

/// What went wrong with the steps, or nothing.
std::optional<std::string> Fault(const Steps& steps, Strictness strictness = Strictness::Content) {
    Session session;
    const std::string start = session.State(strictness);
    const std::string startFile = SaveToString(*session.document);
    for (const Step& step : steps)
        session.Run(step);
    const std::string end = session.State(strictness);
    const std::string endFile = SaveToString(*session.document);

    for (const auto& [which, file] : {std::pair{"start", &startFile}, std::pair{"end", &endFile}}) {
        const std::string saved = Comparable(*file, strictness);
        if (const std::string again = Comparable(SaveToString(*OpenScript(*file)), strictness); again != saved)
            return fmt::format("the {} reopens otherwise\n{}", which, Difference(again, saved));
    }

    int undone = 0;
    for (; session.History().CanUndo(); ++undone)
        session.History().Undo();
    if (const std::string now = session.State(strictness); now != start)
        return fmt::format("after {} undos\n{}", undone, Difference(now, start));
    while (session.History().CanRedo())
        session.History().Redo();
    if (const std::string now = session.State(strictness); now != end)
        return "after redo\n" + Difference(now, end);
    return std::nullopt;
}

Steps RandomSteps(unsigned seed, int count) {
    std::mt19937 random(seed);
    Steps steps;
    for (int index = 0; index < count; ++index)
        steps.push_back({Below(random, static_cast<int>(kCommands.size())), static_cast<unsigned>(random())});
    return steps;
}

/// The fewest of the steps, in their order, that still go wrong: each is dropped in turn while the fault stays.
Steps Shrink(Steps steps) {
    for (std::size_t index = steps.size(); index-- > 0;) {
        Steps fewer = steps;
        fewer.erase(fewer.begin() + static_cast<std::ptrdiff_t>(index));
        if (Fault(fewer))
            steps = std::move(fewer);
    }
    return steps;
}

std::string Describe(const Steps& steps) {
    std::string text;
    for (const Step& step : steps)
        text += fmt::format("{{{}, {}u}}, ", step.command, step.seed);
    return text;
}

class UndoRoundTripTest : public testing::Test {
protected:
    UndoRoundTripTest() { InstallXMLFormat(); }

    FakePlatform platform;
    ScopedPreferences preferences;
    DrivenScheduler scheduler;
};

// Each was found by the random runs and shrunk to its fewest steps.
struct FoundCase {
    const char* name;
    Steps steps;
};
const FoundCase kFoundCases[] = {
    {"a cut by alternate lines pasted elsewhere", {{3, 2u}}},
    {"a copy over alternate lines pasted over a selection", {{4, 2u}}},
    {"Delete over a selection, a cut and a paste", {{2, 2081981515u}, {3, 2141303910u}, {4, 2520273834u}}},
    {"a note taken into dual dialogue, redone",
     {{7, 4153286348u}, {5, 2145237266u}, {2, 3761371696u}, {0, 4110082042u}, {8, 998980059u}}},
    {"a tag's last use untagged while an alternate line carries it",
     {{17, 1565348188u}, {7, 32397368u}, {14, 1358173078u}, {13, 2124524961u}}},
    // Two notes made in the same second on what became one range: redone, the one re-anchored later came first.
    {"two notes on one range, one of them moved, redone",
     {{17, 208632717u}, {5, 2722644943u}, {18, 1789891116u}, {10, 2816268338u}, {3, 2999579464u}, {2, 3473876205u}}},
    // The omission's words took the tag of the heading's end; untagging them kept the hidden words' marks, whose
    // element was gone, so they were not there once saved and opened.
    {"the words of an omitted scene untagged, saved and opened",
     {{12, 846424180u},
      {12, 1383954409u},
      {0, 3486554988u},
      {2, 1117324646u},
      {13, 2641632695u},
      {17, 2648968582u},
      {18, 520005121u},
      {1, 753358737u},
      {18, 1368797355u},
      {13, 215554383u}}},
    {"a pasted scene omitted and its omission untagged, saved and opened",
     {{1, 1740542870u},
      {7, 2109040321u},
      {7, 2700649811u},
      {7, 656973357u},
      {17, 2046505004u},
      {4, 3554713572u},
      {0, 203494873u},
      {5, 1891710381u},
      {12, 3137049559u},
      {18, 3885997443u},
      {13, 4021684203u}}},
    // An omitted scene's object kept the element of the words it stood in for, and the parenthesis typed after it took
    // that element once the table no longer held it.
    {"a parenthesis after omitted scenes whose tag was taken away, saved and opened",
     {{7, 2976739138u},
      {17, 4093379357u},
      {18, 2472697964u},
      {3, 1709251834u},
      {13, 516128112u},
      {18, 3646304355u},
      {13, 2086911810u},
      {18, 430350371u},
      {0, 3460104900u},
      {12, 2387391305u},
      {18, 1295718765u},
      {18, 3914210747u},
      {13, 1976918411u},
      {18, 1615811867u},
      {17, 1474630422u},
      {18, 452005330u},
      {3, 3759141172u},
      {1, 1543716181u},
      {5, 4251617330u}}},
    // A dialogue line holding omitted scenes' objects was put aside as an alternate: saved, the alternate kept the
    // words around the hidden scenes but not the scenes.
    {"an omitted scene's line put aside as an alternate, saved and opened",
     {{0, 3026754878u},  {4, 3684778861u},  {14, 1344472277u}, {2, 1904617739u},  {2, 327838801u},
      {4, 4075508027u},  {2, 2405431703u},  {18, 1198601891u}, {3, 1524169833u},  {3, 930243315u},
      {17, 2733659422u}, {17, 2532884244u}, {5, 3035962253u},  {14, 3396728393u}, {0, 1239896682u},
      {0, 2712006490u},  {1, 3844253414u},  {3, 601856666u},   {5, 1427030501u},  {14, 3957303394u}}},
};

TEST_F(UndoRoundTripTest, FoundCasesUndoAndRedoExactly) {
    for (const auto& [name, steps] : kFoundCases) {
        const auto fault = Fault(steps);
        EXPECT_FALSE(fault) << name << ": " << *fault;
    }
}

// These hold paragraphs' identifiers and the table of tag uses to the same.
const FoundCase kFoundStrictCases[] = {
    // The mark after the block is a run of its own and took an element that no saved text carried.
    {"a tag over a block of dual dialogue, saved and opened", {{12, 1u}}},
};

TEST_F(UndoRoundTripTest, FoundCasesKeepIdentifiersAndTagUses) {
    for (const auto& [name, steps] : kFoundStrictCases) {
        const auto fault = Fault(steps, Strictness::Everything);
        EXPECT_FALSE(fault) << name << ": " << *fault;
    }
}

TEST_F(UndoRoundTripTest, EveryCommandAloneUndoesAndRedoesExactly) {
    for (int command = 0; command < static_cast<int>(kCommands.size()); ++command) {
        for (unsigned seed = 1; seed <= 2; ++seed) {
            const Steps steps{{command, seed}};
            const auto fault = Fault(steps);
            EXPECT_FALSE(fault) << Describe(steps) << *fault;
        }
    }
}

TEST_F(UndoRoundTripTest, RandomRunsOfCommandsUndoToTheStartAndRedoToTheEnd) {
    for (unsigned seed = 1; seed <= 6; ++seed) {
        const Steps steps = RandomSteps(seed, 20);
        if (Fault(steps)) {
            const Steps shortest = Shrink(steps);
            ADD_FAILURE() << "seed " << seed << ", shortest: " << Describe(shortest) << *Fault(shortest);
        }
    }
}

} // namespace
