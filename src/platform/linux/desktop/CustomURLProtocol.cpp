#include "platform/linux/desktop/CustomURLProtocol.h"

#include "core/errors/PWException.h"
#include "core/files/PWAtomicFile.h"
#include "core/files/PWProgramPaths.h"
#include "core/strings/Ascii.h"
#include "platform/linux/files/FolderLock.h"

#include <algorithm>
#include <cerrno>
#include <fmt/format.h>
#include <glib.h>
#include <system_error>
#include <unistd.h>

namespace {

constexpr const char* kDefaultsGroup = "Default Applications";

bool IsScheme(std::string_view text) {
    return !text.empty() && ascii::IsAlpha(text.front()) &&
           std::ranges::all_of(text, [](char c) { return ascii::IsAlnum(c) || c == '+' || c == '-' || c == '.'; });
}

/// As one argument of a desktop entry's command.
std::string QuoteArgument(std::string_view argument) {
    std::string quoted = "\"";
    for (const char c : argument) {
        if (c == '"' || c == '`' || c == '$' || c == '\\')
            quoted += '\\';
        else if (c == '%')
            quoted += '%';
        quoted += c;
    }
    return quoted + '"';
}

std::string TextOf(GKeyFile* file) {
    g_autofree gchar* text = g_key_file_to_data(file, nullptr, nullptr);
    return text;
}

/// The user's choice of a program for each type of file and link. Other programs write this file too.
class DefaultHandlers {
public:
    DefaultHandlers() {
        constexpr auto kKeepEverything = GKeyFileFlags(G_KEY_FILE_KEEP_COMMENTS | G_KEY_FILE_KEEP_TRANSLATIONS);
        g_autoptr(GError) error = nullptr;
        if (!g_key_file_load_from_file(mFile.get(), mPath.c_str(), kKeepEverything, &error) &&
            !g_error_matches(error, G_FILE_ERROR, G_FILE_ERROR_NOENT))
            throw PWFileException(EIO);
    }

    [[nodiscard]] std::string Get(const std::string& type) const {
        g_autofree gchar* handler = g_key_file_get_string(mFile.get(), kDefaultsGroup, type.c_str(), nullptr);
        return handler ? handler : "";
    }

    /// An empty handler removes the choice.
    void Set(const std::string& type, const std::string& handler) {
        if (handler.empty())
            g_key_file_remove_key(mFile.get(), kDefaultsGroup, type.c_str(), nullptr);
        else
            g_key_file_set_string(mFile.get(), kDefaultsGroup, type.c_str(), handler.c_str());
        PWAtomicFile::Replace(mPath, TextOf(mFile.get()));
    }

private:
    std::string mPath = pw::paths::GetUserConfigHome() + "mimeapps.list";
    std::unique_ptr<GKeyFile, decltype(&g_key_file_unref)> mFile{g_key_file_new(), g_key_file_unref};
};

} // namespace

int CustomURLProtocol::CreateCustomProtocol() {
    return Attempt(&CustomURLProtocol::Register);
}

int CustomURLProtocol::DeleteCustomProtocol() {
    return Attempt(&CustomURLProtocol::Unregister);
}

int CustomURLProtocol::Attempt(int (CustomURLProtocol::*step)()) {
    try {
        mErrorCode = IsScheme(mScheme) ? (this->*step)() : EINVAL;
    } catch (const PWFileException& exception) {
        mErrorCode = exception.GetCode();
    }
    if (mErrorCode != 0)
        Failed();
    return mErrorCode;
}

int CustomURLProtocol::Register() {
    const PWFileDescriptor lock = LockFolderOf(GetEntryPath());
    DefaultHandlers handlers;
    if (!handlers.Get(GetMimeType()).empty()) {
        mErrorText = mScheme + " Key is already present.";
        return kAlreadyRegistered;
    }
    PWAtomicFile::Replace(GetEntryPath(), GetEntryText());
    handlers.Set(GetMimeType(), GetEntryName());
    return 0;
}

int CustomURLProtocol::Unregister() {
    if (DefaultHandlers handlers; handlers.Get(GetMimeType()).starts_with(GetEntryName()))
        handlers.Set(GetMimeType(), {});
    return unlink(GetEntryPath().c_str()) == 0 ? 0 : errno;
}

void CustomURLProtocol::Failed() {
    const std::string reason = mErrorCode > 0 ? std::generic_category().message(mErrorCode) : std::string();
    const std::string text = fmt::format("CustomURLProtocol::Failed with error {}: {}", mErrorCode, reason);
    mErrorText += text;
    g_debug("%s", text.c_str());
}

std::string CustomURLProtocol::GetMimeType() const {
    return "x-scheme-handler/" + mScheme;
}

std::string CustomURLProtocol::GetEntryName() const {
    return fmt::format("penwick-{}-handler.desktop", mScheme);
}

std::string CustomURLProtocol::GetEntryPath() const {
    return fmt::format("{}applications/{}", pw::paths::GetUserDataHome(), GetEntryName());
}

std::string CustomURLProtocol::GetEntryText() const {
    const std::pair<const char*, std::string> values[] = {
        {"Type", "Application"},
        {"Name", fmt::format("URL:{} Protocol", mScheme)},
        {"Icon", "penwick"},
        {"Exec", QuoteArgument(mApplicationPath) + " -%u"},
        {"MimeType", GetMimeType() + ';'},
        {"NoDisplay", "true"},
    };
    g_autoptr(GKeyFile) entry = g_key_file_new();
    for (const auto& [key, value] : values)
        g_key_file_set_string(entry, G_KEY_FILE_DESKTOP_GROUP, key, value.c_str());
    return TextOf(entry);
}
