// Runs the program itself on a display of its own, on a generated script of thirteen pages whose window shows the
// Story Map above the script and the Beat Board, and works the map with the pointer as a writer does. A beat dragged
// from the Beat Board onto page 10 takes half a page and pushes on the beat it lands on; one dropped in a lane at the
// level of scenes becomes a paragraph of the script; a scene dragged along the script's lane takes its text with it;
// the lane menu adds, renames, indents, moves and removes lanes, and each is saved. Ctrl+Z takes the drop, the
// scene's move and each lane edit back, Ctrl+Y makes the lane edits again, and what is saved comes back when the
// script is opened again. Where things lie is read through
// the accessibility bus and the saved file.

#include "tests/app/support/RealProgramBusTest.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QTest>
#include <QXmlStreamReader>
#include <gmock/gmock.h>

#include <map>
#include <optional>
#include <vector>

namespace {

constexpr char kStorm[] = "bea70000-0000-4000-8000-000000000001";
constexpr char kHarbourLight[] = "bea70000-0000-4000-8000-000000000002";
constexpr char kOldDebt[] = "bea70000-0000-4000-8000-000000000003";

/// The two outline headings, Outline 2 at the level of scenes, so that its lane turns beats into paragraphs of the
/// script.
constexpr char kOutlineElements[] = R"(<ElementSettings Type="Outline 1">
    <FontSpec Font="Courier Penwick" Size="12" Style="Bold" RevisionID="0" AdornmentStyle="0"/>
    <ParagraphSpec Type="Outline 1" Alignment="Left" Spacing="1" SpaceBefore="12" Leading="Regular" LeftIndent="0.88" RightIndent="7.50" FirstIndent="0.00" StartsNewPage="No"/>
    <Behavior PaginateAs="Outline" Shortcut="" WinShortcut="" ReturnKey="Summary" TabKey="General"/>
    <Outline Level="7" CanHide="Yes"/>
  </ElementSettings>
  <ElementSettings Type="Outline 2">
    <FontSpec Font="Courier Penwick" Size="12" Style="Bold" RevisionID="0" AdornmentStyle="0"/>
    <ParagraphSpec Type="Outline 2" Alignment="Left" Spacing="1" SpaceBefore="12" Leading="Regular" LeftIndent="1.12" RightIndent="7.50" FirstIndent="0.00" StartsNewPage="No"/>
    <Behavior PaginateAs="Outline" Shortcut="" WinShortcut="" ReturnKey="Summary" TabKey="Action"/>
    <Outline Level="2" CanHide="Yes"/>
  </ElementSettings>
  )";

/// Two beats on the Beat Board only and one on the map at pages 10¼ to 11¼; a target of 20 pages, so that the
/// timeline is twenty pages long; the map zoomed out as far as it goes, so that all of it shows; the script beside
/// the Beat Board.
constexpr char kBoards[] = R"(<TargetScriptLength>20</TargetScriptLength>
<ListItems>
  <ListItem Id="bea70000-0000-4000-8000-000000000001" Title="Storm" Type="Beat"/>
  <ListItem Id="bea70000-0000-4000-8000-000000000002" Title="Harbour Light" Type="Beat"><Content><Paragraph>
    <Text Font="Arial" Size="12" Style="" RevisionID="0">A lamp burns in the office.</Text></Paragraph></Content>
  </ListItem>
  <ListItem Id="bea70000-0000-4000-8000-000000000003" Title="Old Debt" Type="Beat">
    <SubordinateTo Type="PageGoal" Number="9.25" Order="0" Length="1" Level="Outline 1"/></ListItem>
