#include "core/streams/PWIStream.h"
#include "core/streams/PWMemObject.h"
#include "core/streams/PWOStream.h"
#include "script/cast/PWActor.h"
#include "script/cast/PWCastList.h"
#include "script/cast/PWCharacterHighlightList.h"
#include "script/cast/PWVoicePrefs.h"
#include "script/scenes/PWScene.h"
#include "script/scenes/PWSceneCharacterUtils.h"
#include "tests/script/support/ScriptFixture.h"

#include <gtest/gtest.h>

namespace {

using enum CastListSortOrder;

/// One letter for each member: a capital for one who speaks.
PWCastList MakeCast(std::string_view letters, CastListSortOrder order = Custom) {
    PWCastList cast;
    for (const char letter : letters)
        cast.AddCharacter({&letter, 1}, {}, letter < 'a', order);
    return cast;
}

std::string LettersOf(const PWCastList& cast) {
    std::string letters;
    for (const PWCastMember& member : cast)
        letters += static_cast<char>(member.GetName().front() + (member.IsSpeaking() ? 0 : 'a' - 'A'));
    return letters;
}

template <typename Object>
Object Restream(const Object& object) {
    PWMemObject memory;
    PWOStream(memory) << object;
    Object read;
    PWIStream(memory) >> read;
    return read;
}

TEST(CastList, KeepsEachNameOnceInTheOrderGiven) {
    EXPECT_EQ(LettersOf(MakeCast("dBcAb", Alphabetical)), "ABcd");
    EXPECT_EQ(LettersOf(MakeCast("dBcAb", Appearance)), "BAcd");
    EXPECT_EQ(LettersOf(MakeCast("dBcAb", Custom)), "dBcA");

    PWCastList cast = MakeCast("ABCD");
    cast.SortByOrder({"C", "A"});
    EXPECT_EQ(LettersOf(cast), "CABD");
}

TEST(CastList, MovesAMemberInFrontOfAnother) {
    const std::tuple<int, int, std::string> moves[] = {{0, 2, "BAC"}, {0, 9, "BCA"},  {0, 1, "ABC"},
                                                       {2, 0, "CAB"}, {-1, 2, "ABC"}, {3, 0, "ABC"}};
    for (const auto& [from, to, expected] : moves) {
        PWCastList cast = MakeCast("ABC");
        cast.MoveMember(from, to);
        EXPECT_EQ(LettersOf(cast), expected) << from << " to " << to;
    }
}

TEST(CastList, RenamingMergesWithAMemberInWhateverCase) {
    PWCastList cast = MakeCast("Abc");
    cast.ReplaceCharacter(cast.GetAt(0), "b", Custom);
    EXPECT_EQ(LettersOf(cast), "Bc");
    cast.RemoveNonSpeaking("B");
    cast.ReplaceCharacter(cast.GetAt(1), "a", Alphabetical);
    EXPECT_EQ(LettersOf(cast), "aB");
    cast.RemoveCharacter(cast.GetAt(0).GetName());
    EXPECT_EQ(LettersOf(cast), "B");
}

class CastOrderTest : public ScriptTest {};

TEST_F(CastOrderTest, EachScriptSortsItsScenesByItsOwnOrder) {
    const Paragraphs scene{{"Scene Heading", "INT. HALL"}, {"Character", "ZED"}, {"Dialogue", "Hi."},
                           {"Character", "AMY"},           {"Dialogue", "Ho."}};
    Load(scene);
    TestScript other(scene);
    Script().SetCastListSetting(Appearance);
    other.script.SetCastListSetting(Alphabetical);
    const auto castOf = [](PWScript& script) {
        PWSceneCharacterUtils(script).AddNonSpeakingCharacter("Bea", script.GetScene(0));
        return PWSceneCharacterUtils::GetNames(script.GetScene(0).GetCastList());
    };
    EXPECT_EQ(castOf(other.script), (std::vector<std::string>{"AMY", "BEA", "ZED"}));
    EXPECT_EQ(castOf(Script()), (std::vector<std::string>{"ZED", "AMY", "BEA"}));
}

TEST(Voices, SurviveAStream) {
    const std::vector<PWActor> actors = PWActor::GenerateDefaultActors();
    ASSERT_EQ(actors.size(), 10U);
    EXPECT_EQ(actors.front().GetName(), "Man 1");
    const PWActor boy = Restream(actors[5]);
    EXPECT_EQ(boy, actors[5]);
    EXPECT_EQ(boy.GetVoiceSpec().GetPitchText() + boy.GetVoiceSpec().GetSpeedText(), "HighSlow");

    PWVoicePrefs prefs;
    prefs.SetNarratorElements({"ACTION", "TRANSITION"});
    prefs.GetNarratorCharacter().SetActor("Man 1");
    prefs.GetNarratorCharacter().AddVoice("Service", "First");
    prefs.GetNarratorCharacter().AddVoice("Service", "Second");
    prefs.GetNarratorCharacter().SetVoiceService("Service");
    EXPECT_EQ(Restream(prefs), prefs);
    EXPECT_EQ(Restream(prefs).GetNarratorCharacter().GetCurrentVoice(), "First");
}

TEST(Voices, WhatIsOutsideAScaleFallsBack) {
    EXPECT_EQ(PWVoiceSpec::PitchFromText("very low"), PWVoiceSpec::Pitch::Normal);
    EXPECT_EQ(PWVoiceSpec::AgeFromText("Old"), PWVoiceSpec::Age::Old);
    PWVoiceSpec voice;
    voice.SetSpeed(PWVoiceSpec::Speed{-1});
    EXPECT_EQ(voice.GetSpeedText(), "");
}

TEST(CharacterHighlights, AreFoundInAnyCase) {
    PWCharacterHighlightList list;
    EXPECT_FALSE(list.AreAllHighlighted());
    EXPECT_FALSE(list.GetHighlight("Anna").highlighted);
    list.SetColor(0, PWColor::kBlack);
    EXPECT_EQ(list.GetHighlight("ANNA"), (PWCharacterHighlight{"Anna", true, PWColor::kBlack}));
    EXPECT_TRUE(list.AreAllHighlighted());
    EXPECT_THROW(list.ToggleHighlight(1), std::out_of_range);
}

} // namespace
