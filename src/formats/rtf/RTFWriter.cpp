#include "core/fonts/FontNames.h"
#include "core/strings/PWStringUtils.h"
#include "formats/rtf/RTFDocument.h"
#include "formats/rtf/RTFWords.h"

#include <fmt/format.h>

#include <algorithm>

namespace pw::rtf {
namespace {

constexpr int kWidestLeftMargin = 108;
constexpr int kUsualMargin = 72;
constexpr int kScreenplayLineHeight = 12;

/// Whatever could be taken for markup is escaped, and so is all that is not ASCII.
std::string Escape(std::string_view text, bool isName = false) {
    std::string escaped;
    for (const char16_t unit : PWStringUtils::GetWStringFromUTF8(text)) {
        if (unit == u'\\' || unit == u'{' || unit == u'}')
            escaped += {'\\', static_cast<char>(unit)};
        else if (unit == u'\t')
            escaped += "\\tab ";
        else if (unit == u'\n')
            escaped += "\\line ";
        else if (unit > u'~' || (isName && unit == u';'))
            escaped += fmt::format("\\u{}?", static_cast<std::int16_t>(unit));
        else if (unit >= u' ')
            escaped += static_cast<char>(unit);
    }
    return escaped;
}

/// The value's place in the table, which gains it if need be.
template <typename Value>
std::size_t Intern(std::vector<Value>& table, const Value& value) {
    const auto index = static_cast<std::size_t>(std::ranges::find(table, value) - table.begin());
    if (index == table.size())
        table.push_back(value);
    return index;
}

class Writer {
public:
    explicit Writer(const Document& document) : mDocument(document) {
        for (const Paragraph& paragraph : document.paragraphs) {
            mLeftMargin = std::clamp(paragraph.format.leftIndent, 0, mLeftMargin);
            mRightMargin = std::clamp(paragraph.format.rightIndent, 0, mRightMargin);
        }
    }

    std::string Write() {
        std::string body;
        for (const Paragraph& paragraph : mDocument.paragraphs) {
            body += body.empty() ? "\\pard\\plain" : "\\par\r\n\\pard\\plain";
            body += StyleWord(paragraph) + ParagraphWords(paragraph) + ' ';
            for (const Run& run : paragraph.runs)
                body += fmt::format("{{{}{}{}}}", CharacterWords(run.format), Escape(run.text), Picture(run));
        }
        return fmt::format("{{\\rtf1\\ansi\\ansicpg1252\\uc1\r\n{}{}{{\\stylesheet{{\\s0 Normal;}}{}}}\r\n{}{}}}\r\n",
                           FontTable(), ColorTable(), mStyleSheet, PageWords(), body);
    }

private:
    /// A style is defined by the first paragraph that has it.
    std::string StyleWord(const Paragraph& paragraph) {
        if (paragraph.format.style.empty())
            return {};
        const std::size_t known = mStyles.size();
        const std::string word = fmt::format("\\s{}", Intern(mStyles, paragraph.format.style) + 1);
        if (mStyles.size() > known) {
            mStyleSheet += fmt::format("{{{}{}{} {};}}", word, ParagraphWords(paragraph, true), FaceWords(paragraph),
                                       Escape(paragraph.format.style, true));
        }
        return word;
    }

    std::string ParagraphWords(const Paragraph& paragraph, bool isStyle = false) {
        const ParagraphFormat& format = paragraph.format;
        std::string words = fmt::format("\\li{}\\ri{}\\fi{}\\sb{}", (format.leftIndent - mLeftMargin) * kTwipsPerPoint,
                                        (format.rightIndent - mRightMargin) * kTwipsPerPoint,
                                        format.firstIndent * kTwipsPerPoint, format.spaceBefore * kTwipsPerPoint);
        for (const auto& [name, alignment] : kAlignmentWords) {
            if (alignment == format.alignment)
                words += fmt::format("\\{}", name);
        }
        if (format.spacing > PWSpacing::One)
            words += fmt::format("\\sl{}\\slmult1", std::int64_t{format.spacing} * kSingleSpacing / PWSpacing::One);
        else if (IsAllScreenplayType(paragraph))
            words += fmt::format("\\sl{}\\slmult0", -kScreenplayLineHeight * kTwipsPerPoint);
        else if (!isStyle)
            // Readers lay a paragraph's words over its style's, and would give a picture the style's line height.
            words += "\\sl0\\slmult0";
        if (isStyle)
            return words;
        return words + (format.newPage ? "\\pagebb" : "") + FaceWords(paragraph);
    }

