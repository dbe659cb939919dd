#include "printing/scenes/PWIndexCard.h"
#include "printing/scenes/PWIndexCardPrinter.h"
#include "printing/scenes/PWOutlinePrinter.h"
#include "printing/scenes/PWOutlineRow.h"

#include "core/PWScopedHandler.h"
#include "core/color/PWColorMenuMgr.h"
#include "core/color/PWColorUtils.h"
#include "platform/print/PWPrintAreaInfo.h"
#include "platform/print/PWPrintSpecImp.h"
#include "platform/themes/PWThemes.h"
#include "script/text/PWSPText.h"
#include "script/text/PWSPTextData.h"
#include "tests/platform/support/FakePrinter.h"
#include "tests/platform/support/RecordingGraphics.h"
#include "tests/printing/support/CardChoices.h"
#include "tests/script/support/Restream.h"
#include "tests/script/support/ScriptFixture.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

namespace {

using testing::ElementsAre;

class PagePrinter : public PWNullPrintContextImp {
public:
    bool StartDocument(const std::string&) override { return true; }
    bool EndDocument() override { return true; }
    bool StartPage() override {
        pages.emplace_back();
        return true;
    }
    bool EndPage() override { return true; }
    PWGraphics CreateGraphics() override { return pages.back(); }
    PWRect GetPrintableRect() const override { return printable; }
    void SetPaperRect(const PWRect& rect) override { paper = rect; }

    std::vector<RecordingGraphics> pages;
    PWRect printable = PWRect::FromSize(0, 0, 540, 720);
    PWRect paper;
};

class PaperSpec : public PWNullPrintSpecImp {
public:
    void SetPaperSize(double width, double height) override { paper = {width, height}; }
    PWGenericPoint<double> paper;
};

/// Prints a fixed number of scenes to the page, and notes which.
class CountingPrinter : public PWScenePrinter {
public:
    CountingPrinter(PWScript& script, std::set<int> selected, int perPage)
        : PWScenePrinter(std::make_shared<PWNullPrintSpecImp>(), "Job", script, std::move(selected)),
          mPerPage(perPage) {}

    mutable std::vector<std::vector<int>> printed;

protected:
    std::string GetJobName() const override { return "Counting"; }
    int GetItemsPerPage() const override { return mPerPage; }
    void DrawItem(PWGraphics&, int scene, int position) const override {
        if (position == 0)
            printed.emplace_back();
        printed.back().push_back(scene);
    }

private:
    int mPerPage;
};

class ScenePrinters : public ScriptTest {
protected:
    void LoadScenes(int count) {
        Paragraphs paragraphs;
        for (int index = 0; index < count; ++index) {
            paragraphs.emplace_back("Scene Heading", fmt::format("INT. SCENE {}", index));
            paragraphs.emplace_back("Action", fmt::format("Action {}", index));
        }
        Load(paragraphs);
    }

