#include "document/PWTitlePageUtils.h"

#include "core/PWAbstractSingleton.h"
#include "core/fonts/FontNames.h"
#include "core/styles/PWTabStop.h"
#include "text/PWStyledText.h"
#include "text/styled/PWTextBuilder.h"
#include "textengine/TextRecord.h"
#include "textengine/format/StyleSheets.h"
#include "textengine/model/Records.h"
#include "textengine/model/Runs.h"

#include <boost/algorithm/string/split.hpp>

#include <algorithm>
#include <mutex>

namespace PWTitlePageUtils {
namespace {

enum TemplateEntry { kTitleEntry = 0, kWriterEntry = 1, kContactEntry = 5 };

// Margins of 1.25 inches on letter paper, which keep the title in its middle.
constexpr int kLeftIndent = 90;
constexpr int kRightIndent = 522;
constexpr int kRightTabStop = kRightIndent - 1;

struct Piece {
    std::string text;
    PWFontSpec font;
};

struct Line {
    std::vector<Piece> pieces;
    PWAlignment alignment = PWAlignment::Left;
    bool hasRightTab = false;
};

void AddPiece(Line& line, Piece piece, PWAlignment alignment, bool imported) {
    const bool isTabbed = imported && alignment == PWAlignment::Right;
    line.alignment = isTabbed && !line.pieces.empty() ? PWAlignment::Left : alignment;
    line.hasRightTab |= isTabbed;
    line.pieces.push_back(std::move(piece));
}

std::vector<Line> ArrangeInLines(const std::vector<PWTitlePageTemplateEntry>& entries, bool imported) {
    std::vector<Line> lines(1);
    for (const PWTitlePageTemplateEntry& entry : entries) {
        const bool underlined = imported && &entry == &entries.front();
        const PWFontSpec font(fontnames::kCourier, entry.pointSize,
                              underlined ? PWStyleBits::Underline : PWStyleBits::Plain);
        // An entry whose line a long one has already passed starts the next.
        const int lastLine = static_cast<int>(lines.size()) - 1;
        const bool continuesLine = &entry == &entries.front() || entry.line == (&entry - 1)->line;
        int line = std::max(entry.line, continuesLine ? lastLine : lastLine + 1);

        std::vector<std::string> texts;
        for (std::string& text : boost::split(texts, entry.text, [](char byte) { return byte == '\r'; })) {
            lines.resize(++line);
            AddPiece(lines.back(), {std::move(text), font}, entry.alignment, imported);
        }
    }
    return lines;
}

void Build(PWStyledText& text, const std::vector<PWTitlePageTemplateEntry>& entries, bool imported) {
    PWTextBuilder builder(text);
    for (const Line& line : ArrangeInLines(entries, imported)) {
        PWParagraphDesc format = PWParagraphDesc::Indents(0, kLeftIndent, kRightIndent);
        format.SetAlignment(line.alignment);
        const PWTabStop rightTab(kRightTabStop, PWTabType::Right);
        builder.BeginParagraph(format, std::span(&rightTab, line.hasRightTab ? 1 : 0));

        if (line.pieces.empty())
            builder.AppendText({}, PWFontSpec(fontnames::kCourier));
        for (const Piece& piece : line.pieces)
            builder.AppendText(piece.text, piece.font);
    }
}

/// What a builder starts the paragraphs and runs of an empty text from, besides the template.
struct Plain {
    explicit Plain(const PWStyledText& text)
        : style(textengine::GetInsertionStyle(text.EngineRef())),
          paragraph(textengine::GetParRecordAt(text.EngineRef(), 0)),
          styleSheet(textengine::GetCharacterSheet(text.EngineRef(), 0)),
          paragraphSheet(textengine::GetParagraphSheet(text.EngineRef(), 0)) {}
    friend bool operator==(const Plain&, const Plain&) = default;

    textengine::StyleRecord style;
    textengine::ParRecord paragraph;
    std::optional<textengine::StyleRecord> styleSheet;
    std::optional<textengine::ParRecord> paragraphSheet;
};

/// The default title page as it was last built, for every new script whose title page starts as that one did.
/// Building it a paragraph at a time costs several times as much as copying it.
class DefaultTitlePage : public PWAbstractSingleton<DefaultTitlePage> {
public:
    void WriteInto(PWStyledText& text) {
        const std::lock_guard lock(mMutex);
        const Plain plain(text);
        if (!mBuilt || mPlain != plain) {
            auto built = std::make_shared<PWStyledText>(text, true);
            if (Plain(*built) != plain) {
                Build(text, GetDefaultTemplate(), false);
                return;
            }
            Build(*built, GetDefaultTemplate(), false);
            mBuilt = std::move(built);
            mPlain = plain;
        }
        PWTextBuilder(text).AppendCopy(*mBuilt);
    }

private:
    std::mutex mMutex;
    std::shared_ptr<PWStyledText> mBuilt;
    std::optional<Plain> mPlain;
};

} // namespace

std::vector<PWTitlePageTemplateEntry> GetDefaultTemplate() {
    return {
        {4, 24, PWAlignment::Center, "(Name of Project)"},
        {5, 18, PWAlignment::Center, "by\r(Name of First Writer)"},
        {11, 18, PWAlignment::Center, "(Based on, If Any)"},
        {16, 18, PWAlignment::Center, "Revisions by\r(Names of Subsequent Writers,\rin Order of Work Performed)"},
        {23, 18, PWAlignment::Center, "Current Revisions by\r(Current Writer, date)"},
        {30, 14, PWAlignment::Left, "Name\rAddress\rPhone"},
    };
}

void ApplyTemplate(PWStyledText& text, const std::string& title, const std::string& writer,
                   const std::string& contact) {
    if (title.empty() && writer.empty() && contact.empty()) {
        text.RemoveRange(PWDocumentRangeSpec());
        DefaultTitlePage::GetInstance()->WriteInto(text);
        return;
    }
    std::vector<PWTitlePageTemplateEntry> entries = GetDefaultTemplate();
    for (const auto& [entry, words] :
         {std::pair(kTitleEntry, title), {kWriterEntry, writer}, {kContactEntry, contact}}) {
        if (!words.empty())
            entries[entry].text = words;
    }
    WriteTemplate(text, entries);
}

void WriteTemplate(PWStyledText& text, const std::vector<PWTitlePageTemplateEntry>& entries, bool imported) {
    text.RemoveRange(PWDocumentRangeSpec());
    Build(text, entries, imported);
}

} // namespace PWTitlePageUtils
