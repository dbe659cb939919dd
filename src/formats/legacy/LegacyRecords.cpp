#include "formats/legacy/LegacyRecords.h"

#include "core/PWCoreUtils.h"
#include "core/errors/PWException.h"
#include "core/streams/PWIStream.h"
#include "core/streams/PWMemObject.h"
#include "core/streams/PWOStream.h"
#include "core/streams/PWStreamObjectVector.h"
#include "core/styles/PWFontSpec.h"
#include "document/PWSPDocument.h"
#include "document/PWTitlePageUtils.h"
#include "formats/legacy/P4PackObjects.h"
#include "script/PWScript.h"
#include "script/PWScriptUtils.h"
#include "script/elements/PWElementList.h"
#include "script/macros/PWMacroObject.h"
#include "script/notes/PWNoteMarker.h"
#include "script/notes/PWScriptNoteEmbeddedRef.h"
#include "script/notes/PWScriptNoteMgr.h"
#include "script/pagination/PWLockedPageMgr.h"
#include "script/pagination/PWMoreContinued.h"
#include "script/pagination/PWPageRun.h"
#include "script/pagination/PWSceneNumberMgr.h"
#include "script/revisions/PWDeletionMgr.h"
#include "script/revisions/PWRevisionMgr.h"
#include "script/revisions/PWRevisionObject.h"
#include "script/scenes/PWSceneSummaryEmbedRef.h"
#include "script/text/PWSPParagraphDataMgr.h"
#include "script/text/PWSPText.h"
#include "script/text/PWSPTextData.h"
#include "text/embeds/PWEmbeddedHeaderObject.h"
#include "text/embeds/PWEmbeddedRef.h"
#include "text/pages/PWHeaderMgr.h"
#include "textengine/file/FileKeys.h"
#include "textengine/objects/Embeds.h"

#include <fmt/format.h>

#include <algorithm>
#include <string_view>

