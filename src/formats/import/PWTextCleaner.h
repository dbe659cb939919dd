#pragma once

#include "formats/import/PWImportObject.h"

#include <vector>

/// Copies UTF-8 text into a text document, a line to a paragraph, whatever its line ends.
class PWTextCleaner : public PWImportObject {
public:
    PWTextCleaner(PWStyledText& text, PWIStream& stream, std::string name)
        : PWImportObject(text, stream, std::move(name)), mText(text) {}

    [[nodiscard]] int GetStepCount() override { return GetInputSize(); }

protected:
    bool DoStep(int& progress) override;

private:
    void AppendLines();

    PWStyledText& mText;
    std::vector<std::string_view> mLines;
};
