#include "tests/fuzz/FuzzTargets.h"

#include "tests/fuzz/CollabFuzzTargets.h"
#include "tests/fuzz/FuzzEnvironment.h"
#include "tests/fuzz/LocalFileFuzzTargets.h"
#include "tests/fuzz/ReplyFuzzTargets.h"

#include "boards/board/PWDisplayBoard.h"
#include "boards/factory/PWDisplayBoardFactory.h"

#include "core/streams/PWIStream.h"
#include "core/streams/PWMemObject.h"
#include "core/streams/PWMemStreamIMP.h"
#include "core/streams/PWOStream.h"
#include "core/styles/PWAttributedString.h"
#include "core/values/PWUUIDSequence.h"
#include "document/PWRTDocument.h"
#include "document/PWSPDocument.h"
#include "document/platform/PWWindowState.h"
#include "editing/clipboard/ClipboardTypes.h"
#include "editing/clipboard/PWPasteCommand.h"
#include "formats/export/PWExportObjectFactory.h"
#include "formats/import/FileImport.h"
#include "formats/import/PWTextImportObject.h"
#include "formats/import/pdf/PWPDFImportUtils.h"
#include "formats/legacy/P4PackObjects.h"
#include "formats/legacy/PWFourFileReader.h"
#include "navigator/controllers/PWNavTagsController.h"
#include "panes/windows/PWDisplayMgr.h"
#include "platform/clipboard/ClipboardText.h"
#include "platform/clipboard/PWClipboard.h"
#include "platform/files/PWFile.h"
#include "platform/linux/prefs/PXSettingsFile.h"
#include "reports/ReportPreferences.h"
#include "script/PWScript.h"
#include "script/boards/PWListItemsStream.h"
#include "script/lists/PWListItem.h"
#include "script/scenes/PWSceneCopyScrap.h"
#include "script/text/PWSPScrapText.h"
#include "script/text/PWSPText.h"
#include "script/text/ScriptScraps.h"
#include "tests/core/support/TemporaryFolder.h"
#include "tests/panes/support/DocumentInFront.h"
#include "tests/script/support/StandInBoard.h"
#include "tests/xml/support/EveryNodeDocument.h"
#include "text/pages/PWMultiPageText.h"
#include "textengine/Globals.h"
#include "textengine/Text.h"
#include "textengine/edit/Insert.h"
#include "textengine/file/TextFile.h"
#include "textengine/layout/Layout.h"
#include "textengine/objects/Embeds.h"
#include "xml/document/PWXMLDocumentFactory.h"
#include "xml/tree/PWXML.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>
#include <utility>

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

template <typename Document>
std::shared_ptr<Document> ReadFrom(PWXMLDocument& reader) {
    const auto document = std::make_shared<Document>();
    document->ReadFromXML(reader, "Fuzz");
    return document;
}

template <typename Document = PWSPDocument>
std::shared_ptr<Document> Open(std::string_view xml) {
    const auto reader = PWXMLDocumentFactory::GetInstance()->ParseFromString(xml);
    if (!reader)
        throw std::invalid_argument("The document was refused");
    return ReadFrom<Document>(*reader);
}

