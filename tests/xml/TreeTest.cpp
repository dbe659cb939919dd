#include "core/color/PWColorUtils.h"
#include "core/strings/PWStringUtils.h"
#include "core/styles/PWFontSpec.h"
#include "tests/core/support/TemporaryFolder.h"
#include "tests/platform/support/FakePlatform.h"
#include "xml/tree/PWXMLNodeAccess.h"
#include "xml/tree/PWXercesXML.h"
#include "xml/values/XMLValues.h"

#include <gtest/gtest.h>

TEST(XMLTree, KeepsEveryCharacterThatXMLCanHold) {
    const auto expectKept = [](const std::string& file, const std::string& kept) {
        PWXML read;
        ASSERT_TRUE(read.ParseBuffer(file)) << file;
        ASSERT_TRUE(read.GoToChild("B"));
        EXPECT_EQ(read.GetAttribute("Value"), kept);
        EXPECT_EQ(read.GetText(), kept);
    };
    const std::pair<std::string, std::string> cases[] = {{" ", " "},
                                                         {"\n", "\n"},
                                                         {"a\tb\r\nc ", "a\tb\r\nc "},
                                                         {"<&>\"']]>", "<&>\"']]>"},
                                                         {"é漢😀\u0085\u2028", "é漢😀\u0085\u2028"},
                                                         {"a\x01z\xEF\xBF\xBF", "az"},
                                                         {"\x1F~\x7F", "~\x7F"},
                                                         {"caf\xE9", "café"},
                                                         {std::string(5000, '&'), std::string(5000, '&')}};
    for (const auto& [given, kept] : cases) {
        PWXML written;
        written.CreateDocument("A");
        written.AddChild("B");
        written.SetAttribute("Value", given);
        written.AddText(given);
        expectKept(written.ToString(), kept);
    }
    // XML 1.1 lets in control characters by reference, which the tree leaves out.
    const std::pair<std::string, std::string> referenced[] = {{"plain words", "plain words"},
                                                              {"\u00E9\u6F22\uFFFD", "\u00E9\u6F22\uFFFD"},
                                                              {"a&#x1;b&#x1F;c", "abc"},
                                                              {"&#x7;\U0001F600", "\U0001F600"},
                                                              {"", ""}};
    for (const auto& [given, kept] : referenced)
        expectKept("<?xml version='1.1'?><A><B Value='" + given + "'>" + given + "</B></A>", kept);
}

namespace {

/// The whole tree below the current node in one line: elements as name{attributes}(children), texts quoted, comments
/// in their own marks.
std::string Describe(const PWXMLNode& node) {
    if (node.type == PWXMLNodeType::Text)
        return "'" + node.value + "'";
    if (node.type == PWXMLNodeType::Comment)
        return "<!--" + node.value + "-->";
    if (node.type == PWXMLNodeType::ProcessingInstruction)
        return "<?" + node.value + "?>";
    std::string text = node.name + "{";
    for (const auto& [name, value] : node.attributes)
        text += name + "=" + value + ";";
    text += "}(";
    for (const PWXMLNode* child = node.firstChild; child; child = child->next)
        text += Describe(*child);
    return text + ")";
}

} // namespace

