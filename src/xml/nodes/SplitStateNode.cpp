#include "xml/nodes/SplitStateNode.h"

#include "core/fonts/FontNames.h"
#include "core/fonts/PWFontTable.h"
#include "document/PWSPDocument.h"
#include "script/text/PWSPText.h"
#include "script/text/PWSPTextData.h"
#include "xml/nodes/NodeValues.h"
#include "xml/tree/PWXMLNodeAccess.h"
#include "xml/values/PWXMLFontAttributes.h"
#include "xml/values/XMLValues.h"

#include <algorithm>
#include <limits>

namespace {

using Split = PWSplitViewState::Split;
using PaneType = PWSplitViewState::PaneType;
using Panel = PWSplitViewState::Panel;

constexpr int kFirstPanel = 1;
constexpr int kSecondPanel = 2;
constexpr int kDefaultCardsAcross = 2;
constexpr int kMostCardsAcross = 9;
constexpr int kDefaultCardFontSize = 9;

constexpr XMLWord<Split> kSplitWords[] = {
    {"None", Split::None}, {"Horizontal", Split::Horizontal}, {"Vertical", Split::Vertical}};
constexpr XMLWord<PaneType> kPanelNames[] = {
    {"ScriptPanel", PaneType::Script},
    {"ScenePanel", PaneType::Scene},
    {"IndexCardPanel", PaneType::IndexCard},
    {"BeatBoardPanel", PaneType::BeatBoard},
};
constexpr XMLWord<int> kScriptModeWords[] = {{"Page", 0}, {"Speed", 1}, {"Normal", 2}};
constexpr XMLWord<int> kCardModeWords[] = {{"Summary", 0}, {"Script", 1}};

struct SceneFlag {
    std::string_view attribute;
    /// Older documents have the flag on the scene panel.
    std::string_view panelAttribute;
    bool PWSPTextData::*field;
};

constexpr SceneFlag kSceneFlags[] = {
    {"ShowSceneTitle", "TitleVisible", &PWSPTextData::showsSceneTitle},
    {"ShowSummary", "SummaryVisible", &PWSPTextData::showsSummary},
    {"ShowAction", "ActionVisible", &PWSPTextData::showsAction},
};

bool ReadFlag(const PWXML& xml, std::string_view attribute, bool whenMissing) {
    const std::string& value = xml.GetAttribute(attribute);
    return value.empty() ? whenMissing : ParseYesNo(value);
}

void ReadCardSettings(PWXML& xml, PWIndexCardPrefs& cards) {
    cards.font = ReadFontOver(xml, cards.font);
    if (!PWFontTable::GetInstance().HasFont(cards.font.GetName())) {
        cards.font.SetName(fontnames::kCourier);
        cards.font.SetSize(kDefaultCardFontSize);
    }
    if (cards.cardsAcross > kMostCardsAcross)
        cards.cardsAcross = kDefaultCardsAcross;
}

Panel ReadPanel(PWXML& xml, PaneType type, PWSPTextData& data) {
    ReadCardSettings(xml, data.indexCards);
    const std::string& mode = xml.GetAttribute("DisplayMode");
    if (type == PaneType::Script)
        return {type, ParseWord(kScriptModeWords, mode).value_or(0)};
    if (type == PaneType::IndexCard)
        return {type, ParseWord(kCardModeWords, mode).value_or(0)};
    if (type == PaneType::Scene) {
        for (const SceneFlag& flag : kSceneFlags)
            data.*flag.field = ReadFlag(xml, flag.panelAttribute, data.*flag.field);
    }
    return {type, 0};
}

void ReadPanels(PWXML& xml, PWSplitViewState& state, PWSPTextData& data) {
    if (state.split != Split::None)
        state.first = state.second = {PaneType::Script, 0};
    int count = 0;
    xml.ForEachChild([&] {
        const std::optional<PaneType> type = ParseWord(kPanelNames, xml.GetNodeName());
        if (!type || ++count > kSecondPanel)
            return;
        const Panel panel = ReadPanel(xml, *type, data);
        if (count == kFirstPanel)
            state.first = panel;
        if (state.split != Split::None)
            state.second = panel;
    });
}

void WritePanel(PWXML& xml, const Panel& panel, const PWFontSpec& cardFont) {
    if (panel.type == PaneType::None)
        return;
    const PWXMLNewNode node(xml, FormatWord(kPanelNames, panel.type));
    if (panel.type == PaneType::IndexCard)
        xml.SetAttribute("DisplayMode", FormatWord(kCardModeWords, panel.displayMode));
    else if (panel.type != PaneType::Scene)
        xml.SetAttribute("DisplayMode", FormatWord(kScriptModeWords, panel.displayMode));
    WriteFontSpecElement(xml, cardFont);
}

} // namespace

void PWXMLSplitStateReader::Read(PWXML& xml, PWSPDocument& document) {
    PWSplitViewState state;
    if (const PWXMLReadNode node{xml, "SplitState"}) {
        constexpr int kLargestPosition = std::numeric_limits<decltype(state.splitterPosition)>::max();
        state.splitterPosition =
            static_cast<std::int16_t>(std::clamp(xml.GetAttributeInt("SplitterPosition"), 0, kLargestPosition));
        state.split = ParseWord(kSplitWords, xml.GetAttribute("SplitMode")).value_or(Split::None);
        const bool isSecondActive = state.split != Split::None && xml.GetAttributeInt("ActivePanel") == kSecondPanel;
        state.activePanel = isSecondActive ? kSecondPanel : kFirstPanel;

        PWSPTextData& data = document.GetScriptText()->GetData();
        // Checked here as well as with a panel's card settings: without a panel element the count would reach the
        // index-card pane unchecked, which then lays out cards too narrow to read, and the panels that the next
        // save writes would make the reading after it change the count.
        const int cardsAcross = xml.GetAttributeInt("CardsAcross");
        const bool isSane = cardsAcross > 0 && cardsAcross <= kMostCardsAcross;
        data.indexCards.cardsAcross = isSane ? cardsAcross : kDefaultCardsAcross;
        for (const SceneFlag& flag : kSceneFlags)
            data.*flag.field = ReadFlag(xml, flag.attribute, true);
        ReadPanels(xml, state, data);
    }
    document.SetSplitViewState(state);
}

void PWXMLSplitStateWriter::Write(PWXML& xml, const PWSPDocument& document) {
    const PWSplitViewState& state = document.GetSplitViewState();
    const PWSPTextData& data = document.GetScriptText()->GetData();
    const PWXMLNewNode node(xml, "SplitState");
    xml.SetAttribute("SplitMode", FormatWord(kSplitWords, state.split));
    xml.SetAttribute("ActivePanel", std::max(state.activePanel, kFirstPanel));
    xml.SetAttribute("SplitterPosition", state.splitterPosition);
    xml.SetAttribute("CardsAcross", data.indexCards.cardsAcross);
    for (const SceneFlag& flag : kSceneFlags)
        xml.SetAttribute(flag.attribute, FormatYesNo(data.*flag.field));
    WritePanel(xml, state.first, data.indexCards.font);
    if (state.split != Split::None)
        WritePanel(xml, state.second, data.indexCards.font);
}
