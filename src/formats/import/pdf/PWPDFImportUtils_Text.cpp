// Opening a PDF and turning its body pages into text laid out as on the page.
#include "formats/import/pdf/PWPDFImportUtils.h"

#include "core/strings/Ascii.h"
#include "core/strings/PWStringUtils.h"
#include "formats/import/pdf/PWPDFDocument.h"
#include "platform/dialogs/PWDialogFactory.h"
#include "platform/files/PWFile.h"
#include "platform/files/PWFileStream.h"
#include "platform/progress/PWProgressDialog.h"
#include "tables/keys/FileStrings.h"

#include <unicode/uchar.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fmt/format.h>
#include <limits>
#include <optional>
#include <regex>

namespace PWPDFImportUtils {
namespace {

constexpr char kEncryptedMessage[] = "Sorry! This file is password protected\n            and cannot be opened.";
constexpr char kCannotOpenMessage[] = "PDF could not be opened.";
constexpr char kEncryptedFailure[] = "PDF is encrypted.";

/// Points from the top within which the first word of a title page stands.
constexpr double kTitleBandTop = 117;
constexpr double kTitleBandBottom = 447;
/// An asterisk closer than this to the page's right edge stands in the revision column.
constexpr double kRevisionColumnWidth = 60;
/// How far back from the end of the text before a page its "(MORE)" is sought.
constexpr std::size_t kMoreReach = 120;
constexpr std::string_view kMore = "(MORE)";
constexpr std::string_view kBlanks = " \t\r";

/// Why a PDF could not be opened, as the library tells it.
std::string GetOpenFailure(int code) {
    switch (code) {
    case PWPDFDocument::NoLibrary:
        return "The part of the program that reads PDFs could not be loaded.";
    case 2: // a catalog of pages that cannot be read
    case 3: // damaged
        return "The file is damaged, or it is not a PDF.";
    default:
        return fmt::format("The PDF reader could not read it (error {}).", code);
    }
}

[[noreturn]] void Refuse(const char* message, const char* failure, const PWPDFExtraction& extraction,
                         const std::string& reason = {}) {
    std::string detail;
    if (!extraction.name.empty())
        detail = "\u201C" + extraction.name + "\u201D";
    if (!reason.empty())
        detail += (detail.empty() ? "" : ": ") + reason;
    PWDialogFactory::Message(std::string(message), detail);
    throw PWPDFRefusedException(failure);
}

bool HasWords(std::string_view text) {
    return text.find_first_not_of(" \t\r\n") != std::string_view::npos;
}

int CountSlanted(const std::map<int, PWPDFLeftOut>& leftOut) {
    int count = 0;
    for (const auto& [page, left] : leftOut)
        count += left.slantedCharacters;
    return count;
}

std::string Extract(PWPDFDocument::OpenResult opened, std::string& headerText, std::string& footerText,
                    std::vector<PWTitlePageEntry>& entries, PWPDFExtraction& extraction) {
    if (opened.code == PWPDFDocument::Encrypted)
        Refuse(kEncryptedMessage, kEncryptedFailure, extraction);
    if (opened.code != PWPDFDocument::Opened || !opened.document)
        Refuse(kCannotOpenMessage, kCannotOpenMessage, extraction, GetOpenFailure(opened.code));
    PWPDFDocument& pdf = *opened.document;
    if (!pdf.IsCopyPermitted())
        Refuse(kEncryptedMessage, kEncryptedFailure, extraction);

    // A PDF that inflates to far more than its size takes long to read: the writer sees it being read, and may stop.
    std::unique_ptr<PWProgressDialog> progress;
    if (!extraction.name.empty()) {
        progress =
            PWDialogFactory::Get().CreateProgressDialog(strings::kImportingPrefix.GetString() + extraction.name, true);
        pdf.FollowWith(progress.get());
    }
    std::string text = ExtractText(pdf, headerText, footerText, entries);
    pdf.FollowWith(nullptr);
    progress.reset();
    extraction.leftOut = pdf.GetLeftOut();
    // Pages that are only pictures, a scan's among them, have no words to import: an empty script would not say so.
    if (!HasWords(text) && entries.empty() && headerText.empty() && footerText.empty()) {
        Refuse(kCannotOpenMessage, kCannotOpenMessage, extraction,
               CountSlanted(extraction.leftOut) > 0
                   ? "All of its text is set at an angle, and a script holds only lines that run across the page."
                   : "Its pages hold no text to import: they may be pictures of pages, as a scan is.");
    }
    return text;
}

/// Plain quotation marks, and well-formed UTF-8.
std::string Normalize(std::string text) {
    PWStringUtils::MakeStraightQuotes(text);
    return PWStringUtils::GetUTF8FromWideChars(PWStringUtils::GetWStringFromUTF8(text));
}

std::string_view TrimBlanks(std::string_view text) {
    const std::size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

/// A character's name indented as a cue, followed by a continuation mark.
bool IsRepeatedCue(std::string_view line) {
    return line.starts_with("    ") && line.find('(') != std::string_view::npos;
}

/// A row of words: where its first word has its vertical middle, and where its leftmost word begins.
struct Row {
    double middle = 0;
    double left = 0;
    /// Its words, which follow one another in the page's list.
    int firstWord = 0;
    int wordCount = 0;
};

/// The rows of words, top to bottom: a word whose middle lies within half its height of the row's first one stands
/// in that row.
std::vector<Row> FindRows(const PWPDFDocument& pdf, double& rowHeight) {
    std::vector<Row> rows;
    rowHeight = 0;
    for (int index = 0; index < pdf.GetWordCount(); ++index) {
        const PWPDFDocument::Word& word = *pdf.GetWordAt(index);
        const double middle = (word.yMin + word.yMax) / 2, height = word.yMax - word.yMin;
        if (rows.empty() || middle - rows.back().middle > height / 2) {
            rows.push_back({middle, word.xMin, index, 1});
            rowHeight = std::max(rowHeight, height);
        } else {
            rows.back().left = std::min(rows.back().left, word.xMin);
            ++rows.back().wordCount;
        }
    }
    return rows;
}

/// The pitch of single lines: the closest two rows, unless no two are closer than a row is high. Rows much closer
/// than that, such as a line of small print, set no pitch.
double FindRowPitch(const std::vector<Row>& rows, double rowHeight) {
    double pitch = rowHeight;
    for (std::size_t row = 1; row < rows.size(); ++row) {
        if (const double gap = rows[row].middle - rows[row - 1].middle; gap >= rowHeight / 2)
            pitch = std::min(pitch, gap);
    }
    return pitch;
}

/// The blank lines between the lines of the text as many as the gaps between the rows of the page hold. The
/// library lays lines out on a grid of the font's own line height, which for a font whose lines are set closer than
/// that drops the blank line before some paragraphs and not others. Text whose lines are not the rows is left as it
/// is.
std::string SpaceLinesAsOnPage(const std::string& text, const PWPDFDocument& pdf) {
    double rowHeight = 0;
    const std::vector<Row> rows = FindRows(pdf, rowHeight);
    std::vector<std::string_view> lines;
    for (std::size_t start = 0; start < text.size();) {
        std::size_t end = text.find('\n', start);
        end = end == std::string::npos ? text.size() : end;
        const std::string_view line = std::string_view(text).substr(start, end - start);
        if (line.find_first_not_of(kBlanks) != std::string_view::npos)
            lines.push_back(line);
        start = end + 1;
    }
    if (lines.size() != rows.size() || rows.size() < 2)
        return text;

    const double pitch = FindRowPitch(rows, rowHeight);
    if (pitch <= 0)
        return text;

    const std::size_t first = static_cast<std::size_t>(lines.front().data() - text.data());
    const std::size_t last = static_cast<std::size_t>(lines.back().data() + lines.back().size() - text.data());
    std::string spaced = text.substr(0, first);
    for (std::size_t row = 0; row < rows.size(); ++row) {
        if (row > 0) {
            const long blanks = std::lround((rows[row].middle - rows[row - 1].middle) / pitch) - 1;
            spaced.append(static_cast<std::size_t>(std::max(blanks, 0L)) + 1, '\n');
        }
        spaced += lines[row];
    }
    return spaced + text.substr(last);
}

/// Words further apart than this many characters stand in different columns of a row.
constexpr double kColumnGap = 1.5;
/// Rows further apart than this many lines have a blank line between them.
constexpr double kBlankLineGap = 1.5;
constexpr int kMostCueWords = 4;
/// In characters: how far a cue of dual dialogue stands at least right of its speech's margin, and its column's
/// width at least.
constexpr double kLeastCueIndent = 2;
constexpr double kLeastColumnWidth = 10;

/// Words of a row that stand together, closer than a column's gap.
struct WordRun {
    double left = 0;
    double right = 0;
    std::string text;
    int words = 0;
};

/// The runs of a row's words, left to right, their words set as far apart as they stand.
std::vector<WordRun> FindRuns(const PWPDFDocument& pdf, const Row& row, double pitch) {
    std::vector<const PWPDFDocument::Word*> words;
    for (int index = row.firstWord; index < row.firstWord + row.wordCount; ++index)
        words.push_back(pdf.GetWordAt(index));
    std::ranges::stable_sort(words, {}, &PWPDFDocument::Word::xMin);
    std::vector<WordRun> runs;
    for (const PWPDFDocument::Word* word : words) {
        const double gap = runs.empty() ? 0 : (word->xMin - runs.back().right) / pitch;
        if (runs.empty() || gap > kColumnGap) {
            runs.push_back({word->xMin, word->xMax, word->text, 1});
            continue;
        }
        WordRun& run = runs.back();
        run.text.append(static_cast<std::size_t>(std::max(std::lround(gap), 1L)), ' ');
        run.text += word->text;
        run.right = std::max(run.right, word->xMax);
        ++run.words;
    }
    return runs;
}

/// A character's name: a few words in capitals, and no scene number such as "12A".
bool IsCueRun(const WordRun& run) {
    if (run.text.empty() || run.words > kMostCueWords || run.text.starts_with('(') || ascii::IsDigit(run.text.front()))
        return false;
    bool hasLetter = false;
    for (const char16_t unit : PWStringUtils::GetWStringFromUTF8(run.text)) {
        if (u_islower(unit))
            return false;
        hasLetter = hasLetter || u_isalpha(unit);
    }
    return hasLetter;
}

/// The runs of a row on the two sides of a line down the page, each side as one run.
std::vector<WordRun> SplitAt(const std::vector<WordRun>& runs, double divide, double pitch) {
    std::vector<WordRun> sides;
    for (const bool right : {false, true}) {
        WordRun side;
        for (const WordRun& run : runs) {
            if ((run.left >= divide) != right)
                continue;
            if (side.words > 0)
                side.text.append(static_cast<std::size_t>(std::max(std::lround((run.left - side.right) / pitch), 1L)),
                                 ' ');
            else
                side.left = run.left;
            side.text += run.text;
            side.right = run.right;
            side.words += run.words;
        }
        if (side.words > 0)
            sides.push_back(std::move(side));
    }
    return sides;
}

/// The lines that the rows of two speeches side by side become: each row of the block, from the one that holds the
/// two cues to the first blank line after it, gives its left column's words a line of their own, and then its
/// right column's, as the plain-text import reads dual dialogue. Other rows give nothing.
std::vector<std::vector<WordRun>> SplitSpeechesSideBySide(const PWPDFDocument& pdf, const std::vector<Row>& rows,
                                                          double rowPitch, double pitch) {
    std::vector<std::vector<WordRun>> split(rows.size());
    for (std::size_t row = 0; row < rows.size(); ++row) {
        const std::vector<WordRun> cues = FindRuns(pdf, rows[row], pitch);
        if (cues.size() != 2 || !IsCueRun(cues[0]) || !IsCueRun(cues[1]))
            continue;
        std::size_t end = row + 1;
        double margin = std::numeric_limits<double>::max();
        for (; end < rows.size() && rows[end].middle - rows[end - 1].middle < kBlankLineGap * rowPitch; ++end)
            margin = std::min(margin, rows[end].left);
        // Cues stand indented over their speeches, each column's well apart from the other's: a line of action in
        // capitals with a wide gap in it is no pair of cues.
        if (cues[0].left < margin + kLeastCueIndent * pitch || cues[1].left - cues[0].left < kLeastColumnWidth * pitch)
            continue;
        // The two columns are set alike, the right one as far right of the left one as its cue is: it starts that
        // far right of the left column's margin.
        const double divide = margin + (cues[1].left - cues[0].left) - pitch / 2;
        split[row] = cues;
        for (++row; row < end; ++row)
            split[row] = SplitAt(FindRuns(pdf, rows[row], pitch), divide, pitch);
        --row;
    }
    return split;
}

std::string_view LineAt(std::string_view text, std::size_t start) {
    if (start > text.size())
        return {};
    const std::size_t end = text.find('\n', start);
    return text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
}

/// Where the text of a page ends, in points from its top.
struct TextFoot {
    double bottom = 0;
    double lineHeight = 0;
    /// From one line's baseline to the next.
    double pitch = 0;
};

/// Where a blank line went in between two pages' texts.
struct PageBreak {
    std::size_t offset = 0;
    /// Of the page before.
    TextFoot foot;
};

/// The foot of the words that were loaded last.
TextFoot FindFootOfText(const PWPDFDocument& pdf) {
    TextFoot foot;
    for (int index = 0; index < pdf.GetWordCount(); ++index) {
        const PWPDFDocument::Word& word = *pdf.GetWordAt(index);
        if (word.yMax > foot.bottom)
            foot = {word.yMax, word.yMax - word.yMin};
    }
    double rowHeight = 0;
    const std::vector<Row> rows = FindRows(pdf, rowHeight);
    foot.pitch = FindRowPitch(rows, rowHeight);
    return foot;
}

/// The last line that is not empty.
std::string_view GetLastLine(std::string_view text) {
    const std::size_t end = text.find_last_not_of('\n');
    if (end == std::string_view::npos)
        return {};
    const std::size_t lineEnd = text.find_last_of('\n', end);
    const std::size_t start = lineEnd == std::string_view::npos ? 0 : lineEnd + 1;
    return text.substr(start, end + 1 - start);
}

std::size_t CountIndent(std::string_view line) {
    return std::min(line.find_first_not_of(' '), line.size());
}

std::size_t CountCodePoints(std::string_view text) {
    return static_cast<std::size_t>(std::ranges::count_if(text, [](char byte) { return (byte & 0xC0) != 0x80; }));
}

/// The width of a character of the words that were loaded last, in points, or 0 when they have none.
double FindCharacterPitch(const PWPDFDocument& pdf) {
    double widths = 0;
    std::size_t characters = 0;
    for (int index = 0; index < pdf.GetWordCount(); ++index) {
        const PWPDFDocument::Word& word = *pdf.GetWordAt(index);
        widths += word.xMax - word.xMin;
        characters += CountCodePoints(word.text);
    }
    return characters == 0 || widths <= 0 ? 0 : widths / static_cast<double>(characters);
}

/// A page that sets two speeches side by side, laid out as lines from its words alone: the library reads such a page
/// column by column, and sets some of its rows as one line and others as two. Each row is a line indented as far as
/// its words stand from the paper's edge, or, in the speeches side by side, a line of the left column's words and
/// then one of the right column's, as the plain-text import reads them; the blank lines between the rows are as many
/// as the page has room for. Any other page gives nothing.
std::optional<std::string> LayOutSpeechesSideBySide(const PWPDFDocument& pdf) {
    double rowHeight = 0;
    const std::vector<Row> rows = FindRows(pdf, rowHeight);
    const double rowPitch = FindRowPitch(rows, rowHeight), pitch = FindCharacterPitch(pdf);
    if (rowPitch <= 0 || pitch <= 0)
        return std::nullopt;
    const std::vector<std::vector<WordRun>> sideBySide = SplitSpeechesSideBySide(pdf, rows, rowPitch, pitch);
    if (std::ranges::all_of(sideBySide, &std::vector<WordRun>::empty))
        return std::nullopt;

    std::string text;
    for (std::size_t row = 0; row < rows.size(); ++row) {
        if (row > 0) {
            const long blanks = std::lround((rows[row].middle - rows[row - 1].middle) / rowPitch) - 1;
            text.append(static_cast<std::size_t>(std::max(blanks, 0L)), '\n');
        }
        const std::vector<WordRun> lines =
            sideBySide[row].empty() ? SplitAt(FindRuns(pdf, rows[row], pitch), rows[row].left, pitch) : sideBySide[row];
        for (const WordRun& line : lines) {
            text.append(static_cast<std::size_t>(std::max(std::lround(line.left / pitch), 0L)), ' ');
            text += line.text;
            text += '\n';
        }
    }
    return text;
}

/// The library lays each page out from the page's own leftmost word and closes up the gaps it finds between words,
/// so that a page of speeches alone would begin at the margin where the scenes' lines stand, and a page with scene
/// numbers would set its lines closer to them than the other pages do. Each line goes in instead as many characters
/// of the page's own width as its words stand from the paper's edge; the body's common margin comes off once all
/// the pages are in. Text whose lines are not the rows of words moves as a whole, by its leftmost word.
std::string IndentFromPaperEdge(const std::string& text, const PWPDFDocument& pdf) {
    const double pitch = FindCharacterPitch(pdf);
    if (pitch <= 0)
        return text;
    const auto toColumns = [pitch](double x) { return static_cast<std::size_t>(std::max(std::lround(x / pitch), 0L)); };

    std::vector<std::string_view> lines;
    std::size_t indent = std::string::npos;
    for (std::size_t start = 0; start < text.size(); start += LineAt(text, start).size() + 1) {
        lines.push_back(LineAt(text, start));
        if (!TrimBlanks(lines.back()).empty())
            indent = std::min(indent, CountIndent(lines.back()));
    }
    double rowHeight = 0;
    const std::vector<Row> rows = FindRows(pdf, rowHeight);
    std::vector<double> lefts;
    for (const Row& row : rows)
        lefts.push_back(row.left);
    const auto shown = std::ranges::count_if(lines, [](std::string_view line) { return !TrimBlanks(line).empty(); });
    if (indent == std::string::npos || lefts.empty())
        return text;
    const bool byRows = static_cast<std::size_t>(shown) == lefts.size();
    const double leftmost = std::ranges::min(lefts);

    std::string moved;
    std::size_t row = 0;
    for (std::size_t index = 0; index < lines.size(); ++index) {
        const std::string_view line = lines[index];
        if (!TrimBlanks(line).empty()) {
            const std::size_t own = CountIndent(line);
            const std::size_t columns = byRows ? toColumns(lefts[row++]) : toColumns(leftmost) + own - indent;
            moved.append(columns, ' ');
            moved += line.substr(own);
        }
        if (index + 1 < lines.size() || text.ends_with('\n'))
            moved += '\n';
    }
    return moved;
}

/// Takes the margin that every line of the body shares off each of them.
std::string RemoveCommonIndent(const std::string& text) {
    std::size_t indent = std::string::npos;
    for (std::size_t start = 0; start < text.size(); start += LineAt(text, start).size() + 1) {
        const std::string_view line = LineAt(text, start);
        if (!TrimBlanks(line).empty())
            indent = std::min(indent, CountIndent(line));
    }
    if (indent == std::string::npos || indent == 0)
        return text;
    std::string trimmed;
    for (std::size_t start = 0; start < text.size(); start += LineAt(text, start).size() + 1) {
        const std::string_view line = LineAt(text, start);
        trimmed += TrimBlanks(line).empty() ? line : line.substr(indent);
        if (start + line.size() < text.size())
            trimmed += '\n';
    }
    return trimmed;
}

bool HasLowerCase(std::string_view text) {
    return std::ranges::any_of(PWStringUtils::GetWStringFromUTF8(text), [](char16_t unit) { return u_islower(unit); });
}

/// Where the first line of a page's text stands that is neither blank nor a page number alone, which the plain-text
/// import leaves out.
std::size_t SkipPageNumber(std::string_view text, std::size_t start) {
    constexpr std::size_t kLongestPageNumber = 5;
    constexpr int kFirstNoPageNumber = 500;
    bool numberSeen = false;
    for (; start < text.size(); start += LineAt(text, start).size() + 1) {
        const std::string_view line = TrimBlanks(LineAt(text, start));
        if (line.empty())
            continue;
        int number = 0;
        const auto [end, error] = std::from_chars(line.data(), line.data() + line.size(), number);
        const bool isPageNumber = error == std::errc() && end != line.data() && line.size() <= kLongestPageNumber &&
                                  number < kFirstNoPageNumber;
        if (numberSeen || !isPageNumber)
            break;
        numberSeen = true;
    }
    return std::min(start, text.size());
}

/// The line right before the one that starts at the offset, blank or not; nothing before the text's first line.
std::string_view GetLineBefore(std::string_view text, std::size_t lineStart) {
    if (lineStart == 0)
        return {};
    const std::size_t end = lineStart - 1;
    const std::size_t start = end == 0 ? 0 : text.find_last_of('\n', end - 1);
    const std::size_t first = start == std::string_view::npos || end == 0 ? 0 : start + 1;
    return text.substr(first, end - first);
}

/// The lines that are not blank from the start of the text on, up to the first blank one.
int CountLinesOfParagraph(std::string_view text) {
    int count = 0;
    for (std::size_t start = 0; start < text.size() && !TrimBlanks(LineAt(text, start)).empty(); ++count)
        start += LineAt(text, start).size() + 1;
    return count;
}

/// The lines of a paragraph that a page broke, from its last line on the one page to its end on the next, wrapped
/// again as one page would have wrapped them: at the width of its longest line, and never short of the columns of a
/// line of action, so that no line ends where the next word would still have fitted, which the plain-text import would
/// take for a paragraph's end.
std::string WrapAsOnePage(std::string_view lines, std::size_t indent, std::string_view lineBefore) {
    constexpr std::size_t kActionColumns = 60;
    std::size_t width = std::max(kActionColumns, CountCodePoints(TrimBlanks(lineBefore)));
    std::vector<std::string_view> words;
    for (std::size_t start = 0; start < lines.size(); start += LineAt(lines, start).size() + 1) {
        const std::string_view line = TrimBlanks(LineAt(lines, start));
        width = std::max(width, CountCodePoints(line));
        for (std::size_t at = 0; at < line.size();) {
            const std::size_t end = std::min(line.find(' ', at), line.size());
            if (end > at)
                words.push_back(line.substr(at, end - at));
            at = end + 1;
        }
    }
    std::string wrapped;
    std::size_t used = 0;
    for (const std::string_view word : words) {
        const std::size_t length = CountCodePoints(word);
        if (used > 0 && used + 1 + length <= width) {
            wrapped += ' ';
            used += 1;
        } else {
            if (!wrapped.empty())
                wrapped += '\n';
            wrapped.append(indent, ' ');
            used = 0;
        }
        wrapped += word;
        used += length;
    }
    return wrapped;
}

/// Whether the paragraph that a page ends with was broken by the page, as far as the room left under it tells. A
/// script's pages set no single line of a paragraph on either side of a break: with room at its foot for a blank line
/// and two lines more, a page would have begun a paragraph of the next page's there, or held all of one of two lines,
/// so the next page goes on with the paragraph. Only a paragraph of three lines may have wanted one line more.
bool LeavesRoomForTheNext(const TextFoot& foot, double lowest, int nextLines) {
    constexpr int kRoomForAParagraph = 3;
    if (foot.pitch <= 0 || nextLines < 2)
        return false;
    const long room = std::lround((lowest - foot.bottom) / foot.pitch);
    return room >= kRoomForAParagraph && !(room == kRoomForAParagraph && nextLines == kRoomForAParagraph);
}

/// A page full to its foot may have broken a paragraph, which a script's pages do between two of its sentences, and
/// so may a page that leaves room under its last paragraph that the next one would have taken. There the blank line
/// between the pages goes, when the next page goes on at the same indent: the plain-text import then tells by the
/// lines themselves, as it does for the lines of one page, whether the paragraph goes on.
void RunParagraphsOnAcrossPages(std::string& text, const std::vector<PageBreak>& breaks) {
    double lowest = 0;
    for (const PageBreak& pageBreak : breaks)
        lowest = std::max(lowest, pageBreak.foot.bottom);
    for (auto pageBreak = breaks.rbegin(); pageBreak != breaks.rend(); ++pageBreak) {
        const std::size_t at = pageBreak->offset;
        const TextFoot& foot = pageBreak->foot;
        if (foot.bottom <= 0 || at == 0 || text[at] != '\n')
            continue;
        const std::string_view before = std::string_view(text).substr(0, at);
        const std::string_view last = GetLastLine(before);
        // A page number that no running header took stands above the page's first line.
        const std::size_t nextStart = SkipPageNumber(text, at + 1);
        const std::string_view next = LineAt(text, nextStart);
        if (TrimBlanks(last).empty() || TrimBlanks(next).empty() || CountIndent(last) != CountIndent(next))
            continue;
        const bool isFull = foot.bottom >= lowest - foot.lineHeight / 2;
        // A page breaks a paragraph only after two of its lines.
        const std::string_view lineBefore =
            GetLineBefore(before, static_cast<std::size_t>(last.data() - before.data()));
        const bool hasTwoLines = !TrimBlanks(lineBefore).empty() && CountIndent(lineBefore) == CountIndent(last);
        const int nextLines = CountLinesOfParagraph(std::string_view(text).substr(nextStart));
        // A heading or a shot in capitals may have wanted the lines under it on its page.
        if (!isFull && (!HasLowerCase(next) || !hasTwoLines || !LeavesRoomForTheNext(foot, lowest, nextLines)))
            continue;
        text.erase(at, nextStart - at);
        if (isFull)
            continue;
        // The page took its break back to a sentence's end, which leaves a line with room for the next word.
        const auto lastStart = static_cast<std::size_t>(last.data() - text.data());
        std::size_t nextEnd = at;
        for (int line = 0; line < nextLines; ++line)
            nextEnd += LineAt(text, nextEnd).size() + 1;
        nextEnd = std::min(nextEnd, text.size() + 1) - 1;
        const std::string lines = text.substr(lastStart, nextEnd - lastStart);
        text.replace(lastStart, nextEnd - lastStart, WrapAsOnePage(lines, CountIndent(last), lineBefore));
    }
}

} // namespace

std::string ExtractTextFromFile(const PWFile& file, std::string& headerText, std::string& footerText,
                                std::vector<PWTitlePageEntry>& entries) {
    PWPDFExtraction extraction;
    return ExtractTextFromFile(file, headerText, footerText, entries, extraction);
}

std::string ExtractTextFromFile(const PWFile& file, std::string& headerText, std::string& footerText,
                                std::vector<PWTitlePageEntry>& entries, PWPDFExtraction& extraction) {
    // Read through our own files, which refuse a pipe or a device, where the library would wait on one for good.
    const std::string bytes = PWFileStream::ReadAll(file.GetFileSpec());
    return Extract(PWPDFDocument::OpenMemory(bytes), headerText, footerText, entries, extraction);
}

std::string ExtractTextFromMemory(std::span<const char> bytes, std::string& headerText, std::string& footerText,
                                  std::vector<PWTitlePageEntry>& entries) {
    PWPDFExtraction extraction;
    return ExtractTextFromMemory(bytes, headerText, footerText, entries, extraction);
}

std::string ExtractTextFromMemory(std::span<const char> bytes, std::string& headerText, std::string& footerText,
                                  std::vector<PWTitlePageEntry>& entries, PWPDFExtraction& extraction) {
    return Extract(PWPDFDocument::OpenMemory(bytes), headerText, footerText, entries, extraction);
}

void TellWhatWasLeftOut(const PWPDFExtraction& extraction) {
    const int count = CountSlanted(extraction.leftOut);
    if (count == 0)
        return;
    std::string pages, sample;
    int pageCount = 0;
    for (const auto& [page, left] : extraction.leftOut) {
        if (left.slantedCharacters == 0)
            continue;
        pages += (pageCount++ == 0 ? "" : ", ") + std::to_string(page);
        if (sample.empty())
            sample = left.slantedSample;
    }
    const std::string where = (pageCount == 1 ? "page " : "pages ") + pages;
    const std::string of = extraction.name.empty() ? "the PDF" : "\u201C" + extraction.name + "\u201D";
    PWDialogFactory::Message(
        fmt::format("Some text of {} was not imported.", of),
        fmt::format("{} {} on {} {} set at an angle, and a script holds only lines that run across the page: "
                    "\u201C{}\u201D.",
                    count, count == 1 ? "character" : "characters", where, count == 1 ? "is" : "are", sample));
}

std::string ExtractText(PWPDFDocument& pdf, std::string& headerText, std::string& footerText,
                        std::vector<PWTitlePageEntry>& entries) {
    const int pages = pdf.GetPageCount();
    const int titlePage = FindTitlePage(pdf);
    int firstBodyPage = 1;
    if (titlePage != -1) {
        ReadTitlePageEntries(entries, pdf, titlePage, false, 0);
        const std::vector<int> frontMatter = FindFrontMatterPages(pdf, titlePage);
        for (const int page : frontMatter)
            ReadTitlePageEntries(entries, pdf, page, true, page - titlePage);
        firstBodyPage = frontMatter.empty() ? titlePage + 1 : frontMatter.back() + 1;
    }

    // A header that the pages do not share leaves the whole page to the body.
    const double top = std::max(FindRunningHeader(pdf, headerText), 0.0);
    double bottom = FindRunningFooter(pdf, footerText, titlePage != -1 ? titlePage + 2 : 2);
    if (bottom == -1)
        bottom = pdf.GetMediaBoxBottom(firstBodyPage);
    const double mediaWidth = pdf.GetMediaBoxRight(firstBodyPage);
    double right = mediaWidth;

    std::string result;
    bool asteriskColumnFound = false;
    std::vector<PageBreak> breaks;
    TextFoot previousFoot;
    for (int page = firstBodyPage; page <= pages; ++page) {
        // Whether a page runs on from the one before is a matter of that page alone.
        bool joined = false;
        std::string text = GetPageText(pdf, page, result, mediaWidth, top, right, bottom, asteriskColumnFound, joined);
        std::erase_if(breaks, [&](const PageBreak& before) { return before.offset >= result.size(); });
        if (!text.starts_with('\n') && !joined && page > firstBodyPage)
            breaks.push_back({result.size(), previousFoot});
        previousFoot = FindFootOfText(pdf);
        if (!text.starts_with('\n') && !joined)
            text.insert(0, "\n");
        result += text;
    }
    RunParagraphsOnAcrossPages(result, breaks);
    return RemoveCommonIndent(result);
}

std::string GetPageText(PWPDFDocument& pdf, int page, std::string& accumulated, double mediaWidth, double top,
                        double& right, double bottom, bool& asteriskColumnFound, bool& joined) {
    std::string text = Normalize(pdf.GetTextInRect(page, 0, top, right, bottom));
    bool removesLoneMarks = false;
    if (const std::size_t asterisk = text.find("  *\n"); !asteriskColumnFound && asterisk != std::string::npos) {
        const int index = CountWords(std::string_view(text).substr(0, asterisk)) - 1;
        pdf.LoadPageWords(page, 0, top, right, bottom);
        const PWPDFDocument::Word* found = nullptr;
        for (const int candidate : {index, index + 1, index - 1}) {
            if (GetWordText(pdf, candidate) == "*") {
                found = pdf.GetWordAt(candidate);
                break;
            }
        }
        if (found && mediaWidth - found->xMax < kRevisionColumnWidth) {
            // From now on every page is cut short of the revision column.
            right = found->xMin;
            asteriskColumnFound = true;
            text = Normalize(pdf.GetTextInRect(page, 0, top, right, bottom));
        } else {
            text = RemoveRevisionMarkLines(text);
            removesLoneMarks = true;
        }
    }
    pdf.LoadPageWords(page, 0, top, right, bottom);
    if (std::optional<std::string> columns = LayOutSpeechesSideBySide(pdf))
        text = Normalize(removesLoneMarks ? RemoveRevisionMarkLines(*columns) : *std::move(columns));
    else
        text = IndentFromPaperEdge(SpaceLinesAsOnPage(text, pdf), pdf);
    JoinContinuedDialogue(accumulated, text, joined);
    return text;
}

void JoinContinuedDialogue(std::string& accumulated, std::string& pageText, bool& joined) {
    // Only a "(MORE)" near the end belongs to the last page's last speech; one further back stays where it is.
    if (accumulated.size() < kMoreReach)
        return;
    const std::size_t from = accumulated.size() - kMoreReach + 1;
    const std::size_t more = ascii::Uppercased(std::string_view(accumulated).substr(from)).find(kMore);
    if (more == std::string::npos)
        return;

    const std::string_view page = pageText;
    const std::string_view line1 = LineAt(page, 0);
    // The repeated cue may follow a line of its own, such as the page number, and the blank lines under that.
    std::size_t line2Start = line1.size() + 1;
    while (line2Start < page.size() && TrimBlanks(LineAt(page, line2Start)).empty())
        line2Start += LineAt(page, line2Start).size() + 1;
    const std::string_view line2 = LineAt(page, line2Start);
    accumulated.erase(from + more);
    if (!IsRepeatedCue(line1) && !IsRepeatedCue(line2))
        return;

    while (!accumulated.empty() && kBlanks.find(accumulated.back()) != std::string_view::npos)
        accumulated.pop_back();
    while (!accumulated.empty() && accumulated.back() == '\n')
        accumulated.pop_back();

    std::size_t cut = IsRepeatedCue(line1) ? line1.size() : line2Start + line2.size();
    cut = std::min(cut, pageText.size());
    while (cut < pageText.size() && pageText[cut] == '\n')
        ++cut;
    pageText.erase(0, cut);
    joined = true;

    const std::size_t length = accumulated.size();
    if (length >= 2 && accumulated.back() == ')' && ascii::IsLower(accumulated[length - 2])) {
        pageText.insert(0, "\n");
    } else {
        pageText.erase(0, std::min(pageText.find_first_not_of(kBlanks), pageText.size()));
        pageText.insert(0, " ");
    }
}

std::string RemoveRevisionMarkLines(const std::string& text) {
    static const std::regex lone("\n {2,}\\*\n\n");
    return std::regex_replace(text, lone, "\n");
}

int CountWords(std::string_view text) {
    const std::string_view trimmed = TrimBlanks(text);
    int count = 1;
    bool inBlank = false;
    for (const char c : trimmed) {
        const bool blank = ascii::IsSpace(static_cast<unsigned char>(c));
        if (blank && !inBlank)
            ++count;
        inBlank = blank;
    }
    return count;
}

std::string GetWordText(const PWPDFDocument& pdf, int index) {
    const PWPDFDocument::Word* word = pdf.GetWordAt(index);
    return word ? word->text : std::string();
}

int FindTitlePage(PWPDFDocument& pdf) {
    const int last = std::min(pdf.GetPageCount(), 4);
    for (int page = 1; page < last; ++page) {
        pdf.LoadPageWords(page);
        if (const PWPDFDocument::Word* first = pdf.GetWordAt(0)) {
            const double middle = (first->yMin + first->yMax) * 0.5;
            if (middle > kTitleBandTop && middle < kTitleBandBottom)
                return page;
        }
    }
    return -1;
}

} // namespace PWPDFImportUtils
