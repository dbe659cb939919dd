#pragma once

#include "platform/progress/PWIncrementalActionTaker.h"

#include <string>

class PWIStream;
class PWStyledText;

/// Reads a foreign format into an empty text, in steps that count the bytes of the input.
class PWImportObject : public PWIncrementalActionTaker {
public:
    /// False when the user cancelled: the text is then to be thrown away.
    [[nodiscard]] bool Run(bool showProgress);
    void End() override {}

protected:
    /// Takes all that the stream holds. The text has to outlive the import; the name is for the progress display.
    PWImportObject(PWStyledText& text, PWIStream& stream, std::string name);
    /// For input that has been read already, and is counted otherwise.
    PWImportObject(PWStyledText& text, std::string name) : mText(text), mName(std::move(name)) {}

    [[nodiscard]] const std::string& GetInput() const { return mInput; }
    [[nodiscard]] int GetInputSize() const { return static_cast<int>(mInput.size()); }

private:
    PWStyledText& mText;
    std::string mInput;
    std::string mName;
};