namespace {

enum RecordKey : std::uint16_t {
    ParagraphData = 1797,
    Elements = 1798,
    Characters = 1799,
    Macros = 1800,
    NoteMarkers = 1801,
    Revisions = 1802,
    TitlePage = 1803,
    PageLayout = 1804,
    MoreContinued = 1805,
    DocumentPrefs = 1806,
    LockedPages = 1807,
    HeaderText = 1808,
    Colors = 1809,
    Transitions = 1812,
    Deletions = 1813,
    DualDialogue = 10000,
};

/// Names that the old program gave its elements.
std::string CurrentElementName(const std::string& name) {
    if (name == "Slug line")
        return "Scene Heading";
    if (name == "Paren")
        return "Parenthetical";
    return name;
}

template <typename Record>
std::vector<const Record*> Unpack(const LegacyContext& context, const LegacyRecord& record, P4PackObjectArray& owner) {
    owner = UnpackArray(record.bytes, Record(), context.platform);
    std::vector<const Record*> objects;
    for (const auto& object : owner)
        objects.push_back(static_cast<const Record*>(object.get()));
    return objects;
}

template <typename Record>
Record UnpackOne(const LegacyContext& context, const LegacyRecord& record) {
    Record object;
    UnpackSingle(record.bytes, object, context.platform);
    return object;
}

/// The manager reads the objects as it reads them from a document.
template <typename Object, typename Manager>
void StreamInto(std::vector<Object> objects, Manager& manager) {
    PWMemObject memory(256);
    PWOStream out(memory);
    out << PWStreamObjectVector<Object>(&objects);
    memory.SetPosition(0);
    PWIStream in(memory);
    manager.Read(in);
}

PWFontSpec MakeFont(const P4FontPackObject& font) {
    PWFontSpec spec(PWFontSpec::GetDefaultFontName());
    spec.SetSize(12);
    if (!font.fontName.empty())
        spec.SetName(font.fontName);
    spec.SetSize(font.size);
    spec.SetStyle(static_cast<std::int64_t>(font.style));
    spec.SetTextColor(font.color);
    return spec;
}

std::string ShortcutText(std::int16_t shortcut, std::uint32_t platform) {
    const auto character = static_cast<signed char>(shortcut & 0xFF);
    const auto marker = static_cast<char>((shortcut >> 8) & 0xFF);
    if (marker != 'F')
        return std::string(1, character);
    if (platform == textengine::kWindowsPlatform)
        return fmt::format("F{}", character + 1);
    return std::string("F") + static_cast<char>(character);
}

int SpacingOf(std::int16_t code) {
    constexpr int kOneLine = 0x10000;
    return code == 2 || code == 3 ? code * kOneLine : 0;
}

void ConvertElements(const LegacyContext& context, const LegacyRecord& record) {
    P4PackObjectArray owner;
    const std::vector<const P4Element*> records = Unpack<P4Element>(context, record, owner);
    PWElementList& current = context.text.GetScript()->GetElementList();
    PWElementList converted;
    for (const P4Element* legacy : records) {
        PWElement element(CurrentElementName(legacy->GetName()));
        element.SetPaginateAs(CurrentElementName(legacy->paginateAs));
        element.SetShortcutAndWinShortcut(ShortcutText(legacy->shortcut, context.platform));
        if (legacy->classIndex > 0 && legacy->classIndex < std::ssize(records))
            element.SetPaginateAs(CurrentElementName(records[legacy->classIndex]->GetName()));

        PWFontSpec& font = element.GetFontSpec();
        font.SetName(legacy->font.fontName);
        font.SetSize(legacy->font.size);
        font.SetStyle(static_cast<std::int64_t>(legacy->font.style));
        font.SetTextColor(legacy->font.color);
        if (const PWElement* former = current.FindElementByName(element.GetName()))
            element.SetOutlineLevel(former->GetOutlineLevel(), true, true);

        PWParagraphSpec& paragraph = element.GetParagraphSpec();
        paragraph.SetStyleSheetID(PWStyleSheetID(legacy->styleId, legacy->paragraphStyleId, true));
        paragraph.SetLeftIndent(legacy->leftIndent);
        paragraph.SetRightIndent(legacy->rightIndent);
        paragraph.SetSpaceBefore(legacy->spaceBefore);
        paragraph.SetSpacing(SpacingOf(legacy->spacing));
        paragraph.SetNewPage(legacy->newPage != 0);
        paragraph.SetAlignment(static_cast<PWAlignment>(legacy->font.alignment));
        converted.push_back(std::move(element));
    }
    current.swap(converted);
}

void ConvertParagraphData(const LegacyContext& context, const LegacyRecord& record) {
    P4PackObjectArray owner;
    std::vector<PWSPParagraphRun> runs;
    for (const P4ParDataObject* legacy : Unpack<P4ParDataObject>(context, record, owner)) {
        PWSPParagraphRun run(PWRange(legacy->start, legacy->end));
        run.SetNumber(legacy->number);
        run.SetLabel(legacy->label);
        run.SetBookmark(legacy->bookmark);
        runs.push_back(std::move(run));
    }
    context.text.GetParagraphRuns().ReplaceRuns(PWRange(0, std::max(context.text.GetLength(), 0)), runs);
}

void ConvertNames(const LegacyContext& context, const LegacyRecord& record) {
    P4PackObjectArray owner;
    const std::vector<const P4NameObject*> names = Unpack<P4NameObject>(context, record, owner);
    PWSPTextData& data = context.text.GetData();
    if (record.key == Characters) {
        data.characters.clear();
        for (const P4NameObject* name : names)
            data.characters.emplace_back(name->GetName());
    } else {
        data.transitions.clear();
        for (const P4NameObject* name : names)
            data.transitions.emplace_back(name->GetName());
    }
}

void ConvertMacros(const LegacyContext& context, const LegacyRecord& record) {
    P4PackObjectArray owner;
    std::vector<const P4MacroName*> legacy = Unpack<P4MacroName>(context, record, owner);
    // Twenty macros are the old program's two banks of ten, on the digits with and without Shift.
    constexpr std::size_t kBanks = 20;
    std::vector<std::string> shortcuts;
    for (std::size_t index = 0; index < legacy.size(); ++index) {
        if (legacy.size() == kBanks)
            shortcuts.push_back(index < 10 ? fmt::format("011{}", (index + 1) % 10) : fmt::format("111{}", (index - 9) % 10));
        else
            shortcuts.push_back(legacy[index]->shortcut);
    }
    std::vector<PWMacroObject>& macros = context.text.GetData().macros;
    macros.clear();
    for (std::size_t index = 0; index < legacy.size(); ++index) {
        PWMacroObject macro;
        macro.SetName(legacy[index]->GetName());
        macro.SetText(legacy[index]->text);
        macro.SetElement(CurrentElementName(legacy[index]->element));
        macro.SetTransition(CurrentElementName(legacy[index]->transition));
        macro.SetActivateIn(legacy[index]->activateIn);
        macro.SetShortcutCode(shortcuts[index]);
        macro.SetAlias(legacy[index]->alias);
        macro.SetFlags(static_cast<std::uint32_t>(legacy[index]->aliasFlags));
        macros.push_back(std::move(macro));
    }
}

void ConvertNoteMarkers(const LegacyContext& context, const LegacyRecord& record) {
    P4PackObjectArray owner;
    std::vector<PWNoteMarker> markers;
    for (const P4NoteMarker* legacy : Unpack<P4NoteMarker>(context, record, owner)) {
        PWNoteMarker marker;
        marker.SetName(legacy->GetName());
        marker.SetMarkerChar(static_cast<char>(legacy->first));
        marker.SetNumber(legacy->second);
        markers.push_back(std::move(marker));
    }
    context.text.GetScriptNoteMgr()->GetNoteMarkers() = std::move(markers);
}

void ConvertRevisions(const LegacyContext& context, const LegacyRecord& record) {
    P4PackObjectArray owner;
    auto& sets = *context.text.GetRevisionMgr().GetRevisions();
    sets.clear();
    for (const P4RevisionObject* legacy : Unpack<P4RevisionObject>(context, record, owner)) {
        PWRevisionObject set;
        set.SetName(legacy->GetName());
        set.SetColor(legacy->color);
        set.SetStyle(legacy->style);
        set.SetId(legacy->id);
        sets.push_back(std::move(set));
    }
}

void ConvertLockedPages(const LegacyContext& context, const LegacyRecord& record) {
    P4PackObjectArray owner;
    const std::vector<const P4LockedDataObject*> legacy = Unpack<P4LockedDataObject>(context, record, owner);
    if (legacy.empty())
        return;
    std::vector<PWPageRun> runs;
    for (const P4LockedDataObject* run : legacy)
        runs.emplace_back(run->page, run->levelIndex, run->level);
    if (std::ranges::all_of(runs, [](const PWPageRun& run) { return run.levelIndex == 0; })) {
        for (std::size_t index = 0; index < runs.size(); ++index)
            runs[index].levelIndex = static_cast<int>(index);
    }
    runs.emplace_back(-555, -1, -1);
    StreamInto(std::move(runs), context.text.GetLockedPageMgr());
}

void ConvertDeletions(const LegacyContext& context, const LegacyRecord& record) {
    P4PackObjectArray owner;
    std::vector<PWDeletionRun> runs;
    for (const P4DeletionDataObject* legacy : Unpack<P4DeletionDataObject>(context, record, owner))
        runs.emplace_back(legacy->position, legacy->revisionId);
    if (PWDeletionMgr* deletions = context.text.GetDeletionMgr())
        StreamInto(std::move(runs), *deletions);
}

/// The two speeches from the offset on: the first ends where the second cue begins.
std::optional<PWDualDialogueObject> FindDualBlock(const PWSPText& text, int position) {
    const auto isCue = [&](int offset) { return text.GetElementType(offset) == ElementType::Character; };
    if (position < 0 || position >= text.GetLength() || !isCue(position))
        return std::nullopt;
    int secondCue = -1;
    int end = position;
    for (int offset = position, cues = 0; offset < text.GetLength();) {
        const PWRange paragraph = text.GetRange(PWParagraphRangeSpec(PWRangeSpec(offset)));
        const ElementType type = text.GetElementType(offset);
        const bool speech = type == ElementType::Character || type == ElementType::Dialogue ||
                            type == ElementType::Parenthetical;
        if (!speech || (type == ElementType::Character && ++cues > 2))
            break;
        if (type == ElementType::Character && cues == 2)
            secondCue = offset;
        end = paragraph.end;
        offset = std::max(paragraph.end, offset + 1);
    }
    if (secondCue < 0)
        return std::nullopt;
    return PWDualDialogueObject(position, secondCue - position, end - position);
}

void ConvertDualDialogue(const LegacyContext& context, const LegacyRecord& record) {
    P4PackObjectArray owner;
    std::vector<PWDualDialogueObject> blocks;
    for (const P4DualDialogObject* legacy : Unpack<P4DualDialogObject>(context, record, owner)) {
        if (const auto block = FindDualBlock(context.text, legacy->position))
            blocks.push_back(*block);
    }
    context.text.GetData().expandedBlocks = std::move(blocks);
}

void ConvertTitlePage(const LegacyContext& context, const LegacyRecord& record) {
    P4PackObjectArray owner;
    const std::vector<const P4TitlePageObject*> entries = Unpack<P4TitlePageObject>(context, record, owner);
    if (entries.size() < 3)
        return;
    const std::size_t last = entries.size() - 1;
    PWTitlePageUtils::ApplyTemplate(*context.document.GetTitlePage(), entries[last]->text, entries[last - 1]->text,
                                    entries[last - 2]->text);
}

/// Whether the margins of a page-layout record leave a line's room between them on the page; a damaged record's
/// would not, and the page then keeps the margins it has.
bool LeavesRoomForLines(const P4PageLayout& layout, const PWSPText& text) {
    constexpr int kLeastBodyHeight = 12;
    if (std::min({layout.topMargin, layout.bottomMargin, layout.headerMargin, layout.footerMargin}) < 0)
        return false;
    const int paper = PWCoreUtils::InchesToPoints(text.GetPaperHeight());
    return paper - std::max(layout.topMargin, layout.headerMargin) - std::max(layout.bottomMargin, layout.footerMargin) >=
           kLeastBodyHeight;
}

void ConvertPageLayout(const LegacyContext& context, const LegacyRecord& record) {
    const auto layout = UnpackOne<P4PageLayout>(context, record);
    PWSPText& text = context.text;
    PWSceneNumberMgr& sceneNumbers = text.GetSceneNumberMgr();
    sceneNumbers.SetFontSpec(MakeFont(layout.sceneNumberFont));
    sceneNumbers.SetShowOnLeft(layout.sceneNumberFlag1 != 0);
    sceneNumbers.SetShowOnRight(layout.sceneNumberFlag2 != 0);
    sceneNumbers.SetLeftLocation(layout.sceneNumberValue1);
    sceneNumbers.SetRightLocation(layout.sceneNumberValue2);
    text.GetRevisionMgr().SetRevisionPosition(layout.revisionMarkLocation);
    if (LeavesRoomForLines(layout, text)) {
        text.SetTopMargin(layout.topMargin);
        text.SetBottomMargin(layout.bottomMargin);
        text.SetHeaderMargin(layout.headerMargin);
        text.SetFooterMargin(layout.footerMargin);
    }
    PWHeaderMgr& headers = text.GetHeaderMgr();
    headers.SetHeaderVisible(layout.headerVisible != 0);
    headers.SetHeaderFirstPage(layout.headerFirstPage != 0);
    headers.SetStartingPage(layout.headerStartingPage - 1);
}

void ConvertMoreContinued(const LegacyContext& context, const LegacyRecord& record) {
    const auto legacy = UnpackOne<P4MoreContinued>(context, record);
    PWMoreContinued settings;
    if (const PWMoreContinued* current = context.text.GetMoreContinued())
        settings = *current;
    settings.SetFontSpec(MakeFont(legacy.font));
    settings.SetDialogueBottomOfPage(legacy.flags[0] != 0);
    settings.SetDialogueTopOfNext(legacy.flags[1] != 0);
    settings.SetSceneBottomOfPage(legacy.flags[2] != 0);
    settings.SetSceneTopOfNext(legacy.flags[3] != 0);
    settings.SetDialogueBottomText(legacy.texts[0]);
    settings.SetDialogueTopText(legacy.texts[1]);
    settings.SetSceneBottomText(legacy.texts[2]);
    settings.SetSceneTopText(legacy.texts[3]);
    settings.SetAutomaticCharacterContinueds(legacy.lastFlag != 0);
    context.text.SetMoreContinued(settings);
}

void ConvertDocumentPrefs(const LegacyContext& context, const LegacyRecord& record) {
    const auto prefs = UnpackOne<P4DocumentPref>(context, record);
    context.text.GetScriptNoteMgr()->SetHidingNotes(!prefs.ShowsNotes());
    context.text.GetRevisionMgr().SetRevisionMode(prefs.IsRevisionMode());
    context.text.SetZoom(100);
}

/// The old program's objects in a text, the last first, so that putting an object of ours in the place of one
/// leaves the offsets of those still to come as they were.
std::vector<textengine::FoundEmbed> LegacyObjectsOf(PWStyledText& text) {
    std::vector<textengine::FoundEmbed> found =
        textengine::GetEmbedsInRange(text.EngineRef(), textengine::OffsetRange{0, std::max(text.GetLength(), 0)});
    std::ranges::reverse(found);
    return found;
}

template <typename Record>
Record UnpackObject(const textengine::EmbedRecord& object, std::uint32_t platform) {
    Record record;
    UnpackSingle(object.data.Records(), record, platform);
    return record;
}

/// Puts our object in the place of the old one at the offset, or drops the old one when there is none.
void ReplaceLegacyObject(PWStyledText& text, int offset, const PWEmbeddedRef* replacement) {
    const PWRange selection = text.GetSelectionOffsets();
    text.RemoveRange(PWRangeSpec(offset, offset + PWEmbeddedRef::kLength));
    if (replacement) {
        // An insertion where the selection starts would take the selection's place.
        text.SetSelection(PWRangeSpec(offset), false);
        text.InsertEmbeddedRefAt(*replacement, PWRangeSpec(offset), false);
    }
    const int length = text.GetLength();
    text.SetSelection(PWRangeSpec(std::min(selection.start, length), std::min(selection.end, length)), false);
}

/// The header's fields become ours; the old program's other objects, which nothing reads, go.
void ConvertHeaderFields(PWStyledText& header, std::uint32_t platform) {
    for (const textengine::FoundEmbed& found : LegacyObjectsOf(header)) {
        const auto legacy = UnpackObject<P4HeaderEmbeddedRef>(*found.embed, platform);
        if (legacy.kind < P4HeaderEmbeddedRef::kFirstField || legacy.kind > P4HeaderEmbeddedRef::kLastField) {
            ReplaceLegacyObject(header, found.offset, nullptr);
            continue;
        }
        const auto field = static_cast<HeaderField>(legacy.kind);
        const PWEmbeddedHeaderObject object(legacy.text.empty() ? std::string(PWEmbeddedHeaderObject::GetLabelOf(field))
                                                                : legacy.text,
                                            field);
        ReplaceLegacyObject(header, found.offset, &object);
    }
}

/// Notes inside notes deeper than this are dropped, so that a damaged file cannot exhaust the stack.
constexpr int kDeepestNote = 16;

/// What became of the objects of the script's text: whether a scene's summary stays for the script to take, and how
/// many of them were damaged and left out.
struct ConvertedObjects {
    bool keptSummary = false;
    int damagedSummaries = 0;
    int damagedNoteTexts = 0;
};

/// The sentence for the writer that tells of that many damaged things left out, if any were.
void TellLeftOut(std::vector<std::string>& leftOut, int count, std::string_view one, std::string_view many) {
    if (count == 1)
        leftOut.emplace_back(one);
    else if (count > 1)
        leftOut.push_back(fmt::format(fmt::runtime(many), count));
}

/// The notes in a text, and the notes in their bodies, become note objects of ours, which the note manager then
/// files. A scene's summary in the script's own text stays for the script to take once it is open, unless it is
/// damaged; the old program's other objects go.
void ConvertNoteObjects(PWStyledText& text, const PWSPText& owner, std::uint32_t platform, ConvertedObjects& converted,
                        int depth = 0) {
    for (const textengine::FoundEmbed& found : LegacyObjectsOf(text)) {
        if (depth == 0 && PWEmbeddedRef(found.embed).GetKind() == EmbedKind::SceneSummary) {
            if (PWSceneSummaryEmbedRef(found.embed).IsDamaged()) {
                ++converted.damagedSummaries;
                ReplaceLegacyObject(text, found.offset, nullptr);
            } else {
                converted.keptSummary = true;
            }
            continue;
        }
        if (depth >= kDeepestNote ||
            UnpackObject<P4EmbeddedRef>(*found.embed, platform).kind != P4EmbeddedRef::kScriptNote) {
            ReplaceLegacyObject(text, found.offset, nullptr);
            continue;
        }
        const auto legacy = UnpackObject<P4ScriptNoteEmbeddedRef>(*found.embed, platform);
        PWScriptNoteEmbeddedRef note(legacy.values[0], true, &owner);
        if (legacy.text) {
            ConvertNoteObjects(*legacy.text, owner, platform, converted, depth + 1);
            note.LoadText(*legacy.text);
        }
        // The note keeps its place and its marker.
        if (legacy.textDamaged)
            ++converted.damagedNoteTexts;
        note.SetWindowRect(legacy.rect);
        ReplaceLegacyObject(text, found.offset, &note);
    }
}

void ConvertHeaderText(const LegacyContext& context, const LegacyRecord& record) {
    const auto header = UnpackOne<P4HeaderText>(context, record);
    if (!header.text) {
        context.leftOut.emplace_back("The header is damaged and was left out.");
        return;
    }
    PWStyledText& text = *header.text;
    ConvertHeaderFields(text, context.platform);
    // Laid out across the page, as the header is drawn.
    text.SetViewRect(PWCoreUtils::InchesToPointsRect(
        PWGenericRect<double>::FromSize(0, 0, context.text.GetPaperWidth(), context.text.GetPaperHeight())));
    PWParagraphDesc indents = text.GetParagraphDesc(PWDocumentRangeSpec());
    constexpr int kHeaderInset = 36;
    const PWParagraphDesc shifted = PWParagraphDesc::Indents(0, indents.GetLeftIndent() + kHeaderInset,
                                                             indents.GetRightIndent() - kHeaderInset);
    text.SetParagraphSpec(shifted, PWDocumentRangeSpec());
    context.text.GetHeaderMgr().SetHeaderText(text);
}

void ConvertColors(const LegacyContext& context, const LegacyRecord& record) {
    const auto colors = UnpackOne<P4PenwickData>(context, record);
    context.text.SetPageColor(colors.pageColor);
    context.text.SetTextColor(colors.textColor);
}

} // namespace