</ListItems>
<DisplayBoards>
  <DisplayBoard Type="StoryMap" Id="5a000000-0000-4000-8000-000000000001" Height="200" Width="2000" ScrollOrigin="0,0"
    ZoomLevel="1.000"><Lanes><Lane Id="1a000000-0000-4000-8000-000000000001" Label="Outline 1" Type="Outline 1"/>
    <Lane Id="1a000000-0000-4000-8000-000000000002" Label="Outline 2" Type="Outline 2"/></Lanes>
    <Item Id="bea70000-0000-4000-8000-000000000003" LaneId="1a000000-0000-4000-8000-000000000001"/></DisplayBoard>
  <DisplayBoard Type="Beat" Id="b0a40000-0000-4000-8000-000000000001" Height="2000" Width="2400" ScrollOrigin="0,0"
    ZoomLevel="100.000">
    <Item Id="bea70000-0000-4000-8000-000000000001" Left="40" Top="40" Width="240" Height="100"/>
    <Item Id="bea70000-0000-4000-8000-000000000002" Left="40" Top="200" Width="240" Height="100"/>
    <Item Id="bea70000-0000-4000-8000-000000000003" Left="320" Top="40" Width="240" Height="100"/>
  </DisplayBoard></DisplayBoards>
<SplitState SplitMode="Vertical" ActivePanel="1" SplitterPosition="560">
  <ScriptPanel DisplayMode="Page"/><BeatBoardPanel/></SplitState>
</Penwick>)";

struct Goal {
    double page = -1;
    double length = -1;
    std::string level;
    bool operator==(const Goal&) const = default;
    friend void PrintTo(const Goal& goal, std::ostream* out) {
        *out << "page " << goal.page << ", " << goal.length << " long, " << goal.level;
    }
};

struct Lane {
    std::string label;
    std::string type;
    int level = 0;
    bool operator==(const Lane&) const = default;
    friend void PrintTo(const Lane& lane, std::ostream* out) {
        *out << lane.label << " (" << lane.type << ", " << lane.level << ")";
    }
};

struct Paragraph {
    std::string type;
    std::string text;
    bool operator==(const Paragraph&) const = default;
    friend void PrintTo(const Paragraph& paragraph, std::ostream* out) {
        *out << paragraph.type << ": " << paragraph.text.substr(0, 24);
    }
};

/// What a saved script holds of the map: the beats' page goals by id, the outline lanes, the paragraphs.
struct Saved {
    std::map<std::string, Goal> goals;
    std::vector<Lane> lanes;
    std::vector<Paragraph> paragraphs;
};

Saved ReadSaved(const std::string& xml) {
    Saved saved;
    QXmlStreamReader reader(QByteArray::fromStdString(xml));
    std::string beat;
    // The script's paragraphs are the children of the document's first Content, their words its Text children.
    int depth = 0;
    int contentDepth = -1;
    bool contentSeen = false;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isEndElement()) {
            if (depth == contentDepth)
                contentDepth = -1;
            --depth;
            if (reader.name() == u"ListItem")
                beat.clear();
            continue;
        }
        if (!reader.isStartElement())
            continue;
        ++depth;
        const QXmlStreamAttributes at = reader.attributes();
        const auto text = [&](const char* name) { return at.value(name).toString().toStdString(); };
        if (reader.name() == u"Content" && depth == 2 && !contentSeen) {
            contentSeen = true;
            contentDepth = depth;
        } else if (reader.name() == u"Paragraph" && contentDepth > 0 && depth == contentDepth + 1) {
            saved.paragraphs.push_back({text("Type"), ""});
        } else if (reader.name() == u"Text" && contentDepth > 0 && depth == contentDepth + 2) {
            saved.paragraphs.back().text += reader.readElementText().toStdString();
            --depth;
        } else if (reader.name() == u"ListItem" && at.value("Type") == u"Beat") {
            beat = text("Id");
        } else if (reader.name() == u"SubordinateTo" && !beat.empty() && at.value("Type") == u"PageGoal") {
            saved.goals[beat] = {at.value("Number").toDouble(), at.value("Length").toDouble(), text("Level")};
        } else if (reader.name() == u"Lane") {
            saved.lanes.push_back({text("Label"), text("Type"), at.value("Level").toInt()});
        }
    }
    return saved;
}

