#include "script/cast/PWCharacter.h"
#include "script/typewise/PWListAdapter.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using NameAdapter = PWDerivedListAdapter<PWNameObject, PWNameObject>;
using CharacterAdapter = PWDerivedListAdapter<PWNameObject, PWCharacter>;

std::vector<std::string> Names(const PWBaseListAdapter<PWNameObject>& list) {
    std::vector<std::string> names;
    for (int index = 0; index < list.GetCount(); ++index)
        names.push_back(list.GetAt(index)->GetName());
    return names;
}

TEST(ListAdapterTest, InsertGoesBeforeTheIndexAndRemoveTakesTheEntryAtIt) {
    std::vector<PWNameObject> entries{PWNameObject("B"), PWNameObject("C")};
    NameAdapter list(&entries);
    list.InsertAt(list.GetCount(), PWNameObject("D"));
    list.InsertAt(0, PWNameObject("A"));
    EXPECT_EQ(Names(list), (std::vector<std::string>{"A", "B", "C", "D"}));

    EXPECT_EQ(list.RemoveAt(1), 1) << "the same index now holds the entry that followed";
    EXPECT_EQ(list.GetAt(1)->GetName(), "C");
    list.RemoveAt(2);
    list.RemoveAt(2);
    list.RemoveAt(-1);
    EXPECT_EQ(Names(list), (std::vector<std::string>{"A", "C"})) << "an index without an entry removes nothing";
}

TEST(ListAdapterTest, AtAnswersNullAtTheEndAndRefusesANegativeIndex) {
    std::vector<PWNameObject> entries{PWNameObject("A"), PWNameObject("B")};
    const NameAdapter list(&entries);
    EXPECT_EQ(list.GetAt(1)->GetName(), "B");
    EXPECT_EQ(list.GetAt(2), nullptr);
    EXPECT_THROW((void)list.GetAt(-1), std::out_of_range);
}

TEST(ListAdapterTest, SortIsStable) {
    std::vector<PWNameObject> entries{PWNameObject("b"), PWNameObject("C"), PWNameObject("A"), PWNameObject("B")};
    NameAdapter list(&entries);
    list.Sort(&PWNameObject::IsNameLess);
    EXPECT_EQ(Names(list), (std::vector<std::string>{"A", "b", "B", "C"})) << "b and B compare equal without case";
}

TEST(ListAdapterTest, ACharacterListTurnsPlainNamesIntoCharactersAndKeepsCharactersWhole) {
    std::vector<PWCharacter> characters;
    CharacterAdapter list(&characters);
    list.InsertAt(list.GetCount(), PWNameObject("ANNA"));
    PWCharacter bob(PWNameObject("BOB"));
    bob.SetActor("Robert");
    list.InsertAt(list.GetCount(), bob);
    ASSERT_EQ(characters.size(), 2u);
    EXPECT_EQ(characters[0].GetName(), "ANNA");
    EXPECT_TRUE(characters[0].GetActor().empty());
    EXPECT_EQ(characters[1].GetActor(), "Robert");
}

} // namespace