    /// Such text keeps six lines to the inch, whichever Courier the reader has.
    static bool IsAllScreenplayType(const Paragraph& paragraph) {
        return std::ranges::all_of(paragraph.runs, [](const Run& run) {
            return run.picture.empty() && run.format.IsFontValid() && run.format.GetName() == fontnames::kCourier &&
                   run.format.GetSize() == kScreenplayLineHeight;
        });
    }

    /// What the paragraph's mark is set in.
    std::string FaceWords(const Paragraph& paragraph) {
        return paragraph.runs.empty() ? std::string() : FaceWords(paragraph.runs.front().format);
    }

    std::string FaceWords(const PWFontDesc& format) {
        std::string words;
        if (format.IsFontValid() && !format.GetName().empty())
            words += fmt::format("\\f{}", Intern(mFonts, format.GetName()));
        if (format.IsSizeValid() && format.GetSize() > 0)
            words += fmt::format("\\fs{}", format.GetSize() * kSizeUnitsPerPoint);
        return words;
    }

    std::string CharacterWords(const PWFontDesc& format) {
        std::string words = FaceWords(format);
        for (const auto& [name, bit] : kStyleWords) {
            if (format.GetStyle() & format.GetValidStyles() & bit)
                words += fmt::format("\\{}", name);
        }
        // The table's first entry is the automatic colour.
        if (format.IsTextColorValid() && format.GetTextColor() != PWColor::kUnset)
            words += fmt::format("\\cf{}", Intern(mColors, format.GetTextColor()) + 1);
        if (format.IsBackColorValid() && format.GetBackColor() != PWColor::kUnset)
            words += fmt::format("\\chcbpat{0}\\highlight{0}", Intern(mColors, format.GetBackColor()) + 1);
        return words.empty() ? words : words + ' ';
    }

    static std::string Picture(const Run& run) {
        if (run.picture.empty())
            return {};
        return fmt::format("{{\\pict\\pngblip\\picwgoal{}\\pichgoal{} {:02x}}}", run.pictureSize.x * kTwipsPerPoint,
                           run.pictureSize.y * kTwipsPerPoint, fmt::join(run.picture, ""));
    }

    [[nodiscard]] std::string FontTable() const {
        std::string table;
        for (std::size_t index = 0; index < mFonts.size(); ++index) {
            // Other programs do not have the screenplay face, but all have a Courier.
            const bool isCourier = mFonts[index] == fontnames::kCourier;
            table += fmt::format("{{\\f{}{} {};}}", index, isCourier ? "\\fmodern\\fprq1" : "\\fnil",
                                 isCourier ? fontnames::kCourierNew : Escape(mFonts[index], true));
        }
        return fmt::format("{{\\fonttbl{}}}\r\n", table);
    }

    [[nodiscard]] std::string ColorTable() const {
        std::string table;
        for (const PWColor& color : mColors) {
            table += fmt::format("\\red{}\\green{}\\blue{};", color.GetRed() / PWColor::kChannelScale,
                                 color.GetGreen() / PWColor::kChannelScale, color.GetBlue() / PWColor::kChannelScale);
        }
        return fmt::format("{{\\colortbl;{}}}\r\n", table);
    }

    [[nodiscard]] std::string PageWords() const {
        return fmt::format("\\paperw{}\\paperh{}\\margl{}\\margr{}\\margt{}\\margb{}\r\n",
                           mDocument.paper.x * kTwipsPerPoint, mDocument.paper.y * kTwipsPerPoint,
                           mLeftMargin * kTwipsPerPoint, mRightMargin * kTwipsPerPoint, kUsualMargin * kTwipsPerPoint,
                           kUsualMargin * kTwipsPerPoint);
    }

    const Document& mDocument;
    /// No paragraph reaches into the margins.
    int mLeftMargin = kWidestLeftMargin;
    int mRightMargin = kUsualMargin;
    std::vector<std::string> mFonts;
    std::vector<PWColor> mColors;
    std::vector<std::string> mStyles;
    std::string mStyleSheet;
};

} // namespace

std::string Write(const Document& document) {
    return Writer(document).Write();
}

} // namespace pw::rtf
