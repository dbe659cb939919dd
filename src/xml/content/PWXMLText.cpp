#include "xml/content/PWXMLText.h"

#include "core/PWAbstractSingleton.h"
#include "core/ranges/RangeSpecs.h"
#include "text/PWStyledText.h"
#include "textengine/TextRecord.h"
#include "textengine/model/RecordSet.h"
#include "textengine/model/Records.h"
#include "xml/content/PWXMLParagraphNodeReader.h"
#include "xml/content/PWXMLParagraphNodeWriter.h"
#include "xml/tree/PWXML.h"
#include "xml/tree/PWXMLNodeAccess.h"

#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace {

/// Everything of a text that its paragraphs are written from, for a text without objects, paragraph data or a
/// change tracker. Two texts with equal ones are written alike.
struct WrittenFrom {
    /// Empty for a text that holds what this does not record.
    static std::optional<WrittenFrom> Of(const PWStyledText& text) {
        if (text.GetChangeTracker() || text.GetParagraphDataMgr())
            return std::nullopt;
        const textengine::TextRecord& engine = text.EngineRef();
        WrittenFrom from{.characters = text.GetWideText(PWDocumentRangeSpec()),
                         .typing = engine.typingBuffer,
                         .insertion = textengine::GetInsertionStyle(engine),
                         .fonts = engine.records->fonts,
                         .selection = text.GetSelectionOffsets(),
                         .pairCount = engine.selection.pairCount,
                         .textColor = text.GetTextColorValue(),
                         .pageColor = text.GetPageColorValue(),
                         .pageWidth = engine.pageArea.Bounds().Width()};
        for (int index = 0; index < engine.styleRuns.Count(); ++index) {
            const textengine::StyleRecord& style = textengine::GetStyleRecord(engine, engine.styleRuns.ValueAt(index));
            if (style.embed)
                return std::nullopt;
            from.styles.emplace_back(engine.styleRuns.OffsetAt(index), style);
        }
        for (int index = 0; index < engine.parRuns.Count(); ++index) {
            from.paragraphs.emplace_back(engine.parRuns.OffsetAt(index),
                                         textengine::GetParRecord(engine, engine.parRuns.ValueAt(index)));
        }
        return from;
    }
    friend bool operator==(const WrittenFrom&, const WrittenFrom&) = default;

    std::u16string characters;
    std::u16string typing;
    textengine::StyleRecord insertion;
    std::deque<textengine::FontRecord> fonts;
    PWRange selection;
    int pairCount = 0;
    PWColor textColor;
    PWColor pageColor;
    /// A right indent is kept from the page's right edge and written from its left one.
    std::int32_t pageWidth = 0;
    std::vector<std::pair<textengine::Offset, textengine::StyleRecord>> styles;
    std::vector<std::pair<textengine::Offset, textengine::ParRecord>> paragraphs;
};

/// Texts written lately, with what they were written as. Most scripts have the default title page and an empty
/// watermark, and the title page's three dozen paragraphs cost several times as much to write as to copy.
class WrittenTexts : public PWAbstractSingleton<WrittenTexts> {
public:
    /// Appends the element, named `name`, that `write` makes of the text under the current element.
    void Write(PWXML& xml, const PWStyledText& text, std::string_view name, const std::function<void(PWXML&)>& write) {
        std::optional<WrittenFrom> from = WrittenFrom::Of(text);
        if (!from) {
            const PWXMLNewNode node(xml, name);
            write(xml);
            return;
        }
        const std::lock_guard lock(mMutex);
        const auto known = std::ranges::find_if(
            mWritten, [&](const Written& written) { return written.name == name && written.from == *from; });
        if (known != mWritten.end()) {
            xml.ImportNode(*known->xml);
            return;
        }
        auto written = std::make_unique<PWXML>();
        written->CreateDocument(name);
        write(*written);
        written->SetCurrentNode(written->GetDocumentElement());
        xml.ImportNode(*written);
        if (mWritten.size() == kKept)
            mWritten.erase(mWritten.begin());
        mWritten.push_back({std::string(name), *std::move(from), std::move(written)});
    }

private:
    static constexpr std::size_t kKept = 4;
    struct Written {
        std::string name;
        WrittenFrom from;
        std::unique_ptr<PWXML> xml;
    };
    std::mutex mMutex;
    std::vector<Written> mWritten;
};

} // namespace

void PWXMLText::ReadParagraphs() {
    PWXMLParagraphNodeReader(mXML, mText).ReadChildren();
}

void PWXMLText::ReadChildNamed(std::string_view name) {
    if (const PWXMLReadNode node{mXML, name})
        ReadParagraphs();
}

void PWXMLText::WriteParagraphs() {
    PWXMLParagraphNodeWriter(mXML, mText).WriteParagraphs();
}

void PWXMLText::WriteChildNamed(std::string_view name) {
    const PWXMLNewNode node(mXML, name);
    WriteParagraphs();
}

void PWXMLText::WriteCommonChildNamed(std::string_view name) {
    WrittenTexts::GetInstance()->Write(mXML, mText, name,
                                       [this](PWXML& xml) { PWXMLParagraphNodeWriter(xml, mText).WriteParagraphs(); });
}
