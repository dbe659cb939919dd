#include "core/strings/PWStringUtils.h"
#include "formats/import/TextDecoding.h"
#include "formats/rtf/RTFDocument.h"
#include "formats/rtf/RTFScanner.h"
#include "formats/rtf/RTFWords.h"
#include "tables/WordTable.h"

#include <algorithm>
#include <map>
#include <utility>

namespace pw::rtf {
namespace {

constexpr std::string_view kSignature = "{\\rtf";
constexpr std::size_t kDeepestGroup = 512;
constexpr int kDefaultMargin = 90;
constexpr int kLongestLength = 1584;
constexpr int kLargestSize = 500;
constexpr int kLargestChannel = 255;
constexpr int kMacRomanCodePage = 10000;

enum class Destination { Body, FontTable, ColorTable, StyleSheet, Skipped };

/// Groups whose text is no part of the body, although they need not be marked as optional.
constexpr auto kSkippedGroups =
    MakeWordTable("*", "info", "pict", "object", "header", "headerl", "headerr", "headerf", "footer", "footerl",
                  "footerr", "footerf", "footnote", "annotation", "fldinst", "nonshppict", "xe", "tc", "NeXTGraphic");
constexpr auto kOtherUnderlines = MakeWordTable("uld", "uldb", "ulw", "uldash", "ulth", "ulwave");

constexpr Word<Destination> kTableWords[] = {
    {"fonttbl", Destination::FontTable}, {"colortbl", Destination::ColorTable}, {"stylesheet", Destination::StyleSheet}};

constexpr Word<char16_t> kCharacterWords[] = {
    {"tab", u'\t'},           {"cell", u'\t'},       {"line", u'\n'},       {"emdash", u'\u2014'},
    {"endash", u'\u2013'},    {"lquote", u'\u2018'}, {"rquote", u'\u2019'}, {"ldblquote", u'\u201C'},
    {"rdblquote", u'\u201D'}, {"bullet", u'\u2022'}, {"emspace", u' '},     {"enspace", u' '},
    {"~", u'\u00A0'},         {"_", u'-'},
};

constexpr Word<int ParagraphFormat::*> kLengthWords[] = {{"li", &ParagraphFormat::leftIndent},
                                                         {"ri", &ParagraphFormat::rightIndent},
                                                         {"fi", &ParagraphFormat::firstIndent},
                                                         {"sb", &ParagraphFormat::spaceBefore}};

constexpr Word<void (PWColor::*)(int)> kChannelWords[] = {
    {"red", &PWColor::SetRed}, {"green", &PWColor::SetGreen}, {"blue", &PWColor::SetBlue}};

/// The code pages of the character sets that a font can name. Any other has the document's.
constexpr std::pair<int, int> kCharsetCodePages[] = {
    {77, kMacRomanCodePage}, {128, 932},  {129, 949},  {134, 936},  {136, 950},  {161, 1253}, {162, 1254},
    {163, 1258},             {177, 1255}, {178, 1256}, {186, 1257}, {204, 1251}, {222, 874},  {238, 1250}};

template <typename Value, std::size_t Count>
const Value* Find(const Word<Value> (&table)[Count], std::string_view name) {
    const auto found = std::ranges::find(table, name, &Word<Value>::name);
    return found == std::end(table) ? nullptr : &found->value;
}

int ToPoints(int twips) {
    return std::clamp(twips / kTwipsPerPoint, -kLongestLength, kLongestLength);
}

struct CharacterState {
    std::optional<int> font;
    int size = PWFontSpec::kDefaultSize;
    std::int64_t style = PWStyleBits::Plain;
    int textColor = 0;
    int backColor = 0;
    bool hidden = false;
    bool deleted = false;

    bool operator==(const CharacterState&) const = default;
};

struct ParagraphState {
    /// Its indents count from the margins.
    ParagraphFormat format;
    int style = 0;
    int lineSpacing = 0;
    bool spacingCountsLines = false;
};

/// What a group inherits, and gives up at its end.
struct State {
    Destination destination = Destination::Body;
    int fallbackLength = 1;
    CharacterState character;
    ParagraphState paragraph;
};

class Reader {
public:
    Document Read(std::string_view bytes) {
        Scanner scanner(bytes);
        for (std::optional<Token> token; (token = scanner.Next());) {
            if (token->kind != Token::Kind::Byte)
                DecodeBytes();
            if (token->kind == Token::Kind::Close && mOuterStates.size() <= 1)
                break;
            Handle(*token);
        }
        DecodeBytes();
        EndParagraph();
        return std::move(mDocument);
    }

private:
    struct Font {
        std::string name;
        int codePage = 0;
    };