class RealProgramStoryMap : public RealProgramBusTest {
protected:
    /// A generated script of thirteen pages with the boards above; gives its path.
    QString MakeStoryMapScript() {
        const QString path = QString::fromStdString(folder.Path("Tide.pwx"));
        QProcess maker;
        maker.start(QT_TESTCASE_SOURCEDIR "/../scripts/make-script", {"13", path});
        EXPECT_TRUE(maker.waitForFinished(kPatience) && maker.exitCode() == 0) << "make-script failed";
        std::string xml = folder.Read("Tide.pwx");
        const std::size_t elements = xml.find("<ElementSettings");
        EXPECT_NE(elements, std::string::npos);
        xml.insert(elements, kOutlineElements);
        xml.replace(xml.rfind("</Penwick>"), std::string("</Penwick>").size(), kBoards);
        folder.Write("Tide.pwx", xml);
        return path;
    }

    /// The cards of a board view by name, where they show on the screen.
    std::map<QString, QRect> Cards(const QString& view) {
        std::map<QString, QRect> cards;
        const QJsonObject answer = Read({"controls", view});
        for (const QJsonValue control : answer["controls"].toArray())
            if (control["role"].toString() == "list item")
                cards[control["name"].toString()] = RectOf(control);
        return cards;
    }
    /// Waits until a card of that name holding `words` shows on the view; its rectangle.
    std::optional<QRect> CardUntil(
        const QString& view, const QString& words,
        const std::function<bool(const QRect&)>& met = [](const QRect&) { return true; }) {
        std::optional<QRect> found;
        [[maybe_unused]] const bool seen = QTest::qWaitFor(
            [&] {
                found.reset();
                for (const auto& [name, rect] : Cards(view))
                    if (name.contains(words) && met(rect))
                        found = rect;
                return found.has_value() || program.state() == QProcess::NotRunning;
            },
            kReadPatience);
        return found;
    }
    QRect ExtentsOf(const QString& name) { return RectOf(Read({"controls", name})["at"]); }

    void MoveTo(const QPoint& at) {
        XDoTool({"mousemove", "--sync", QString::number(at.x()), QString::number(at.y())});
    }

    /// Presses, moves in steps and lets go, as a hand does.
    void Drag(const QPoint& from, const QPoint& to) {
        MoveTo(from);
        XDoTool({"mousedown", "1"});
        for (int step = 1; step <= 12; ++step) {
            MoveTo(from + (to - from) * step / 12);
            QTest::qWait(40);
        }
        QTest::qWait(150);
        XDoTool({"mouseup", "1"});
        QTest::qWait(300);
    }

    /// Saves with Ctrl+S and waits until the file on disk has changed; what it holds then.
    Saved Save(std::string& bytes) {
        Press("ctrl+s");
        std::string now;
        EXPECT_TRUE(
            QTest::qWaitFor([&] { return (now = folder.Read("Tide.pwx")) != bytes && !now.empty(); }, kPatience))
            << "the script was not saved";
        bytes = now;
        return ReadSaved(now);
    }

    /// Opens the lane menu of the lane column at that point and chooses the entry whose name starts with `entry`;
    /// with `sub`, the entry of its submenu whose name holds `sub`. False when the menu lacks them.
    bool ChooseLaneMenu(const QPoint& at, const QString& entry, const QString& sub = {}) {
        const std::unique_ptr<QProcess> listener = Listen({"popup"});
        MoveTo(at);
        XDoTool({"click", "3"});
        // A menu that the pointer opened gives none of its entries the keyboard until a key moves into it.
        QTest::qWait(300);
        RealProgramTest::Press("Down");
        const QJsonObject menu = Heard(*listener);
        const std::optional<QJsonObject> item = ItemOf(menu, entry);
        if (!item) {
            ADD_FAILURE() << "the lane menu lacks " << entry.toStdString() << ": "
                          << QJsonDocument(menu).toJson().toStdString();
            return false;
        }
        const QPoint middle = RectOf(*item).center();
        if (sub.isEmpty()) {
            MoveTo(middle);
            XDoTool({"click", "1"});
            QTest::qWait(500);
            return true;
        }
        // The submenu's entry is the menu's first, which the Down key made current; Right opens it on its first entry.
        EXPECT_EQ(menu["items"][0]["name"].toString().remove('&'), entry);
        const std::unique_ptr<QProcess> submenu = Listen({"popup"});
        RealProgramTest::Press("Right");
        const QJsonObject heard = Heard(*submenu);
        const std::optional<QJsonObject> subItem = ItemOf(heard, sub);
        if (!subItem) {
            ADD_FAILURE() << "the submenu lacks " << sub.toStdString() << ": "
                          << QJsonDocument(heard).toJson().toStdString();
            return false;
        }
        MoveTo(RectOf(*subItem).center());
        XDoTool({"click", "1"});
        QTest::qWait(500);
        return true;
    }
    static std::optional<QJsonObject> ItemOf(const QJsonObject& menu, const QString& words) {
        for (const QJsonValue item : menu["items"].toArray())
            if (item["name"].toString().remove('&').contains(words) && item["enabled"].toBool())
                return item.toObject();
        return std::nullopt;
    }

