#pragma once

#include "core/messaging/PWObserver.h"
#include "text/TextTypes.h"

#include <string>
#include <vector>

/// The rules of the Go To page. It keeps no places: the writer edits while it is open, so each is looked up when used.
class PWGotoDialog : public PWObserver {
public:
    enum class Target { Page, Scene, Paragraph, Bookmark, Revision, HeaderLabel };
    /// What a target's panel holds.
    struct Entry {
        /// Among the target's choices; -1 for none.
        int index = -1;
        /// The choice, or what was typed in its place.
        std::string name;
        /// The words to look for in a paragraph.
        std::string words;
    };

    PWGotoDialog();

    /// In the order of `Target`. A text that is no script has only pages.
    [[nodiscard]] static std::vector<std::string> GetTargetNames();
    [[nodiscard]] static std::vector<std::string> GetChoices(Target target);
    [[nodiscard]] static bool CanGoTo(Target target);

    static void Go(Target target, WalkDirection direction, const Entry& entry);
    /// Asks for the new text.
    static void ChangeHeaderLabel(int index);
    static void DeleteHeaderLabel(int index);

    void Notify(const PWNotification& notification) override;

protected:
    virtual void RefreshAll() = 0;
    virtual void UpdateButtons() = 0;
};