    FakePrinter letter{612, 792};
    PagePrinter context;
};

TEST_F(ScenePrinters, PagesHoldTheirShareOfScenesUnderAHeader) {
    LoadScenes(13);
    CountingPrinter printer(Script(), {}, 6);
    EXPECT_EQ(printer.GetPageCount(), 3);
    ASSERT_TRUE(printer.Print(context));
    EXPECT_THAT(printer.printed, ElementsAre(ElementsAre(0, 1, 2, 3, 4, 5), ElementsAre(6, 7, 8, 9, 10, 11),
                                             ElementsAre(12)));
    ASSERT_EQ(context.pages.size(), 3U);
    EXPECT_THAT(context.pages[2].Drawn().GetTexts(), ElementsAre("Job", "Page 3"));
    EXPECT_EQ(printer.GetPageFrame(), PWRect::FromSize(36, 36, 468, 648));
    EXPECT_EQ(context.paper, PWRect(0, 0, 612, 792));
}

TEST_F(ScenePrinters, OnlyTheSelectedScenesWhenAsked) {
    LoadScenes(16);
    CountingPrinter printer(Script(), {2, 9, 14, 40}, 2);
    printer.SetSelectionOnly(true);
    ASSERT_TRUE(printer.Print(context));
    EXPECT_THAT(printer.printed, ElementsAre(ElementsAre(2, 9), ElementsAre(14)));

    CountingPrinter nothing(Script(), {}, 2);
    nothing.SetSelectionOnly(true);
    EXPECT_EQ(nothing.GetPageCount(), 0);
    EXPECT_TRUE(nothing.Print(context));
    EXPECT_EQ(context.pages.size(), 2U);
}

TEST_F(ScenePrinters, CardsGoOneToAStockOrThreeToAPageOrInAGrid) {
    LoadScenes(20);
    const PWRect processPaper = PWPrintAreaInfo().GetPrintableRect();
    const RecordingGraphics graphics;
    const auto print = [&](CardLayout layout, const std::shared_ptr<PaperSpec>& spec) {
        auto printer = std::make_unique<PWIndexCardPrinter>(spec, "Cards", Script(), std::set<int>(), false);
        CardChoices choices;
        choices.layout = layout;
        choices.horizontal = 100; // An inch, which only index-card paper heeds.
        printer->Configure(choices);
        context.pages.clear();
        EXPECT_TRUE(printer->Print(context));
        EXPECT_EQ(PWPrintAreaInfo().GetPrintableRect(), processPaper);
        return printer;
    };

    const auto stock = std::make_shared<PaperSpec>();
    const auto one = print(CardLayout::IndexCards, stock);
    EXPECT_EQ(context.pages.size(), 20U);
    EXPECT_EQ(stock->paper, PWGenericPoint<double>(3, 5));
    EXPECT_EQ(context.paper, PWRect(0, 0, 216, 360));
    EXPECT_EQ(one->GetCardRect(one->GetContentRect(graphics), 0), PWRect::FromSize(0, 0, 522, 702));

    const auto three = print(CardLayout::IndexCardPaper, std::make_shared<PaperSpec>());
    EXPECT_EQ(context.pages.size(), 7U);
    const PWRect paper = three->GetContentRect(graphics);
    EXPECT_EQ(paper, PWRect::FromSize(72 + 126, 72, 540 - 252, 720 - 144));
    EXPECT_EQ(three->GetCardRect(paper, 1), PWRect::FromSize(198, 72 + 192, 288 - 18, 192 - 18));

    const auto grid = print(CardLayout::Custom, std::make_shared<PaperSpec>());
    EXPECT_EQ(context.pages.size(), 2U);
    const PWRect page = grid->GetContentRect(graphics);
    EXPECT_EQ(page.x, 36);
    EXPECT_EQ(grid->GetCardRect(page, 4), PWRect::FromSize(36 + 156, page.y + page.height / 5, 156 - 18,
                                                           page.height / 5 - 18));
}

TEST_F(ScenePrinters, ARowTallerThanThePageStillPrints) {
    LoadScenes(3);
    Text().GetData().indexCards.font.SetSize(400);
    PWOutlinePrinter printer(std::make_shared<PWNullPrintSpecImp>(), "Outline", Script(), {}, {}, 10);
    ASSERT_TRUE(printer.Print(context));
    EXPECT_EQ(context.pages.size(), 3U);
}

TEST_F(ScenePrinters, ACardShowsItsFieldsAndHintsOnlyWhereItIsCurrent) {
    LoadScenes(2);
    Script().GetScene(1).SetSceneNumber("12");
    RecordingGraphics plain;
    PWIndexCard(0, PWRect::FromSize(0, 0, 300, 200), &Script(), plain, PWFontSpec("Arial", 10), {}, false).Draw();
    EXPECT_EQ(plain.Drawn().FindRun("Add Scene Summary"), nullptr);
    ASSERT_NE(plain.Drawn().FindRun("INT. SCENE 0"), nullptr);
    EXPECT_EQ(plain.Drawn().FindRun("INT. SCENE 0")->origin.x, 15);

    RecordingGraphics current;
    PWIndexCard card(1, PWRect::FromSize(0, 0, 300, 200), &Script(), current, PWFontSpec("Arial", 10),
                     {.paneFocused = true, .emphasised = true, .showsPlaceholders = true}, false);
    card.Draw();
    EXPECT_NE(current.Drawn().FindRun("Add Scene Summary"), nullptr);
    EXPECT_NE(current.Drawn().FindRun("12  "), nullptr);
    EXPECT_GT(card.GetHeadingRect().x, 15);
    // The frame is 4 wide when emphasised: the scene's white fill starts at 5.
    const auto& shapes = current.Drawn().shapes;
    EXPECT_TRUE(std::ranges::any_of(shapes, [](const RecordingGraphicsImp::Shape& shape) {
        return shape.bounds.x == 5 && shape.bounds.width == 290 && shape.color == PWColor::kWhite;
    }));
}

TEST_F(ScenePrinters, AtNightACardWithoutAColourOfItsOwnTakesTheThemesAndEveryTextOnItReads) {
    LoadScenes(3);
    Script().GetScene(1).SetColor(palette::kYellow);
    Script().GetScene(2).SetColor(PWColor(0, 0, 20000));
    PWThemes& themes = PWThemes::GetInstance();
    const PWScopedHandler day([&themes, former = themes.GetCurrentThemeName()] { themes.SetCurrentTheme(former); });
    themes.SetCurrentTheme(PWThemeIdConstants::kNightMode);
    const PWColor nightCard = themes.GetColor(themes::kBeatBkgColor);
    ASSERT_TRUE(nightCard.IsDark());
    const PWIndexCard::Options current{.paneFocused = true, .emphasised = true, .showsPlaceholders = true};

    // The inner fill, inside the frame of an emphasised card, is the card's ground.
    const auto ground = [](const RecordingGraphics& graphics) {
        for (const RecordingGraphicsImp::Shape& shape : graphics.Drawn().shapes)
            if (shape.bounds.x == 5 && shape.bounds.width == 290)
                return shape.color;
        return PWColor::kInvalid;
    };
    const struct {
        int scene;
        PWColor ground;
    } cards[] = {{0, nightCard}, {1, palette::kYellow}, {2, PWColor(0, 0, 20000)}};
    for (const auto& [scene, expected] : cards) {
        RecordingGraphics screen;
        PWIndexCard(scene, PWRect::FromSize(0, 0, 300, 200), &Script(), screen, PWFontSpec("Arial", 10), current, true)
            .Draw();
        EXPECT_EQ(ground(screen), expected) << scene;
        ASSERT_NE(screen.Drawn().FindRun(fmt::format("INT. SCENE {}", scene)), nullptr) << scene;
        for (const RecordingGraphicsImp::Run& run : screen.Drawn().runs)
            EXPECT_GE(PWColorUtils::GetContrastRatio(run.color, expected), 4.5) << run.text << " on card " << scene;
        EXPECT_FALSE(std::ranges::any_of(
            screen.Drawn().shapes,
            [](const RecordingGraphicsImp::Shape& shape) { return shape.color == PWColor::kWhite; }))
            << "no white edge at night, card " << scene;
    }
    // The writer's light card keeps the day's text.
    RecordingGraphics yellow;
    PWIndexCard(1, PWRect::FromSize(0, 0, 300, 200), &Script(), yellow, PWFontSpec("Arial", 10), current, true).Draw();
    EXPECT_EQ(yellow.Drawn().FindRun("INT. SCENE 1")->color, PWColor(0, 0, 40000));

    // Paper is white whatever the theme.
    RecordingGraphics paper;
    {
        const PWGraphics::PrintRenderingScope printing;
        PWIndexCard(0, PWRect::FromSize(0, 0, 300, 200), &Script(), paper, PWFontSpec("Arial", 10), current, true)
            .Draw();
    }
    EXPECT_EQ(ground(paper), PWColor::kWhite);
    EXPECT_EQ(paper.Drawn().FindRun("INT. SCENE 0")->color, PWColor(0, 0, 40000));
}

TEST_F(ScenePrinters, AHintReadsOnEveryCardAndRowColourByDayAndByNight) {
    LoadScenes(1);
    PWThemes& themes = PWThemes::GetInstance();
    const PWScopedHandler day([&themes, former = themes.GetCurrentThemeName()] { themes.SetCurrentTheme(former); });
    const PWIndexCard::Options current{.paneFocused = true, .emphasised = true, .showsPlaceholders = true};
    for (const char* theme : {PWThemeIdConstants::kFileMode, PWThemeIdConstants::kNightMode}) {
        themes.SetCurrentTheme(theme);
        for (const PWColor& color : PWColorMenuMgr::GetDefaultColorList()) {
            Script().GetScene(0).SetColor(color);
            const PWColor ground = color == PWColor::kUnset ? themes.GetColor(themes::kBeatBkgColor) : color;
            RecordingGraphics card;
            PWIndexCard(0, PWRect::FromSize(0, 0, 300, 200), &Script(), card, PWFontSpec("Arial", 10), current, false)
                .Draw();
            RecordingGraphics row;
            PWOutlineRow(0, 600, &Script(), row, PWFontSpec("Arial", 10), current, {}, 0, 0).Draw();
            int hints = 0;
            for (const RecordingGraphics* drawn : {&card, &row}) {
                for (const RecordingGraphicsImp::Run& run : drawn->Drawn().runs) {
                    if (!run.text.starts_with("Add Scene"))
                        continue;
                    ++hints;
                    EXPECT_GE(PWColorUtils::GetContrastRatio(run.color, ground), PWColorUtils::kPlaceholderContrast)
                        << run.text << ", " << theme << " on " << PWColorUtils::GetHEXStringFromColor(ground);
                }
            }
            EXPECT_EQ(hints, 2) << "the card's summary and the row's title";
        }
    }
}

/// Remembers what the dialog's logic did to its controls.
struct RecordingCardsDialog : CardChoices {
    void SetLayout(CardLayout chosen) override { layout = chosen; }
    void SetAcrossIndex(int index) override { acrossIndex = index; }
    void ChooseAcross(int number) override { across = number; }
    void ChooseDown(int number) override { down = number; }
    void EnableCardSizeList(bool on) override { enabled[0] = on; }
    void EnableAcrossList(bool on) override { enabled[1] = on; }
    void EnableDownList(bool on) override { enabled[2] = on; }
    void EnableFrameCards(bool on) override { enabled[3] = on; }
    void EnableGrayBackground(bool on) override { enabled[4] = on; }

