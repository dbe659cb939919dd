#include "online/PWHelpVideos.h"

#include "online/PWInternetCommandHandler.h"
#include "platform/net/PWPlainHost.h"

#include <array>

namespace {

struct Video {
    const char* path;
    const char* title;
};

constexpr std::array<std::pair<int, Video>, 3> kWelcomeVideos = {{
    {pw::welcome::kWelcomeQuickStartCommand, {"/qs13", "Watch a short video on getting started with Penwick"}},
    {pw::welcome::kWelcomeIdeaToScriptCommand,
     {"/sf13", "Watch a short video on solving the case of the blinking cursor"}},
    {pw::welcome::kWelcomeWhatsNewCommand, {"/wn13", "Watch a short overview of Penwick 13"}},
}};

constexpr std::array<Video, 9> kWhatsNewVideos = {{
    {"/ws13", "Watch a video about Writing Stats"},
    {"/emo13", "Watch a video about Emoji"},
    {"/sn13", "Watch a video about Script tabs in Navigator 2.0"},
    {"/tw13", "Watch a video about Typewriter"},
    {"/eoe13", "Watch a video about the enhanced Outline Editor"},
    {"/pdf13", "Watch a video about creating Custom Color PDFs"},
    {"/mm13", "Watch a video about Midnight Mode and other appearance themes"},
    {"/sl13", "Watch a video about Structure Lines"},
    {"/bb13", "Watch a video about the Beat Board and Custom Beat Views"},
}};

std::string LinkOf(const std::string& host, const Video& video) {
    return host.empty() ? std::string() : "https://" + host + video.path;
}

} // namespace

std::map<int, std::tuple<std::string, std::string>> pw::welcome::GetFeatures() {
    const std::string host = pw::LoadPlainHost(help_videos::kHostKey);
    std::map<int, std::tuple<std::string, std::string>> features;
    for (const auto& [command, video] : kWelcomeVideos)
        features.emplace(command, std::tuple(LinkOf(host, video), std::string(video.title)));
    return features;
}

std::vector<std::tuple<std::string, std::string>> pw::whats_new::GetFeatures() {
    const std::string host = pw::LoadPlainHost(help_videos::kHostKey);
    std::vector<std::tuple<std::string, std::string>> features;
    for (const Video& video : kWhatsNewVideos)
        features.emplace_back(LinkOf(host, video), video.title);
    return features;
}

std::string pw::help_videos::GetMediaPageURL(const std::string& page) {
    const std::string host = pw::LoadPlainHost(kMediaHostKey);
    return host.empty() ? std::string() : "https://" + host + "/13/3/media/" + page;
}

std::unique_ptr<PWVideoPlayer> PWVideoPlayer::CreateDefaultInstance() {
    return std::make_unique<PXVideoPlayer>();
}

void PXVideoPlayer::PlayVideo(const std::string& url) {
    PWInternetCommandHandler::OpenURL(url);
}
