#pragma once

#include "xml/values/PWXMLFontAttributes.h"

class PWElement;
class PWElementList;

/// Writes one "ElementSettings" child of the current element for each element of a list.
class PWXMLElementNodeWriter {
public:
    PWXMLElementNodeWriter(const PWElementList& elements, PWXML& xml) : mElements(elements), mXML(xml) {}

    void WriteElementSettings(const PWXMLPageColors& implied = {});

private:
    void WriteParagraphSpec(const PWElement& element);
    void WriteBehavior(const PWElement& element);
    void WriteOutline(const PWElement& element);

    const PWElementList& mElements;
    PWXML& mXML;
};
