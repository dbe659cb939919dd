#pragma once

#include "core/PWAbstractSingleton.h"
#include "core/geometry/PWGenericPoint.h"
#include "core/geometry/PWGenericRect.h"

#include <map>
#include <string>
#include <tuple>
#include <vector>

/// The short help videos, each a link and a title. Their host is the setting "web.host.helpVideos"; while it is
/// unset, every link is empty.
namespace pw::welcome {
inline constexpr int kWelcomeQuickStartCommand = 50047;
inline constexpr int kWelcomeIdeaToScriptCommand = 50048;
inline constexpr int kWelcomeWhatsNewCommand = 50049;

/// The start dialog's three videos, by command.
[[nodiscard]] std::map<int, std::tuple<std::string, std::string>> GetFeatures();
} // namespace pw::welcome

namespace pw::whats_new {
/// The What's New window's nine videos, by the number of their button.
[[nodiscard]] std::vector<std::tuple<std::string, std::string>> GetFeatures();
} // namespace pw::whats_new

namespace pw::help_videos {
inline constexpr char kHostKey[] = "web.host.helpVideos";
/// The host of the welcome videos' pages, which play in the player.
inline constexpr char kMediaHostKey[] = "web.host.helpMedia";
/// "https://host/13/3/media/" and the page, or empty while the host is unset.
[[nodiscard]] std::string GetMediaPageURL(const std::string& page);
} // namespace pw::help_videos

/// Plays one help page at a time. Pages open in the writer's browser, which has what video needs.
class PWVideoPlayer : public PWAbstractSingleton<PWVideoPlayer> {
public:
    PWVideoPlayer(PWGenericDimension<int> size, PWGenericRect<int> placement) : mSize(size), mPlacement(placement) {}
    virtual ~PWVideoPlayer() = default;

    virtual void PlayVideo(const std::string& url) = 0;

    [[nodiscard]] PWGenericDimension<int> GetSize() const { return mSize; }
    [[nodiscard]] PWGenericRect<int> GetPlacement() const { return mPlacement; }

    /// A PXVideoPlayer of 600 by 372.
    static std::unique_ptr<PWVideoPlayer> CreateDefaultInstance();

private:
    const PWGenericDimension<int> mSize;
    const PWGenericRect<int> mPlacement;
};

/// Hands each page to the browser, which shows one page at a time in its own window or tab.
class PXVideoPlayer final : public PWVideoPlayer {
public:
    static constexpr PWGenericDimension<int> kDefaultSize{600, 372};

    PXVideoPlayer() : PXVideoPlayer(kDefaultSize) {}
    explicit PXVideoPlayer(PWGenericDimension<int> size, PWGenericRect<int> placement = kZeroRect)
        : PWVideoPlayer(size, placement) {}

    void PlayVideo(const std::string& url) override;
};
