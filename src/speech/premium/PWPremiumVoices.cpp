#include "speech/premium/PWPremiumVoices.h"

#include "core/async/PWAsync.h"
#include "core/strings/Ascii.h"
#include "core/strings/PWStringUtils.h"
#include "platform/files/PWDirectoryFactory.h"
#include "platform/prefs/PWAppPrefs.h"
#include "speech/PWSpeechNotifications.h"
#include "speech/premium/PWPremiumConsts.h"
#include "speech/premium/PWPremiumJson.h"

#include <algorithm>
#include <filesystem>
#include <set>
#include <system_error>

namespace {

using namespace PWPremiumConsts;
namespace json = pw::speech::json;

constexpr std::string_view kUnreadableVoiceList = "Premium voices sent a voice list that could not be read.";

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size())
        return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(text[i]) != lower(prefix[i]))
            return false;
    }
    return true;
}

/// The pieces between characters that are not ASCII letters or digits.
std::vector<std::string_view> SplitAtNonAlphanumerics(std::string_view text) {
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    for (std::size_t at = 0; at <= text.size(); ++at) {
        if (at == text.size() || !ascii::IsAlnum(text[at])) {
            pieces.push_back(text.substr(start, at - start));
            start = at + 1;
        }
    }
    return pieces;
}

bool MatchesSearch(const PWPremiumActor& actor, const std::string& search) {
    if (StartsWithNoCase(actor.GetName(), search))
        return true;
    const bool plain = std::ranges::all_of(search, ascii::IsAlnum);
    for (const auto& [name, value] : actor.GetLabels()) {
        if (!plain) {
            if (PWStringUtils::EqualsNoCase(value, search))
                return true;
            continue;
        }
        for (const std::string_view piece : SplitAtNonAlphanumerics(value)) {
            if (PWStringUtils::EqualsNoCase(piece, search))
                return true;
        }
    }
    return false;
}

std::string SamplesFolder(std::string_view service) {
    const PWDirectoryFactory* factory = PWDirectoryFactory::GetInstance();
    if (!factory)
        return {};
    return (std::filesystem::path(factory->GetPenwickUserDataDirectory().GetFullPath()) / kSamplesFolder / service)
        .string();
}

} // namespace

// ---- The catalogue

PWPremiumVoices::PWPremiumVoices() {
    InitService(Service::kElevenLabs);
    BuildVoiceLabels();
}

void PWPremiumVoices::InitAvailableServices() {
    InitService(Service::kElevenLabs);
    BuildVoiceLabels();
}

bool PWPremiumVoices::IsPremiumLevel() {
    return PWAppPrefs::GetTableReadVoicesLevel() == kPremiumLevel;
}

PWPremiumActor* PWPremiumVoices::GetActor(const std::string& name) const {
    const auto found = mActorsByName.find(name);
    if (found == mActorsByName.end())
        return nullptr;
    // The vector owns the actors for the catalogue's life, so the pointer outlives this lock.
    return found->second.lock().get();
}

void PWPremiumVoices::InitService(std::string_view service) {
    const PWIORequestResult answer = FetchVoiceList(std::string(service));
    // An answer that got through the gateway's checks but lists nothing it could read would leave the writer with
    // an empty list as if the service had no voices.
    if (!answer.text.empty() && service == Service::kElevenLabs && !ParseVoiceList(answer.text, service))
        ShowFailure(std::string(kUnreadableVoiceList));
}

bool PWPremiumVoices::ParseVoiceList(const std::string& answer, std::string_view service) {
    using namespace Param::ElevenLabs;
    const json::Document document = json::Parse(answer);
    const json::Value* voices = json::FindArray(json::FindObject(&document, Param::kBody), kVoices);
    if (!voices)
        return false;
    const std::size_t before = mActors.size();
    for (const json::Value& voice : voices->GetArray()) {
        const std::optional<std::string> id = json::FindString(&voice, kVoiceID);
        const std::optional<std::string> name = json::FindString(&voice, kName);
        if (!id || !name)
            continue;
        auto actor = std::make_shared<PWPremiumActor>(*id, *name);
        if (const json::Value* labels = json::FindObject(&voice, kLabels)) {
            for (const auto& label : labels->GetObject()) {
                if (label.value.IsString())
                    actor->AddLabel(NormalizeLabelName(json::Text(label.name)), json::Text(label.value));
            }
        }
        if (const std::optional<std::string> description = json::FindString(&voice, kDescription))
            actor->SetDescription(*description);
        actor->SetService(std::string(service));
        mActorsByName.emplace(actor->GetName(), actor);
        mActorsByVoiceID.emplace(actor->GetVoiceID(), actor);
        mActors.push_back(std::move(actor));
    }

    // An empty list is a service without voices; a list of nothing but malformed voices is no list.
    if (!voices->Empty() && mActors.size() == before)
        return false;

    // The previews: those in the Samples folder are used, the others fetched there. Without the folder, none.
    const std::string folder = SamplesFolder(service);
    std::error_code error;
    if (folder.empty() || service != Service::kElevenLabs || !std::filesystem::is_directory(folder, error))
        return true;
    for (const json::Value& voice : voices->GetArray()) {
        const std::optional<std::string> id = json::FindString(&voice, kVoiceID);
        if (!id || !IsSafeVoiceID(*id))
            continue;
        const auto found = mActorsByVoiceID.find(*id);
        const std::shared_ptr<PWPremiumActor> actor = found == mActorsByVoiceID.end() ? nullptr : found->second.lock();
        if (!actor)
            continue;
        const std::string sample = (std::filesystem::path(folder) / (*id + ".mp3")).string();
        if (std::filesystem::is_regular_file(sample, error)) {
            actor->SetSamplePath(sample);
            continue;
        }
        if (const std::optional<std::string> url = json::FindString(&voice, kPreviewURL)) {
            pw::async::DispatchOnPool(speech::kVoicePool,
                                      [url = *url, sample, actor] { DownloadPreview(url, sample, *actor); });
        }
    }
    return true;
}

void PWPremiumVoices::BuildVoiceLabels() {
    std::map<std::string, std::set<std::string>> values;
    for (const auto& actor : mActors) {
        for (const auto& [name, value] : actor->GetLabels())
            values[name].insert(value);
    }
    mVoiceLabels.clear();
    for (auto& [name, set] : values)
        mVoiceLabels.emplace(name, std::vector<std::string>(set.begin(), set.end()));
}

void PWPremiumVoices::VisitActors(const std::string& search, const Filters& filters, const Visitor& visitor) const {
    for (const auto& [name, weak] : mActorsByName) {
        const std::shared_ptr<PWPremiumActor> actor = weak.lock();
        if (!actor)
            continue;
        const bool passes = std::ranges::all_of(filters, [&](const auto& filter) {
            const std::string* value = actor->FindLabel(filter.first);
            return value && *value == filter.second;
        });
        if (!passes || (!search.empty() && !MatchesSearch(*actor, search)))
            continue;
        if (visitor(*actor) == PWVisitorStatus::Stop)
            return;
    }
}

std::string PWPremiumVoices::NormalizeLabelName(std::string_view name) {
    std::string text(name);
    std::ranges::replace(text, '_', ' ');
    PWStringUtils::ToTitle(text);
    return text;
}

bool PWPremiumVoices::IsSafeVoiceID(std::string_view id) {
    return !id.empty() &&
           std::ranges::all_of(id, [](char c) { return ascii::IsAlnum(c) || c == '-' || c == '_'; });
}