TEST(XMLTree, ReadsEveryCharacterOfAFileAsItStands) {
    // Texts of every length around the sixteen units that are tested at once, with what is not printable ASCII at
    // either edge of a block, in names, values and texts, written directly or by reference.
    const std::string sixteen(16, 'a');
    const std::pair<std::string, std::string> cases[] = {
        {"<A/>", "A{}()"},
        {"<Élan 名前='ça' b=''>x</Élan>", "Élan{名前=ça;b=;}('x')"},
        {"<A v='" + sixteen + "é'>é" + sixteen + "</A>", "A{v=" + sixteen + "é;}('é" + sixteen + "')"},
        {"<A>" + sixteen + sixteen + "</A>", "A{}('" + sixteen + sixteen + "')"},
        {"<A>" + sixteen.substr(1) + "😀" + sixteen + "</A>", "A{}('" + sixteen.substr(1) + "😀" + sixteen + "')"},
        {"<A>&#x1F600;&#xE9;" + sixteen + "&#xFFFD;</A>", "A{}('😀é" + sixteen + "\uFFFD')"},
        {"<A v='a&#9;b&#10;c'>" + sixteen + "\tline\r\nend</A>", "A{v=a\tb\nc;}('" + sixteen + "\tline\nend')"},
        {"<A v='x\ty'>a&lt;&amp;&gt;&quot;&apos;b</A>", "A{v=x y;}('a<&>\"\'b')"},
        {"<A><![CDATA[<é>&amp;" + sixteen + "]]>z</A>", "A{}('<é>&amp;" + sixteen + "z')"},
        {"<A>\n  <B/>\n  <!--é-->\n</A>", "A{}(B{}()<!--é-->)"},
        {"<A>x<?app go é?><B><?bare?></B></A>", "A{}('x'<?app go é?>B{}(<?bare?>))"},
        {"<?xml version='1.1'?><A>" + sixteen.substr(2) + "&#x1;" + sixteen + "&#x1F;😀</A>",
         "A{}('" + sixteen.substr(2) + sixteen + "😀')"},
        // A document type, after whatever may stand before it, brings its entities and default attributes.
        {"<!DOCTYPE A [<!ENTITY w 'wörld 😀'><!ATTLIST A d CDATA 'dé'>]><A>&w;</A>", "A{d=dé;}('wörld 😀')"},
        {"\xEF\xBB\xBF<?xml version='1.0'?>\n<!-- <A> --><?pi x?>\n<!DOCTYPE A [<!ENTITY w 'w'>]><A v='&w;'/>",
         "A{v=w;}()"},
    };
    for (const auto& [file, tree] : cases) {
        PWXML xml;
        ASSERT_TRUE(xml.ParseBuffer(file)) << file;
        EXPECT_EQ(Describe(*xml.GetDocumentElement()), tree) << file;
    }

    // In UTF-16 too, a document type is found.
    const std::u16string wide = u"\uFEFF<!DOCTYPE A [<!ENTITY w 'wé'>]><A>&w;</A>";
    PWXML xml;
    ASSERT_TRUE(xml.ParseBuffer({reinterpret_cast<const char*>(wide.data()), wide.size() * sizeof(char16_t)}));
    EXPECT_EQ(Describe(*xml.GetDocumentElement()), "A{}('wé')");
    for (const std::string file : {"<A>&w;</A>", "<A><!DOCTYPE A [<!ENTITY w 'w'>]>&w;</A>", "<A/><!DOCTYPE A>"})
        EXPECT_FALSE(xml.ParseBuffer(file)) << file;
}

TEST(XMLTree, AnElementOfVeryManyAttributesIsReadByTheScannerThatLooksTheirNamesUp) {
    using enum PWXercesXML::Scanner;
    const auto element = [](int count, const std::string& last = {}) {
        std::string file = "<A>&amp;<B";
        for (int index = 0; index < count; ++index)
            file += " a" + std::to_string(index) + "='" + std::to_string(index) + "'";
        return file + last + "/>&amp;</A>";
    };
    // Signs inside values, in text and in comments are no attributes; a tag's are counted whichever quotes they use.
    const std::pair<std::string, PWXercesXML::Scanner> choices[] = {
        {element(100), WellFormedness},
        {element(101), Full},
        {"<A v='" + std::string(500, '=') + "'>" + std::string(500, '=') + "</A>", WellFormedness},
        {"<A><!-- " + std::string(500, '=') + " --></A>", Full},
        {"<A>" + element(99) + element(99) + "</A>", WellFormedness},
        {"<!DOCTYPE A>" + element(101), FullWithEntityLimit},
    };
    for (const auto& [file, scanner] : choices)
        EXPECT_EQ(PWXercesXML::ChooseScanner(file), scanner) << file.substr(0, 60);

    // The full scanner gives the same tree, and still refuses a name given twice, however far apart.
    std::string described = "A{}('&'B{";
    for (int index = 0; index < 300; ++index)
        described += "a" + std::to_string(index) + "=" + std::to_string(index) + ";";
    PWXML xml;
    ASSERT_TRUE(xml.ParseBuffer(element(300)));
    EXPECT_EQ(Describe(*xml.GetDocumentElement()), described + "}()'&')");
    EXPECT_FALSE(xml.ParseBuffer(element(300, " a0='again'")));
    EXPECT_FALSE(xml.ParseBuffer(element(30, " a0='again'")));
}

