#include "core/color/PWNamedColor.h"
#include "core/errors/PWException.h"
#include "core/streams/PWIStream.h"
#include "core/streams/PWMemObject.h"
#include "core/streams/PWOStream.h"
#include "core/styles/PWAttributedString.h"
#include "core/styles/PWParagraphDesc.h"
#include "core/values/PWPageFormatState.h"

#include <gtest/gtest.h>

using namespace std::string_literals;

namespace {

std::string BodyOf(const PWStreamObject& object) {
    PWMemObject memory;
    PWOStream out(memory);
    object.Write(out);
    return std::string(memory.GetBytes());
}

template <typename Object>
Object ReadBody(std::string_view bytes, Object object = {}, int version = pw::stream::kCurrentVersion) {
    PWMemObject memory(bytes);
    PWIStream in(memory);
    in.SetVersion(version);
    object.Read(in);
    return object;
}

const auto Bold = [] { return PWFontDesc::StyleOn(PWStyleBits::Bold); };
const auto Italic = [] { return PWFontDesc::StyleOn(PWStyleBits::Italic); };

/// The stretches of a string, with those inside runs in brackets.
std::string Outline(const PWAttributedString& string) {
    std::string outline;
    string.VisitRuns([&](const std::string& text, const PWFontDesc* desc) {
        outline += desc ? "[" + text + "]" : text;
        return PWVisitorStatus::Continue;
    });
    return outline;
}

} // namespace

TEST(FontDesc, ComparesOnlyWhatIsValid) {
    EXPECT_NE(Bold(), PWFontDesc::StyleExactly(PWStyleBits::Bold));
    EXPECT_NE(Bold(), PWFontDesc::StyleOff(PWStyleBits::Bold));
    PWFontDesc font = PWFontDesc::Font("Garamond");
    EXPECT_NE(font, PWFontDesc());
    font.SetFontValid(false);
    EXPECT_FALSE(font.IsAnyValid());
    font.SetAutocorrectTypo("teh");
    EXPECT_TRUE(font.IsAnyValid());
    EXPECT_EQ(font, PWFontDesc());
}

TEST(FontDesc, SurvivesAStreamWithItsFlagsInTheStoredOrder) {
    PWFontDesc desc(PWFontSpec("Äb", 14, PWStyleBits::AllCaps, {1, 2, 3}, {4, 5, 6}, 7, 8, 9, 10, 11, 12, 13, "teh"));
    desc.SetAdornmentStyleValid(false);
    const std::string bytes = BodyOf(desc);
    EXPECT_TRUE(bytes.ends_with("\0\1\0\1\0\1\0\0\0\1\0\1\0\1\0\1\0\1\0\1"s));
    EXPECT_EQ(BodyOf(ReadBody<PWFontDesc>(bytes)), bytes);
    EXPECT_EQ(ReadBody<PWFontDesc>(bytes), desc);
}

TEST(FontSpec, ReadsTheNarrowStyleOfOldStreamsAndKeepsWhatIsAbsent) {
    const auto spec = ReadBody<PWFontSpec>("\0\0\0\1A\0\0\0\11\xFF\xFF\xFF\xFF"s, {}, 11);
    EXPECT_EQ(spec, PWFontSpec("A", 9, -1, PWColor::kBlack, PWColor::kWhite));
}

TEST(FontSpec, StandardFacesBecomeTheScreenplayFace) {
    for (const auto& [name, replaced] : {std::pair("Arial Narrow", "Courier Penwick"), {"courier new", "courier new"}}) {
        PWFontSpec spec(name);
        spec.ReplaceStandardFontName();
        EXPECT_EQ(spec.GetName(), replaced);
    }
}

TEST(ParagraphSpec, TheDefaultObjectIsNinetyFourBytes) {
    PWMemObject memory;
    PWOStream out(memory);
    out << PWParagraphSpec();
    EXPECT_EQ(memory.GetSize(), 94);
    EXPECT_TRUE(memory.GetBytes().starts_with("\0\0\0\x5A\0\0\0\x0A"s));
}

