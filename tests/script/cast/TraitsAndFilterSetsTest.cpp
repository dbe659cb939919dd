#include "script/PWScript.h"
#include "script/cast/PWFilterSets.h"
#include "script/cast/PWTraitManager.h"
#include "tests/script/support/ScriptFixture.h"

namespace {

PWUUID Id(int n) {
    PWUUID::Bytes bytes{};
    bytes[15] = static_cast<std::uint8_t>(n);
    return PWUUID(bytes);
}

TEST(TraitManagerTest, NamesCompareIgnoringCaseAndValuesAreTrimmed) {
    PWTraitManager traits;
    EXPECT_TRUE(traits.AddTrait("Role"));
    EXPECT_FALSE(traits.AddTrait("ROLE"));
    EXPECT_FALSE(traits.AddTrait(""));
    EXPECT_TRUE(traits.AddTrait("Age"));
    EXPECT_EQ(traits.GetTraitNames(), (std::vector<std::string>{"Age", "Role"}));

    traits.SetTraitValue(PWTraitAttribute(" Lead\t\r"), "role", "ANNA");
    traits.SetTraitValue(PWTraitAttribute("lead"), "Role", "BEN");
    traits.SetTraitValue(PWTraitAttribute("Extra"), "Role", "CAT");
    EXPECT_EQ(traits.GetTraitValue("ANNA", "Role"), "Lead");
    EXPECT_EQ(traits.GetTraitValue("BEN", "Role"), "Lead"); // One value, whatever its letter case.
    EXPECT_EQ(traits.GetTraitAttributes("Role"),
              (std::vector<PWTraitAttribute>{PWTraitAttribute("Extra"), PWTraitAttribute("Lead")}));

    EXPECT_FALSE(traits.RenameTrait("Role", "age"));
    EXPECT_TRUE(traits.RenameTrait("Role", "Part"));
    EXPECT_EQ(traits.GetTraitValue("ANNA", "part"), "Lead");
    EXPECT_EQ(traits.GetTraitName("PART"), "Part");
    EXPECT_TRUE(traits.RemoveTrait("Part"));
    EXPECT_FALSE(traits.RemoveTrait("Part"));
    EXPECT_EQ(traits.GetTraitValue("ANNA", "Part"), "");
    EXPECT_TRUE(traits.GetHolders().empty());
}

TEST(TraitManagerTest, IdsReadFromAFileAreTranslatedWhereTheyCollide) {
    PWTraitManager traits;
    traits.AddTrait("Role", Id(1));
    traits.AddTraitAttribute(PWTraitAttribute("Lead"), Id(2), "Role");
    // A second file: the same trait under another id, an attribute under an id already taken.
    traits.ResetIdMaps();
    traits.AddTrait("role", Id(7));
    traits.AddTrait("Gender", Id(1));
    traits.AddTraitAttribute(PWTraitAttribute("F"), Id(2), "Gender");
    traits.AssignHolderAttribute(Id(2), "ANNA");
    EXPECT_EQ(traits.GetTraitValue("ANNA", "Gender"), "F");
    EXPECT_EQ(traits.GetTraitValue("ANNA", "Role"), "");
    EXPECT_NE(traits.FindTrait("Gender")->id, Id(1));
    // A holder keeps the first value it is given for a trait.
    traits.AddTraitAttribute(PWTraitAttribute("M"), Id(9), "Gender");
    traits.AssignHolderAttribute(Id(9), "ANNA");
    EXPECT_EQ(traits.GetTraitValue("ANNA", "Gender"), "F");

    PWTraitManager combined;
    combined.AddTrait("Gender");
    combined.Merge(traits);
    EXPECT_EQ(combined.GetTraitValue("ANNA", "gender"), "F");
    EXPECT_EQ(combined.GetTraitNames(), (std::vector<std::string>{"Gender", "Role"}));
}

TEST(TraitManagerTest, BuiltInTraitsHaveTheSameIdsInEveryScript) {
    PWTraitManager first;
    PWTraitManager second;
    first.AddDefaultTraits({{"Role", 50, "TraitColumnType"}, {"Mood", 50, "TraitColumnType"}, {"Scenes", 60, ""}});
    second.AddDefaultTraits({{"Role", 50, "TraitColumnType"}});
    EXPECT_EQ(first.GetTraitNames(), (std::vector<std::string>{"Mood", "Role"}));
    EXPECT_EQ(first.FindTrait("Role")->id, second.FindTrait("Role")->id);
    EXPECT_NE(PWTraitManager::GetBuiltInTraitID("Role"), PWTraitManager::GetBuiltInTraitID("Age"));
}

TEST_F(ScriptTest, ARenamedCharacterKeepsItsTraits) {
    PWScript& script = Script();
    script.GetTraitManager().AddTrait("Role");
    script.GetTraitManager().SetTraitValue(PWTraitAttribute("Lead"), "Role", "BOB");
    script.RenameCharacter("bob", "Robert");
    EXPECT_EQ(script.GetTraitManager().GetTraitValue("ROBERT", "Role"), "Lead");
    EXPECT_EQ(script.GetTraitManager().GetTraitValue("BOB", "Role"), "");

    EXPECT_EQ(script.GetFilterSetManager(kInclusivityFilterSets), nullptr);
    PWFilterSetManagerBase* stored =
        script.AddFilterSetManager(kInclusivityFilterSets, std::make_unique<PWNavCharacterFilterSetManager>());
    EXPECT_NE(stored, nullptr);
    EXPECT_EQ(script.AddFilterSetManager(kInclusivityFilterSets, std::make_unique<PWNavCharacterFilterSetManager>()),
              nullptr);
    EXPECT_EQ(script.GetFilterSetManager(kInclusivityFilterSets), stored);
}

TEST(FilterSetTest, ConditionsDifferingOnlyInValueShareAHashButDiffer) {
    const PWFilter role("Trait", 1, "Role", nullptr);
    const PWFilter age("Trait", 1, "Age", nullptr);
    EXPECT_EQ(PWFilterHash()(role), PWFilterHash()(age));
    EXPECT_FALSE(PWFilterEqual()(role, age));
    EXPECT_TRUE(PWFilterEqual()(role, PWFilter("Trait", 1, "Role", std::make_shared<PWFilter>("Lead"))));
    // FNV-1a of ":0:".
    EXPECT_EQ(PWFilterHash()(PWFilter()), 0x20cde067U);
}

TEST(FilterSetTest, StoringAnEqualSetLeavesOneCopyThatIsCurrent) {
    PWNavCharacterFilterSetManager sets;
    EXPECT_EQ(sets.GetCurrent(), nullptr);
    const PWFilterSet lead{PWFilter("Trait", 0, "Role", std::make_shared<PWFilter>("Lead")),
                           PWFilter("Count", 0, "MIN", std::make_shared<PWFilter>("2"))};
    const PWFilterSet age{PWFilter("Trait", 0, "Age", nullptr)};
    sets.Store(lead);
    sets.Store(age);
    const PWFilterSet leadAgain{PWFilter("Count", 0, "MIN", std::make_shared<PWFilter>("3")),
                                PWFilter("Trait", 0, "Role", nullptr)};
    const PWFilterSet* current = sets.Store(leadAgain);
    ASSERT_EQ(sets.GetAll().size(), 2U);
    EXPECT_EQ(sets.GetCurrent(), current);
    EXPECT_EQ(sets.GetAll().front(), lead);
    EXPECT_EQ(sets.GetAll().front().GetFilters().front().match->value, "3");
    EXPECT_NE(sets.Find(age), nullptr);
    EXPECT_EQ(sets.Find(PWFilterSet{PWFilter("Trait", 2, "Age", nullptr)}), nullptr);
}

} // namespace
