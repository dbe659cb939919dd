#include "tests/fuzz/FuzzTargets.h"

#include "core/streams/PWIStream.h"
#include "core/streams/PWMemObject.h"
#include "core/streams/PWMemStreamIMP.h"
#include "core/streams/PWOStream.h"
#include "core/styles/PWAttributedString.h"
#include "document/PWRTDocument.h"
#include "document/PWSPDocument.h"
#include "document/platform/PWWindowState.h"
#include "editing/clipboard/ClipboardTypes.h"
#include "editing/clipboard/PWPasteCommand.h"
#include "formats/export/PWExportObjectFactory.h"
#include "formats/import/FileImport.h"
#include "platform/clipboard/PWClipboard.h"
#include "platform/files/PWFile.h"
#include "script/PWScript.h"
#include "script/boards/PWListItemsStream.h"
#include "script/lists/PWListItem.h"
#include "script/scenes/PWSceneCopyScrap.h"
#include "script/text/PWSPScrapText.h"
#include "script/text/PWSPText.h"
#include "tests/core/support/TemporaryFolder.h"
#include "tests/script/support/StandInBoard.h"
#include "tests/xml/support/EveryNodeDocument.h"
#include "textengine/Globals.h"
#include "textengine/Text.h"
#include "textengine/edit/Insert.h"
#include "textengine/file/TextFile.h"
#include "textengine/layout/Layout.h"
#include "textengine/objects/Embeds.h"
#include "xml/document/PWXMLDocumentFactory.h"

#include <stdexcept>

namespace {

using Seeds = std::vector<std::string>;
using pw::textinterface::range::DOCUMENT;

constexpr std::string_view kShortScript = R"(<Penwick Version="6" DocumentType="Script"><Content>
<Paragraph Type="Scene Heading"><Text>INT. CAFÉ - DAY</Text></Paragraph>
<Paragraph Type="Character"><Text>ZOË</Text></Paragraph>
<Paragraph Type="Dialogue"><Text Style="Bold">Hello.</Text></Paragraph></Content></Penwick>)";
constexpr std::string_view kShortText = R"(<Penwick Version="6" DocumentType="Text"><Content>
<Paragraph Alignment="Center"><Text Size="14">Notes</Text></Paragraph></Content></Penwick>)";

