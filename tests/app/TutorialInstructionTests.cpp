#include "app/window/CommandLayout.h"
#include "boards/board/PWDisplayBoard.h"
#include "boards/qt/PXBeatBoardView.h"
#include "boards/qt/PXBoardView.h"
#include "boards/qt/PXStoryMapPanelView.h"
#include "boards/qt/PXStoryMapView.h"
#include "boards/storymap/PWStoryMapDisplayBoard.h"
#include "boards/storymap/PWStoryMapPanel.h"
#include "dialogs/app/PXTraining.h"
#include "document/PWSPDocument.h"
#include "online/PWFirstRun.h"
#include "online/tutorials/PWTraining.h"
#include "platform/prefs/PWPreference.h"
#include "script/PWScript.h"
#include "script/typewise/PWTypewiseMgr.h"
#include "tests/app/support/AppTest.h"
#include "tests/app/support/MenuText.h"
#include "views/commands/CommandTable.h"
#include "views/commands/PXCommandRouter.h"
#include "views/controls/PXCommandList.h"
#include "views/documents/PXChildFrame.h"
#include "views/documents/PXDocumentTabs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTest>
#include <QWidget>
#include <gmock/gmock.h>

#include <functional>
#include <map>
#include <regex>
#include <set>

namespace {

constexpr const char* kFormatNames[] = {"", "Screenplay", "Series", "Stage", "Manuscript", "Graphic Novel", "Podcast"};

/// The command that the menu offers under that text, at any depth; None when it has no such entry.
CommandId FindEntry(const MenuEntry& menu, const std::string& text) {
    for (const MenuEntry& entry : menu.entries) {
        if (entry.title) {
            if (const CommandId found = FindEntry(entry, text); found != CommandId::None)
                return found;
        } else if (const CommandInfo* info = FindCommandInfo(entry.id); info && PlainMenuText(info->text) == text) {
            return entry.id;
        }
    }
    return CommandId::None;
}

bool HasSubmenu(const MenuEntry& menu, const std::string& title) {
    return std::ranges::any_of(menu.entries, [&](const MenuEntry& entry) {
        return entry.title && (PlainMenuText(entry.title) == title || HasSubmenu(entry, title));
    });
}

const MenuEntry* FindMenu(const std::vector<MenuEntry>& menus, const std::string& title) {
    const auto found =
        std::ranges::find_if(menus, [&](const MenuEntry& top) { return top.title && PlainMenuText(top.title) == title; });
    return found == menus.end() ? nullptr : &*found;
}

/// Every line that a card of the format shows, headline or item.
std::vector<std::string> CardTexts(int format) {
    std::vector<std::string> texts;
    for (const auto& tutorial : BuildTutorialPages(format))
        for (const PWTutorialPage& page : tutorial) {
            texts.push_back(page.headline);
            for (const PWTutorialListItem& item : page.items)
                texts.push_back(item.text);
        }
    return texts;
}

class TutorialInstructions : public AppTest {
protected:
    /// The element of the paragraph at the end of the script, where these checks type.
    std::string LastElement() { return Dump().back().first; }
    std::string LastText() { return Dump().back().second; }

    /// The rows of the Typewise window while it shows.
    std::vector<std::string> TypewiseRows() {
        std::vector<std::string> rows;
        if (PWTypewiseMgr::GetInstance()->IsWindowShown())
            for (const auto& item : PWTypewiseMgr::GetInstance()->GetWindow().GetItems())
                rows.push_back(item.GetName());
        return rows;
    }

    /// Puts the keys in the tutorial window's pane: the script's, or the Beat Board's beside it.
    void FocusPane(PXTutorialPopover::Place place) {
        QWidget* pane = PXTutorialPopover::FindSource(place);
        ASSERT_NE(pane, nullptr);
        while (pane->focusProxy())
            pane = pane->focusProxy();
        pane->setFocus();
        Idle();
    }

