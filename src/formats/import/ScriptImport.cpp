#include "formats/import/ScriptImport.h"

#include "core/streams/PWIStream.h"
#include "core/streams/PWMemObject.h"
#include "core/strings/PWStringUtils.h"
#include "formats/import/PWTextImportObject.h"
#include "formats/rtf/RTFDocument.h"
#include "script/elements/PWElementList.h"
#include "script/text/PWSPText.h"
#include "script/typewise/PWTypewiseMgr.h"

#include <algorithm>

namespace {

bool Recognise(std::string_view source, PWTextImportObject::Formats formats, PWSPText& text, const std::string& name) {
    PWMemObject memory(source);
    PWIStream stream(memory);
    PWTextImportObject import(text, stream, name);
    import.SetFormats(std::move(formats));
    return import.Run(!name.empty());
}

/// Other programs may not allow a blank in a style's name, and write "SceneHeading" or "Scene_Heading".
std::string GetStyleKey(std::string_view name) {
    std::string key(name);
    std::erase_if(key, [](char character) { return character == ' ' || character == '_'; });
    return key;
}

const PWElement* FindElementOfStyle(const pw::rtf::Paragraph& paragraph, const PWElementList& elements) {
    const std::string style = GetStyleKey(paragraph.format.style);
    const auto found = std::ranges::find_if(elements, [&](const PWElement& element) {
        return PWStringUtils::EqualsNoCase(GetStyleKey(element.GetName()), style);
    });
    return found == elements.end() ? nullptr : &*found;
}

bool IsMostlyInElementStyles(const pw::rtf::Document& source, const PWElementList& elements) {
    int lead = 0;
    for (const pw::rtf::Paragraph& paragraph : source.paragraphs) {
        if (!paragraph.runs.empty())
            lead += FindElementOfStyle(paragraph, elements) ? 1 : -1;
    }
    return lead > 0;
}

/// Takes each paragraph's element from the name of its style, a paragraph to a step.
class StyledImport : public PWImportObject {
public:
    StyledImport(const pw::rtf::Document& source, PWSPText& text, const std::string& name)
        : PWImportObject(text, name), mSource(source), mText(text) {}

    int GetStepCount() override { return static_cast<int>(mSource.paragraphs.size()); }

private:
    bool DoStep(int& progress) override {
        Add(mSource.paragraphs[progress++]);
        if (progress < GetStepCount())
            return true;
        // Most programs end the last paragraph with a mark too.
        if (mParagraphs.back().runs.empty())
            mParagraphs.pop_back();
        AppendImportedParagraphs(mText, mParagraphs);
        return false;
    }

    void Add(const pw::rtf::Paragraph& paragraph) {
        const PWElement* element = FindElementOfStyle(paragraph, *mText.GetElementList());
        mParagraphs.push_back({element ? element : FindElementForImport(mText, ElementType::General)});
        std::string words;
        for (const pw::rtf::Run& run : paragraph.runs) {
            mParagraphs.back().runs.push_back({run.text, run.format});
            words += run.text;
        }
        if (element)
            PWTypewiseMgr::LearnParagraph(words, mText, element->GetElementType());
    }

    const pw::rtf::Document& mSource;
    PWSPText& mText;
    std::vector<ImportedParagraph> mParagraphs;
};

} // namespace

bool ImportPlainText(std::string_view source, PWSPText& text, const std::string& name) {
    return Recognise(source, {}, text, name);
}

bool ImportRichText(const pw::rtf::Document& source, PWSPText& text, const std::string& name) {
    if (IsMostlyInElementStyles(source, *text.GetElementList()))
        return StyledImport(source, text, name).Run(!name.empty());

    std::string words;
    PWTextImportObject::Formats formats;
    for (const pw::rtf::Paragraph& paragraph : source.paragraphs) {
        for (const pw::rtf::Run& run : paragraph.runs) {
            words += run.text;
            formats.emplace(words.size(), run.format);
        }
        words += "\r\n";
    }
    return Recognise(words, std::move(formats), text, name);
}
