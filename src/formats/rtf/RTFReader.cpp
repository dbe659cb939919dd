#include "core/strings/PWStringUtils.h"
#include "formats/import/TextDecoding.h"
#include "formats/rtf/RTFDocument.h"
#include "formats/rtf/RTFScanner.h"
#include "formats/rtf/RTFWords.h"

#include <algorithm>
#include <cstdint>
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

/// What a control word does. A word that the reader does not know does nothing.
enum class Action : std::uint8_t {
    SkipGroup,
    EnterTable,
    AddCharacter,
    AddUnicode,
    SetFallbackLength,
    SetStyleBit,
    ClearUnderline,
    ClearSuperSub,
    ResetCharacter,
    SetFont,
    SetSize,
    SetTextColor,
    SetBackColor,
    SetHidden,
    SetDeleted,
    SetLength,
    SetAlignment,
    ResetParagraph,
    SetParagraphStyle,
    SetLineSpacing,
    SetSpacingCountsLines,
    BreakPageBefore,
    EndParagraph,
    EndParagraphWithText,
    SetChannel,
    SetCharset,
    SetCodePage,
    SetMacCodePage,
    SetDefaultFont,
    SetLeftMargin,
    SetRightMargin,
    SetPaperWidth,
    SetPaperHeight,
    EnterUnicodePair,
};

struct Control {
    std::string_view name;
    Action action;
    /// The character, style bit, alignment or destination that the action sets, or its entry in the tables below.
    std::int64_t argument = 0;
};

constexpr int ParagraphFormat::*kLengths[] = {&ParagraphFormat::leftIndent, &ParagraphFormat::rightIndent,
                                              &ParagraphFormat::firstIndent, &ParagraphFormat::spaceBefore};
constexpr void (PWColor::*kChannels[])(int) = {&PWColor::SetRed, &PWColor::SetGreen, &PWColor::SetBlue};

