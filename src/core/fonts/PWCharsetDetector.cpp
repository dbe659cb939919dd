#include "core/fonts/PWCharsetDetector.h"

#include "core/fonts/FontNames.h"
#include "core/strings/PWStringUtils.h"

#include <unicode/uchar.h>
#include <unicode/utf16.h>

#include <algorithm>
#include <ranges>

namespace {

using CodePoints = PWGenericRange<int>;

constexpr CodePoints kLatin[] = {{0x0000, 0x024F}};
constexpr CodePoints kCJK[] = {
    {0x2E80, 0xA4CF}, {0xAC00, 0xD7FF}, {0xF900, 0xFAFF}, {0xFF00, 0xFFEF}, {0xFE30, 0xFE6F}};
constexpr CodePoints kDevanagari[] = {{0x0900, 0x097F}, {0xA8E0, 0xA8FF}};
constexpr CodePoints kCyrillic[] = {
    {0x0400, 0x052F}, {0x1C80, 0x1C8F}, {0x2DE0, 0x2DFF}, {0xA640, 0xA69F}, {0xFE20, 0xFE2F}};
constexpr CodePoints kTamil[] = {{0x0B80, 0x0BFF}};
/// Without the dashes, quotes and ellipsis, which every font has.
constexpr CodePoints kSymbols[] = {{0x2000, 0x2010}, {0x2028, 0x2BFF}, {0x1F000, 0x1FAFF}};
constexpr CodePoints kMalayalam[] = {{0x0D00, 0x0D7F}};
constexpr CodePoints kBengali[] = {{0x0980, 0x09FF}};

constexpr PWScriptDefinition kUnknownScript;
constexpr PWScriptDefinition kScripts[] = {
    {PWScripts::ScreenplayLatin, fontnames::kCourier, kLatin},
    {PWScripts::ProportionalLatin, fontnames::kArial, kLatin},
    {PWScripts::CJK, fontnames::kCJK, kCJK},
    {PWScripts::Devanagari, fontnames::kDevanagari, kDevanagari},
    {PWScripts::Cyrillic, fontnames::kCJK, kCyrillic},
    {PWScripts::Tamil, fontnames::kDevanagari, kTamil},
    {PWScripts::Symbols, fontnames::kDevanagari, kSymbols},
    {PWScripts::Malayalam, fontnames::kDevanagari, kMalayalam},
    {PWScripts::Bengali, fontnames::kDevanagari, kBengali},
};

/// Whether a character says nothing about the writing system around it.
bool IsNeutral(UChar32 codePoint) {
    constexpr std::uint32_t kSignificant = U_GC_L_MASK | U_GC_M_MASK | U_GC_N_MASK | U_GC_CN_MASK;
    return U_IS_SUPPLEMENTARY(codePoint) || (U_GET_GC_MASK(codePoint) & kSignificant) == 0;
}

PWFontDesc FontOf(const PWScriptDefinition& script) {
    return script.bit == PWScripts::Unknown ? PWFontDesc() : PWFontDesc::Font(std::string(script.fontName));
}

/// What FindScript answers for each ASCII character, range by range rather than character by character: filled from
/// the last script to the first, so that the first one looked for that covers a character keeps it.
template <std::size_t Size>
void FillAsciiScripts(int scripts, std::array<const PWScriptDefinition*, Size>& table) {
    table.fill(&kUnknownScript);
    constexpr int kLast = static_cast<int>(Size) - 1;
    for (const PWScriptDefinition& script : std::views::reverse(kScripts)) {
        if ((scripts & script.bit) == 0)
            continue;
        for (const CodePoints& range : script.ranges) {
            for (int code = std::max(range.start, 0); code <= std::min(range.end, kLast); ++code)
                table[static_cast<std::size_t>(code)] = &script;
        }
    }
}

} // namespace

PWCharsetDetector::PWCharsetDetector(std::string_view text, int scripts) : mScripts(scripts) {
    FillAsciiScripts(scripts, mAsciiScripts);
    Detect(text);
}

const PWAttributedString& PWCharsetDetector::Detect(std::string_view text) {
    mResult.SetAttr(Analyze(PWStringUtils::GetWStringFromUTF8(text)));
    mResult.SetText(std::string(text));
    return mResult;
}

const PWScriptDefinition& PWCharsetDetector::FindScript(char32_t codePoint) const {
    const auto covers = [code = static_cast<int>(codePoint)](const CodePoints& range) {
        return range.start <= code && code <= range.end;
    };
    for (const PWScriptDefinition& script : kScripts) {
        if ((mScripts & script.bit) != 0 && std::ranges::any_of(script.ranges, covers))
            return script;
    }
    return kUnknownScript;
}

const PWScriptDefinition& PWCharsetDetector::GetScriptDefinition(int bit) {
    const auto script = std::ranges::find(kScripts, bit, &PWScriptDefinition::bit);
    return script == std::end(kScripts) ? kUnknownScript : *script;
}

std::vector<PWAttributedString::Run> PWCharsetDetector::Analyze(std::u16string_view text) const {
    const int length = static_cast<int>(text.size());
    std::vector<PWAttributedString::Run> runs;
    const PWScriptDefinition* current = &kUnknownScript;
    int runStart = 0;
    const auto closeRun = [&](int end) {
        if (end > runStart)
            runs.emplace_back(PWGenericRange<int>(runStart, end), FontOf(*current));
        runStart = end;
    };
    for (int next = 0; next < length;) {
        const int position = next;
        UChar32 codePoint = 0;
        U16_NEXT(text.data(), next, length, codePoint);
        const PWScriptDefinition& script = codePoint >= 0 && codePoint < std::ssize(mAsciiScripts)
                                               ? *mAsciiScripts[static_cast<std::size_t>(codePoint)]
                                               : FindScript(codePoint);
        if (&script != current && (script.bit == PWScripts::Symbols || !IsNeutral(codePoint))) {
            closeRun(position);
            current = &script;
        }
    }
    closeRun(length);
    return runs;
}