TEST(ParagraphDesc, OldStreamsHoldNoIdentifierAndNoStreamHoldsItsFlag) {
    PWParagraphDesc desc(PWParagraphSpec(PWStyleSheetID(3), 1, 2, 500, 4, PWSpacing::Double, PWLeading::Tight, true, PWAlignment::Right));
    desc.SetIdentifier(PWUUIDTools::CreateUUID());
    desc.SetOutlineLevel(4);
    const auto copy = ReadBody<PWParagraphDesc>(BodyOf(desc));
    EXPECT_EQ(PWParagraphSpec(copy), PWParagraphSpec(desc));
    EXPECT_TRUE(copy.IsSameIdentifier(desc) && copy.IsSameLeading(desc));
    EXPECT_FALSE(copy.IsIdentifierValid() || copy.IsEqual(desc));

    const auto old = ReadBody<PWParagraphSpec>(BodyOf(desc), {}, 12);
    EXPECT_EQ(old.GetRightIndent(), 500);
    EXPECT_EQ(old.GetOutlineLevel(), 1);
    EXPECT_TRUE(old.GetIdentifier().IsNil());
}

TEST(ParagraphDesc, ComparesOnlyWhatIsValid) {
    EXPECT_EQ(PWParagraphDesc::StyleSheetID({3, 7, true}), PWParagraphDesc::StyleSheetID({5, -7, false}));
    EXPECT_EQ(PWParagraphDesc::Identifier(PWUUIDTools::CreateUUID()), PWParagraphDesc());
    EXPECT_NE(PWParagraphDesc::LeftIndent(0), PWParagraphDesc());
    EXPECT_NE(PWParagraphDesc::Indents(1, 2, 3), PWParagraphDesc::Indents(1, 2, 4));
}

TEST(AttributedString, CountsUnitsAndMergesRunsThatTouch) {
    PWAttributedString string("x");
    string.AppendText("é", Bold());
    string.AppendText("😀", Bold());
    string.AppendText("-", {});
    string.AppendText("y", Bold());
    string.AppendText("z", Italic());
    EXPECT_EQ(string.GetLength(), 7);
    string.Append(string);
    EXPECT_EQ(Outline(string), "x[é😀]-[y][z]x[é😀]-[y][z]");
    EXPECT_EQ(ReadBody<PWAttributedString>(BodyOf(string)), string);
}

TEST(AttributedString, SetRunCutsBackTheRunsBeneath) {
    PWAttributedString string("0123456789", {{{0, 5}, Bold()}, {{5, 10}, Italic()}});
    string.SetRun({{1, 2}, Italic()});
    EXPECT_EQ(Outline(string), "[0][1][234][56789]");
    string.SetRun({{3, 7}, Bold()});
    string.SetRun({{20, 30}, Bold()});
    EXPECT_EQ(Outline(string), "[0][1][2][3456][789][]");
}

TEST(AttributedString, DamagedBytesGiveAValueOrAnException) {
    const std::string bytes = BodyOf(PWAttributedString("text", {{{0, 2}, Bold()}, {{2, 4}, PWFontDescMask()}}));
    int refused = 0;
    for (std::size_t at = 0; at < bytes.size(); ++at) {
        for (const auto& damaged : {bytes.substr(0, at), std::string(bytes).replace(at, 1, "\x7F"), std::string(bytes).replace(at, 1, "\xFF")}) {
            try {
                EXPECT_LE(Outline(ReadBody<PWAttributedString>(damaged)).size(), bytes.size());
            } catch (const PWCorruptedFileException&) {
                ++refused;
            }
        }
    }
    EXPECT_GT(refused, 0);
}

TEST(PageFormatState, WritesBackOnlyThePlaceOfARecordThatItSkipped) {
    const std::string header = "\0\0\x50\x57\0\0\0\0\0\0\0"s;
    EXPECT_EQ(BodyOf(ReadBody<PWPageFormatState>(header + "\3abc")), header + '\0');
    EXPECT_EQ(BodyOf(ReadBody<PWPageFormatState>(header + '\0')), "");
    EXPECT_THROW(ReadBody<PWPageFormatState>(header + "\7abc"), PWCorruptedFileException);
}

TEST(NamedColor, SurvivesAStream) {
    const auto copy = ReadBody<PWNamedColor>(BodyOf(PWNamedColor({1, 2, 3}, "Red")));
    EXPECT_TRUE(copy.IsEqual({{1, 2, 3}, "RED"}));
    EXPECT_FALSE(copy.IsEqual({{1, 2, 4}, "Red"}));
}