TEST(XMLTree, IndentsOnlyWhereNoTextStands) {
    PWXML xml;
    ASSERT_TRUE(xml.ParseBuffer("<A z='1' a='2'>\n<B>x<C><D/></C><![CDATA[<y>]]></B>\n\n<!--note--></A>"));
    const std::string text = xml.ToString();
    EXPECT_EQ(text.substr(text.find("<A")),
              "<A z=\"1\" a=\"2\">\n  <B>x<C><D/></C>&lt;y&gt;</B>\n  <!--note-->\n</A>\n");
    EXPECT_EQ(xml.CountElements(), 4);
}

namespace {

/// The tree below a node: elements by name with their children in brackets, texts quoted, comments after a "!".
std::string Outline(const PWXMLNode& node) {
    if (node.type == PWXMLNodeType::Comment)
        return "!" + node.value;
    if (node.type != PWXMLNodeType::Element)
        return "'" + node.value + "'";
    std::string outline = node.name;
    if (!node.firstChild)
        return outline;
    outline += "[";
    for (const PWXMLNode* child = node.firstChild; child; child = child->next) {
        outline += child == node.firstChild ? "" : " ";
        outline += Outline(*child);
        EXPECT_EQ(child->parent, &node);
        EXPECT_EQ(child->next ? child->next->previous : node.lastChild, child);
    }
    return outline + "]";
}

} // namespace

TEST(XMLTree, LeavesOutIndentationOnlyWhereAnElementHoldsNoOtherText) {
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"<A>\n  <B/>\n  <C/>\n</A>", "A[B C]"},
        {"<A>\n  <B/>text\n</A>", "A['\n  ' B 'text\n']"},
        {"<A><B/>\n<C/>x</A>", "A[B '\n' C 'x']"},
        {"<A>\n  x<B/>\n</A>", "A['\n  x' B '\n']"},
        {"<A>\n</A>", "A['\n']"},
        {"<A>\n<!--c-->\n</A>", "A[!c]"},
        {"<A>\n  <B>\n  </B>\n</A>", "A[B['\n  ']]"},
        {"<A> <B/> </A>", "A[' ' B ' ']"},
    };
    for (const auto& [input, outline] : cases) {
        PWXML xml;
        ASSERT_TRUE(xml.ParseBuffer(std::string(input))) << input;
        EXPECT_EQ(Outline(*xml.GetDocumentElement()), outline) << input;
    }
}

TEST(XMLTree, ATreeTooDeepToOpenAgainIsNeverWritten) {
    PWXML xml;
    ASSERT_TRUE(xml.ParseBuffer("<A/>"));
    for (int depth = 1; depth < PWXercesXML::kMaxDepth; ++depth)
        xml.AddChild("N");
    xml.AddText("deepest");
    const std::string text = xml.ToString();
    EXPECT_NE(text.find("<N>deepest</N>"), std::string::npos);
    xml.AddChild("N");
    EXPECT_ANY_THROW((void)xml.ToString());
}

TEST(XMLTree, MovesStayPutWhenTheyFindNothing) {
    PWXML xml;
    EXPECT_THROW((void)xml.GetAttribute("N"), std::runtime_error);
    ASSERT_TRUE(xml.ParseBuffer("<A><B N='12abc'><C><D/></C></B><E N='abc'/></A>"));
    EXPECT_FALSE(xml.ParseBuffer("<Broken>"));
    EXPECT_FALSE(PWXMLReadNode(xml, "C").Exists());

    std::string walk = xml.GetNodeName();
    while (xml.GoToNextNode())
        walk += xml.GetNodeName();
    EXPECT_EQ(walk, "ABCDE");
    EXPECT_EQ(xml.GetAttributeInt("N"), -1);
    EXPECT_FALSE(xml.GoToNextSibling("B"));
    EXPECT_TRUE(xml.GoToSibling("B"));
    EXPECT_EQ(xml.GetAttributeInt("N"), 12);
}