void ConvertLegacyRecord(const LegacyContext& context, const LegacyRecord& record) {
    switch (record.key) {
    case Elements: return ConvertElements(context, record);
    case ParagraphData: return ConvertParagraphData(context, record);
    case Characters:
    case Transitions: return ConvertNames(context, record);
    case Macros: return ConvertMacros(context, record);
    case NoteMarkers: return ConvertNoteMarkers(context, record);
    case Revisions: return ConvertRevisions(context, record);
    case LockedPages: return ConvertLockedPages(context, record);
    case Deletions: return ConvertDeletions(context, record);
    case DualDialogue: return ConvertDualDialogue(context, record);
    case TitlePage: return ConvertTitlePage(context, record);
    case PageLayout: return ConvertPageLayout(context, record);
    case MoreContinued: return ConvertMoreContinued(context, record);
    case DocumentPrefs: return ConvertDocumentPrefs(context, record);
    case HeaderText: return ConvertHeaderText(context, record);
    case Colors: return ConvertColors(context, record);
    default: return;
    }
}

void FinishLegacyDocument(const LegacyContext& context) {
    // Once the script is open its scenes take the summaries kept in objects, and then, as for an older XML
    // document, the summaries are written under their headings, where the writer sees them, and the writer is told.
    // Handlers run in their names' order, so the objects are emptied first.
    ConvertedObjects converted;
    ConvertNoteObjects(context.text, context.text, context.platform, converted);
    if (converted.keptSummary) {
        PWScript& script = *context.text.GetScript();
        script.AddLoadCompletionHandler("99legacySummaryProcessor", PWScriptUtils::StoreEmbeddedSummaries);
        script.AddLoadCompletionHandler("legacySummaryProcessor", PWScriptUtils::ConvertLegacySummaries);
    }
    context.text.CollapseAllDualDialogue();
    context.document.PrepareText();
    PWElementList elements = context.text.GetScript()->GetElementList();
    context.text.ReplaceElementDefinitions(elements, true);

    TellLeftOut(context.leftOut, converted.damagedSummaries, "A scene's summary is damaged and was left out.",
                "{} scenes' summaries are damaged and were left out.");
    TellLeftOut(context.leftOut, converted.damagedNoteTexts, "A script note's text is damaged and was left out.",
                "{} script notes' texts are damaged and were left out.");
}