/// False when the reader refuses its input.
template <typename Reader>
bool Accepts(Reader read) {
    try {
        read();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

template <typename Document>
std::shared_ptr<Document> MakeNew() {
    const auto document = std::make_shared<Document>();
    document->InitializeNew();
    return document;
}

template <typename Document = PWSPDocument>
std::shared_ptr<Document> Open(std::string_view xml) {
    const auto reader = PWXMLDocumentFactory::GetInstance()->ParseFromString(xml);
    if (!reader)
        throw std::invalid_argument("The document was refused");
    const auto document = std::make_shared<Document>();
    document->ReadFromXML(*reader, "Fuzz");
    return document;
}

/// Whatever got into a document, it can be laid out, and saved as a file that is accepted.
void PaginateAndSave(PWEngineDocument& document) {
    std::ignore = document.GetSharedText()->CountPages();
    const auto* factory = PWXMLDocumentFactory::GetInstance();
    if (!factory->ParseFromString(factory->CreateWriterFor(document)->Serialize()))
        throw std::logic_error("The saved document is refused");
}

std::string Streamed(const PWStreamObject& object) {
    PWMemObject memory;
    PWOStream(memory) << object;
    return std::string(memory.GetBytes());
}

template <typename Object>
bool Unstream(std::string_view bytes, Object& object) {
    PWMemObject memory(bytes);
    return Accepts([&] { PWIStream(memory) >> object; });
}

// Documents

template <typename Document>
void OpenAndUse(std::string_view bytes) {
    std::shared_ptr<Document> document;
    if (Accepts([&] { document = Open<Document>(bytes); }))
        PaginateAndSave(*document);
}

void ReadDocument(std::string_view bytes) {
    if (PWXMLDocumentFactory::IsTextText(bytes))
        OpenAndUse<PWRTDocument>(bytes);
    else
        OpenAndUse<PWSPDocument>(bytes);
}

Seeds DocumentSeeds() {
    return {std::string(kEveryNodeDocument), std::string(kShortScript), std::string(kShortText)};
}

// Binary streams

template <typename... Objects>
void ReadAsEach(std::string_view bytes) {
    const auto readAs = [bytes](auto&& object) {
        if (Unstream(bytes, object))
            Streamed(object);
    };
    (readAs(Objects()), ...);
}

void ReadStream(std::string_view bytes) {
    ReadAsEach<PWAttributedString, PWFontDesc, PWParagraphDesc, PWWindowState, PWElement, PWSPParagraphRun,
               PWSPScrapNoteScrapItem, PWTagsDataStream>(bytes);
}

Seeds StreamSeeds() {
    const auto document = Open(kEveryNodeDocument);
    PWSPScrapText scrap;
    document->GetScriptText()->CopyToScrapText(scrap, DOCUMENT);
    Seeds seeds = {Streamed(PWAttributedString("Café")),
                   Streamed(PWFontDesc()),
                   Streamed(PWParagraphDesc()),
                   Streamed(PWWindowState()),
                   Streamed(scrap.GetElementList().front()),
                   Streamed(scrap.GetTags())};
    std::ranges::transform(scrap.GetParagraphRuns(), std::back_inserter(seeds), Streamed);
    std::ranges::transform(scrap.GetNoteItems(), std::back_inserter(seeds), Streamed);
    return seeds;
}

// The engine's files

std::string SaveEngineText(textengine::TextRecord& text) {
    textengine::MemoryFile file;
    textengine::FilePosition position = 0;
    if (SaveText(text, file, position) != textengine::ErrorCode::None)
        throw std::logic_error("The text cannot be saved");
    return {reinterpret_cast<const char*>(&file.Bytes()[0]), static_cast<std::size_t>(GetMemoryCount(file.Bytes()))};
}

void ReadEngineFile(std::string_view bytes) {
    using namespace textengine;
    Globals globals;
    InstallEmbedHandler(globals, DefaultEmbedHandler);
    const ByteRef content(static_cast<int>(bytes.size()));
    for (int index = 0; const char byte : bytes)
        content[index++] = byte;
    MemoryFile file(content);
    FilePosition position = 0;
    const TextRef text = NewEmptyText(globals);
    // A failed load, too, has to leave a sound text.
    std::ignore = LoadTextKeys(*text, file, position);
    InsertText(*text, u"x");
    std::ignore = GetPageCount(*text);
    SaveEngineText(*text);
}

Seeds EngineSeeds() {
    Seeds seeds;
    for (const std::string_view xml : {kEveryNodeDocument, kShortScript})
        seeds.push_back(SaveEngineText(Open(xml)->GetScriptText()->EngineRef()));
    return seeds;
}

// The clipboard

void ReadScrap(std::string_view bytes) {
    const auto document = Open(kShortScript);
    PWMemObject memory(bytes);
    Accepts([&] { document->GetScriptText()->PasteFromMemory(memory, PWRangeSpec(3)); });
    if (PWSceneCopyScrap scenes; Unstream(bytes, scenes))
        Accepts([&] { scenes.InsertIntoScript(*document->GetScript(), 0); });
    PaginateAndSave(*document);
}

Seeds ScrapSeeds() {
    Seeds seeds = {Streamed(*Open<PWRTDocument>(kShortText)->GetSharedText()->CopyToScrap(DOCUMENT))};
    for (const std::string_view xml : {kEveryNodeDocument, kShortScript}) {
        const auto document = Open(xml);
        PWScript& script = *document->GetScript();
        seeds.push_back(Streamed(*script.GetText()->CopyToScrap(DOCUMENT)));
        seeds.push_back(Streamed(PWSceneCopyScrap(script, {script.GetScene(0)})));
    }
    return seeds;
}

// Boards

constexpr std::string_view kBoardsScript = R"(<Penwick Version="6" DocumentType="Script"><Content>
<Paragraph Type="Action"><Text>Rain.</Text></Paragraph></Content>
<ListItems><ListItem Id="bea70000-0000-4000-8000-000000000001" Title="Storm" Type="Beat"/>
<ListItem Id="bea70000-0000-4000-8000-000000000002" Title="Calm" Type="Beat" Color="#FFFF00000000"/>
<ListItem Id="bea70000-0000-4000-8000-000000000004" Type="PeerLink"
 StartPoint="bea70000-0000-4000-8000-000000000001" EndPoint="bea70000-0000-4000-8000-000000000002"/></ListItems>
<DisplayBoards><DisplayBoard Type="StoryMap" Id="5a000000-0000-4000-8000-000000000001" Height="900" Width="3000"
 ScrollOrigin="40,80" ZoomLevel="150.000"><Lanes><Lane Id="1a000000-0000-4000-8000-000000000001" Label="One" Level="1"
 Type="Outline 1"/></Lanes><Item Id="bea70000-0000-4000-8000-000000000001" LaneId="1a000000-0000-4000-8000-000000000001"/>
</DisplayBoard><DisplayBoard Type="Beat" Id="b0a40000-0000-4000-8000-000000000001" Height="2000" Width="2400"
 ScrollOrigin="0,120" ZoomLevel="75.000"><Item Id="bea70000-0000-4000-8000-000000000001" Left="40" Top="60" Width="240"
 Height="100" Visible="Title"/><Item Id="bea70000-0000-4000-8000-000000000004" Left="0" Top="0" Width="9" Height="9"/>
</DisplayBoard></DisplayBoards></Penwick>)";

void ReadBoards(std::string_view bytes) {
    const PWScopedInstance<PWScriptBoardFactory> boards(std::make_unique<StandInBoardFactory>());
    OpenAndUse<PWSPDocument>(bytes);
}

/// Cards pasted into a board of a script, and into its text.
void ReadCards(std::string_view bytes) {
    const PWScopedInstance<PWScriptBoardFactory> boards(std::make_unique<StandInBoardFactory>());
    const auto document = Open(kBoardsScript);
    PWScript& script = *document->GetScript();
    PWListItemsStream cards(script.GetDisplayBoardAt(PWScript::BoardSlot::BeatBoard, 0));
    PWMemObject memory(bytes);
    Accepts([&] {
        PWIStream stream(memory);
        cards.ReadWithLength(stream);
    });
    PWClipboard::SetData(clipboard_formats::BoardItems(), PWMemObject(bytes));
    PWPasteCommand(script.GetText()).Execute();
    PaginateAndSave(*document);
}

Seeds CardSeeds() {
    const PWScopedInstance<PWScriptBoardFactory> boards(std::make_unique<StandInBoardFactory>());
    const auto document = Open(kBoardsScript);
    PWScript& script = *document->GetScript();
    const auto board = script.GetDisplayBoardAt(PWScript::BoardSlot::BeatBoard, 0);
    PWListItemsStream cards(board);
    for (const PWUUID& id : board->GetItemIdList())
        cards.AddListItem(board->GetListItem(id));
    return {Streamed(cards)};
}

// Imports

template <typename Document>
void ImportInto(const PWFile& file) {
    const auto document = MakeNew<Document>();
    if (Accepts([&] { std::ignore = ImportFile(file, *document); }))
        PaginateAndSave(*document);
}

void Import(std::string_view name, std::string_view bytes) {
    const TemporaryFolder folder;
    const PWFile file{PWFileSpec(folder.Write(name, bytes))};
    ImportInto<PWSPDocument>(file);
    if (IsImportableAsText(file.GetFileType()))
        ImportInto<PWRTDocument>(file);
}

Seeds Exported(std::initializer_list<std::string_view> types) {
    Seeds seeds;
    for (const std::string_view xml : {kEveryNodeDocument, kShortScript}) {
        const auto document = Open(xml);
        for (const std::string_view type : types) {
            PWMemObject memory;
            PWMemStreamIMP store(memory);
            std::ignore = PWExportObjectFactory::GetInstance()->Create(type, {*document, store, "Fuzz"})->Export();
            seeds.emplace_back(memory.GetBytes());
        }
    }
    return seeds;
}

Seeds RTFSeeds() {
    Seeds seeds = Exported({exporttypes::kRTF});
    seeds.emplace_back(R"({\rtf1\ansi\ansicpg1252{\colortbl;\red255\green0\blue0;}\uc1\li720\fi-360\sb240\sl-240\tx900)"
                       R"(\qc\cf1\fs28 CAF\'c9\tab\u235?{\*\pict\bin2 ab}\line\page\par})");
    return seeds;
}

constexpr FuzzTarget kTargets[] = {
    {"document", ReadDocument, DocumentSeeds},
    {"stream", ReadStream, StreamSeeds},
    {"engine", ReadEngineFile, EngineSeeds},
    {"scrap", ReadScrap, ScrapSeeds},
    {"rtf", [](std::string_view bytes) { Import("in.rtf", bytes); }, RTFSeeds},
    {"text", [](std::string_view bytes) { Import("in.txt", bytes); },
     [] {
         return Exported({exporttypes::kPlainText, exporttypes::kLayoutText});
     }},
    {"boards", ReadBoards, [] { return Seeds{std::string(kBoardsScript)}; }},
    {"cards", ReadCards, CardSeeds},
    {"fcf", [](std::string_view bytes) { Import("in.fcf", bytes); },
     [] { return Exported({exporttypes::kFileConverter}); }},
};

} // namespace

std::span<const FuzzTarget> GetFuzzTargets() {
    return kTargets;
}
