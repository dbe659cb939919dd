#include "formats/rtf/RTFStrings.h"

#include "formats/rtf/RTFDocument.h"

namespace pw::rtf {
namespace {

PWFontDesc Masked(PWFontDesc format, const PWFontDesc& mask) {
    format.SetFontValid(format.IsFontValid() && mask.IsFontValid());
    format.SetSizeValid(format.IsSizeValid() && mask.IsSizeValid());
    format.SetTextColorValid(format.IsTextColorValid() && mask.IsTextColorValid());
    format.SetBackColorValid(format.IsBackColorValid() && mask.IsBackColorValid());
    format.SetValidStyles(mask.GetValidStyles() ? format.GetValidStyles() : 0);
    return format;
}

} // namespace

std::string PWAttributedStringToRTFString(const PWAttributedString& text, const PWFontDesc& mask) {
    Document document{.paragraphs = {Paragraph()}};
    text.VisitRuns([&](std::string_view rest, const PWFontDesc* format) {
        const PWFontDesc masked = format ? Masked(*format, mask) : PWFontDesc();
        for (;;) {
            const std::size_t mark = rest.find('\r');
            document.paragraphs.back().runs.push_back({std::string(rest.substr(0, mark)), masked});
            if (mark == rest.npos)
                return PWVisitorStatus::Continue;
            document.paragraphs.emplace_back();
            rest.remove_prefix(mark + 1);
        }
    });
    if (text.Empty() && !text.GetAttr().empty())
        document.paragraphs.back().runs = {{"", Masked(text.GetAttr().back().second, mask)}};
    return Write(document);
}

PWAttributedString PWRTFStringToAttributedString(std::string_view rtf, const PWFontDesc& mask) {
    const Document document = Read(rtf);
    PWAttributedString text{std::string()};
    PWFontDesc format;
    for (const Paragraph& paragraph : document.paragraphs) {
        if (&paragraph != &document.paragraphs.front())
            text.AppendText("\r", format);
        for (const Run& run : paragraph.runs)
            text.AppendText(run.text, format = Masked(run.format, mask));
    }
    return text;
}

} // namespace pw::rtf
