#pragma once

#include "formats/import/ImportedParagraph.h"
#include "formats/import/PWImportObject.h"

/// Reads a file-converter file into a script, a record to a step. A file without the signature is text whose lines
/// tell their elements by their leading tabs and spaces. Of a file that is cut off, what is there is read.
class PWFileConverterImportObject : public PWImportObject {
public:
    PWFileConverterImportObject(PWSPText& text, PWIStream& stream, std::string name);

    [[nodiscard]] int GetStepCount() override { return GetInputSize(); }

protected:
    bool DoStep(int& progress) override;

private:
    void ReadRecord();
    void ReadLine();
    void AddParagraph(ElementType type, std::string_view words);

    PWSPText& mText;
    bool mIsBinary;
    /// The text form, decoded.
    std::string mLines;
    std::string_view mRest;
    std::vector<ImportedParagraph> mParagraphs;
    /// The last record did not end its paragraph.
    bool mIsParagraphOpen = false;
};