    int acrossIndex = -1;
    std::array<bool, 5> enabled{};
};

TEST(PrintCardsDialog, EachLayoutEnablesItsOwnControls) {
    RecordingCardsDialog dialog;
    dialog.across = dialog.down = 0;
    dialog.OnInit();
    EXPECT_EQ(dialog.layout, CardLayout::IndexCards);
    EXPECT_EQ(dialog.across, 3);
    EXPECT_EQ(dialog.down, 5);
    EXPECT_THAT(dialog.enabled, ElementsAre(true, false, false, false, false));
    dialog.OnCustom();
    EXPECT_EQ(dialog.layout, CardLayout::Custom);
    EXPECT_THAT(dialog.enabled, ElementsAre(false, true, true, true, true));
    dialog.OnIndexCardPaper();
    EXPECT_EQ(dialog.layout, CardLayout::IndexCardPaper);
    EXPECT_THAT(dialog.enabled, ElementsAre(false, false, false, false, false));
    dialog.OnIndexCards();
    EXPECT_EQ(dialog.acrossIndex, 0);
    EXPECT_THAT(dialog.enabled, ElementsAre(true, false, false, false, false));
}

TEST(IndexCardPrefs, KeepEveryFieldThroughAStream) {
    PWIndexCardPrefs prefs;
    EXPECT_EQ(prefs.cardsAcross, 2);
    EXPECT_EQ(prefs.font.GetName(), "Arial");
    EXPECT_EQ(prefs.font.GetSize(), 9);
    prefs.font.SetSize(14);
    prefs.cardsAcross = 5;
    prefs.secondNumber = 7;
    prefs.window = PWWindowState(PWRect::FromSize(10, 20, 300, 400), WindowMode::Normal);
    prefs.flag = true;
    const PWIndexCardPrefs copy = Restream(prefs);
    EXPECT_EQ(copy.font.GetSize(), 14);
    EXPECT_EQ(copy.cardsAcross, 5);
    EXPECT_EQ(copy.secondNumber, 7);
    EXPECT_EQ(copy.window.rect, prefs.window.rect);
    EXPECT_EQ(copy.window.mode, WindowMode::Normal);
    EXPECT_TRUE(copy.flag);
}

} // namespace