/// Every word that the reader acts on, in byte order, looked up once for each word read. Groups whose text is no part
/// of the body are skipped even when they are not marked as optional, and the other underlines are underlines.
constexpr Control kControls[] = {
    {"*", Action::SkipGroup},
    {"NeXTGraphic", Action::SkipGroup},
    {"_", Action::AddCharacter, u'-'},
    {"annotation", Action::SkipGroup},
    {"ansicpg", Action::SetCodePage},
    {"b", Action::SetStyleBit, PWStyleBits::Bold},
    {"blue", Action::SetChannel, 2},
    {"bullet", Action::AddCharacter, u'\u2022'},
    {"caps", Action::SetStyleBit, PWStyleBits::AllCaps},
    {"cb", Action::SetBackColor},
    {"cell", Action::AddCharacter, u'\t'},
    {"cf", Action::SetTextColor},
    {"chcbpat", Action::SetBackColor},
    {"colortbl", Action::EnterTable, static_cast<std::int64_t>(Destination::ColorTable)},
    {"deff", Action::SetDefaultFont},
    {"deleted", Action::SetDeleted},
    {"emdash", Action::AddCharacter, u'\u2014'},
    {"emspace", Action::AddCharacter, u' '},
    {"endash", Action::AddCharacter, u'\u2013'},
    {"enspace", Action::AddCharacter, u' '},
    {"f", Action::SetFont},
    {"fcharset", Action::SetCharset},
    {"fi", Action::SetLength, 2},
    {"fldinst", Action::SkipGroup},
    {"fonttbl", Action::EnterTable, static_cast<std::int64_t>(Destination::FontTable)},
    {"footer", Action::SkipGroup},
    {"footerf", Action::SkipGroup},
    {"footerl", Action::SkipGroup},
    {"footerr", Action::SkipGroup},
    {"footnote", Action::SkipGroup},
    {"fs", Action::SetSize},
    {"green", Action::SetChannel, 1},
    {"header", Action::SkipGroup},
    {"headerf", Action::SkipGroup},
    {"headerl", Action::SkipGroup},
    {"headerr", Action::SkipGroup},
    {"highlight", Action::SetBackColor},
    {"i", Action::SetStyleBit, PWStyleBits::Italic},
    {"info", Action::SkipGroup},
    {"ldblquote", Action::AddCharacter, u'\u201C'},
    {"li", Action::SetLength, 0},
    {"line", Action::AddCharacter, u'\n'},
    {"lquote", Action::AddCharacter, u'\u2018'},
    {"mac", Action::SetMacCodePage},
    {"margl", Action::SetLeftMargin},
    {"margr", Action::SetRightMargin},
    {"nonshppict", Action::SkipGroup},
    {"nosupersub", Action::ClearSuperSub},
    {"object", Action::SkipGroup},
    {"page", Action::EndParagraphWithText},
    {"pagebb", Action::BreakPageBefore},
    {"paperh", Action::SetPaperHeight},
    {"paperw", Action::SetPaperWidth},
    {"par", Action::EndParagraph},
    {"pard", Action::ResetParagraph},
    {"pict", Action::SkipGroup},
    {"plain", Action::ResetCharacter},
    {"qc", Action::SetAlignment, static_cast<std::int64_t>(PWAlignment::Center)},
    {"qj", Action::SetAlignment, static_cast<std::int64_t>(PWAlignment::Full)},
    {"ql", Action::SetAlignment, static_cast<std::int64_t>(PWAlignment::Left)},
    {"qr", Action::SetAlignment, static_cast<std::int64_t>(PWAlignment::Right)},
    {"rdblquote", Action::AddCharacter, u'\u201D'},
    {"red", Action::SetChannel, 0},
    {"ri", Action::SetLength, 1},
    {"row", Action::EndParagraph},
    {"rquote", Action::AddCharacter, u'\u2019'},
    {"s", Action::SetParagraphStyle},
    {"sb", Action::SetLength, 3},
    {"sect", Action::EndParagraphWithText},
    {"sl", Action::SetLineSpacing},
    {"slmult", Action::SetSpacingCountsLines},
    {"strike", Action::SetStyleBit, PWStyleBits::Strikeout},
    {"stylesheet", Action::EnterTable, static_cast<std::int64_t>(Destination::StyleSheet)},
    {"sub", Action::SetStyleBit, PWStyleBits::SubScript},
    {"super", Action::SetStyleBit, PWStyleBits::SuperScript},
    {"tab", Action::AddCharacter, u'\t'},
    {"tc", Action::SkipGroup},
    {"u", Action::AddUnicode},
    {"uc", Action::SetFallbackLength},
    {"ul", Action::SetStyleBit, PWStyleBits::Underline},
    {"uld", Action::SetStyleBit, PWStyleBits::Underline},
    {"uldash", Action::SetStyleBit, PWStyleBits::Underline},
    {"uldb", Action::SetStyleBit, PWStyleBits::Underline},
    {"ulnone", Action::ClearUnderline},
    {"ulth", Action::SetStyleBit, PWStyleBits::Underline},
    {"ulw", Action::SetStyleBit, PWStyleBits::Underline},
    {"ulwave", Action::SetStyleBit, PWStyleBits::Underline},
    {"upr", Action::EnterUnicodePair},
    {"v", Action::SetHidden},
    {"xe", Action::SkipGroup},
    {"~", Action::AddCharacter, u'\u00A0'},
};
static_assert(std::ranges::is_sorted(kControls, std::ranges::less(), &Control::name));

constexpr const Control* FindControl(std::string_view name) {
    const auto found = std::ranges::lower_bound(kControls, name, std::ranges::less(), &Control::name);
    return found != std::end(kControls) && found->name == name ? &*found : nullptr;
}

/// The words that the writer writes too mean to the reader what they mean to it.
template <typename Value, std::size_t Count>
constexpr bool ReadsAsWritten(const Word<Value> (&words)[Count], Action action) {
    return std::ranges::all_of(words, [action](const Word<Value>& word) {
        const Control* control = FindControl(word.name);
        return control && control->action == action && control->argument == static_cast<std::int64_t>(word.value);
    });
}
static_assert(ReadsAsWritten(kStyleWords, Action::SetStyleBit));
static_assert(ReadsAsWritten(kAlignmentWords, Action::SetAlignment));

