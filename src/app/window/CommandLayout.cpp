#include "app/window/CommandLayout.h"

#include "app/CollabShell.h"
#include "core/commands/CommandId.h"
#include "online/PWInternetCommandHandler.h"
#include "online/depot/PWDepotActionCtrler.h"
#include "online/updates/PWUpdateChecker.h"
#include "views/commands/PXCommandActions.h"

#include <algorithm>
#include <array>

#include <QMenu>

using enum CommandId;

namespace {

/// A page on the web is offered only once the user has set its host, the update check once its feed and key are
/// set, and collaboration once its server is.
bool IsOffered(CommandId id) {
    constexpr auto kWebCommands = std::to_array({UserGuide, Learn, GetSupport, SubmitFeedback, GetNotes, HomePage});
    if (id == CheckForUpdates)
        return PWUpdateChecker::IsConfigured();
    if (id == Collaborate)
        return CollabShell::IsOffered();
    if (id == Depot)
        return !PWDepotActionCtrler::GetPageURL().empty();
    return std::ranges::find(kWebCommands, id) == kWebCommands.end() ||
           PWInternetCommandHandler::HasCommandURL(static_cast<int>(id));
}

/// The groups without anything to offer are left out, and so is a tab left empty.
std::vector<RibbonTab> OnlyOffered(std::vector<RibbonTab> tabs) {
    for (RibbonTab& tab : tabs) {
        for (RibbonGroup& group : tab.groups) {
            for (RibbonGroup::Part& part : group.parts)
                std::erase_if(part.commands, [](CommandId id) { return !IsOffered(id); });
            std::erase_if(group.parts, [](const RibbonGroup::Part& part) { return part.commands.empty(); });
        }
        std::erase_if(tab.groups, [](const RibbonGroup& group) { return group.parts.empty(); });
    }
    std::erase_if(tabs, [](const RibbonTab& tab) { return tab.groups.empty(); });
    return tabs;
}

} // namespace

QMenu* CreateMenu(const MenuEntry& layout, QWidget* parent) {
    auto* menu = new QMenu(layout.title, parent);
    for (const MenuEntry& entry : layout.entries) {
        if (entry.title)
            menu->addMenu(CreateMenu(entry, menu));
        else if (entry.id == None)
            menu->addSeparator();
        else if (IsOffered(entry.id))
            menu->addAction(PXCommandActions::Create(entry.id, PXCommandActions::Place::Menu, menu));
    }
    PXCommandActions::RefreshWhenShown(*menu);
    return menu;
}

MenuEntry GetZoomMenu() {
    return {"&Zoom", {Zoom75, Zoom90, Zoom100, Zoom125, Zoom150, Zoom175, Zoom200, Zoom250, Zoom300}};
}

// clang-format off

