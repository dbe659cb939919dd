#include "xml/content/PWXMLSPParagraphNodeReader.h"

#include "core/streams/PWIStream.h"
#include "core/streams/PWMemObject.h"
#include "core/streams/PWOStream.h"
#include "script/PWScript.h"
#include "script/PWScriptUtils.h"
#include "script/tags/PWTagManager.h"
#include "script/text/PWSPParagraphDataMgr.h"
#include "script/text/PWSPText.h"
#include "text/PWTemporaryStyledText.h"
#include "xml/content/DualDialogueNode.h"
#include "xml/content/OmittedSceneNode.h"
#include "xml/content/ParagraphDataAttributes.h"
#include "xml/content/UserData.h"
#include "xml/nodes/notes/LegacyNoteNodes.h"
#include "xml/nodes/planning/ListItemNodes.h"
#include "xml/nodes/planning/ScenePropertiesNode.h"
#include "xml/nodes/text/AlternateNodes.h"
#include "xml/tree/PWXML.h"
#include "xml/values/PWXMLParagraphAttributes.h"
#include "xml/values/XMLValues.h"

namespace {

using ChildReader = void (*)(PWXMLSPParagraphNodeReader&);

/// Its anchor is the script's latest paragraph, even when it stands inside an object of that.
void ReadNoteInContent(PWXMLSPParagraphNodeReader& host) {
    const PWSPText& text = *host.GetScript().GetText();
    PWXMLLegacyScriptNoteReader::Read(host.GetXML(), *text.GetScriptNoteMgr(),
                                      text.GetParagraphRange(text.GetLength()).start);
}

/// The elements that only a script's paragraphs hold. Each reader finds its element current.
constexpr XMLWord<ChildReader> kChildReaders[] = {
    {"OmittedScene", [](auto& host) { PWXMLOmittedSceneReader(host).Read(); }},
    {"DualDialogue", [](auto& host) { PWXMLDualDialogueReader(host).Read(); }},
    {"SceneProperties",
     [](auto& host) { PWXMLScenePropertiesNodeReader::Read(host.GetXML(), host.GetParagraphRun()); }},
    {"Links", [](auto& host) { PWXMLLinksNodeReader::Read(host.GetXML(), host.GetParagraphRun()); }},
    {"Alts",
     [](auto& host) {
         PWXMLAltIdsReader::Read(host.GetXML(), host.GetParagraphRun(), host.GetScript().GetText()->GetAltManager());
     }},
    {"ScriptNote", ReadNoteInContent},
};

constexpr XMLWord<std::string_view> kRenamedElements[] = {
    {kOutlineBodyElementName, kSummaryElementName},
    {"Outline 4", kNoteElementName},
};

} // namespace

/// The script's text with nothing in it, which every object's text starts as a copy of. A copy is the text written
/// to a stream and read back; the blank text never changes, so it is written once, when the first object needs it.
struct PWXMLSPParagraphNodeReader::BlankText {
    explicit BlankText(const PWStyledText& script) : text(script) { text.RemoveRange(PWDocumentRangeSpec()); }

    [[nodiscard]] std::shared_ptr<PWStyledText> MakeCopy() {
        if (!streamed) {
            PWMemObject memory;
            PWOStream{memory}.WriteObject(text);
            streamed = std::string(memory.GetBytes());
        }
        auto copy = std::make_shared<PWTemporaryStyledText>();
        PWMemObject memory(*streamed);
        PWIStream{memory}.ReadObject(*copy);
        return copy;
    }

    PWTemporaryStyledText text;
    std::optional<std::string> streamed;
};

PWXMLSPParagraphNodeReader::PWXMLSPParagraphNodeReader(PWXML& xml, PWScript& script)
    : PWXMLParagraphNodeReader(xml, *script.GetText()), mScript(script),
      mDefaultElement(script.GetElementList().GetActionElement()), mBlankText(std::make_shared<BlankText>(GetText())) {}

PWXMLSPParagraphNodeReader::PWXMLSPParagraphNodeReader(const PWXMLSPParagraphNodeReader& host, PWStyledText& text)
    : PWXMLParagraphNodeReader(host.GetXML(), text), mScript(host.mScript),
      mDefaultElement(mScript.GetElementList().GetActionElement()), mBlankText(host.mBlankText) {}

PWXMLSPParagraphNodeReader::~PWXMLSPParagraphNodeReader() = default;

PWSPParagraphRun& PWXMLSPParagraphNodeReader::GetParagraphRun() {
    return dynamic_cast<PWSPParagraphRun&>(GetOrCreateParagraphRun());
}

std::shared_ptr<PWStyledText> PWXMLSPParagraphNodeReader::CreateEmbeddedText() const {
    const std::shared_ptr<PWStyledText> text = mBlankText->MakeCopy();
    auto runs = std::make_shared<PWSPParagraphDataMgr>();
    runs->SetNotifies(false);
    text->SetParagraphDataMgr(std::move(runs));
    text->SetChangeTracker(GetText().GetChangeTracker());
    return text;
}

bool PWXMLSPParagraphNodeReader::ReadElement() {
    const std::optional<ChildReader> read = ParseWord(kChildReaders, GetXML().GetNodeName());
    if (!read)
        return PWXMLParagraphNodeReader::ReadElement();
    (*read)(*this);
    return true;
}

void PWXMLSPParagraphNodeReader::BeginParagraph() {
    const PWXML& xml = GetXML();
    const PWElement* element = FindElement(xml.GetAttribute("Type"));
    PWParagraphDesc format;
    PWXMLParagraphAttributes::ReadParagraphAttributes(xml, format, element ? element->GetName() : kInvalidElementName);
    if (element)
        format.SetStyleSheetID(element->GetStyleSheetID());
    format.SetIdentifier(PWUUID(xml.GetAttribute("id")));

    AppendParagraph(format, {}, ReadParagraphMarkChanges());
    ReadParagraphData();
}

void PWXMLSPParagraphNodeReader::CompleteParagraph() {
    PWXMLParagraphNodeReader::CompleteParagraph();
    const auto* run = dynamic_cast<const PWSPParagraphRun*>(
        GetText().GetParagraphDataMgr()->FindData(PWTextPosition(GetParagraphStart())));
    if (!run || &GetText() != mScript.GetText())
        return;
    if (const auto tagmark = OpenFirstUserDataItem(run->GetUserDataCollection()))
        mScript.AccessTagManager().ImportTagmarkParagraphData(*tagmark, GetParagraph());
    if (!run->GetSummary().Empty() && IsLegacyFormat(GetXML()))
        mScript.AddLoadCompletionHandler("legacySummaryProcessor", PWScriptUtils::ConvertLegacySummaries);
}

const PWElement* PWXMLSPParagraphNodeReader::FindElement(const std::string& type) const {
    const PWElementList& elements = mScript.GetElementList();
    const PWElement* element = elements.FindElementByName(type);
    if (const auto newName = ParseWord(kRenamedElements, type); !element && newName && IsLegacyFormat(GetXML()))
        element = elements.FindElementByName(*newName);
    return element ? element : mDefaultElement;
}

void PWXMLSPParagraphNodeReader::ReadParagraphData() {
    const PWXML& xml = GetXML();
    for (const ParagraphDataAttribute& attribute : kParagraphDataAttributes) {
        if (const std::string& value = xml.GetAttribute(attribute.name); !value.empty())
            (GetParagraphRun().*attribute.set)(value);
    }
    if (const PWColor color = ParseColor(xml.GetAttribute("Color")); xml.HasAttribute("Color") && IsChosenColor(color))
        GetParagraphRun().SetColor(color);
}