TEST(XMLTree, NeverReadsAnotherFile) {
    const TemporaryFolder folder;
    const std::string secret = folder.Write("secret", "hidden");
    const std::string dtd = folder.Write("dtd", "<!ATTLIST A Leak CDATA 'yes'>");
    PWXML xml;
    ASSERT_TRUE(xml.ParseBuffer("<!DOCTYPE A SYSTEM '" + dtd + "' [<!ENTITY in 'x'><!ENTITY out SYSTEM '" + secret +
                                "'>]><A>&in;&out;</A>"));
    EXPECT_EQ(xml.GetText(), "x");
    EXPECT_FALSE(xml.HasAttribute("Leak"));
}

TEST(XMLTree, ErrorsAreShownOnlyOnRequest) {
    FakePlatform platform;
    PWXML xml;
    EXPECT_FALSE(xml.ParseBuffer("<A>\n</B>"));
    EXPECT_TRUE(platform.dialogs->messages.empty());
    EXPECT_FALSE(PWXercesXML::Parse("<A>\n</B>", xml, true));
    EXPECT_EQ(platform.dialogs->messages.size(), 1U);

    EXPECT_TRUE(PWXercesXML::ValidateAgainstSchema("<A/>", "a.xsd"));
    EXPECT_FALSE(PWXercesXML::ValidateAgainstSchema("<undeclared:A/>", "a.xsd"));
}

TEST(XMLValues, ColorsAndStyles) {
    EXPECT_EQ(FormatColor(palette::kPureRed), "#FFFF00000000");
    const std::pair<const char*, PWColor> colors[] = {{"#ffff00000000", palette::kPureRed},
                                                      {"#RRRRGGGGBBBB", PWColor::kUnset},
                                                      {"#FFFF0000000", PWColor::kBlack},
                                                      {"red", PWColor::kBlack},
                                                      {"#12#456789ABC", PWColor::kInvalid}};
    for (const auto& [text, color] : colors)
        EXPECT_EQ(ParseColor(text), color) << text;

    EXPECT_EQ(FormatStyleList(PWStyleBits::HiddenText | PWStyleBits::Bold | PWStyleBits::AllCaps),
              "Bold+AllCaps+HiddenText");
    EXPECT_EQ(ParseStyleList("Italic++bold+Hidden"), PWStyleBits::Italic);
}

TEST(XMLValues, PairsLengthsAndLists) {
    EXPECT_EQ(ParsePair(" 12 , 40 "), PWGenericRange<int>(12, 40));
    for (const char* text : {"12", "12,40,7", "12,", "-1,4", "1.5,2", "10,x"})
        EXPECT_EQ(ParsePair(text), PWGenericRange<int>(0, 0)) << text;

    for (int points = -100; points < 700; ++points)
        ASSERT_EQ(ParseInches(PWStringUtils::GetInchesStringFromPoints(points)), points);
    EXPECT_EQ(ParseInches("2 CM"), 57);
    for (const char* text : {"", "abc", "3 furlongs", "1e300", "nan"})
        EXPECT_FALSE(ParseInches(text)) << text;

    std::vector<std::string> items;
    ForEachListItem("a;;b;", [&](const std::string& item) { items.push_back(item); });
    EXPECT_EQ(items, (std::vector<std::string>{"a", "", "b"}));
}

TEST(XMLTree, SaysWhereBytesStopBeingXML) {
    EXPECT_EQ(PWXercesXML::DescribeFault("<A>\n<B></A>").rfind("Line 2: ", 0), 0U);
    EXPECT_EQ(PWXercesXML::DescribeFault("").rfind("Line 1: ", 0), 0U);
    EXPECT_EQ(PWXercesXML::DescribeFault("<A/>"), "");
}
