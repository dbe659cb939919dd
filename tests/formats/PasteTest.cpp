#include "formats/PWTextScrapConverter.h"
#include "script/text/PWSPText.h"
#include "tests/script/support/ScriptFixture.h"
#include "text/scraps/PWEngineScrapText.h"

using namespace pw::textinterface::range;

namespace {

const Paragraphs kScene = {
    {"Scene Heading", "INT. CAFÉ - DAY"}, {"Action", "Zoë walks in."},  {"Character", "ZOË"},
    {"Parenthetical", "(quietly)"},       {"Dialogue", "Hello {you}."}, {"Transition", "CUT TO:"}};

class PasteTest : public ScriptTest {
protected:
    void Paste(const std::unique_ptr<PWEngineScrapText>& scrap) {
        ASSERT_TRUE(scrap);
        Text().PasteScrap(*scrap, SELECTION);
    }
    bool IsBold(std::string_view words) { return Text().GetFontDesc(RangeOf(words)).HasStyle(PWStyleBits::Bold); }

    PWTextScrapConverter converter;
};

TEST_F(PasteTest, ASceneFromAPlainEditorArrivesAsElements) {
    Paste(
        converter.TextToScrap("INT. CAFÉ - DAY\n\nZoë walks in.\n\nZOË\n(quietly)\nHello {you}.\n\nCUT TO:\n", Text()));
    EXPECT_EQ(Dump(), kScene);
}

TEST_F(PasteTest, OurOwnRichTextKeepsElementsEmphasisAndItsLastCharacter) {
    Paragraphs paragraphs = kScene;
    paragraphs.emplace_back("Shot", "ANGLE ON THE DOOR");
    Load(paragraphs);
    Text().SetFontSpec(PWFontDesc::StyleOn(PWStyleBits::Bold), RangeOf("walks"));
    const std::string rtf = converter.ScrapToRTF(*Text().CopyToScrap(DOCUMENT));

    Load({{"Action", ""}});
    Paste(converter.RTFToScrap(rtf, Text()));
    EXPECT_EQ(Dump(), paragraphs);
    EXPECT_TRUE(IsBold("walks"));
    EXPECT_FALSE(IsBold(" in."));
    EXPECT_EQ(Text().GetFontDesc(RangeOf("walks")).GetName(), Element("Action").GetFontSpec().GetName());
}

TEST_F(PasteTest, ForeignRichTextIsRecognisedByItsWords) {
    Paste(converter.RTFToScrap(R"({\rtf1\ansi INT. CAF\'c9 - DAY\par\par Zo\u235? {\b walks} in.\par ZO\'cb\par )"
                               R"((quietly)\par Hello \{you\}.\par CUT TO:\par})",
                               Text()));
    EXPECT_EQ(Dump(), kScene);
    EXPECT_TRUE(IsBold("walks"));
}

TEST_F(PasteTest, AFewRichWordsTakeTheElementTheyLandIn) {
    Load({{"Dialogue", ""}});
    Paste(converter.RTFToScrap(R"({\rtf1 NO WAY\par})", Text()));
    EXPECT_EQ(Dump(), (Paragraphs{{"Dialogue", "NO WAY"}}));
    EXPECT_FALSE(converter.RTFToScrap(R"({\rtf1{\pict 00ff}})", Text()));
}

TEST_F(PasteTest, DualDialogueIsCopiedAsOneSpeechAfterTheOther) {
    const Paragraphs speeches = {
        {"Character", "ANN"}, {"Dialogue", "Yes."}, {"Character", "BOB"}, {"Dialogue", "No."}, {"Action", "Pause."}};
    Load(speeches);
    ASSERT_EQ(Text().InsertDualDialogue(PWRangeSpec(0)), 0);
    const std::string rtf = converter.ScrapToRTF(*Text().CopyToScrap(DOCUMENT));
    Load({{"Action", ""}});
    Paste(converter.RTFToScrap(rtf, Text()));
    EXPECT_EQ(Dump(), speeches);
}

} // namespace