    /// A script of the format's own template, emptied as the cards say: select all and delete.
    void StartEmptyScript(int format) {
        PXTraining(format).StartTutorial();
        ASSERT_TRUE(Run(CommandId::New));
        Editor().setFocus();
        Press(QKeySequence(Qt::ControlModifier | Qt::Key_A));
        Press(QKeySequence(Qt::Key_Delete));
        ASSERT_EQ(Dump().size(), 1U);
        ASSERT_EQ(LastText(), "");
    }

    /// Chooses the element of the empty paragraph at the end from the elements menu that Enter opens, by the letter
    /// of its row.
    void ChooseElement(const std::string& name) {
        ASSERT_EQ(LastText(), "");
        Type("\n");
        ASSERT_EQ(PWTypewiseMgr::GetInstance()->GetState(), TypewiseState::ElementsMenu)
            << "Enter on an empty line brings up the elements menu";
        char letter = 0;
        for (const auto& item : PWTypewiseMgr::GetInstance()->GetWindow().GetItems())
            if (item.GetName() == name)
                letter = item.GetLetter();
        ASSERT_NE(letter, 0) << name << " is not in the elements menu";
        Type(std::string(1, letter));
        ASSERT_EQ(LastElement(), name);
    }
};

/// What one kind of instruction on the cards asks of the program, checked in a fresh script of the format's template
/// after its tutorial has started.
struct Instruction {
    const char* what;
    std::regex pattern;
    std::function<void(TutorialInstructions&, int format, const std::smatch&)> check;
};

} // namespace