    void Quit() {
        Press("ctrl+q");
        // The end is heard through the event loop, which waitForFinished does not turn.
        ASSERT_TRUE(QTest::qWaitFor([&] { return program.state() == QProcess::NotRunning; }, kPatience))
            << "Ctrl+Q did not end the program";
        EXPECT_EQ(program.exitCode(), 0);
    }
};

TEST_F(RealProgramStoryMap, BeatsDroppedScenesDraggedAndLanesEditedOnTheMapUndoAndComeBackAfterReopening) {
    if (!NeedAccessibilityBus())
        return;
    const QString path = MakeStoryMapScript();
    std::string bytes = folder.Read("Tide.pwx");
    const Saved opened = ReadSaved(bytes);
    ASSERT_FALSE(opened.paragraphs.empty());

    Start(program, {path});
    ASSERT_TRUE(Focus("^Tide - Penwick"));
    const QString map = "Story Map cards";
    // Old Debt lies at pages 10¼ to 11¼ in the first lane: its card gives the page's width and the lane's band.
    const std::optional<QRect> debt = CardUntil(map, "Old Debt", [](const QRect& r) { return r.width() > 8; });
    ASSERT_TRUE(debt) << "the map does not show the beat that the file puts on it";
    KeepPicture("Story Map opened");
    const double page = debt->width();
    const auto pageX = [&](double pageNumber) { return debt->x() + (pageNumber - 10.25) * page; };
    const int firstLane = debt->center().y();
    const int secondLane = debt->bottom() + debt->height() / 2 + 2;

    // Storm from the Beat Board to the start of page 10, in the first lane: half a page, and Old Debt moves on to
    // start where Storm ends.
    const std::optional<QRect> storm = CardUntil("Beat Board", "Storm");
    ASSERT_TRUE(storm) << "the Beat Board does not show its beats";
    Drag(storm->center(), QPoint(static_cast<int>(pageX(10) + page / 16), firstLane));
    Saved saved = Save(bytes);
    ASSERT_TRUE(saved.goals.contains(kStorm)) << "the dropped beat has no place on the map";
    EXPECT_EQ(saved.goals[kStorm], (Goal{9, 0.5, "Outline 1"}));
    EXPECT_EQ(saved.goals[kOldDebt], (Goal{9.5, 1, "Outline 1"})) << "the beat it overlaps was not pushed on";
    const std::optional<QRect> dropped =
        CardUntil(map, "Storm", [&](const QRect& r) { return std::abs(r.width() - page / 2) <= 2; });
    ASSERT_TRUE(dropped) << "the dropped beat's card is not half a page wide";
    EXPECT_NEAR(dropped->x(), pageX(10), 2);
    EXPECT_NEAR(dropped->y(), debt->y(), 2);
    KeepPicture("Story Map beat dropped");

    // Harbour Light in the second lane, whose element stands at the level of scenes: its title and body become
    // paragraphs of that element in the script, after the last scene, as a drop right of the first scene puts them.
    const std::optional<QRect> light = CardUntil("Beat Board", "Harbour Light");
    ASSERT_TRUE(light);
    Drag(light->center(), QPoint(static_cast<int>(pageX(4) + page / 16), secondLane));
    saved = Save(bytes);
    EXPECT_EQ(saved.goals[kHarbourLight].level, "Outline 2");
    EXPECT_NEAR(saved.goals[kHarbourLight].page, 3, 0.25);
    std::vector<Paragraph> withLight = opened.paragraphs;
    withLight.push_back({"Outline 2", "Harbour Light"});
    withLight.push_back({"Outline 2", "A lamp burns in the office."});
    EXPECT_EQ(saved.paragraphs, withLight);
    KeepPicture("Story Map beat made text");

    // Ctrl+Z takes the paragraphs and the beat's place back, and Old Debt stays where Storm pushed it.
    Press("ctrl+z");
    saved = Save(bytes);
    EXPECT_EQ(saved.paragraphs, opened.paragraphs);
    EXPECT_FALSE(saved.goals.contains(kHarbourLight) && saved.goals[kHarbourLight].page >= 0);
    EXPECT_EQ(saved.goals[kOldDebt].page, 9.5);
    KeepPicture("Story Map text undone");

    // The second scene, dragged onto the right half of the fifth, goes after the fifth with its text.
    std::vector<int> headings;
    for (int index = 0; index < static_cast<int>(opened.paragraphs.size()); ++index)
        if (opened.paragraphs[index].type == "Scene Heading")
            headings.push_back(index);
    ASSERT_GE(headings.size(), 6U);
    const std::optional<QRect> second = CardUntil(map, "Scene 2,");
    const std::optional<QRect> fifth = CardUntil(map, "Scene 5,");
    ASSERT_TRUE(second && fifth) << "the map does not show the script's scenes";
    // The drop is judged by where the card's left edge comes to lie: here in the right half of the fifth.
    const int grab = second->center().x() - second->x();
    Drag(second->center(), QPoint(fifth->right() - std::max(2, fifth->width() / 8) + grab, fifth->center().y()));
    saved = Save(bytes);
    std::vector<Paragraph> moved = opened.paragraphs;
    const auto sceneBegin = moved.begin() + headings[1];
    std::rotate(sceneBegin, sceneBegin + (headings[2] - headings[1]), moved.begin() + headings[5]);
    EXPECT_EQ(saved.paragraphs, moved) << "the scene's text did not move with it";
    KeepPicture("Story Map scene dragged");
    Press("ctrl+z");
    saved = Save(bytes);
    EXPECT_EQ(saved.paragraphs, opened.paragraphs);

    // The lane menu, from the lane column at the first lane's height.
    const QRect column = ExtentsOf("Story Map lanes");
    ASSERT_FALSE(column.isEmpty()) << "the lane column is not on the bus";
    const QPoint firstLabel(column.x() + 12, firstLane);
    const std::vector<Lane> lanes = saved.lanes;
    ASSERT_EQ(lanes.size(), 2U);
    ASSERT_EQ(lanes[0].label, "Outline 1");

    // Add: a lane for a copy of the first lane's element, below it, whose name the field then offers to change.
    ASSERT_TRUE(ChooseLaneMenu(firstLabel, "Add Lane", "Outline 1")) << "no Add Lane entry for Outline 1";
    KeepPicture("Story Map lane added");
    Press("Escape");
    saved = Save(bytes);
    ASSERT_EQ(saved.lanes.size(), 3U) << "no lane was added";
    const Lane added = saved.lanes[1];
    EXPECT_NE(added.type, "Outline 1");
    EXPECT_EQ(added.level, lanes[0].level);
    const int laneHeight = debt->height() + 1;
    const QPoint addedLabel = firstLabel + QPoint(0, laneHeight);

    // Rename: the field over its label takes the new name.
    ASSERT_TRUE(ChooseLaneMenu(addedLabel, "Rename"));
    Type("Subplot");
    Press("Return");
    saved = Save(bytes);
    ASSERT_EQ(saved.lanes.size(), 3U);
    EXPECT_EQ(saved.lanes[1].label, "Subplot");

    // Indent: two levels deeper, which is a smaller level.
    ASSERT_TRUE(ChooseLaneMenu(addedLabel, "Indent"));
    saved = Save(bytes);
    ASSERT_EQ(saved.lanes.size(), 3U);
    EXPECT_EQ(saved.lanes[1].level, lanes[0].level - 2);

    // Move Lane Up: Subplot first.
    ASSERT_TRUE(ChooseLaneMenu(addedLabel, "Move Lane Up"));
    saved = Save(bytes);
    ASSERT_EQ(saved.lanes.size(), 3U);
    EXPECT_EQ(saved.lanes[0].label, "Subplot");
    EXPECT_EQ(saved.lanes[1].label, "Outline 1");
    const std::vector<Lane> edited = saved.lanes;

    // Remove: Subplot goes; Storm and Old Debt stay in Outline 1.
    ASSERT_TRUE(ChooseLaneMenu(firstLabel, "Remove Lane"));
    saved = Save(bytes);
    EXPECT_EQ(saved.lanes, lanes);
    EXPECT_EQ(saved.goals[kStorm].page, 9);
    const Saved removed = saved;

    // Ctrl+Z takes each lane edit back, newest first, each as one step: the removed lane returns, then the move,
    // the indent, the name and the added lane are undone, and the lanes are as the file had them.
    Press("ctrl+z");
    saved = Save(bytes);
    EXPECT_EQ(saved.lanes, edited) << "the removed lane did not come back";
    Press("ctrl+z");
    saved = Save(bytes);
    ASSERT_EQ(saved.lanes.size(), 3U);
    EXPECT_EQ(saved.lanes[0].label, "Outline 1");
    EXPECT_EQ(saved.lanes[1].label, "Subplot");
    Press("ctrl+z");
    saved = Save(bytes);
    ASSERT_EQ(saved.lanes.size(), 3U);
    EXPECT_EQ(saved.lanes[1].level, lanes[0].level);
    Press("ctrl+z");
    saved = Save(bytes);
    ASSERT_EQ(saved.lanes.size(), 3U);
    EXPECT_EQ(saved.lanes[1], added);
    Press("ctrl+z");
    saved = Save(bytes);
    EXPECT_EQ(saved.lanes, lanes);
    EXPECT_EQ(saved.goals, removed.goals);
    KeepPicture("Story Map lane edits undone");

    // Ctrl+Y makes them again, up to the lane removed.
    Press("ctrl+y ctrl+y ctrl+y ctrl+y ctrl+y");
    saved = Save(bytes);
    EXPECT_EQ(saved.lanes, lanes);
    EXPECT_EQ(saved.goals, removed.goals);

    const Saved before = saved;
    Quit();

    // Opened again, the map shows the lanes and the beats where they were saved, and a save keeps them.
    Start(program, {path});
    ASSERT_TRUE(Focus("^Tide - Penwick"));
    const std::optional<QRect> again =
        CardUntil(map, "Storm", [&](const QRect& r) { return std::abs(r.width() - page / 2) <= 2; });
    ASSERT_TRUE(again) << "the reopened map does not show Storm";
    EXPECT_NEAR(again->x(), dropped->x(), 2);
    const std::optional<QRect> pushed = CardUntil(map, "Old Debt");
    ASSERT_TRUE(pushed);
    EXPECT_NEAR(pushed->x(), pageX(10.5), 2);
    KeepPicture("Story Map reopened");
    // Saving waits for a change: a letter typed at the end of the script, below the map at the left.
    const QRect strip = ExtentsOf("Story Map");
    ASSERT_FALSE(strip.isEmpty());
    Click(QPoint(strip.x() + 150, strip.bottom() + 300));
    Press("ctrl+End");
    Type("x");
    const Saved reopened = Save(bytes);
    EXPECT_EQ(reopened.goals, before.goals);
    EXPECT_EQ(reopened.lanes, before.lanes);
    std::vector<Paragraph> typed = before.paragraphs;
    typed.back().text += "x";
    EXPECT_EQ(reopened.paragraphs, typed);
    Quit();
}

} // namespace