/// The code pages of the character sets that a font can name. Any other has the document's.
constexpr std::pair<int, int> kCharsetCodePages[] = {
    {77, kMacRomanCodePage}, {128, 932},  {129, 949},  {134, 936},  {136, 950},  {161, 1253}, {162, 1254},
    {163, 1258},             {177, 1255}, {178, 1256}, {186, 1257}, {204, 1251}, {222, 874},  {238, 1250}};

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
    /// Inside a pair of the same text in the document's code page and in Unicode: where the Unicode one goes.
    std::optional<Destination> pairedDestination;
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
            TakeUnicodeOfPair(token);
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

    /// The Unicode text of a pair stands in a group that readers without Unicode skip, and the other text is left out.
    void TakeUnicodeOfPair(const Token& token) {
        if (token.kind == Token::Kind::Control && token.name == "ud" && mState.pairedDestination)
            mState.destination = *std::exchange(mState.pairedDestination, std::nullopt);
    }

    void HandleControl(std::string_view name, std::optional<int> number) {
        const Control* control = FindControl(name);
        if (!control)
            return;
        switch (control->action) {
        case Action::SkipGroup:
            mState.destination = Destination::Skipped;
            break;
        case Action::EnterTable:
            mState.destination = static_cast<Destination>(control->argument);
            break;
        case Action::EnterUnicodePair:
            mState.pairedDestination = std::exchange(mState.destination, Destination::Skipped);
            break;
        case Action::AddCharacter: {
            const char16_t unit = static_cast<char16_t>(control->argument);
            AddText({&unit, 1});
            break;
        }
        case Action::AddUnicode:
            AddText(std::u16string(1, static_cast<char16_t>(number.value_or(0))));
            mFallbackLeft = mState.fallbackLength;
            break;
        case Action::SetFallbackLength:
            mState.fallbackLength = number.value_or(1);
            break;
        default:
            HandleCharacterWord(*control, number.value_or(1));
            HandleParagraphWord(*control, number.value_or(0));
            HandleDocumentWord(*control, number.value_or(0));
        }
    }

    void HandleCharacterWord(const Control& control, int number) {
        CharacterState& character = mState.character;
        switch (control.action) {
        case Action::SetStyleBit:
            character.style = number ? character.style | control.argument : character.style & ~control.argument;
            break;
        case Action::ClearUnderline:
            character.style &= ~PWStyleBits::Underline;
            break;
        case Action::ClearSuperSub:
            character.style &= ~(PWStyleBits::SuperScript | PWStyleBits::SubScript);
            break;
        case Action::ResetCharacter:
            character = {};
            break;
        case Action::SetFont:
            character.font = number;
            break;
        case Action::SetSize:
            character.size = std::clamp(number / kSizeUnitsPerPoint, 1, kLargestSize);
            break;
        case Action::SetTextColor:
            character.textColor = number;
            break;
        case Action::SetBackColor:
            character.backColor = number;
            break;
        case Action::SetHidden:
            character.hidden = number != 0;
            break;
        case Action::SetDeleted:
            character.deleted = number != 0;
            break;
        default:
            break;
        }
    }

    void HandleParagraphWord(const Control& control, int number) {
        ParagraphState& paragraph = mState.paragraph;
        switch (control.action) {
        case Action::SetLength:
            paragraph.format.*kLengths[control.argument] = ToPoints(number);
            break;
        case Action::SetAlignment:
            paragraph.format.alignment = static_cast<PWAlignment>(control.argument);
            break;
        case Action::ResetParagraph:
            paragraph = {};
            break;
        case Action::SetParagraphStyle:
            paragraph.style = number;
            break;
        case Action::SetLineSpacing:
            paragraph.lineSpacing = number;
            break;
        case Action::SetSpacingCountsLines:
            paragraph.spacingCountsLines = number != 0;
            break;
        case Action::BreakPageBefore:
            paragraph.format.newPage = true;
            break;
        case Action::EndParagraphWithText:
        case Action::EndParagraph:
            if (mState.destination == Destination::Body && (control.action == Action::EndParagraph || HasText()))
                EndParagraph();
            break;
        default:
            break;
        }
    }

    void HandleDocumentWord(const Control& control, int number) {
        switch (control.action) {
        case Action::SetChannel:
            mColor = mColor.value_or(PWColor::kBlack);
            ((*mColor).*kChannels[control.argument])(std::clamp(number, 0, kLargestChannel) * PWColor::kChannelScale);
            break;
        case Action::SetCharset: {
            const auto found = std::ranges::find(kCharsetCodePages, number, &std::pair<int, int>::first);
            GetFont(mState.character).codePage = found == std::end(kCharsetCodePages) ? 0 : found->second;
            break;
        }
        case Action::SetCodePage:
            mCodePage = number;
            break;
        case Action::SetMacCodePage:
            mCodePage = kMacRomanCodePage;
            break;
        case Action::SetDefaultFont:
            mDefaultFont = number;
            break;
        case Action::SetLeftMargin:
            mLeftMargin = ToPoints(number);
            break;
        case Action::SetRightMargin:
            mRightMargin = ToPoints(number);
            break;
        case Action::SetPaperWidth:
            mDocument.paper.x = ToPoints(number);
            break;
        case Action::SetPaperHeight:
            mDocument.paper.y = ToPoints(number);
            break;
        default:
            break;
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