std::vector<MenuEntry> GetMenuLayout() {
    constexpr CommandId kRule = None;
    return {
        {"&File", {
            New, NewFromTemplate, Open, RecentFiles, Close, kRule,
            Save, SaveAs, SaveAsTemplate, SaveAsPDF, Export, ExportBeatBoard, Backup, Revert, kRule,
            PageSetup, PrintPreview, Print, kRule,
            GetNotes, Depot, Collaborate, kRule,
            Quit}},
        {"&Edit", {
            Undo, Redo, kRule,
            Cut, Copy, Paste, Clear, kRule,
            SelectAll, SelectScene, kRule,
            Find, FindNext, FindSelection, GoTo, kRule,
            {"&Bookmarks", {NewBookmark, EditBookmarks, NextBookmark, PreviousBookmark, BookmarkList}}}},
        {"&View", {
            PageView, NormalView, SpeedView, SceneView, IndexCardsSummary, IndexCardsScript, BeatBoardView, kRule,
            {"Cards &Across", {kCardsAcrossCommands.At(0), kCardsAcrossCommands.At(1), kCardsAcrossCommands.At(2),
                               kCardsAcrossCommands.At(3), kCardsAcrossCommands.At(4), kCardsAcrossCommands.At(5),
                               kCardsAcrossCommands.At(6), kCardsAcrossCommands.At(7), kCardsAcrossCommands.At(8)}},
            {"S&cene View Lines", {ShowSceneViewTitle, ShowSceneViewSummary, ShowSceneViewAction}}, kRule,
            GetZoomMenu(),
            {"T&ypewriter", {TypewriterMode, kRule, TypewriterFrame, TypewriterLine, TypewriterNone}},
            FocusMode, kRule,
            ShowCustomNavigator, ShowSceneNavigator, ShowNoteNavigator, ShowCharacterNavigator, ShowTagsNavigator,
            kRule,
            Ruler, ShowInvisibles, ShowOutline, ShowHideStoryMap, StructureLines}},
        {"&Insert", {
            InsertImage, ShowImages, PageBreak, NonSpeakingCharacter, NewScriptNote, NewBeat, NewScene, EmojiPicker,
            kRule,
            AddAlt, RemoveAlt, ShowAlts}},
        {"&Board", {
            NewBeat, kRule,
            {"&Arrange", {AlignToGrid, MakeColumn, MakeRow, Cascade}}, GridSnapping, kRule,
            {"Co&nnections", {Connect, ConnectWithArrow, ConnectWithReverseArrow, ConnectWithDoubleArrow}}, Disconnect,
            ConnectionColor, kRule,
            SendToScript}},
        {"F&ormat", {
            ElementList, ElementSettings, DualDialogue, RevertParagraph, Reformat, kRule,
            Font, FontList, FontSizeList,
            {"&Style", {
                PlainText, Bold, Italic, Underline, kRule,
                DoubleUnderline, WordUnderline, DottedUnderline, Strikeout, Superscript, Subscript, kRule,
                AllCaps, AllLowerCase, SmallCaps}},
            ToggleCase, TextColor, Highlighter, kRule,
            {"&Alignment", {AlignLeft, AlignCenter, AlignRight, AlignJustified}},
            {"S&pacing", {SpacingSingle, SpacingOneAndAHalf, SpacingDouble}},
            {"Space &Before", {SpaceBefore0, SpaceBefore1, SpaceBefore2, SpaceBefore3, SpaceBeforeOther}},
            {"&Leading", {LeadingVeryTight, LeadingTight, LeadingRegular, LeadingLoose}}}},
        {"&Document", {
            TitlePage, PageLayout, HeaderAndFooter, HeaderLabel, NextHeaderLabel, MoresAndContinueds, Watermark,
            TargetScriptLength, kRule,
            Typewise, Macros, kRule,
            RenameCharacter, HighlightCharacters, CastListOptions}},
        {"&Production", {
            SceneNumbers, EditSceneNumber, RemoveSceneNumbers, OmitScene, kRule,
            {"&Locked Pages", {
                LockPages, RelockPages, UnlockAPages, UnlockAllPages, kRule,
                LockNewPage, UnlockPage, AdjustLockedPage, EditLockedPageNumber}},
            kRule,
            RevisionMode, Revisions, MarkRevised, ClearRevised, NextRevision, PreviousRevision, kRule,
            TagsMode, TagAllCharacters}},
        {"&Tools", {
            {"Trac&k Changes", {
                TrackChanges, kRule,
                AcceptChange, RejectChange, AcceptAllChanges, RejectAllChanges, kRule,
                NextChange, PreviousChange}},
            {"R&eports", {SceneReport, LocationReport, CharacterReport, CastReport, ScriptReport, ScriptNoteReport, StatisticsReport, TagsReport}},
            {"T&able Read", {
                SpeechControl, kRule,
                StartReading, PauseReading, StopReading, kRule,
                PreviousParagraph, NextParagraph, kRule,
                ReadAlong, TableReadVoices, kRule,
                AssignVoices, ExportTableRead}},
            Spelling, Thesaurus, ScriptCompare, FormatAssistant, NamesDatabase, CombineFiles, kRule,
            WritingStats, SprintTimer, kRule,
            Options}},
        {"&Window", {
            SplitVertically, SplitHorizontally, Unsplit, SwapPanels, kRule,
            NextDocument, PreviousDocument, kRule,
            Appearance, ClassicMenus, MinimizeRibbon}},
        {"&Help", {
            UserGuide, Learn, GetSupport, SubmitFeedback, HomePage, kRule,
            WhatsNew, Welcome,
            {"&Tutorials", {TutorialScreenplay, TutorialSeries, TutorialStage, TutorialManuscript, TutorialGraphicNovel, TutorialPodcast}},
            {"Sample Scr&ipts", {SampleOutline, SampleScript, SampleShootingScript}}, kRule,
            CheckForUpdates, ShareUsageStatistics, kRule,
            About}},
    };
}

