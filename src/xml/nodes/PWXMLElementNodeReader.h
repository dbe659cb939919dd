#pragma once

#include "script/elements/PWElementList.h"

class PWXML;

/// Reads the "ElementSettings" children of the current element, each laid over the list's element of its name.
/// The list ends up with the file's elements, followed by those of its own that the file does not define.
class PWXMLElementNodeReader {
public:
    PWXMLElementNodeReader(PWElementList& elements, PWXML& xml) : mExisting(elements), mXML(xml) {}

    void ReadElementSettings();

private:
    void ReadItem();
    [[nodiscard]] PWElement FindTemplateElement(const PWElement& named) const;
    [[nodiscard]] PWElement MakeNewElementTemplate(const std::string& name) const;
    void ReadParagraphSpec(PWElement& element);
    void ReadBehavior(PWElement& element);
    void ReadOutline(PWElement& element);
    void ConvertLegacyElements();
    void CarryOverExistingElements();
    void AppendElementCopy(PWElement element);
    [[nodiscard]] bool IsShortcutUsed(const std::string& shortcut) const;
    [[nodiscard]] bool IsWinShortcutUsed(const std::string& shortcut) const;

    PWElementList& mExisting;
    PWXML& mXML;
    PWElementList mRead;
};
