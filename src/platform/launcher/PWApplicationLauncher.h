#pragma once

#include "core/PWAbstractSingleton.h"

#include <string>
#include <string_view>

/// Opens web and mail links with the desktop's own programs. There is no instance without windows.
class PWApplicationLauncher : public PWAbstractSingleton<PWApplicationLauncher> {
public:
    virtual ~PWApplicationLauncher() = default;

    /// Ignores anything but an openable link, so that a document cannot have a file or a program started.
    void Open(const std::string& url);
    /// "http://", "https://" or "mailto:", in lower case, and then the rest of one line.
    [[nodiscard]] static bool IsOpenableURL(std::string_view text);

protected:
    virtual void OpenURL(const std::string& url) = 0;
};
