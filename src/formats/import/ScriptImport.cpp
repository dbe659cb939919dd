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
#include <string>
#include <vector>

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

/// The elements by the keys of their names, made once for all the paragraphs whose styles are looked up.
class ElementStyles {
public:
    explicit ElementStyles(const PWElementList& elements) {
        for (const PWElement& element : elements)
            mElements.push_back({GetStyleKey(element.GetName()), &element});
    }

    [[nodiscard]] const PWElement* Find(const pw::rtf::Paragraph& paragraph) const {
        const std::string style = GetStyleKey(paragraph.format.style);
        const auto found = std::ranges::find_if(
            mElements, [&](const Keyed& element) { return PWStringUtils::EqualsNoCase(element.key, style); });
        return found == mElements.end() ? nullptr : found->element;
    }

private:
    struct Keyed {
        std::string key;
        const PWElement* element;
    };
    std::vector<Keyed> mElements;
};

bool IsMostlyInElementStyles(const pw::rtf::Document& source, const ElementStyles& elements) {
    int lead = 0;
    for (const pw::rtf::Paragraph& paragraph : source.paragraphs) {
        if (!paragraph.runs.empty())
            lead += elements.Find(paragraph) ? 1 : -1;
    }
    return lead > 0;
}

/// Takes each paragraph's element from the name of its style, a paragraph to a step.
class StyledImport : public PWImportObject {
public:
    StyledImport(const pw::rtf::Document& source, const ElementStyles& elements, PWSPText& text,
                 const std::string& name)
        : PWImportObject(text, name), mSource(source), mElements(elements), mText(text) {}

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
        const PWElement* element = mElements.Find(paragraph);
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
    const ElementStyles& mElements;
    PWSPText& mText;
    std::vector<ImportedParagraph> mParagraphs;
};

} // namespace

bool ImportPlainText(std::string_view source, PWSPText& text, const std::string& name) {
    return Recognise(source, {}, text, name);
}

bool ImportRichText(const pw::rtf::Document& source, PWSPText& text, const std::string& name) {
    if (const ElementStyles elements(*text.GetElementList()); IsMostlyInElementStyles(source, elements))
        return StyledImport(source, elements, text, name).Run(!name.empty());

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
