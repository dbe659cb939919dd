#include "core/color/PWColorUtils.h"
#include "script/alternates/PWAltManager.h"
#include "script/scenes/OmittedScenes.h"
#include "script/scenes/PWEmbeddedOmittedScene.h"
#include "script/tags/PWTagModeStackToggle.h"
#include "script/tags/PWTagmarkNode.h"
#include "script/tags/TagRuns.h"
#include "script/undo/ScriptUndoKinds.h"
#include "tests/core/support/NotificationLog.h"
#include "tests/script/support/AnnotatedScriptTest.h"
#include "text/scraps/PWEngineScrapText.h"

#include <fmt/format.h>

#include <functional>
#include <map>
#include <set>

namespace {

class TagsTest : public AnnotatedScriptTest {
protected:
    /// All that the manager holds, and what the text carries.
    [[nodiscard]] Strings State() {
        Strings lines = TaggedWords();
        for (const auto& [id, category] : Tags().GetCategories())
            lines.push_back(fmt::format("{} {}", category.Name(), category.GetSortOrder()));
        for (const auto& [id, tag] : Tags().GetDefinitions())
            lines.push_back(fmt::format("{} {} > {}", tag.Label(), tag.GetNumber(), tag.GetLinksToolTipString(Tags())));
        for (const auto& [id, tags] : Tags().GetElements())
            lines.push_back(fmt::format("{}: {} {}", id, tags.size(), Tags().GetElementsInUse().contains(id)));
        return lines;
    }
};

TEST_F(TagsTest, NamesAreTrimmedAndUniqueWhateverTheirCase) {
    EXPECT_EQ(Tags().GetCategories().size(), 29u);
    const PWUUID boats = Tags().CreateCategory("  Boats\t", {});
    EXPECT_EQ(Tags().FindCategory(boats)->Name(), "Boats");
    EXPECT_EQ(Tags().FindCategory(boats)->GetSortOrder(), 30);
    EXPECT_TRUE(Tags().CreateCategory("BOATS", {}).IsNil());
    EXPECT_TRUE(Tags().CreateCategory(" ", {}).IsNil());
    for (const char* expected : {"Props_1", "Props_2"}) {
        const PWTagCategory copy("Props", PWUUIDTools::CreateUUID(), {}, PWTagManager::kNext);
        Tags().AddCategoryCopy(copy);
        EXPECT_EQ(Tags().FindCategory(copy.Id())->Name(), expected);
    }

    const PWUUID oar = Tags().CreateDefinition("Oar ", boats);
    const PWUUID sail = Tags().CreateDefinition("Sail", boats);
    EXPECT_TRUE(Tags().CreateDefinition("oar", boats).IsNil());
    EXPECT_FALSE(Tags().CreateDefinition("oar", Category("Props")).IsNil());
    EXPECT_FALSE(Tags().EditDefinition("OAR", sail, boats, {}));
    EXPECT_TRUE(Tags().EditDefinition("OAR", oar, boats, {}));
}

TEST_F(TagsTest, OverlappingTagsKeepTheirWordsAndTheFirstCategoryDecidesTheLook) {
    Tag("a red umbrella", "Brolly");
    Tag("Ann opens a red", "Ann", "Cast Members");
    EXPECT_EQ(TaggedWords(), (Strings{"Ann: Ann opens a red", "Brolly: a red umbrella"}));
    EXPECT_EQ(Tags().GetTaggedRanges(RangeOf("umbrella")).begin()->range, RangeOf("a red umbrella"));
    const auto shared = static_cast<TagElementId>(Text().GetFontDesc(RangeOf("red")).GetTagNumber());
    EXPECT_EQ(Tags().GetElementCategory(shared)->Name(), "Cast Members");
}

TEST_F(TagsTest, ATaggedStretchIsFoundWholeHoweverLittleOfItTheRangeHolds) {
    std::string before, after;
    for (int sentence = 0; sentence < 20; ++sentence) {
        before += "The rain keeps falling on the roof. ";
        after += "Water runs down the long window pane. ";
    }
    Load({{"Action", before}, {"Action", "Ann opens a red umbrella indoors."}, {"Action", after}});
    Tags().FinishReading();
    // Runs of their own inside the stretch, and paragraphs, do not break it; the length takes several looks.
    Text().SetFontDesc(PWFontDesc::StyleExactly(PWStyleBits::Bold), PWRangeSpec(RangeOf("red")), false, false);
    Text().SetFontDesc(PWFontDesc::StyleExactly(PWStyleBits::Italic), PWRangeSpec(RangeOf("roof")), false, false);
    const int length = Text().GetLength();
    const PWRange wide(10, length - 10);
    const PWUUID across = Tags().CreateDefinition("Across", Category("Props"));
    Tags().TagRange(across, wide, false);
    const PWUUID split = Tag("umbrella", "Split");
    Tags().TagRange(split, RangeOf("indoors"), false);
    Tag("red umbrella", "Inner");
    Tag("Ann opens a ", "Touching");

    const auto labelled = [&](const PWRange& range) {
        std::vector<std::pair<std::string, PWRange>> found;
        for (const PWTaggedRange& tagged : Tags().GetTaggedRanges(range))
            found.emplace_back(Tags().FindDefinition(tagged.tag)->Label(), tagged.range);
        std::ranges::sort(found);
        return found;
    };
    using Found = std::vector<std::pair<std::string, PWRange>>;
    EXPECT_EQ(labelled(RangeOf("red umbrella")),
              (Found{{"Across", wide}, {"Inner", RangeOf("red umbrella")}, {"Split", RangeOf("umbrella")}}));
    // At either end of the stretch, and where nothing but the one tag lies.
    EXPECT_EQ(labelled(PWRange(length - 12, length - 11)), (Found{{"Across", wide}}));
    EXPECT_EQ(labelled(PWRange(10, 11)), (Found{{"Across", wide}}));
    EXPECT_EQ(labelled(PWRange(0, 10)), Found{});
    EXPECT_EQ(labelled(RangeOf("indoors")), (Found{{"Across", wide}, {"Split", RangeOf("indoors")}}));
}

TEST_F(TagsTest, LinkedTagsComeAlongOnceEach) {
    std::vector<PWUUID> ring;
    for (const char* label : {"A", "B", "C"})
        ring.push_back(Tags().CreateDefinition(label, Category("Props")));
    for (std::size_t index = 0; index < ring.size(); ++index)
        Tags().AddLink(ring[index], ring[(index + 1) % ring.size()]);
    EXPECT_EQ(Tags().GetElementInstances(Tags().TagRange(ring[0], RangeOf("dog"), true)),
              (std::vector{ring[1], ring[2], ring[0]}));
}

TEST_F(TagsTest, UntaggingTheLastUseDeletesTheTag) {
    const PWUUID tag = Tag("umbrella", "Brolly");
    Tag("gate", "Brolly");
    Tag("gate", "Gate");
    Tags().UntagScene(2, tag);
    Tags().UntagScene(0, tag);
    EXPECT_NE(Tags().FindDefinition(tag), nullptr);
    Tags().UntagRange(RangeOf("gate"), tag);
    EXPECT_EQ(Tags().FindDefinition(tag), nullptr);
    EXPECT_EQ(TaggedWords(), Strings{"Gate: gate"});
}

TEST_F(TagsTest, EveryChangeUndoesAndRedoesExactly) {
    const PWUUID brolly = Tag("red umbrella", "Brolly");
    const PWUUID lamp = Tag("lamp", "Lamp");
    const PWUUID dog = Tag("dog", "Dog", "Animals");
    Tags().AddLink(dog, lamp);
    Tags().AddLink(dog, brolly);
    const int block = Text().InsertDualDialogue(PWRangeSpec(OffsetOf("ANN")));

    const std::function<void()> changes[] = {
        [&] { Tags().TagRange(dog, RangeOf("a red"), true); },
        [&] {
            Tags().TagRange(dog, {block, block + 2}, false);
        },
        [&] { Tags().EditDefinition("Hound", dog, Category("Stunts"), {lamp}); },
        [&] { Tags().SwapCategoryOrder(Category("Props"), Category("Music")); },
        [&] { Tags().MergeDefinition(brolly, lamp); },
        [&] { Tags().UntagScene(1, dog); },
        [&] { Tags().DeleteDefinition(lamp); },
        [&] { Tags().RemoveCategoryAndDefinitions(Category("Animals")); },
        [&] { Tags().RemoveAll(); },
    };
    for (const auto& change : changes) {
        SCOPED_TRACE(&change - changes);
        const Strings before = State();
        {
            const PWUndoRecorder step(Script(), undokinds::kEditTag);
            change();
        }
        const Strings after = State();
        EXPECT_NE(after, before);
        History().Undo();
        EXPECT_EQ(State(), before);
        History().Redo();
        EXPECT_EQ(State(), after);
        History().Undo();
    }
}

TEST_F(TagsTest, WhatIsSavedCoversAlternatesAndLeavesUndoItsElements) {
    const PWUUID tag = Tag("umbrella", "Brolly");
    const auto alternate = Text().CopyRangeToTemporaryText(RangeOf("Bad luck"));
    const TagElementId inAlternate = Tags().TagRangeOfText(*alternate, tag, {0, 3}, false);
    Text().GetAltManager().Add(alternate);
    {
        const PWUndoRecorder step(Text(), UndoKind::Clear);
        Text().DeleteText(RangeOf("red umbrella"));
    }
    EXPECT_EQ(Tags().GetElementsInUse(), (PWTagManager::Elements{{inAlternate, {tag}}}));
    History().Undo();
    EXPECT_EQ(TaggedWords(), Strings{"Brolly: umbrella"});
}

// An alternate made from a tagged line carries the line's elements: untagging the line takes the mark from the
// alternate too, as one step with it, rather than leave it an element that the table no longer holds.
TEST_F(TagsTest, UntaggingALineUntagsTheAlternateThatSharesItsElement) {
    const PWUUID tag = Tag("umbrella", "Brolly");
    const int id = Text().GetAltManager().Add(Text().CopyRangeToTemporaryText(RangeOf("a red umbrella")));
    const auto alternateElement = [&] {
        const PWStyledText& alternate = *Text().GetAltManager().Get(id);
        return static_cast<TagElementId>(alternate.GetFontDesc(PWRangeSpec(7, 8)).GetTagNumber());
    };
    const TagElementId shared = alternateElement();
    ASSERT_NE(shared, kNoTagElement);
    {
        const PWUndoRecorder step(Script(), undokinds::kDeleteTag);
        Tags().UntagRange(RangeOf("umbrella"), tag);
    }
    EXPECT_EQ(Tags().FindDefinition(tag), nullptr);
    EXPECT_EQ(alternateElement(), kNoTagElement);
    History().Undo();
    EXPECT_EQ(alternateElement(), shared);
    EXPECT_EQ(Tags().GetElementInstances(shared), std::vector{tag});
    History().Redo();
    EXPECT_EQ(alternateElement(), kNoTagElement);
}

// An omitted scene's hidden words keep their marks. Once their element is gone from the table they must lose them too,
// undoably, or the file would list a mark that it drops when opened again.
TEST_F(TagsTest, DeletingATagTakesItsMarksFromOmittedScenes) {
    const PWUUID tag = Tag("gate", "Gate");
    {
        const PWUndoRecorder step(Text(), undokinds::kOmitScene);
        Script().GetScene(1).Omit();
    }
    const auto hidden = [&] {
        std::set<TagElementId> ids;
        ForEachOmittedScene(Text(), Text().GetWholeRange(),
                            [&](const PWEmbeddedOmittedScene& scene) { CollectElementIds(*scene.GetText(), ids); });
        return ids;
    };
    const std::set<TagElementId> marked = hidden();
    ASSERT_EQ(marked.size(), 1U);
    {
        const PWUndoRecorder step(Script(), undokinds::kDeleteTag);
        Tags().DeleteDefinition(tag);
    }
    EXPECT_TRUE(hidden().empty());
    History().Undo();
    EXPECT_EQ(hidden(), marked);
    EXPECT_EQ(Tags().GetElementInstances(*marked.begin()), std::vector{tag});
    History().Redo();
    EXPECT_TRUE(hidden().empty());
}

// A paragraph mark is saved without a format of its own, so an element that only marks carry would be listed in the
// file and gone once it is opened again.
TEST_F(TagsTest, AnElementThatOnlyParagraphMarksCarryIsNotInUse) {
    const PWUUID tag = Tags().CreateDefinition("Gate", Category("Props"));
    const PWRange dialogue = Text().GetParagraphRange(RangeOf("Bad luck.").start);
    const TagElementId marked = Tags().TagRange(tag, {dialogue.end - 1, dialogue.end}, false);
    const TagElementId worded = Tags().TagRange(tag, Text().GetParagraphRange(RangeOf("Mind").start), false);
    ASSERT_NE(marked, kNoTagElement);
    EXPECT_EQ(Tags().GetElementsInUse(), (PWTagManager::Elements{{worded, {tag}}}));

    Text().DeleteText(RangeOf("Mind the lamp."));
    EXPECT_TRUE(Tags().GetElementsInUse().empty());
}

TEST_F(TagsTest, PastingKeepsTheTargetsCategoryAndUsesItsTagOfThatLabel) {
    const PWUUID props = Category("Props");
    Tag("umbrella", "Brolly");
    const auto scrap = Text().CopyToScrap(RangeOf("red umbrella"));

    TestScript target;
    PWTagManager& tags = target.script.AccessTagManager();
    tags.AddCategory("Things", props, PWFontDesc::TextColor(palette::kMint));
    tags.CreateDefinition("BROLLY", props);
    target.script.GetText()->PasteScrap(*scrap, PWRangeSpec(0));

    EXPECT_EQ(TaggedWords(target.script), Strings{"BROLLY: umbrella"});
    EXPECT_EQ(tags.FindCategory(props)->Name(), "Things");
    EXPECT_EQ(tags.FindCategory(props)->AccessFontDesc().GetTextColor(), palette::kMint);
}

TEST_F(TagsTest, FreeIdsAreUsedOnceTheHighestHasBeen) {
    const PWUUID tag = Tag("dog", "Dog");
    Tags().AddToElement(65535, tag);
    EXPECT_EQ(Tags().TagRange(tag, RangeOf("gate"), false), 2);
    EXPECT_EQ(Tags().TagRange(tag, RangeOf("lamp"), false), 3);
    // An id freed below the last one given is the lowest free again.
    const PWUUID other = Tag("barks", "Barks");
    Tags().UntagRange(RangeOf("barks"), other);
    Tags().UntagRange(RangeOf("dog"), tag);
    EXPECT_EQ(Tags().TagRange(tag, RangeOf("Ann"), false), 1);
    EXPECT_EQ(Tags().TagRange(tag, RangeOf("umbrella"), false), 4);
}

TEST(TagModeTest, AToggleRestoresTheModeAndDisablingEndsIt) {
    PWTagManager::SetInTagMode(true);
    {
        const PWTagModeStackToggle toggle;
        EXPECT_FALSE(PWTagManager::InTagMode());
    }
    EXPECT_TRUE(PWTagManager::InTagMode());
    PWTagManager::SetTagsEnabled(false);
    PWTagManager::ToggleTagMode();
    PWTagManager::SetTagsEnabled(true);
    EXPECT_FALSE(PWTagManager::InTagMode());
}

// ---- Tagmark

struct Node : PWTagmarkNode {
    using Attributes = std::map<std::string_view, std::string>;

