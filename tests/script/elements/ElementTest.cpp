#include "script/elements/PWElementList.h"

#include "core/input/PWKeyEvent.h"
#include "core/streams/PWIStream.h"
#include "core/streams/PWMemObject.h"
#include "core/streams/PWOStream.h"
#include "core/errors/PWException.h"
#include "core/streams/PWKeyedValue.h"
#include "script/elements/PWStreamObjectList.h"
#include "script/PWScriptUtils.h"

#include <gtest/gtest.h>

namespace {

PWElementList Defaults() {
    PWElementList elements;
    elements.FillWithDefaultElements();
    return elements;
}

PWElementList Named(std::initializer_list<const char*> names) {
    PWElementList elements;
    for (const char* name : names)
        elements.emplace_back(name);
    return elements;
}

TEST(Element, TypeAndClassFollowItsNames) {
    PWElement element("Scene Heading");
    EXPECT_EQ(element.GetElementType(), ElementType::SceneHeading);
    EXPECT_EQ(element.GetElementClass(), ElementType::SceneHeading);

    element.SetName("scene heading");
    EXPECT_EQ(element.GetElementType(), ElementType::UserDefined);
    EXPECT_EQ(element.GetElementClass(), ElementType::Invalid);

    element.SetPaginateAs("Dialogue");
    EXPECT_EQ(element.GetElementClass(), ElementType::Dialogue);
    element.SetPaginateAs("Cast List");
    EXPECT_EQ(element.GetElementClass(), ElementType::Invalid);

    EXPECT_EQ(PWElement("Outline").GetElementType(), ElementType::UserDefined);
    EXPECT_EQ(PWElement("Outline").GetElementClass(), ElementType::Outline);
}

TEST(Element, TabLeadsRoundTheElementsInBothDirections) {
    const std::vector<std::string> cycle{"Action", "Character", "Transition", "Scene Heading", "Action"};
    for (std::size_t index = 1; index < cycle.size(); ++index) {
        EXPECT_EQ(PWElement(cycle[index - 1]).GetTabTargetName(false, true), cycle[index]);
        EXPECT_EQ(PWElement(cycle[index]).GetTabTargetName(true, true), cycle[index - 1]);
    }
    EXPECT_EQ(PWElement("Character").GetTabTargetName(false, false), "Parenthetical");
    EXPECT_EQ(PWElement("End of Act").GetTabTargetName(false, false), "New Act");
    EXPECT_EQ(PWElement("Sequence").GetTabTargetName(false, false), "General");

    PWElement own("Dialogue");
    own.SetTabRule([](bool shift, bool empty) { return shift && empty ? "Shot" : "Parenthetical"; });
    EXPECT_NE(own, PWElement("Dialogue"));
}

TEST(Element, OutlineLevelIndentAndSizeGoTogether) {
    PWElement heading("Outline");
    heading.SetOutlineLevel(5);
    heading.GetFontSpec().SetSize(14);
    heading.SetOutlineLevel(7, true, true);
    EXPECT_EQ(heading.GetFontSpec().GetSize(), 16);
    EXPECT_EQ(heading.GetParagraphSpec().GetLeftIndent(), 63);

    heading.SetLeftIndent(99);
    EXPECT_EQ(heading.GetOutlineLevel(), 3);
    heading.SetLeftIndent(0);
    EXPECT_EQ(heading.GetOutlineLevel(), 11);
}

TEST(Element, SurvivesAStream) {
    for (const PWElement& element : Defaults()) {
        PWMemObject memory;
        PWOStream(memory) << element;
        PWElement read;
        PWIStream(memory) >> read;
        read.SetTabKey(element.GetTabKey());
        EXPECT_EQ(read, element) << element.GetName();
    }
}

TEST(ElementList, ReadsOnlyAsManyElementsAsTheStreamHolds) {
    const std::list<PWElement> written{PWElement("Action"), PWElement("Shot")};
    // A count beyond what follows is refused, and the list is left as it was.
    for (const std::int32_t count : {2, 3, 1000000000}) {
        SCOPED_TRACE(count);
        PWMemObject memory;
        PWOStream out(memory);
        out << PWKeyedValue(count, "Size");
        int index = 0;
        for (const PWElement& element : written)
            out << PWKeyedValue(element, "ListItem_" + std::to_string(++index));

        std::list<PWElement> read{PWElement("General")};
        PWIStream in(memory);
        if (count == std::ssize(written)) {
            PWStreamObjectList<PWElement>(read).Read(in);
            EXPECT_EQ(read, written);
            continue;
        }
        EXPECT_THROW(PWStreamObjectList<PWElement>(read).Read(in), PWException);
        ASSERT_EQ(read.size(), 1u);
        EXPECT_EQ(read.front().GetName(), "General");
    }
}

TEST(ElementList, FindsElementsByRoleAndByKey) {
    PWElementList elements = Defaults();
    for (const PWElement& element : elements)
        EXPECT_TRUE(elements.FindElementByName(element.GetReturnKey())) << element.GetName();

    elements.FindElementByName("Note")->SetWinShortcut("Shift+F2");
    EXPECT_EQ(elements.FindElementByKeyEvent({true, false, false, 0, PWKey("3")}), elements.GetCharacterElement());
    EXPECT_EQ(elements.FindElementByKeyEvent({true, false, true, 0, PWKey("3")}), nullptr);
    EXPECT_EQ(elements.FindElementByKeyEvent({false, false, true, 0, KeyCode::F2}), elements.FindElementByName("Note"));
    EXPECT_EQ(elements.FindElementByKeyEvent({false, false, false, 0, KeyCode::F2}), nullptr);

    elements.remove_if([](const PWElement& element) { return element.GetName() == "Outline 1" || element.GetName() == "Summary"; });
    EXPECT_EQ(elements.FindOutlineElement()->GetName(), "Outline 2");
    EXPECT_EQ(elements.GetSummaryElement(), elements.GetActionElement());
    EXPECT_THROW(static_cast<void>(elements.GetElementAt(elements.GetCount())), std::runtime_error);
}

TEST(ElementList, MakesNamesThatAreFree) {
    EXPECT_EQ(Named({"Action"}).MakeUniqueName("Song"), "Song");
    EXPECT_EQ(Named({"Song", "Song 4"}).MakeUniqueName("Song"), "Song 5");
    EXPECT_EQ(Named({"Songs"}).MakeUniqueName("Song"), "Song 2");

    using PWScriptUtils::MakeUniqueElementName;
    EXPECT_FALSE(MakeUniqueElementName(Named({"Action"}), "Song").changed);
    EXPECT_EQ(MakeUniqueElementName(Named({"Song"}), "Song").name, "Song New");
    EXPECT_EQ(MakeUniqueElementName(Named({"Song", "Song New", "Song 2"}), "Song New").name, "Song New 3");
    EXPECT_EQ(MakeUniqueElementName(Named({"New Outline Element"}), "New Outline Element").name, "New Outline Element 2");
}

} // namespace
