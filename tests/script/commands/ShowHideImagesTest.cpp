#include "core/commands/CommandId.h"
#include "core/commands/PWCommandUIObject.h"
#include "core/messaging/PWNotificationCenter.h"
#include "core/ranges/RangeSpecs.h"
#include "script/commands/PWShowHideImagesCommand.h"
#include "script/dual/PWEmbeddedDualDialogue.h"
#include "script/text/PWSPText.h"
#include "tests/script/support/ScriptFixture.h"
#include "text/embeds/PWEmbeddedImage.h"

#include <string>

namespace {

constexpr PWPoint kPictureSize{72, 48};

/// What a text holds, with each picture as "[]".
std::string Shown(const PWStyledText& text, const PWRange& range) {
    std::string shown;
    for (int offset = range.start; offset < range.end; ++offset) {
        if (text.GetEmbedRefAt(offset)) {
            shown += "[]";
            ++offset;
        } else {
            shown += static_cast<char>(text.GetCharAt(offset));
        }
    }
    return shown;
}

struct MenuItem : PWCommandUIObjectImp {
    void SetText(const std::string& value) override { text = value; }
    std::string GetText() const override { return text; }
    void Enable(bool value) override { enabled = value; }
    void SetCheck(bool) override {}
    void SetRadio(bool) override {}
    CommandId GetCommandId() const override { return CommandId::ShowImages; }

    std::string text;
    bool enabled = true;
};

/// Records "Image Hiding Changed" with what it carries.
class HidingLog final : public PWObserver {
public:
    HidingLog() { pw::Notifications().AddObserver(this, "Image Hiding Changed"); }
    ~HidingLog() override { pw::Notifications().RemoveObserver(this); }
    void Notify(const PWNotification& notification) override { carried.push_back(notification.GetMessageData()); }

    std::vector<std::string> carried;
};

class ShowHideImagesTest : public ScriptTest {
protected:
    void InsertPicture(int offset) {
        Text().InsertImage(PWEmbeddedImage(PWUUIDTools::CreateUUID(), kPictureSize), PWRangeSpec(offset));
    }

    /// Loads the paragraphs, with a picture where each holds "@", and answers their offsets.
    std::vector<int> LoadWithPictures(const Paragraphs& paragraphs) {
        Load(paragraphs);
        std::vector<int> pictures;
        for (int offset = Text().GetLength() - 1; offset >= 0; --offset) {
            if (Text().GetCharAt(offset) != u'@')
                continue;
            Text().RemoveRange({offset, offset + 1});
            InsertPicture(offset);
            for (int& later : pictures)
                later += PWEmbeddedRef::kLength - 1;
            pictures.insert(pictures.begin(), offset);
        }
        return pictures;
    }

    /// From the top of the first paragraph, which stays where the view may not.
    [[nodiscard]] int TopOf(std::string_view words) {
        return Text().GetOffsetRect(OffsetOf(words)).y - Text().GetOffsetRect(0).y;
    }