    Nodes GetChildren(std::string_view wanted) const override {
        Nodes found;
        std::ranges::copy_if(children, std::back_inserter(found), [&](auto& child) { return child->name == wanted; });
        return found;
    }
    std::string GetAttribute(std::string_view key) const override {
        return attributes.contains(key) ? attributes.at(key) : "";
    }
    std::string GetText() const override { return GetAttribute("#text"); }
    void RemoveChild(std::string_view unwanted) override {
        std::erase_if(children, [&](auto& child) { return child->name == unwanted; });
    }

    std::string name;
    Attributes attributes;
    std::vector<std::shared_ptr<Node>> children;
};

std::shared_ptr<Node> Xml(std::string name, Node::Attributes attributes,
                          std::vector<std::shared_ptr<Node>> children = {}) {
    auto node = std::make_shared<Node>();
    node->name = std::move(name);
    node->attributes = std::move(attributes);
    node->children = std::move(children);
    return node;
}

class TagmarkTest : public AnnotatedScriptTest {
protected:
    /// Returns whether Tagmark's blocks are still in the user data.
    bool Import(std::vector<std::shared_ptr<Node>> categories) {
        const auto links = Xml("Links", {}, {Xml("Link", {{"#text", "2"}}), Xml("Link", {{"#text", "99"}})});
        const auto elements = Xml("ElementList", {},
                                  {Xml("Element", {{"Text", "Brolly"}, {"ElementID", "1"}, {"Category", "1"}}, {links}),
                                   Xml("Element", {{"Text", "Rain"}, {"ElementID", "2"}, {"Category", "2"}}),
                                   Xml("Element", {{"Text", "Stray"}, {"ElementID", "3"}, {"Category", "9"}})});
        const auto document = Xml("UserDocumentData", {},
                                  {Xml("TagmarkDocumentData", {}, {Xml("CategoryList", {}, categories), elements})});
        const auto instance = [](const char* element, const char* offset, const char* length) {
            return Xml("TagmarkElementInstance", {{"ElementID", element}, {"Offset", offset}, {"Length", length}});
        };
        const auto paragraph = Xml("UserParagraphData", {},
                                   {Xml("TagmarkParagraphData", {},
                                        {instance("1", "16", "2147483647"), instance("1", "-9", "4"),
                                         instance("1", "40", "4"), instance("2", "5", "0"), instance("3", "0", "3")})});

        Tags().ImportTagmarkDocumentData(*Xml("", {}, {document}));
        Tags().ImportTagmarkParagraphData(*Xml("", {}, {paragraph}), RangeOf("Ann opens a red umbrella indoors."));
        Tags().FinishReading();
        return !document->children.empty() || !paragraph->children.empty();
    }
};

TEST_F(TagmarkTest, BecomesTheScriptsOwnTagsWithinTheirParagraph) {
    const NotificationLog log{notifications::kDocModified};
    EXPECT_FALSE(Import({Xml("Category", {{"Text", "PROPS"}, {"ID", "1"}}),
                         Xml("Category", {{"Text", "Weather"}, {"ID", "2"}},
                             {Xml("TextColor", {{"red", "255"}, {"green", "128"}, {"blue", "0"}})})}));

    EXPECT_EQ(TaggedWords(), (Strings{"Rain: Ann opens a red umbrella indoors.", "Brolly: umbrella indoors."}));
    EXPECT_EQ(Tags().FindDefinitionByLabel("Brolly", Category("Props"), false)->GetLinksToolTipString(Tags()), "Rain");
    EXPECT_EQ(Tags().FindCategory(Category("Weather"))->AccessFontDesc().GetTextColor(), PWColor(65280, 32768, 0));
    EXPECT_FALSE(log.names.empty());
}

TEST_F(TagmarkTest, DataThatCannotBeImportedStays) {
    EXPECT_TRUE(Import({}));
    EXPECT_EQ(TaggedWords(), Strings{});
}

} // namespace
