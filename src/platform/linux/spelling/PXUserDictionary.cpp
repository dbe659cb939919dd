#include "platform/linux/spelling/PXUserDictionary.h"

#include "core/errors/PWException.h"
#include "core/files/PWAtomicFile.h"
#include "core/messaging/PWNotificationCenter.h"
#include "core/messaging/messages/PWLogErrorMessage.h"
#include "core/strings/PWStringUtils.h"
#include "platform/dialogs/PWDialogFactory.h"

#include <fmt/format.h>
#include <unicode/utf16.h>

#include <fstream>
#include <optional>
#include <sstream>

namespace {

/// Only the user may read it: the words may say what the script is about.
constexpr mode_t kPrivatePermissions = 0600;

int CountUnits(std::string_view word) {
    return static_cast<int>(PWStringUtils::GetWStringFromUTF8(word).size());
}

bool IsControl(unsigned char c) {
    return c < 0x20 || c == 0x7F;
}

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LittleMark = "\xFF\xFE";
constexpr std::string_view kUtf16BigMark = "\xFE\xFF";

/// UTF-16 in the byte order given, or nothing when the units do not pair up into characters.
std::optional<std::string> FromUtf16(std::string_view bytes, bool bigEndian) {
    if (bytes.size() % 2 != 0)
        return std::nullopt;
    std::u16string units(bytes.size() / 2, u'\0');
    for (std::size_t i = 0; i < units.size(); ++i) {
        const auto first = static_cast<unsigned char>(bytes[2 * i]);
        const auto second = static_cast<unsigned char>(bytes[2 * i + 1]);
        units[i] = static_cast<char16_t>(bigEndian ? first << 8 | second : second << 8 | first);
    }
    for (std::size_t i = 0; i < units.size(); ++i) {
        if (U16_IS_LEAD(units[i]) && i + 1 < units.size() && U16_IS_TRAIL(units[i + 1]))
            ++i;
        else if (U16_IS_SURROGATE(units[i]))
            return std::nullopt;
    }
    return PWStringUtils::GetUTF8FromWideChars(units);
}

/// The file's text in UTF-8. Editors that save a list of words may put a byte-order mark before it, or save it as
/// UTF-16 behind one.
std::optional<std::string> DecodeFile(std::string_view bytes) {
    if (bytes.starts_with(kUtf8Mark))
        bytes.remove_prefix(kUtf8Mark.size());
    else if (bytes.starts_with(kUtf16LittleMark))
        return FromUtf16(bytes.substr(kUtf16LittleMark.size()), false);
    else if (bytes.starts_with(kUtf16BigMark))
        return FromUtf16(bytes.substr(kUtf16BigMark.size()), true);
    if (!PWStringUtils::IsValidUTF8(bytes))
        return std::nullopt;
    return std::string(bytes);
}

/// The lines of the text, which end at a line feed, a carriage return or both, without the blanks around each word.
std::vector<std::string> SplitLines(std::string_view text) {
    std::vector<std::string> lines;
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = std::min(text.find_first_of("\r\n", start), text.size());
        const std::string_view line = text.substr(start, end - start);
        const std::size_t first = line.find_first_not_of(" \t");
        lines.emplace_back(first == std::string_view::npos
                               ? std::string_view()
                               : line.substr(first, line.find_last_not_of(" \t") - first + 1));
        start = end + (text.substr(end, 2) == "\r\n" ? 2 : 1);
    }
    return lines;
}

} // namespace

bool PXUserDictionary::IsLearnable(const std::string& word) {
    return !word.empty() && PWStringUtils::IsValidUTF8(word) &&
           std::ranges::none_of(word, [](unsigned char c) { return IsControl(c); }) &&
           CountUnits(word) <= kMaxWordLength;
}

std::string PXUserDictionary::Straightened(std::string word) {
    // Bytes that are no text are left for the test of what can be learned to refuse.
    if (PWStringUtils::IsValidUTF8(word))
        PWStringUtils::MakeStraightQuotes(word);
    return word;
}

std::string PXUserDictionary::FindFault(const std::vector<std::string>& lines) {
    for (const std::string& line : lines) {
        if (std::ranges::any_of(line, [](unsigned char c) { return IsControl(c); }))
            return "a line holds a control character";
        if (CountUnits(line) > kMaxWordLength)
            return fmt::format("a line is longer than {} characters", kMaxWordLength);
    }
    return {};
}

void PXUserDictionary::Load() {
    if (std::exchange(mLoaded, true) || mPath.empty())
        return;
    std::ifstream file(mPath, std::ios::binary);
    if (!file)
        return;
    std::ostringstream content;
    content << file.rdbuf();
    const std::optional<std::string> text = DecodeFile(content.str());
    const std::vector<std::string> lines = text ? SplitLines(*text) : std::vector<std::string>();
    if (const std::string fault = text ? FindFault(lines) : "it is neither UTF-8 nor marked UTF-16"; !fault.empty()) {
        mWritable = false;
        pw::Notifications().PostNotification(PWLogErrorMessage(
            fmt::format("The user dictionary {} is left as it is, because {}; words learned now are kept until "
                        "Penwick quits.",
                        mPath, fault),
            {}));
        return;
    }
    for (const std::string& line : lines) {
        if (!line.empty())
            mWords.insert(Straightened(line));
    }
}

bool PXUserDictionary::Add(const std::string& word) {
    if (!IsLearnable(word))
        return false;
    Load();
    if (mWords.insert(word).second)
        Save();
    return true;
}

bool PXUserDictionary::Remove(const std::string& word) {
    Load();
    if (mWords.erase(word) == 0)
        return false;
    Save();
    return true;
}

void PXUserDictionary::Save() const {
    if (!mWritable || mPath.empty())
        return;
    std::string bytes;
    for (const std::string& word : mWords)
        bytes += word + '\n';
    try {
        PWAtomicFile::Replace(mPath, bytes, kPrivatePermissions);
    } catch (const PWException& error) {
        PWDialogFactory::Message("The user dictionary could not be saved.",
                                 fmt::format("The word is known until Penwick quits. {}", error.what()),
                                 DialogChoices::OK, kWarningDialogType);
    }
}
