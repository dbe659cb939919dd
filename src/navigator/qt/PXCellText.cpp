#include "navigator/qt/PXCellText.h"

#include "core/color/PWColor.h"
#include "core/strings/PWStringUtils.h"
#include "platform/qt/PXConversions.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace {

constexpr std::int64_t kShownStyles =
    PWStyleBits::Bold | PWStyleBits::Italic | PWStyleBits::Underline | PWStyleBits::Strikeout;

bool IsPlainColor(const PWColor& color) {
    return !color.IsValid() || color == PWColor::kUnset || color == PWColor::kBlack;
}

QTextCharFormat FormatOf(const PWFontDesc& desc) {
    QTextCharFormat format;
    SetEmphasisBits(format, desc.GetStyle() & desc.GetValidStyles());
    if (desc.IsTextColorValid() && !IsPlainColor(desc.GetTextColor()))
        format.setForeground(ToQColor(desc.GetTextColor()));
    return format;
}

/// None when the fragment is plain.
std::optional<PWFontDesc> DescOf(const QTextCharFormat& format) {
    const std::int64_t bits = EmphasisBitsOf(format);
    const bool colored = format.hasProperty(QTextFormat::ForegroundBrush);
    if (bits == 0 && !colored)
        return std::nullopt;
    PWFontDesc desc;
    desc.SetAllValid(false);
    desc.SetStyle(bits);
    desc.SetValidStyles(kShownStyles);
    if (colored)
        desc.SetTextColor(ToPWColor(format.foreground().color()));
    return desc;
}

} // namespace

namespace PXCellText {

void Fill(QTextDocument& document, const PWAttributedString& text) {
    document.setPlainText(QString::fromStdString(text.GetText()));
    QTextCursor cursor(&document);
    const int length = document.characterCount() - 1;
    for (const auto& [range, desc] : text.GetAttr()) {
        const int start = std::clamp(range.start, 0, length);
        const int end = std::clamp(range.end, start, length);
        if (start == end)
            continue;
        cursor.setPosition(start);
        cursor.setPosition(end, QTextCursor::KeepAnchor);
        cursor.setCharFormat(FormatOf(desc));
    }
}

PWAttributedString Read(const QTextDocument& document) {
    std::vector<PWAttributedString::Run> runs;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
            const QTextFragment piece = fragment.fragment();
            if (const std::optional<PWFontDesc> desc = DescOf(piece.charFormat()))
                runs.emplace_back(PWGenericRange<int>(piece.position(), piece.position() + piece.length()), *desc);
        }
    }
    return PWAttributedString(document.toPlainText().toStdString(), std::move(runs));
}

PWAttributedString Normalized(const PWAttributedString& text) {
    QTextDocument document;
    Fill(document, text);
    return Read(document);
}

} // namespace PXCellText
