#include "xml/nodes/PageFurnitureNodes.h"

#include "text/pages/PWMultiPageText.h"
#include "text/paragraphs/PWAbstractParagraphDataMgr.h"
#include "xml/content/PWXMLText.h"
#include "xml/nodes/ViewStateNodes.h"
#include "xml/tree/PWXMLNodeAccess.h"
#include "xml/values/XMLValues.h"

#include <algorithm>

namespace {

constexpr int kMaxStartingPage = 1'000'000;

struct Switch {
    std::string_view name;
    bool (PWHeaderMgr::*get)() const;
    void (PWHeaderMgr::*set)(bool);
};

constexpr Switch kSwitches[] = {
    {"HeaderVisible", &PWHeaderMgr::IsHeaderVisible, &PWHeaderMgr::SetHeaderVisible},
    {"HeaderFirstPage", &PWHeaderMgr::IsHeaderOnFirstPage, &PWHeaderMgr::SetHeaderFirstPage},
    {"FooterVisible", &PWHeaderMgr::IsFooterVisible, &PWHeaderMgr::SetFooterVisible},
    {"FooterFirstPage", &PWHeaderMgr::IsFooterOnFirstPage, &PWHeaderMgr::SetFooterFirstPage},
};

struct Band {
    std::string_view name;
    void (PWHeaderMgr::*refill)(const PWRect&, const std::function<void(PWStyledText&)>&);
    PWStyledText& (PWHeaderMgr::*get)() const;
};

constexpr Band kBands[] = {
    {"Header", &PWHeaderMgr::RefillHeaderText, &PWHeaderMgr::GetHeaderText},
    {"Footer", &PWHeaderMgr::RefillFooterText, &PWHeaderMgr::GetFooterText},
};

PWRect GetPaper(const PWMultiPageText& text) {
    const PWRect page = text.GetPageAreaRectOfLinked();
    return PWRect::FromSize(0, 0, page.width, page.height);
}

void ReplaceContent(PWXML& xml, std::string_view name, PWStyledText& text) {
    if (xml.HasChild(name)) {
        text.RemoveRange(PWDocumentRangeSpec());
        PWXMLText(xml, text).ReadChildNamed(name);
    }
}

} // namespace

void ReadHeaderAndFooter(PWXML& xml, PWMultiPageText& text) {
    PWHeaderMgr& headers = text.GetHeaderMgr();
    const PWXMLReadNode node(xml, "HeaderAndFooter");
    for (const Band& band : kBands) {
        std::shared_ptr<PWAbstractParagraphDataMgr> read;
        (headers.*band.refill)(GetPaper(text), [&](PWStyledText& content) {
            if (!node)
                return;
            PWXMLText(xml, content).ReadChildNamed(band.name);
            read = content.GetParagraphDataMgr();
        });
        // The band's copies need not carry the paragraphs' kept data, but the text that is saved again must.
        if (read)
            (headers.*band.get)().SetParagraphDataMgr(std::move(read));
    }
    if (!node)
        return;
    for (const Switch& each : kSwitches)
        (headers.*each.set)(ParseYesNo(xml.GetAttribute(each.name), (headers.*each.get)()));
    const int firstNumber = std::min(xml.GetAttributeInt("StartingPage"), kMaxStartingPage);
    headers.SetStartingPage(firstNumber < 0 ? 0 : firstNumber - 1);
}

void WriteHeaderAndFooter(PWXML& xml, const PWMultiPageText& text) {
    const PWHeaderMgr& headers = text.GetHeaderMgr();
    const PWXMLNewNode node(xml, "HeaderAndFooter");
    for (const Switch& each : kSwitches)
        xml.SetAttribute(each.name, FormatYesNo((headers.*each.get)()));
    xml.SetAttribute("StartingPage", headers.GetStartingPage() + 1);
    // Written as stored: what the file holds does not depend on where the text would be laid out.
    for (const Band& band : kBands)
        PWXMLText(xml, (headers.*band.get)()).WriteChildNamed(band.name);
}

void ReadWatermarking(PWXML& xml, PWWatermarkSettings& watermark) {
    const PWXMLReadNode node(xml, "Watermarking");
    if (!node)
        return;
    if (xml.HasAttribute("Opacity"))
        watermark.SetOpacity(xml.GetAttributeInt("Opacity"));
    if (xml.HasAttribute("Position"))
        watermark.SetPosition(xml.GetAttribute("Position"));
    ReplaceContent(xml, "DynamicContent", watermark.GetText());
    if (const PWXMLReadNode distribution{xml, "Distribution"})
        watermark.SetDistribution(ReadTextItems(xml, "Name"));
    if (const PWXMLReadNode image{xml, "WatermarkImage"}) {
        watermark.SetImageHeight(xml.GetAttributeInt("Height"));
        watermark.SetImage(xml.GetText());
    }
}

void WriteWatermarking(PWXML& xml, const PWWatermarkSettings& watermark) {
    const PWXMLNewNode node(xml, "Watermarking");
    xml.SetAttribute("Opacity", watermark.GetOpacity());
    xml.SetAttribute("Position", watermark.GetPosition());
    PWXMLText(xml, watermark.GetText()).WriteCommonChildNamed("DynamicContent");
    {
        const PWXMLNewNode distribution(xml, "Distribution");
        WriteTextItems(xml, "Name", watermark.GetDistribution());
    }
    const PWXMLNewNode image(xml, "WatermarkImage");
    xml.SetAttribute("Height", watermark.GetImageHeight());
    xml.AddText(watermark.GetImage());
}

void PWXMLTitlePageNode::Read(PWXML& xml, PWMultiPageText& titlePage) {
    if (const PWXMLReadNode node{xml, "TitlePage"}) {
        ReadHeaderAndFooter(xml, titlePage);
        ReplaceContent(xml, "Content", titlePage);
        PWXMLTextStateNode::Read(xml, titlePage);
    }
}

void PWXMLTitlePageNode::Write(PWXML& xml, PWMultiPageText& titlePage) {
    const PWXMLNewNode node(xml, "TitlePage");
    WriteHeaderAndFooter(xml, titlePage);
    PWXMLText(xml, titlePage).WriteCommonChildNamed("Content");
    PWXMLTextStateNode::Write(xml, titlePage);
}