    void Handle(const Token& token) {
        if (token.kind == Token::Kind::Open)
            OpenGroup();
        else if (token.kind == Token::Kind::Close)
            CloseGroup();
        else if (mFallbackLeft > 0)
            --mFallbackLeft;
        else if (mState.destination == Destination::Skipped)
            return;
        else if (token.kind == Token::Kind::Control)
            HandleControl(token.name, token.number);
        else if (token.byte == ';' && mState.destination != Destination::Body)
            EndTableEntry();
        else
            mBytes += token.byte;
    }

    void OpenGroup() {
        mFallbackLeft = 0;
        if (mOuterStates.size() < kDeepestGroup)
            mOuterStates.push_back(mState);
        else
            ++mExcessDepth;
    }

    void CloseGroup() {
        mFallbackLeft = 0;
        if (mExcessDepth > 0) {
            --mExcessDepth;
            return;
        }
        mState = std::move(mOuterStates.back());
        mOuterStates.pop_back();
    }

    void HandleControl(std::string_view name, std::optional<int> number) {
        if (IsOneOf(name, kSkippedGroups)) {
            mState.destination = Destination::Skipped;
        } else if (const Destination* table = Find(kTableWords, name)) {
            mState.destination = *table;
        } else if (const char16_t* character = Find(kCharacterWords, name)) {
            AddText({character, 1});
        } else if (name == "u") {
            AddText(std::u16string(1, static_cast<char16_t>(number.value_or(0))));
            mFallbackLeft = mState.fallbackLength;
        } else if (name == "uc") {
            mState.fallbackLength = number.value_or(1);
        } else {
            HandleCharacterWord(name, number.value_or(1));
            HandleParagraphWord(name, number.value_or(0));
            HandleDocumentWord(name, number.value_or(0));
        }
    }

    void HandleCharacterWord(std::string_view name, int number) {
        CharacterState& character = mState.character;
        if (const std::int64_t* bit = Find(kStyleWords, IsOneOf(name, kOtherUnderlines) ? "ul" : name))
            character.style = number ? character.style | *bit : character.style & ~*bit;
        else if (name == "ulnone")
            character.style &= ~PWStyleBits::Underline;
        else if (name == "nosupersub")
            character.style &= ~(PWStyleBits::SuperScript | PWStyleBits::SubScript);
        else if (name == "plain")
            character = {};
        else if (name == "f")
            character.font = number;
        else if (name == "fs")
            character.size = std::clamp(number / kSizeUnitsPerPoint, 1, kLargestSize);
        else if (name == "cf")
            character.textColor = number;
        else if (name == "highlight" || name == "chcbpat" || name == "cb")
            character.backColor = number;
        else if (name == "v")
            character.hidden = number != 0;
        else if (name == "deleted")
            character.deleted = number != 0;
    }

    void HandleParagraphWord(std::string_view name, int number) {
        ParagraphState& paragraph = mState.paragraph;
        if (const auto* length = Find(kLengthWords, name))
            paragraph.format.**length = ToPoints(number);
        else if (const PWAlignment* alignment = Find(kAlignmentWords, name))
            paragraph.format.alignment = *alignment;
        else if (name == "pard")
            paragraph = {};
        else if (name == "s")
            paragraph.style = number;
        else if (name == "sl")
            paragraph.lineSpacing = number;
        else if (name == "slmult")
            paragraph.spacingCountsLines = number != 0;
        else if (name == "pagebb")
            paragraph.format.newPage = true;
        else if (mState.destination != Destination::Body)
            return;
        else if (name == "par" || name == "row" || ((name == "page" || name == "sect") && HasText()))
            EndParagraph();
    }

    void HandleDocumentWord(std::string_view name, int number) {
        if (const auto* setChannel = Find(kChannelWords, name)) {
            mColor = mColor.value_or(PWColor::kBlack);
            ((*mColor).**setChannel)(std::clamp(number, 0, kLargestChannel) * PWColor::kChannelScale);
        } else if (name == "fcharset") {
            const auto found = std::ranges::find(kCharsetCodePages, number, &std::pair<int, int>::first);
            GetFont(mState.character).codePage = found == std::end(kCharsetCodePages) ? 0 : found->second;
        } else if (name == "ansicpg" || name == "mac") {
            mCodePage = name == "mac" ? kMacRomanCodePage : number;
        } else if (name == "deff") {
            mDefaultFont = number;
        } else if (name == "margl" || name == "margr") {
            (name == "margl" ? mLeftMargin : mRightMargin) = ToPoints(number);
        } else if (name == "paperw" || name == "paperh") {
            (name == "paperw" ? mDocument.paper.x : mDocument.paper.y) = ToPoints(number);
        }
    }

