#include "text/edit/PWLinkDetection.h"

#include "core/input/PWEvent.h"
#include "core/ranges/RangeSpecs.h"
#include "core/strings/Ascii.h"
#include "core/strings/PWStringUtils.h"
#include "platform/launcher/PWApplicationLauncher.h"
#include "text/PWStyledText.h"
#include "text/engine/PWEngineConversions.h"
#include "textengine/edit/HotRanges.h"
#include "textengine/selection/Selection.h"

#include <algorithm>
#include <array>
#include <unicode/uchar.h>

using textengine::HotRangeKind;

namespace {

constexpr std::u16string_view kBareHost = u"www.";
constexpr auto kOpenings = std::to_array<std::u16string_view>({u"http://", u"https://", u"mailto:", kBareHost});
constexpr auto kSchemes = std::to_array<std::u16string_view>({u"http:", u"https:", u"mailto:"});

/// The prefix is in lower case; the text may be in any.
bool StartsWith(std::u16string_view text, std::u16string_view prefix) {
    const auto lower = [](char16_t unit) {
        return ascii::IsUpper(unit) ? static_cast<char16_t>(unit - 'A' + 'a') : unit;
    };
    return std::ranges::equal(text.substr(0, prefix.size()), prefix, {}, lower);
}

bool IsAddress(std::u16string_view word) {
    return std::ranges::any_of(kOpenings, [&](std::u16string_view opening) {
        return word.size() > opening.size() && StartsWith(word, opening);
    });
}

std::u16string MakeTarget(std::u16string_view address) {
    std::u16string target(address);
    if (StartsWith(address, kBareHost))
        return u"http://" + target;
    for (std::size_t index = 0; index < address.size(); ++index) {
        for (const std::u16string_view scheme : kSchemes) {
            if (StartsWith(address.substr(index), scheme))
                target.replace(index, scheme.size(), scheme);
        }
    }
    return target;
}

void OnLinkEvent(textengine::TextRecord& text, const textengine::HotRange& link, textengine::HotRangeVerb verb) {
    const textengine::OffsetRange caret = textengine::GetSelection(text);
    const bool clickedInside = verb == textengine::HotRangeVerb::MouseUp && caret.IsEmpty() &&
                               link.range.begin < caret.begin && caret.begin < link.range.end &&
                               PWEvent::GetLastInputKind() != PWLastInputKind::Key;
    if (PWApplicationLauncher* launcher = PWApplicationLauncher::GetInstance(); launcher && clickedInside)
        launcher->Open(PWStringUtils::GetUTF8FromWideChars(link.name));
}

} // namespace

std::vector<PWDetectedLink> FindLinks(std::u16string_view text) {
    std::vector<PWDetectedLink> links;
    for (auto start = text.begin(); start != text.end();) {
        const auto end = std::find_if(start, text.end(), [](char16_t unit) { return u_isUWhiteSpace(unit); });
        while (start != end && !IsAddress({start, end}))
            ++start;
        if (start != end) {
            const PWRange range(static_cast<int>(start - text.begin()), static_cast<int>(end - text.begin()));
            links.push_back({range, MakeTarget({start, end})});
        }
        start = end == text.end() ? end : end + 1;
    }
    return links;
}

void DetectLinks(PWStyledText& text) {
    textengine::TextRecord& engine = text.EngineRef();
    textengine::GetHotRanges(engine, HotRangeKind::Source).clear();
    for (const PWDetectedLink& link : FindLinks(text.GetWideText(PWDocumentRangeSpec()))) {
        textengine::AddSourceHotRange(engine, PWRangeToEngineRange(link.range), link.target, {}, &OnLinkEvent, {},
                                      textengine::DrawMode::None);
    }
}