/// Whatever got into a document, it can be laid out, and saved as a file that opens again with the same words. Reading
/// depends on the bytes alone, so a file accepted before, byte for byte, is not read again.
void PaginateAndSave(PWEngineDocument& document) {
    std::ignore = document.GetSharedText()->CountPages();
    const auto* factory = PWXMLDocumentFactory::GetInstance();
    const std::string saved = factory->CreateWriterFor(document)->Serialize();
    const std::size_t hash = std::hash<std::string>()(saved);
    if (FuzzEnvironment::AcceptedFiles().Contains(hash))
        return;
    const auto reader = factory->ParseFromString(saved);
    if (!reader)
        throw std::logic_error("The saved document is refused");
    const std::shared_ptr<PWEngineDocument> reopened =
        reader->IsScript() ? std::shared_ptr<PWEngineDocument>(ReadFrom<PWSPDocument>(*reader))
                           : ReadFrom<PWRTDocument>(*reader);
    // The words: what XML cannot hold is left out of the file, and only that.
    const std::string before = PWXML::StripInvalidXMLCharacters(document.GetText()->GetText(DOCUMENT, kWithoutEmbeds));
    const std::string after = reopened->GetText()->GetText(DOCUMENT, kWithoutEmbeds);
    if (after != before) {
        const auto differ = std::ranges::mismatch(before, after).in1 - before.begin();
        throw std::logic_error(fmt::format("The saved document opens with other text, from byte {} of {} (now {})",
                                           differ, before.size(), after.size()));
    }
    FuzzEnvironment::AcceptedFiles().Add(hash);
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
void ReadAndUse(PWXMLDocument& reader) {
    std::shared_ptr<Document> document;
    if (Accepts([&] { document = ReadFrom<Document>(reader); }))
        PaginateAndSave(*document);
}

template <typename Document>
void OpenAndUse(std::string_view bytes) {
    if (const auto reader = PWXMLDocumentFactory::GetInstance()->ParseFromString(bytes))
        ReadAndUse<Document>(*reader);
}

/// Parsed once: the parse tells a script from a text.
void ReadDocument(std::string_view bytes) {
    // The same ids for every input, so that equal documents save to the same bytes.
    const PWUUIDTools::ScopedSequence ids;
    const auto reader = PWXMLDocumentFactory::GetInstance()->ParseFromString(bytes);
    if (!reader)
        return;
    if (reader->IsScript())
        ReadAndUse<PWSPDocument>(*reader);
    else
        ReadAndUse<PWRTDocument>(*reader);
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

/// Whether a script's text, pasting the bytes, would put anything in: it reads them up to where the paste begins.
bool HoldsPastedText(std::string_view bytes) {
    PWMemObject memory(bytes);
    std::unique_ptr<PWEngineScrapText> scrap;
    const bool read = Accepts([&] {
        PWEngineScrapBase header;
        PWIStream{memory}.ReadObject(header);
        scrap = MakeScriptScrapText(&header);
        PWIStream{memory}.ReadObject(*scrap);
    });
    return read && scrap->GetText();
}

/// The bytes pasted into a short script, which each run opens anew since a paste changes it, and read as scenes put
/// into it. Neither reading needs the script: bytes that both refuse leave it as it was opened, and the short script,
/// opened, laid out and saved, is the same for all of them, so it is checked once.
void ReadScrap(std::string_view bytes) {
    // The same ids for every input, so that equal documents save to the same bytes.
    const PWUUIDTools::ScopedSequence ids;
    PWSceneCopyScrap scenes;
    const bool holdsScenes = Unstream(bytes, scenes);
    static bool sCheckedUnchanged = false;
    if (!holdsScenes && !HoldsPastedText(bytes) && std::exchange(sCheckedUnchanged, true))
        return;
    const auto document = Open(kShortScript);
    PWMemObject memory(bytes);
    Accepts([&] { document->GetScriptText()->PasteFromMemory(memory, PWRangeSpec(3)); });
    if (holdsScenes)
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

/// Cards pasted and dropped on the real boards of a script, as another copy of the program put them on the clipboard.
void ReadBoardClipboard(std::string_view bytes) {
    const PWScopedInstance<PWScriptBoardFactory> boards(std::make_unique<PWDisplayBoardFactory>());
    const auto document = Open(kBoardsScript);
    PWScript& script = *document->GetScript();
    for (const auto slot : {PWScript::BoardSlot::BeatBoard, PWScript::BoardSlot::StoryMap}) {
        const auto board = std::dynamic_pointer_cast<PWDisplayBoard>(script.GetDisplayBoardAt(slot, 0));
        if (!board)
            continue;
        PWClipboard::Clear();
        PWClipboard::SetData(clipboard_formats::BoardItems(), PWMemObject(bytes));
        Accepts([&] { board->PasteAt({30, 40}); });
        // The same bytes as the ids of cards dragged in from another board.
        Accepts([&] {
            std::ignore = board->ReceiveData({{clipboard_formats::BoardItems().GetValueString(), PWMemObject(bytes)}},
                                             {300, 200}, {}, false);
        });
    }
    PaginateAndSave(*document);
}

Seeds BoardClipboardSeeds() {
    const PWScopedInstance<PWScriptBoardFactory> boards(std::make_unique<PWDisplayBoardFactory>());
    const auto document = Open(kBoardsScript);
    const auto board = std::dynamic_pointer_cast<PWDisplayBoard>(
        document->GetScript()->GetDisplayBoardAt(PWScript::BoardSlot::BeatBoard, 0));
    for (const PWUUID& id : board->GetItemIdList())
        board->SelectItem(id);
    board->Copy();
    Seeds seeds = {std::string(PWClipboard::GetData(clipboard_formats::BoardItems()).GetBytes())};
    PWMemObject ids;
    PWOStream out(ids);
    out << std::int32_t{2};
    for (const PWUUID& id : board->GetItemIdList())
        out << id;
    seeds.emplace_back(ids.GetBytes());
    return seeds;
}

/// Other writers' operations on the real boards of a shared script, as host and as guest.
void ReadBoardCommands(std::string_view bytes) {
    const PWScopedInstance<PWScriptBoardFactory> boards(std::make_unique<PWDisplayBoardFactory>());
    for (const bool asHost : {false, true}) {
        const auto document = Open(kBoardsScript);
        ReplayBoardCommands(document, bytes, asHost);
        PaginateAndSave(*document);
    }
}

Seeds BoardCommandsSeeds() {
    return BoardCommandSeeds("b0a40000-0000-4000-8000-000000000001", "5a000000-0000-4000-8000-000000000001",
                             "bea70000-0000-4000-8000-000000000001");
}

// Text from other programs

/// What another program put on the clipboard, as rich text and as plain text: pasted into a script's text, into a
/// text document and onto both boards of a script.
void ReadPastedText(std::string_view bytes) {
    // The same ids for every input, so that equal documents save to the same bytes.
    const PWUUIDTools::ScopedSequence ids;
    const PWScopedInstance<PWScriptBoardFactory> boards(std::make_unique<PWDisplayBoardFactory>());
    const auto script = Open(kBoardsScript);
    const auto text = Open<PWRTDocument>(kShortText);
    for (const PWDataID& format : {clipboard_formats::RichText(), clipboard_formats::UnicodeText()}) {
        PWClipboard::Clear();
        PWClipboard::SetData(format, PWMemObject(bytes));
        PWPasteCommand(script->GetScriptText()).Execute();
        PWPasteCommand(text->GetText()).Execute();
        for (const auto slot : {PWScript::BoardSlot::BeatBoard, PWScript::BoardSlot::StoryMap}) {
            const auto board =
                std::dynamic_pointer_cast<PWDisplayBoard>(script->GetScript()->GetDisplayBoardAt(slot, 0));
            if (board)
                Accepts([&] { board->PasteAt({30, 40}); });
        }
    }
    PWClipboard::Clear();
    PaginateAndSave(*script);
    PaginateAndSave(*text);
}

// Settings records

/// The stored choices of every report, as the settings file holds them under each report's name.
void ReadReportSettings(std::string_view bytes) {
    const auto read = [bytes]<typename Prefs>(const Prefs*) {
        PXSettingsFile::Get().Modify([&](PXSettings& settings) {
            settings.CreateGroup(PXSettings::kApplicationKey)[Prefs::kValueName] =
                PXSettings::Binary{std::string(bytes)};
        });
        // Made, the choices are read; gone, they are written back.
        const Prefs prefs;
        for (const PWReportElement& element : prefs.GetElementPrefs().GetElements())
            std::ignore = prefs.GetElementPrefs().GetElement(element.GetId());
        Streamed(prefs);
    };
    read(static_cast<const PWCastReportPrefs*>(nullptr));
    read(static_cast<const PWCharacterReportPrefs*>(nullptr));
    read(static_cast<const PWLocationReportPrefs*>(nullptr));
    read(static_cast<const PWSceneReportPrefs*>(nullptr));
    read(static_cast<const PWScriptNoteReportPrefs*>(nullptr));
    read(static_cast<const PWScriptReportPrefs*>(nullptr));
    read(static_cast<const PWStatisticsReportPrefs*>(nullptr));
    read(static_cast<const PWTagsReportPrefs*>(nullptr));
}

Seeds ReportSettingsSeeds() {
    const auto stored = [](const PWStreamObject& prefs) {
        PWMemObject memory;
        PWOStream(memory).WriteObject(prefs);
        return std::string(memory.GetBytes());
    };
    PWSceneReportPrefs scenes;
    scenes.SetFontName("Courier Prime");
    return {stored(PWCastReportPrefs()), stored(scenes), stored(PWTagsReportPrefs()),
            stored(PWStatisticsReportPrefs()), stored(PWScriptNoteReportPrefs())};
}

/// The Navigator's table layouts saved in a script, and what the Navigator asks of them when it shows its tables.
void ReadNavigatorSettings(std::string_view bytes) {
    std::shared_ptr<PWSPDocument> document;
    if (!Accepts([&] { document = Open(bytes); }))
        return;
    PWScript& script = *document->GetScript();
    std::vector<std::pair<PWUUID, std::string>> records;
    script.VisitTableSettings([&](PWTableSettings& record) { records.emplace_back(record.id, record.tableIdentifier); });
    for (const auto& [id, table] : records) {
        std::ignore = script.GetTableSettingsOrDefault(id, table);
        std::ignore = script.GetTableColumns(table);
        std::ignore = script.GetTableStringSetting(table);
    }
    script.RetitleCharacterColumns("ANN", "ANNE");
    PaginateAndSave(*document);
}

Seeds NavigatorSettingsSeeds() {
    const auto document = Open(kShortScript);
    PWScript& script = *document->GetScript();
    const PWTableTypes::ColumnInfo columns[] = {{"Scene", 40, ""}, {"ZOË", 60, "Character"}, {"Page", 30, ""}};
    PWTableSettings scenes{.id = PWUUIDTools::CreateUUID(),
                           .tableIdentifier = "NavDynScenes",
                           .sortColumn = "Page",
                           .label = "Scenes",
                           .filter = "rain",
                           .selected = true,
                           .auxView = 2,
                           .columns = {std::begin(columns), std::end(columns)}};
    script.SetTableSettings(scenes.id, scenes);
    script.SetTableColumns("NavDynCharacters", {columns[1]});
    script.SetTableStringSetting("NavDynCharacters", "ZOË");
    script.SetTagsTableColumns({columns[0]});
    script.SetTagsTableStringSetting("Scene");
    return {PWXMLDocumentFactory::GetInstance()->CreateWriterFor(*document)->Serialize()};
}

// Tag categories

/// The Navigator's tags pane, shown nowhere.
class UnseenTagsPane final : public PWNavTagsController {
public:
    void SetEditingEnabled(bool) override {}
    void SetSceneTitle(const std::string&) override {}
    PWNavTagCtlrSettings GetSelection() const override { return {}; }
    void SetSelection(const PWNavTagCtlrSettings&) override {}
    void SelectionRemoved() override {}
    std::shared_ptr<PWFile> ChooseImportFile() override { return nullptr; }
};

/// Tag categories imported from a file into a script whose text is tagged, undone and done again.
void ImportTagCategories(std::string_view bytes) {
    // The same ids for every input, so that equal documents save to the same bytes.
    const PWUUIDTools::ScopedSequence ids;
    const auto document = Open(kEveryNodeDocument);
    const PWScopedInstance<PWDisplayMgr> displays(std::make_unique<DocumentInFront>(document.get()));
    UnseenTagsPane pane;
    const PWFile file{PWFileSpec(FuzzEnvironment::Files().Write("tags.pwx", bytes))};
    std::string error;
    if (pane.ImportCategoriesFrom(file, error)) {
        for (int index = 0; index < pane.CategoryCount(); ++index)
            std::ignore = pane.CategoryAt(index);
        PaginateAndSave(*document);
        document->Undo();
        document->Redo();
    }
    PaginateAndSave(*document);
}

// Imports

template <typename Document>
void ImportInto(const PWImportSource& source) {
    const auto document = MakeNew<Document>();
    if (Accepts([&] { std::ignore = ImportSource(source, *document); }))
        PaginateAndSave(*document);
}

/// A file that is refused as it is read makes no document; one that is read goes into each kind it can become.
void Import(std::string_view name, std::string_view bytes) {
    // The same ids for every input, so that equal documents save to the same bytes.
    const PWUUIDTools::ScopedSequence ids;
    const PWFile file{PWFileSpec(FuzzEnvironment::Files().Write(name, bytes))};
    PWImportSource source;
    if (!Accepts([&] { source = ReadImportSource(file); }))
        return;
    ImportInto<PWSPDocument>(source);
    if (IsImportableAsText(source.type))
        ImportInto<PWRTDocument>(source);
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

Seeds PastedTextSeeds() {
    Seeds seeds = RTFSeeds();
    seeds.push_back(EncodeClipboardText(u"INT. HALL - DAY\r\n\r\nAnn waits.\r\n\r\nANN\r\nHello?\r\n"));
    seeds.emplace_back("Caf\xe9 notes\r\n\tindented\r\n");
    return seeds;
}

// Older binary documents and PDFs

void ReadLegacy(std::string_view bytes) {
    const auto document = MakeNew<PWSPDocument>();
    const textengine::ByteSpan span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    // A file of another kind is refused; a damaged body leaves what could be read, which must be sound.
    if (Accepts([&] { std::ignore = PWFourFileReader().ReadDocument(span, *document); }))
        PaginateAndSave(*document);
}

/// An object of the old program's in a text: two characters whose data is the packed record.
void InsertLegacyObject(PWStyledText& text, int offset, const P4PackObject& record) {
    using textengine::EmbedFlag;
    const std::vector<std::uint8_t> packed = PackSingle(record, textengine::kWindowsPlatform);
    textengine::EmbedRef embed = textengine::NewEmbedRef(
        {.kind = textengine::EmbedKind::Data,
         .flags = EmbedFlag::LineHeight | EmbedFlag::Counted | EmbedFlag::MeasureAsObject,
         .data = textengine::ByteRef(textengine::ByteSpan(packed))});
    std::ignore = textengine::InsertEmbedRef(text.EngineRef(), std::move(embed), offset, {}, textengine::DrawMode::None);
}

/// The document's text in the engine's format behind the old header, with a record of every kind that is read, a note
/// whose body holds another, and a header with a page-number field.
std::string MakeLegacyFile(std::string_view xml) {
    using namespace textengine;
    const auto document = Open(xml);
    P4ScriptNoteEmbeddedRef inner, note;
    inner.text = std::make_shared<PWStyledText>();
    inner.text->SetText("Inner", PWDocumentRangeSpec());
    note.text = std::make_shared<PWStyledText>();
    note.text->SetText("Outer", PWDocumentRangeSpec());
    InsertLegacyObject(*note.text, 5, inner);
    InsertLegacyObject(*document->GetScriptText(), 0, note);
    P4HeaderText header;
    header.text = std::make_shared<PWStyledText>();
    header.text->SetText("DRAFT ", PWDocumentRangeSpec());
    P4HeaderEmbeddedRef page;
    page.text = "Page #";
    InsertLegacyObject(*header.text, 6, page);

    TextRecord& text = document->GetScriptText()->EngineRef();
    MemoryFile file;
    FilePosition position = 0;
    std::ignore = SaveTextKeys(text, file, position);
    P4NameObject name;
    name.SetName("ANN");
    P4ParDataObject paragraph;
    paragraph.end = 5;
    paragraph.number = "1";
    P4DualDialogObject dual;
    P4MoreContinued more;
    more.texts[0] = "(MORE)";
    P4Element element;
    element.font.fontName = "Courier";
    element.paginateAs = "Action";
    element.leftIndent = 108;
    P4MacroName macro;
    macro.text = "INT. ";
    macro.shortcut = "Alt+1";
    P4NoteMarker marker;
    marker.second = 2;
    P4RevisionObject revision;
    revision.id = 1;
    P4LockedDataObject locked;
    locked.page = 1;
    P4DeletionDataObject deletion;
    deletion.position = 3;
    deletion.revisionId = 1;
    P4TitlePageObject title;
    title.text = "THE TITLE";
    title.rect = PWRect(72, 72, 500, 100);
    P4DocumentPref prefs;
    prefs.numbers[2] = 1;
    const std::pair<std::uint16_t, std::vector<std::uint8_t>> records[] = {
        {1798, PackArray({&element}, kWindowsPlatform)},
        {1799, PackArray({&name, &name}, kWindowsPlatform)},
        {1812, PackArray({&name}, kWindowsPlatform)},
        {1797, PackArray({&paragraph}, kWindowsPlatform)},
        {1800, PackArray({&macro}, kWindowsPlatform)},
        {1801, PackArray({&marker}, kWindowsPlatform)},
        {1802, PackArray({&revision}, kWindowsPlatform)},
        {1807, PackArray({&locked}, kWindowsPlatform)},
        {1813, PackArray({&deletion}, kWindowsPlatform)},
        {10000, PackArray({&dual}, kWindowsPlatform)},
        {1803, PackArray({&title}, kWindowsPlatform)},
        {1804, PackSingle(P4PageLayout(), kWindowsPlatform)},
        {1805, PackSingle(more, kWindowsPlatform)},
        {1806, PackSingle(prefs, kWindowsPlatform)},
        {1808, PackSingle(header, kWindowsPlatform)},
        {1809, PackSingle(P4PenwickData(), kWindowsPlatform)},
    };
    for (const auto& [key, payload] : records)
        std::ignore = WriteKeyedData(file, position, {static_cast<FileKey>(key), 0, payload});
    std::ignore = WriteEmbeds(text, file, position);
    std::ignore = WriteEndBlock(file, position);
    std::string bytes{0, 0, 0, 20, 'P', 'W', 'p', 'G', 0, 2, 0, 1, 0, 3, 0, 3, 0, 0, 0, 0};
    bytes.append(reinterpret_cast<const char*>(&file.Bytes()[0]), GetMemoryCount(file.Bytes()));
    return bytes;
}

void ReadPDF(std::string_view bytes) {
    std::string header, footer;
    std::vector<PWTitlePageEntry> entries;
    std::string text;
    if (!Accepts([&] { text = PWPDFImportUtils::ExtractTextFromMemory(bytes, header, footer, entries); }))
        return;
    const auto document = MakeNew<PWSPDocument>();
    if (!header.empty())
        PWPDFImportUtils::SetScriptHeader(*document, header);
    if (!footer.empty())
        PWPDFImportUtils::SetScriptFooter(*document, footer);
    PWPDFImportUtils::SetScriptTitlePage(*document, entries);
}

/// A small page of text, and a cross-reference table that the library has to rebuild.
constexpr std::string_view kSmallPDF = R"(%PDF-1.4
1 0 obj << /Type /Catalog /Pages 2 0 R >> endobj
2 0 obj << /Type /Pages /Kids [3 0 R] /Count 1 >> endobj
3 0 obj << /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents 4 0 R
  /Resources << /Font << /F1 5 0 R >> >> >> endobj
4 0 obj << /Length 120 >> stream
BT /F1 12 Tf 108 700 Td (INT. HALL - DAY) Tj 0 -24 Td (Ann waits.) Tj 144 -24 Td (ANN) Tj -72 -12 Td (Hello?) Tj ET
endstream endobj
5 0 obj << /Type /Font /Subtype /Type1 /BaseFont /Courier >> endobj
trailer << /Root 1 0 R /Size 6 >>
%%EOF
)";

/// The text that a PDF's pages give, with the spaces that place its lines, read as such into a script.
void ReadLayoutText(std::string_view bytes) {
    // The same ids for every input, so that equal documents save to the same bytes.
    const PWUUIDTools::ScopedSequence ids;
    const auto document = MakeNew<PWSPDocument>();
    PWSPText& script = *document->GetScriptText();
    script.RemoveRange(DOCUMENT);
    PWMemObject memory(bytes);
    PWIStream stream(memory);
    PWTextImportObject import(script, stream, {}, ImportMode::Layout);
    if (Accepts([&] { std::ignore = import.Run(false); }))
        PaginateAndSave(*document);
}

Seeds LayoutTextSeeds() {
    Seeds seeds = Exported({exporttypes::kLayoutText});
    std::string header, footer;
    std::vector<PWTitlePageEntry> entries;
    seeds.push_back(PWPDFImportUtils::ExtractTextFromMemory(kSmallPDF, header, footer, entries));
    // A scene number in both margins, and two speeches side by side, whose lines the page gives in turn.
    seeds.emplace_back("12\nINT. HALL - DAY\n                                                            12\n\n"
                       "Ann waits.\n\n"
                       "          ANN\n                                        BOB\n"
                       "Hello?\n                                Who is there?\n"
                       "(whispers)\n                                (low)\n"
                       "Me.\n                                Oh.\n\n"
                       "                                                      CUT TO:\n");
    return seeds;
}

constexpr FuzzTarget kTargets[] = {
    {"legacy", ReadLegacy, [] { return Seeds{MakeLegacyFile(kShortScript), MakeLegacyFile(kEveryNodeDocument)}; }},
    {"pdf", ReadPDF, [] { return Seeds{std::string(kSmallPDF)}; }},
    {"layouttext", ReadLayoutText, LayoutTextSeeds},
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
    {"collabpacket", ReadCollabPacket, CollabPacketSeeds},
    {"collabchat", ReadChatPacket, ChatPacketSeeds},
    {"collabcommand", ReadCollabCommand, CollabCommandSeeds},
    {"boardcommand", ReadBoardCommands, BoardCommandsSeeds},
    {"collabframes", ReadCollabFrames, CollabFramesSeeds},
    {"boardclip", ReadBoardClipboard, BoardClipboardSeeds},
    {"reportsettings", ReadReportSettings, ReportSettingsSeeds},
    {"navigatorsettings", ReadNavigatorSettings, NavigatorSettingsSeeds},
    {"voices", ReadVoiceList, VoiceListSeeds},
    {"speech", ReadSpeechAnswer, SpeechAnswerSeeds},
    {"updatefeed", ReadUpdateFeed, UpdateFeedSeeds},
    {"updatesignature", CheckUpdateSignature, UpdateSignatureSeeds},
    {"analytics", ReadAnalyticsAnswer, [] { return Seeds{"{\"code\":200}", "{\"error\":\"invalid\"}"}; }},
    {"accountprefs", ReadAccountPreferences, AccountPreferenceSeeds},
    {"pastedtext", ReadPastedText, PastedTextSeeds},
    {"settingsfile", ReadSettingsFile, SettingsFileSeeds},
    {"databases", ReadDatabases, DatabaseSeeds},
    {"userdictionary", ReadUserDictionary, UserDictionarySeeds},
    {"tagcategories", ImportTagCategories, DocumentSeeds},
};

} // namespace

std::span<const FuzzTarget> GetFuzzTargets() {
    return kTargets;
}