    Font& GetFont(const CharacterState& character) { return mFonts[character.font.value_or(mDefaultFont)]; }

    /// Bytes wait for each other, because a character can take several.
    void DecodeBytes() {
        if (mBytes.empty())
            return;
        const int fontCodePage = GetFont(mState.character).codePage;
        AddText(DecodeCodePage(std::exchange(mBytes, {}), fontCodePage ? fontCodePage : mCodePage));
    }

    void AddText(std::u16string_view text) {
        if (mState.destination != Destination::Body) {
            mEntryName += text;
            return;
        }
        if (mState.character.hidden || mState.character.deleted)
            return;
        if (mState.character != mRunState)
            EndRun();
        mRunState = mState.character;
        mRunText += text;
    }

    void EndTableEntry() {
        DecodeBytes();
        const std::string name = PWStringUtils::Trimmed(PWStringUtils::GetUTF8FromWideChars(std::exchange(mEntryName, {})));
        if (mState.destination == Destination::FontTable)
            GetFont(mState.character).name = name;
        else if (mState.destination == Destination::StyleSheet)
            mStyles.emplace(mState.paragraph.style, name);
        else
            mColors.push_back(std::exchange(mColor, {}));
    }

    /// Nothing for the automatic colour.
    [[nodiscard]] std::optional<PWColor> GetColor(int index) const {
        return index >= 0 && index < std::ssize(mColors) ? mColors[index] : std::nullopt;
    }

    PWFontDesc MakeFormat(const CharacterState& character) {
        PWFontDesc format = PWFontDesc::StyleExactly(character.style);
        format.SetSize(character.size);
        if (const std::string& name = GetFont(character).name; !name.empty())
            format.SetName(name);
        const std::optional<PWColor> text = GetColor(character.textColor);
        if (text)
            format.SetTextColor(*text);
        // Black on black is what some programs write for no background at all.
        const std::optional<PWColor> back = character.backColor ? GetColor(character.backColor) : std::nullopt;
        if (back && !(back == PWColor::kBlack && text.value_or(PWColor::kBlack) == PWColor::kBlack))
            format.SetBackColor(*back);
        return format;
    }

    [[nodiscard]] bool HasText() const { return !mRuns.empty() || !mRunText.empty(); }

    void EndRun() {
        if (!mRunText.empty())
            mRuns.push_back({PWStringUtils::GetUTF8FromWideChars(std::exchange(mRunText, {})), MakeFormat(mRunState)});
    }

    void EndParagraph() {
        EndRun();
        const ParagraphState& state = mState.paragraph;
        ParagraphFormat format = state.format;
        format.style = mStyles[state.style];
        format.leftIndent += mLeftMargin;
        format.rightIndent += mRightMargin;
        if (state.spacingCountsLines && state.lineSpacing >= 2 * kSingleSpacing)
            format.spacing = state.lineSpacing >= 3 * kSingleSpacing ? PWSpacing::Triple : PWSpacing::Double;
        else if (state.spacingCountsLines && state.lineSpacing >= 3 * kSingleSpacing / 2)
            format.spacing = PWSpacing::OneAndAHalf;
        mDocument.paragraphs.push_back({std::move(format), std::exchange(mRuns, {})});
    }

    Document mDocument;
    State mState;
    std::vector<State> mOuterStates;
    /// How many groups are open beyond the deepest that has a state of its own.
    std::size_t mExcessDepth = 0;
    /// How many tokens remain of what stands in for a Unicode character.
    int mFallbackLeft = 0;

    int mCodePage = kWesternCodePage;
    int mDefaultFont = 0;
    int mLeftMargin = kDefaultMargin;
    int mRightMargin = kDefaultMargin;
    std::map<int, Font> mFonts;
    std::map<int, std::string> mStyles;
    std::vector<std::optional<PWColor>> mColors;
    std::optional<PWColor> mColor;
    std::u16string mEntryName;

    std::string mBytes;
    std::u16string mRunText;
    CharacterState mRunState;
    std::vector<Run> mRuns;
};

} // namespace

bool IsRTF(std::string_view bytes) {
    constexpr std::size_t kLongestPreamble = 16;
    return bytes.substr(0, kLongestPreamble + kSignature.size()).find(kSignature) != bytes.npos;
}

Document Read(std::string_view bytes) {
    return Reader().Read(bytes.substr(std::min(bytes.find(kSignature), bytes.size())));
}

} // namespace pw::rtf