// The cards send the writer to menus, buttons, lists and keys by name. Each line that names one is matched to what
// it asks, and that is done in the program as the line says; a line that names a key or a control that no row here
// checks fails, so that a new card or a changed menu is looked at again.
TEST_F(TutorialInstructions, EveryStepOfEveryTutorialCanBeDoneAsItsCardSays) {
    PWPreference().Save(PWFirstRun::kKey, false);
    const std::vector<MenuEntry> menus = GetMenuLayout();

    // The writer may still have the keys in either pane of the tutorial's window when a card names a command.
    const auto expectEnabled = [&](CommandId id) {
        // Except the script page's own view settings, which follow the keys into the script.
        const bool ofTheScriptPage = id == CommandId::StructureLines || id == CommandId::ShowOutline;
        for (const auto place : {PXTutorialPopover::kScriptPane, PXTutorialPopover::kBeatBoardPane}) {
            if (ofTheScriptPage && place == PXTutorialPopover::kBeatBoardPane)
                continue;
            FocusPane(place);
            EXPECT_TRUE(PXCommandRouter::Get().GetState(id).enabled)
                << PlainMenuText(FindCommandInfo(id)->text) << " is greyed with the keys in "
                << (place == PXTutorialPopover::kScriptPane ? "the script" : "the Beat Board");
        }
    };
    const auto hasElement = [&](const std::string& name) {
        EXPECT_NE(this->Document().GetScript()->GetElementList().FindElementByName(name), nullptr)
            << "no " << name << " element";
    };

    const Instruction instructions[] = {
        {"a menu path", std::regex(R"(\b([A-Z][a-z]+) > ([A-Z][A-Za-z/ ]*?)(?= to | and |[.,]|$))"),
         [&](TutorialInstructions&, int, const std::smatch& m) {
             const MenuEntry* menu = FindMenu(menus, m[1]);
             ASSERT_NE(menu, nullptr) << "no " << m[1] << " menu";
             if (HasSubmenu(*menu, m[2]))
                 return;
             const CommandId id = FindEntry(*menu, m[2]);
             ASSERT_NE(id, CommandId::None) << m[1] << " > " << m[2];
             expectEnabled(id);
         }},
        {"an entry on a menu", std::regex(R"re("([^"]+)" on the ([A-Z][a-z]+) menu)re"),
         [&](TutorialInstructions&, int, const std::smatch& m) {
             const MenuEntry* menu = FindMenu(menus, m[2]);
             ASSERT_NE(menu, nullptr) << "no " << m[2] << " menu";
             // A toggle's text says what it will do: either half of "Hide/Show" is the entry.
             std::string entry = m[1];
             if (entry.starts_with("Hide/Show "))
                 entry = "Show " + entry.substr(10);
             const CommandId id = FindEntry(*menu, entry);
             ASSERT_NE(id, CommandId::None) << m[2] << " > " << m[1];
             expectEnabled(id);
         }},
        {"the Outline Editor", std::regex(R"(\bOutline Editor\b)"),
         [&](TutorialInstructions&, int, const std::smatch&) {
             const MenuEntry* view = FindMenu(menus, "View");
             ASSERT_NE(view, nullptr);
             EXPECT_EQ(FindEntry(*view, "Show Outline Editor"), CommandId::ShowHideStoryMap);
             auto* frame = dynamic_cast<PXChildFrame*>(this->Tabs().GetActiveFrame());
             ASSERT_NE(frame, nullptr);
             EXPECT_NE(frame->GetStoryMapView(), nullptr);
         }},
        {"the Beat Board", std::regex(R"(Double-click anywhere on the Beat Board)"),
         [&](TutorialInstructions&, int, const std::smatch&) {
             QWidget* pane = PXTutorialPopover::FindSource(PXTutorialPopover::kBeatBoardPane);
             auto* board = dynamic_cast<PXBeatBoardView*>(pane);
             ASSERT_NE(board, nullptr) << "the Beat Board stands beside the script";
             PXBoardView& view = board->GetBoardView();
             this->Idle();
             ASSERT_NE(view.GetBoard(), nullptr) << "the Beat Board shows the script's board";
             const int before = view.GetBoard()->GetItemCount();
             QTest::mouseDClick(view.viewport(), Qt::LeftButton, {}, QPoint(120, 120));
             this->Idle();
             EXPECT_EQ(view.GetBoard()->GetItemCount(), before + 1) << "a double click makes a beat";
         }},
        {"a lane of the Outline Editor", std::regex(R"(\b(Outline [12]) lane\b)"),
         [&](TutorialInstructions&, int, const std::smatch& m) {
             auto* frame = dynamic_cast<PXChildFrame*>(this->Tabs().GetActiveFrame());
             ASSERT_TRUE(frame && frame->GetStoryMapView());
             const auto board =
                 std::dynamic_pointer_cast<PWStoryMapDisplayBoard>(frame->GetStoryMapView()->GetBoardView().GetBoard());
             ASSERT_NE(board, nullptr);
             EXPECT_TRUE(
                 std::ranges::any_of(board->GetLaneInfos(), [&](const auto& lane) { return lane.label == m[1]; }))
                 << "no lane " << m[1];
         }},
        {"adding a lane", std::regex(R"re(click the ellipsis and choose "Add Lane)re"),
         [&](TutorialInstructions&, int, const std::smatch&) {
             auto* frame = dynamic_cast<PXChildFrame*>(this->Tabs().GetActiveFrame());
             ASSERT_TRUE(frame && frame->GetStoryMapView());
             PXStoryMapPanelView& panel = frame->GetStoryMapView()->GetPanelView();
             const auto options = panel.findChildren<QAbstractButton*>();
             EXPECT_TRUE(std::ranges::any_of(options, [](const QAbstractButton* button) {
                 return button->text() == QString::fromUtf8("\u22EF") && !button->accessibleName().isEmpty();
             })) << "the lanes have an ellipsis button";
             const auto board =
                 std::dynamic_pointer_cast<PWStoryMapDisplayBoard>(frame->GetStoryMapView()->GetBoardView().GetBoard());
             ASSERT_NE(board, nullptr);
             int outlineLane = -1;
             for (int index = 0; index < static_cast<int>(board->GetLaneInfos().size()); ++index)
                 if (outlineLane < 0 && !board->GetLaneInfos()[index].isScriptLane)
                     outlineLane = index;
             ASSERT_GE(outlineLane, 0);
             std::vector<std::string> entries;
             panel.GetPanel()->BuildLaneMenu(outlineLane, true, [&](const std::shared_ptr<PWContextMenuItem>& item) {
                 entries.push_back(item->title.GetText());
             });
             EXPECT_THAT(entries, testing::Contains("Add Lane"));
         }},
        {"the send button", std::regex(R"("Send Outline to Script" button)"),
         [&](TutorialInstructions&, int, const std::smatch&) {
             auto* frame = dynamic_cast<PXChildFrame*>(this->Tabs().GetActiveFrame());
             ASSERT_TRUE(frame && frame->GetStoryMapView());
             const QAbstractButton& send = frame->GetStoryMapView()->GetSendToScriptButton();
             EXPECT_EQ(send.accessibleName(), "Send Outline to Script");
             EXPECT_TRUE(send.isEnabled());
             // Pressed with empty outline lanes, it sends nothing and fails nothing.
             this->FocusPane(PXTutorialPopover::kStoryMap);
             const_cast<QAbstractButton&>(send).click();
             this->Idle();
         }},
        {"the script's own commands", std::regex(R"([Cc]lick into your script and go to View > Show Structure Lines)"),
         [&](TutorialInstructions&, int, const std::smatch&) {
             this->FocusPane(PXTutorialPopover::kStoryMap);
             this->FocusPane(PXTutorialPopover::kScriptPane);
             EXPECT_TRUE(PXCommandRouter::Get().GetState(CommandId::StructureLines).enabled);
         }},
        {"the element list", std::regex(R"(\bElement list on the ribbon's Home tab\b)"),
         [&](TutorialInstructions&, int format, const std::smatch&) {
             const std::vector<RibbonTab> tabs = GetRibbonLayout();
             const auto home =
                 std::ranges::find_if(tabs, [](const RibbonTab& tab) { return PlainMenuText(tab.title) == "Home"; });
             ASSERT_NE(home, tabs.end());
             bool listed = false;
             for (const RibbonGroup& group : home->groups)
                 for (const RibbonGroup::Part& part : group.parts)
                     listed |= part.form == RibbonGroup::Form::IconRow &&
                               std::ranges::find(part.commands, CommandId::ElementList) != part.commands.end();
             EXPECT_TRUE(listed) << "the Home tab shows the element as a list";
             this->StartEmptyScript(format);
             for (const char* name : {"Action", "Character", "Dialogue", "Notations", "General", "Panel"}) {
                 if (!this->Document().GetScript()->GetElementList().FindElementByName(name) || this->LastText() != "")
                     continue;
                 this->ChooseElement(name);
                 EXPECT_EQ(PXCommandRouter::Get().GetState(CommandId::ElementList).text.value_or(""), name);
                 this->Type("Words.\n");
                 if (this->LastText() != "")
                     break;
             }
         }},
        {"an element",
         std::regex(
             R"re(\b(Scene Heading|Action|Character|Dialogue|Chapter|General|Panel|Episode Title|Insert|Notations|New Act|End of Act|Outline 1|Outline 2|Summary)"? (element|paragraphs?)\b)re"),
         [&](TutorialInstructions&, int, const std::smatch& m) { hasElement(m[1]); }},
        {"an element chosen from the menu",
         std::regex(
             R"((?:Select|Choose|choose) (?:the )?([A-Z][a-z]+(?: [A-Z][a-z]+)?)(?: one| element)? from the (?:Elements )?menu)"),
         [&](TutorialInstructions&, int format, const std::smatch& m) {
             std::string name = m[1];
             if (name == "That" || name == "that")
                 return;
             this->StartEmptyScript(format);
             this->ChooseElement(name);
         }},
        {"the element named before chosen from the menu",
         std::regex(
             R"((?:with|is usually) (?:a|an|the) ([A-Z][a-z]+(?: [A-Z][a-z]+)?), so choose that element from the (?:Elements )?menu)"),
         [&](TutorialInstructions&, int format, const std::smatch& m) {
             this->StartEmptyScript(format);
             this->ChooseElement(m[1]);
         }},
        {"the element that Enter opens next", std::regex(R"(Tab and Enter(?:/Return)? are all you need)"),
         [&](TutorialInstructions&, int format, const std::smatch&) {
             this->StartEmptyScript(format);
             const PWElementList& elements = this->Document().GetScript()->GetElementList();
             const char* name = elements.FindElementByName("Character") ? "Character" : "General";
             this->ChooseElement(name);
             this->Type("ZUDOZA\n");
             EXPECT_EQ(this->LastElement(), elements.FindElementByName(name)->GetReturnKey());
         }},
        {"Enter for a new paragraph, Tab for another element",
         std::regex(R"(Enter/Return starts a new paragraph, and Tab changes its element)"),
         [&](TutorialInstructions&, int format, const std::smatch&) {
             this->StartEmptyScript(format);
             this->ChooseElement("Dialogue");
             this->Type("And what is the key for?\n");
             const std::string opened = this->LastElement();
             EXPECT_EQ(opened,
                       this->Document().GetScript()->GetElementList().FindElementByName("Dialogue")->GetReturnKey());
             this->Type("\t");
             EXPECT_NE(this->LastElement(), opened);
         }},
        {"the elements menu on an empty line",
         std::regex(R"((?:Enter|Return).* (?:bring up|brings up|for) the (?:Typewise )?(?:Elements )?menu)"),
         [&](TutorialInstructions&, int format, const std::smatch&) {
             this->StartEmptyScript(format);
             this->Type("\n");
             EXPECT_EQ(PWTypewiseMgr::GetInstance()->GetState(), TypewiseState::ElementsMenu);
         }},
        {"select all", std::regex(R"(\bCtrl\+A\b)"),
         [&](TutorialInstructions&, int format, const std::smatch&) {
             const CommandInfo* info = FindCommandInfo(CommandId::SelectAll);
             ASSERT_NE(info, nullptr);
             EXPECT_THAT(std::string(info->shortcuts), testing::HasSubstr("Ctrl+A"));
             this->StartEmptyScript(format);
         }},
        {"Enter, then Tab, from Action to Character",
         std::regex(
             R"(Enter/Return at the end of (?:your last Action line|the Action paragraph), then Tab to move to Character|^Tab from Action to Character\.$)"),
         [&](TutorialInstructions&, int format, const std::smatch&) {
             this->StartEmptyScript(format);
             this->ChooseElement("Action");
             this->Type("She gazes out a window.\n");
             EXPECT_EQ(this->LastElement(), "Action");
             this->Type("\t");
             EXPECT_EQ(this->LastElement(), "Character");
         }},
        {"the element shown while typing in it",
         std::regex(
             R"(Confirm you're in (?:an? )?([A-Z][a-z]+(?: [A-Z][a-z]+)?)(?: element)? by checking the Elements menu)"),
         [&](TutorialInstructions&, int format, const std::smatch& m) {
             this->StartEmptyScript(format);
             this->ChooseElement(m[1]);
             EXPECT_EQ(PXCommandRouter::Get().GetState(CommandId::ElementList).text.value_or(""), m[1].str());
         }},
        {"Enter from Notations to Action",
         std::regex(R"(Enter/Return at the end of your last Notations line to move to Action)"),
         [&](TutorialInstructions&, int format, const std::smatch&) {
             this->StartEmptyScript(format);
             this->ChooseElement("Notations");
             this->Type("Birds chirp.\n");
             EXPECT_EQ(this->LastElement(), "Action");
         }},
        {"Enter after the body text to a Scene Heading",
         std::regex(R"(Enter/Return at the end of your last General paragraph.*Scene Heading)"),
         [&](TutorialInstructions&, int format, const std::smatch&) {
             this->StartEmptyScript(format);
             this->ChooseElement("General");
             this->Type("Zudoza wondered.\n");
             this->ChooseElement("Scene Heading");
         }},
        {"a character's name, then Enter to Dialogue",
         std::regex(R"(Type the name of the character who speaks, then press Enter/Return)"),
         [&](TutorialInstructions&, int format, const std::smatch&) {
             this->StartEmptyScript(format);
             this->ChooseElement("Character");
             this->Type("ZUDOZA\n");
             EXPECT_EQ(this->LastElement(), "Dialogue");
         }},
        {"the scene heading's Typewise lists",
         std::regex(
             R"(offer INT\. or I/E\.|INT\.[ ,].*Tab to take it|Type a location.*Tab again|Time of Day Typewise menu|Choose a time with the arrow keys.*Tab again)"),
         [&](TutorialInstructions&, int format, const std::smatch&) {
             this->StartEmptyScript(format);
             this->ChooseElement("Scene Heading");
             this->Type("I");
             // The list offers the intros without the full stop that taking one puts after it.
             EXPECT_THAT(this->TypewiseRows(), testing::ElementsAre("INT", "I/E"));
             this->Type("\t");
             EXPECT_EQ(this->LastText(), "INT. ");
             this->Type("Home Office\t");
             EXPECT_THAT(this->TypewiseRows(), testing::IsSupersetOf({"DAY", "NIGHT"})) << "the time of day";
             this->Press(QKeySequence(Qt::Key_Down));
             this->Type("\t");
             EXPECT_EQ(this->Dump().end()[-2], Paragraph("Scene Heading", "INT. Home Office - NIGHT"));
         }},
        {"the page headings' Typewise lists",
         std::regex(R"re(Type "P" for PAGE|Click the page number you want or arrow/Tab to select)re"),
         [&](TutorialInstructions&, int format, const std::smatch&) {
             this->StartEmptyScript(format);
             this->ChooseElement("Scene Heading");
             this->Type("P");
             const std::vector<std::string> pages = this->TypewiseRows();
             ASSERT_FALSE(pages.empty());
             EXPECT_THAT(pages.front(), testing::StartsWith("PAGE"));
             this->Type("\t");
             EXPECT_EQ(this->LastText(), "PAGE 1 (");
             this->Type("O");
             EXPECT_THAT(this->TypewiseRows(), testing::ElementsAre("ONE PANEL)"));
             this->Type("\n");
             EXPECT_EQ(this->Dump().end()[-2], Paragraph("Scene Heading", "PAGE 1 (ONE PANEL)"));
             EXPECT_EQ(this->LastElement(), "Panel");
         }},
    };

    /// Lines that name a key or a control; each must be one that a row above checks.
    const std::regex namesAControl(
        R"(\b(menu|button|ribbon|toolbar|Tab|Ctrl\+[A-Z]|[A-Z][a-z]+ > |Double-click|lane|Beat Board|Outline Editor)\b)");

    for (int format = 1; format <= 6; ++format) {
        SCOPED_TRACE(kFormatNames[format]);
        // A row is checked once for each different thing that it names.
        std::map<int, std::set<std::string>> matched;
        const std::vector<std::string> keep = CardTexts(format);
        std::vector<std::pair<int, std::smatch>> toCheck;
        for (const std::string& text : keep) {
            bool checked = false;
            for (int row = 0; row < static_cast<int>(std::size(instructions)); ++row) {
                for (std::sregex_iterator at(text.begin(), text.end(), instructions[row].pattern), end; at != end;
                     ++at) {
                    checked = true;
                    std::string key;
                    for (std::size_t group = 1; group < at->size(); ++group)
                        key += (*at)[group].str() + "\n";
                    if (matched[row].insert(key).second)
                        toCheck.emplace_back(row, *at);
                }
            }
            if (std::regex_search(text, namesAControl)) {
                EXPECT_TRUE(checked) << "nothing checks what this line asks: " << text;
            }
        }
        PXTraining(format).StartTutorial();
        const PWSPDocument* tutorialDocument = &Document();
        for (const auto& [row, match] : toCheck) {
            SCOPED_TRACE(instructions[row].what + std::string(": ") + match.str());
            if (&Document() != tutorialDocument)
                PXTraining(format).StartTutorial();
            tutorialDocument = &Document();
            instructions[row].check(*this, format, match);
            if (PWTypewiseMgr::GetInstance()->IsWindowShown())
                Press(QKeySequence(Qt::Key_Escape));
        }
        Tabs().DiscardAllFrames();
    }
}