    bool Toggle() { return PWShowHideImagesCommand(&Text()).Execute(); }
};

TEST_F(ShowHideImagesTest, APictureTakesTheBlankOrLineBreakThatWouldStandAlone) {
    struct Case {
        Paragraphs paragraphs;
        std::vector<std::string> hidden; ///< for each picture in turn
    };
    const Case cases[] = {
        {{{"Action", "@"}}, {"[]"}},
        {{{"Action", "@"}, {"Action", "After"}}, {"[]\r"}},
        {{{"Action", "Before"}, {"Action", "@"}}, {"\r[]"}},
        {{{"Action", "Before"}, {"Action", "@"}, {"Action", "After"}}, {"[]\r"}},
        {{{"Action", "Hello @ there"}}, {"[] "}},
        {{{"Action", "Hello @"}, {"Action", "After"}}, {" []"}},
        {{{"Action", "Hello @"}}, {" []"}},
        {{{"Action", "Hello @]"}}, {" []"}},
        {{{"Action", "word@word"}}, {"[]"}},
        {{{"Action", "see [@] here"}}, {"[]"}},
        {{{"Action", "[@ here"}}, {"[] "}},
        {{{"Action", "@ first"}}, {"[] "}},
        // In dialogue the line break stays, and so it does for every picture after one in dialogue.
        {{{"Character", "ANNA"}, {"Dialogue", "@"}, {"Action", "x"}, {"Action", "@"}, {"Action", "y"}}, {"[]", "[]"}},
        {{{"Action", "@"}, {"Action", "x"}, {"Character", "ANNA"}, {"Dialogue", "Hi @ there"}}, {"[]\r", "[] "}},
    };
    for (const Case& test : cases) {
        const std::vector<int> pictures = LoadWithPictures(test.paragraphs);
        ASSERT_EQ(pictures.size(), test.hidden.size());
        bool inDialogue = false;
        for (std::size_t i = 0; i < pictures.size(); ++i) {
            const PWRange range = PWShowHideImagesCommand::GetHiddenRange(Text(), pictures[i], inDialogue);
            EXPECT_EQ(Shown(Text(), range), test.hidden[i]) << "in case " << &test - cases << ", picture " << i;
        }
    }
}

TEST_F(ShowHideImagesTest, AHiddenPictureLeavesNoLineAndIsShownAgain) {
    Load({{"Action", "Before"}, {"Action", "After"}});
    const int withoutPicture = TopOf("After");
    LoadWithPictures({{"Action", "Before"}, {"Action", "@"}, {"Action", "After"}});
    const int withPicture = TopOf("After");
    ASSERT_GT(withPicture, withoutPicture);
    PutCaret(OffsetOf("After") - 1);

    ASSERT_TRUE(Toggle());
    EXPECT_FALSE(Text().GetShowImages());
    EXPECT_EQ(TopOf("After"), withoutPicture);
    const PWRange caret = Text().GetSelectionOffsets();
    EXPECT_TRUE(caret.start == OffsetOf("After") || caret.start == OffsetOf("Before") + 6) << caret.start;

    ASSERT_TRUE(Toggle());
    EXPECT_TRUE(Text().GetShowImages());
    EXPECT_EQ(TopOf("After"), withPicture);
    EXPECT_EQ(Shown(Text(), Text().GetWholeRange()), "Before\r[]\rAfter");
}

TEST_F(ShowHideImagesTest, HiddenPicturesTakeNoPages) {
    Paragraphs plain;
    Paragraphs pictured;
    for (int i = 0; i < 40; ++i) {
        plain.emplace_back("Action", "Line " + std::to_string(i));
        pictured.emplace_back("Action", "Line " + std::to_string(i));
        pictured.emplace_back("Action", "@");
    }
    Load(plain);
    const int plainPages = Text().CountPages();
    LoadWithPictures(pictured);
    ASSERT_GT(Text().CountPages(), plainPages);
    Toggle();
    EXPECT_EQ(Text().CountPages(), plainPages);
}

TEST_F(ShowHideImagesTest, InDialogueTheEmptyLineStays) {
    LoadWithPictures({{"Character", "ANNA"}, {"Dialogue", "@"}, {"Action", "After"}});
    const int withPicture = TopOf("After");
    ASSERT_TRUE(Toggle());
    EXPECT_LT(TopOf("After"), withPicture);
    EXPECT_GT(TopOf("After"), 12);
}

TEST_F(ShowHideImagesTest, TheMenuEntryNamesWhatItWillDoAndTheChangeIsAnnounced) {
    const auto item = std::make_shared<MenuItem>();
    PWCommandUIObject ui(item);
    EXPECT_FALSE(PWShowHideImagesCommand(nullptr).Update(ui));
    EXPECT_FALSE(item->enabled);

    LoadWithPictures({{"Action", "@"}});
    const HidingLog log;
    EXPECT_TRUE(PWShowHideImagesCommand(&Text()).Update(ui));
    EXPECT_TRUE(item->enabled);
    EXPECT_EQ(item->text, "Hide Ima&ges");
    Toggle();
    PWShowHideImagesCommand(&Text()).Update(ui);
    EXPECT_EQ(item->text, "Show Ima&ges");
    Toggle();
    EXPECT_EQ(log.carried, (std::vector<std::string>{"true", "false"}));
}

TEST_F(ShowHideImagesTest, PicturesInDualDialogueHideInTheirColumns) {
    const std::vector<int> pictures = LoadWithPictures(
        {{"Character", "ANNA"}, {"Dialogue", "Yes"}, {"Dialogue", "@"}, {"Character", "BEN"}, {"Dialogue", "No."}});
    ASSERT_EQ(pictures.size(), 1u);
    Text().InsertDualDialogue(PWRangeSpec(OffsetOf("ANNA")));
    ASSERT_TRUE(Text().IsDualDialogueAt(0));
    const auto blockHeight = [&] { return PWEmbeddedDualDialogue(&Text(), Text().GetEmbedRefAt(0)).GetSize().y; };
    const int shown = blockHeight();

    Toggle();
    const PWEmbeddedDualDialogue hidden(&Text(), Text().GetEmbedRefAt(0));
    EXPECT_FALSE(hidden.GetLeftText()->GetShowImages());
    EXPECT_LT(blockHeight(), shown);
    Toggle();
    EXPECT_EQ(blockHeight(), shown);
}

} // namespace
