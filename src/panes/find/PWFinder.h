#pragma once

#include "text/TextTypes.h"

#include <string>

class PWElement;
class PWTextDisplay;

/// Takes a display's selection to one kind of place. It does nothing in a text that has no such places.
class PWFinder {
public:
    virtual ~PWFinder() = default;

    virtual void GoTo(const std::string& /*target*/, PWTextDisplay& /*display*/) {}
    /// The next such place from the selection, without wrapping around. The key narrows the kind.
    virtual void GoToAdjacent(WalkDirection direction, PWTextDisplay& display, const std::string& key) = 0;
};

/// Pages, by their labels. It tells the user of one that does not exist.
class PWPageFinder : public PWFinder {
public:
    void GoTo(const std::string& label, PWTextDisplay& display) override;
    void GoToAdjacent(WalkDirection direction, PWTextDisplay& display, const std::string& key) override;
};

/// Scenes, by their numbers or their headings.
class PWSceneFinder : public PWFinder {
public:
    void GoTo(const std::string& number, PWTextDisplay& display) override;
    void GoToAdjacent(WalkDirection direction, PWTextDisplay& display, const std::string& key) override;
};

/// The paragraphs of an element, which goes by its display name.
class PWParagraphFinder : public PWFinder {
public:
    void GoToAdjacent(WalkDirection direction, PWTextDisplay& display, const std::string& elementName) override;
    /// Finds the words, in their exact case, in any paragraph of the active display.
    void GoToText(WalkDirection direction, PWTextDisplay& display, const std::string& elementName,
                  const std::string& words);

private:
    /// Shows the element's paragraphs if they can be hidden. Null when there is no such element.
    static const PWElement* RevealElementParagraphs(PWTextDisplay& display, const std::string& elementName);
};

/// What a revision set has marked; without a name, the active set.
class PWRevisionFinder : public PWFinder {
public:
    void GoToAdjacent(WalkDirection direction, PWTextDisplay& display, const std::string& setName) override;
};
