#include "platform/linux/spelling/PXUserDictionary.h"

#include "core/errors/PWException.h"
#include "core/files/PWAtomicFile.h"
#include "core/messaging/PWNotificationCenter.h"
#include "core/messaging/messages/PWLogErrorMessage.h"
#include "core/strings/PWStringUtils.h"
#include "platform/dialogs/PWDialogFactory.h"

#include <fmt/format.h>

#include <fstream>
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

} // namespace

bool PXUserDictionary::IsLearnable(const std::string& word) {
    return !word.empty() && PWStringUtils::IsValidUTF8(word) &&
           std::ranges::none_of(word, [](unsigned char c) { return IsControl(c); }) &&
           CountUnits(word) <= kMaxWordLength;
}

std::string PXUserDictionary::FindFault(const std::string& bytes) {
    if (!PWStringUtils::IsValidUTF8(bytes))
        return "it is not UTF-8";
    std::istringstream lines(bytes);
    for (std::string line; std::getline(lines, line);) {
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
    const std::string bytes = content.str();
    if (const std::string fault = FindFault(bytes); !fault.empty()) {
        mWritable = false;
        pw::Notifications().PostNotification(PWLogErrorMessage(
            fmt::format("The user dictionary {} is left as it is, because {}; words learned now are kept until "
                        "Penwick quits.",
                        mPath, fault),
            {}));
        return;
    }
    std::istringstream lines(bytes);
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty())
            mWords.insert(line);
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
