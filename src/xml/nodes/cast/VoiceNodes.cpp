#include "xml/nodes/cast/VoiceNodes.h"

#include "core/strings/PWStringUtils.h"
#include "script/cast/PWVoiceNames.h"
#include "script/elements/PWElementList.h"
#include "script/text/PWSPText.h"
#include "script/text/PWSPTextData.h"
#include "xml/tree/PWXMLNodeAccess.h"

#include <algorithm>

namespace {

constexpr char kNarratorName[] = "Narrator";
constexpr char kDefaultNarratorActor[] = "Man 1";

bool HasActor(const std::vector<PWActor>& actors, const std::string& name) {
    return std::ranges::find(actors, name, &PWActor::GetName) != actors.end();
}

/// Somebody always narrates.
std::string ChooseNarratorActor(const std::vector<PWActor>& actors, const std::string& wanted) {
    return HasActor(actors, wanted) ? wanted : kDefaultNarratorActor;
}

void ReadVoices(PWXML& xml, PWCharacter& character) {
    character.SetVoiceService(xml.GetAttribute("Service"));
    if (const PWXMLReadNode node{xml, "Voices"})
        xml.ForEachChild("Voice", [&] { character.AddVoice(xml.GetAttribute("Service"), xml.GetAttribute("Name")); });
}

void WriteVoices(PWXML& xml, const PWCharacter& character) {
    if (character.GetCurrentVoiceService().empty())
        return;
    xml.SetAttribute("Service", character.GetCurrentVoiceService());
    if (character.GetServiceMap().empty())
        return;
    const PWXMLNewNode node(xml, "Voices");
    for (const auto& [service, name] : character.GetServiceMap()) {
        const PWXMLNewNode voice(xml, "Voice");
        xml.SetAttribute("Service", service);
        xml.SetAttribute("Name", name);
    }
}

std::set<std::string> ReadNarratorElements(PWXML& xml) {
    // The empty name tells a choice of no elements from no choice at all.
    if (!xml.HasChild("Element"))
        return {std::string()};
    std::set<std::string> names;
    xml.ForEachChild("Element", [&] { names.insert(PWStringUtils::Uppercased(xml.GetAttribute("Type"))); });
    names.erase(std::string());
    return names;
}

/// What a file that names no narrator reads as: the narrator that saving it would write.
void GiveDefaultNarrator(PWSPTextData& data) {
    PWCharacter narrator(kNarratorName);
    narrator.SetActor(ChooseNarratorActor(data.actors, {}));
    data.voicePrefs.SetNarratorCharacter(std::move(narrator));
}

void ReadNarrator(PWXML& xml, PWSPTextData& data) {
    const PWXMLReadNode node(xml, "Narrator");
    if (!node)
        return GiveDefaultNarrator(data);
    PWCharacter narrator(kNarratorName);
    narrator.SetActor(ChooseNarratorActor(data.actors, xml.GetAttribute("Actor")));
    ReadVoices(xml, narrator);
    data.voicePrefs.SetNarratorCharacter(std::move(narrator));
    data.voicePrefs.SetNarratorElements(ReadNarratorElements(xml));
}

void WriteNarrator(PWXML& xml, const PWSPTextData& data, const PWElementList& elements) {
    const PWVoicePrefs& prefs = data.voicePrefs;
    const PWXMLNewNode node(xml, "Narrator");
    xml.SetAttribute("Actor", ChooseNarratorActor(data.actors, prefs.GetNarratorCharacter().GetActor()));
    WriteVoices(xml, prefs.GetNarratorCharacter());
    for (const PWElement& element : elements) {
        if (!prefs.GetNarratorElements().contains(PWStringUtils::Uppercased(element.GetName())))
            continue;
        const PWXMLNewNode entry(xml, "Element");
        xml.SetAttribute("Type", element.GetName());
    }
}

void ReadMember(PWXML& xml, PWSPTextData& data) {
    PWCharacter* character = data.FindCharacter(xml.GetAttribute("Character"));
    if (!character)
        return;
    const std::string& name = xml.GetAttribute("Actor");
    const auto isNamed = [&](const PWActor& actor) { return PWStringUtils::EqualsNoCase(actor.GetName(), name); };
    if (std::ranges::any_of(data.actors, isNamed))
        character->SetActor(name);
    ReadVoices(xml, *character);
}

/// Installed voices go by their names, others by their ids.
const PWVoiceNames& GetVoiceNames() {
    static const PWVoiceNames kAsTheyAre;
    const PWVoiceNames* names = PWVoiceNames::GetInstance();
    return names ? *names : kAsTheyAre;
}

} // namespace

void PWXMLActorsNode::Read(PWXML& xml, std::vector<PWActor>& actors) {
    const PWXMLReadNode node(xml, "Actors");
    if (!node)
        return;
    actors.clear();
    xml.ForEachChild("Actor", [&] {
        const std::string& name = xml.GetAttribute("Name");
        if (name.empty() || HasActor(actors, name))
            return;
        const PWVoiceNames& voices = GetVoiceNames();
        actors.emplace_back(name, PWVoiceSpec(voices.GetVoiceIDOrName(xml.GetAttribute("MacVoice")),
                                              voices.GetVoiceIDOrName(xml.GetAttribute("WinVoice")),
                                              PWVoiceSpec::SpeedFromText(xml.GetAttribute("Speed")),
                                              PWVoiceSpec::PitchFromText(xml.GetAttribute("Pitch"))));
    });
}

void PWXMLActorsNode::Write(PWXML& xml, const std::vector<PWActor>& actors) {
    const PWXMLNewNode node(xml, "Actors");
    for (const PWActor& actor : actors) {
        const PWXMLNewNode entry(xml, "Actor");
        const PWVoiceSpec& voice = actor.GetVoiceSpec();
        xml.SetAttribute("Name", actor.GetName());
        xml.SetAttribute("MacVoice", GetVoiceNames().GetVoiceNameOrID(voice.GetMacVoiceID()));
        xml.SetAttribute("WinVoice", GetVoiceNames().GetVoiceNameOrID(voice.GetID()));
        xml.SetAttribute("Speed", voice.GetSpeedText());
        xml.SetAttribute("Pitch", voice.GetPitchText());
    }
}

void PWXMLCastNode::Read(PWXML& xml, PWSPText& text) {
    if (const PWXMLReadNode node{xml, "Cast"}) {
        ReadNarrator(xml, text.GetData());
        xml.ForEachChild("Member", [&] { ReadMember(xml, text.GetData()); });
    } else {
        GiveDefaultNarrator(text.GetData());
    }
}

void PWXMLCastNode::Write(PWXML& xml, const PWSPText& text) {
    const PWXMLNewNode node(xml, "Cast");
    WriteNarrator(xml, text.GetData(), *text.GetElementList());
    for (const PWCharacter& character : text.GetData().characters) {
        const PWXMLNewNode member(xml, "Member");
        xml.SetAttribute("Character", character.GetName());
        xml.SetAttribute("Actor", character.GetActor());
        WriteVoices(xml, character);
    }
}
