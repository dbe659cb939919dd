#pragma once

#include <string_view>

class PWStyledText;
class PWXML;

/// A styled text without screenplay elements, stored as a row of "Paragraph" elements.
class PWXMLText {
public:
    PWXMLText(PWXML& xml, PWStyledText& text) : mXML(xml), mText(text) {}

    /// Appends the paragraphs under the current element, or under its first child of the name if there is one.
    void ReadParagraphs();
    void ReadChildNamed(std::string_view name);
    void WriteParagraphs();
    void WriteChildNamed(std::string_view name);
    /// The same, for a text that many documents have alike: one written as it was lately is copied.
    void WriteCommonChildNamed(std::string_view name);

private:
    PWXML& mXML;
    PWStyledText& mText;
};