std::vector<RibbonTab> GetRibbonLayout() {
    using enum RibbonGroup::Form;
    return OnlyOffered({
        {"&Home", {
            {"Document", {{IconRow, {New, Open, Save}}, {IconRow, {Print, Undo, Redo}}}},
            {"Clipboard", {{Large, {Paste}}, {Labelled, {Cut, Copy}}}},
            {"Element", {{IconRow, {ElementList}}, {IconRow, {DualDialogue, RevertParagraph, Reformat, ElementSettings}}}},
            {"Text", {
                {IconRow, {FontList, FontSizeList, ToggleCase}},
                {IconRow, {Bold, Italic, Underline, Strikeout, AllCaps, TextColor, Highlighter}}}},
            {"Paragraph", {{IconRow, {AlignLeft, AlignCenter}}, {IconRow, {AlignRight, AlignJustified}}}},
            {"Editing", {{Labelled, {Find, GoTo, SelectScene}}}}}},
        {"&Insert", {
            {"Insert", {{Large, {InsertImage, PageBreak, NonSpeakingCharacter, NewScriptNote}}}},
            {"Alternate Dialogue", {{Labelled, {AddAlt, RemoveAlt, ShowAlts}}}},
            {"Bookmarks", {{Large, {NewBookmark, BookmarkList}}, {Labelled, {NextBookmark, PreviousBookmark, EditBookmarks}}}}}},
        {"&Document", {
            {"Pages", {{Large, {TitlePage, PageLayout}}, {Labelled, {HeaderAndFooter, MoresAndContinueds, Watermark}},
                       {Labelled, {TargetScriptLength}}}},
            {"Typing", {{Large, {Typewise, Macros}}}},
            {"Characters", {{Labelled, {RenameCharacter, HighlightCharacters, NamesDatabase}}, {Labelled, {CastListOptions}}}},
            {"Reports", {{Labelled, {SceneReport, LocationReport, CastReport}}, {Labelled, {CharacterReport, ScriptNoteReport, StatisticsReport}}, {Labelled, {ScriptReport, TagsReport}}}},
            {"Share", {{Large, {SaveAsPDF}}, {Labelled, {Export, PrintPreview, CombineFiles}}}}}},
        {"&Production", {
            {"Scenes", {{Large, {SceneNumbers}}, {Labelled, {EditSceneNumber, OmitScene}}}},
            {"Locked Pages", {{Large, {LockPages}}, {Labelled, {RelockPages, UnlockAllPages, AdjustLockedPage}}}},
            {"Revisions", {
                {Large, {RevisionMode, Revisions}},
                {Labelled, {MarkRevised, ClearRevised}}, {Labelled, {NextRevision, PreviousRevision}}}},
            {"Tags", {{Large, {TagsMode}}, {Labelled, {TagAllCharacters}}}}}},
        {"&Review", {
            {"Track Changes", {
                {Large, {TrackChanges}},
                {Labelled, {AcceptChange, RejectChange}}, {Labelled, {AcceptAllChanges, RejectAllChanges}},
                {Labelled, {NextChange, PreviousChange}}}},
            {"Check", {{Large, {Spelling, ScriptCompare, FormatAssistant}}, {Labelled, {Thesaurus}}}},
            {"Table Read", {
                {Large, {SpeechControl}}, {Labelled, {StopReading, PreviousParagraph, NextParagraph}},
                {Labelled, {ReadAlong, AssignVoices, ExportTableRead}}, {IconRow, {TableReadVoices}}}},
            {"Productivity", {{Large, {WritingStats}}, {Labelled, {SprintTimer}}}},
            {"Collaboration", {{Large, {Collaborate}}}}}},
        {"&View", {
            {"Script", {{Labelled, {PageView, NormalView, SpeedView}}}},
            {"Scenes", {{Large, {SceneView}}, {Labelled, {IndexCardsSummary, IndexCardsScript, NewScene}}}},
            {"Planning", {{Large, {BeatBoardView}}, {Labelled, {ShowHideStoryMap}}}},
            {"Show", {{Labelled, {Ruler, ShowInvisibles, StructureLines}}}},
            {"Navigator", {{Large, {ShowCustomNavigator}},
                           {Labelled, {ShowSceneNavigator, ShowNoteNavigator, ShowCharacterNavigator}},
                           {Labelled, {ShowTagsNavigator}}}},
            {"Panels", {{Labelled, {SplitVertically, SplitHorizontally}}, {Labelled, {Unsplit, SwapPanels}}}},
            {"Concentrate", {{Labelled, {FocusMode, TypewriterMode, Appearance}}}}}},
        {"&Board", {
            {"Beats", {{Large, {NewBeat, SendToScript}}}},
            {"Arrange", {{Labelled, {AlignToGrid, MakeColumn, MakeRow}}, {Labelled, {Cascade, GridSnapping}}}},
            {"Connect", {{Labelled, {Connect, ConnectWithArrow, ConnectWithReverseArrow}},
                         {Labelled, {ConnectWithDoubleArrow, Disconnect, ConnectionColor}}}}}},
        {"He&lp", {
            {"Help", {{Large, {UserGuide, GetSupport}}, {Labelled, {Learn, SubmitFeedback, HomePage}}}},
            {"Notes", {{Large, {GetNotes}}}},
            {"Updates", {{Large, {CheckForUpdates}}}}}},
    });
}

// clang-format on
