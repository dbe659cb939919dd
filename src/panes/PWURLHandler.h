#pragma once

#include <string>
#include <string_view>

class PWTextDisplay;

/// Carries out the program's own links, such as "penwick://script=/home/ann/a.pwx;gotobookmark=Finale".
class PWURLHandler {
public:
    /// The display may be null.
    explicit PWURLHandler(PWTextDisplay* display) : mDisplay(display) {}

    /// Runs a link's commands in order, each in the display that is then active, up to the first that fails.
    static bool HandleLink(std::string_view link);
    /// False for an unknown command, a missing file, and a place to go to when there is no display.
    bool HandleURL(std::string_view command, const std::string& argument) const;

private:
    void GoToText(const std::string& words) const;
    void GoToBookmark(const std::string& name) const;

    PWTextDisplay* mDisplay;
};
