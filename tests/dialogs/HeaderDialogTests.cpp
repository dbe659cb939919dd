#include "dialogs/header/PWHeaderDialog.h"
#include "tests/xml/support/XMLDocumentTest.h"
#include "text/pages/PWMultiPageText.h"

#include <gmock/gmock.h>

namespace {

using testing::HasSubstr;
using testing::Not;

/// The dialog's texts without its window.
class HeaderEditing : public PWHeaderDialog {
public:
    using PWHeaderDialog::PWHeaderDialog;

protected:
    void RefreshActiveEditor(const PWTextEvent& /*event*/) override {}
};

class HeaderDialogTexts : public XMLDocumentTest {
protected:
    void OpenWithKeptData() {
        Open(R"(<HeaderAndFooter><Header><Paragraph><Text>abc</Text>
            <UserParagraphData><Cue Offset="2">first</Cue></UserParagraphData></Paragraph>
            <Paragraph><Text>gone</Text><UserParagraphData><Cue>second</Cue></UserParagraphData></Paragraph>
            <Paragraph><Text>last</Text><UserParagraphData><Cue Offset="1">third</Cue></UserParagraphData></Paragraph>
            </Header><Footer><Paragraph><Text>foot</Text><UserParagraphData><Mark/></UserParagraphData></Paragraph>
            </Footer></HeaderAndFooter>)");
    }
};

TEST_F(HeaderDialogTexts, AHeaderEditedAndStoredKeepsTheDataOfEveryParagraphLeftAndTheFootersToo) {
    OpenWithKeptData();
    {
        HeaderEditing dialog(document->GetSharedText());
        PWStyledText& header = *dialog.GetEditText(PWHeaderDialog::kHeader);
        ASSERT_EQ(header.GetText(PWDocumentRangeSpec()), "abc\rgone\rlast");
        header.InsertTextAt("1. ", PWRangeSpec(0));
        header.RemoveRange(PWRange(6, 11));
        ASSERT_EQ(header.GetText(PWDocumentRangeSpec()), "1. abc\rlast");
        dialog.ApplyTexts();
        // What the dialog's copy does afterwards is its own.
        header.InsertTextAt("xx", PWRangeSpec(0));
    }
    for (int round = 0; round < 2; ++round) {
        const std::string saved = Saved();
        EXPECT_THAT(saved, HasSubstr("1. abc</Text>\n        <UserParagraphData>\n          <Cue Offset=\"5\">first</Cue>"));
        EXPECT_THAT(saved, HasSubstr("last</Text>\n        <UserParagraphData>\n          <Cue Offset=\"1\">third</Cue>"));
        EXPECT_THAT(saved, HasSubstr("foot</Text>\n        <UserParagraphData>\n          <Mark/>"));
        EXPECT_THAT(saved, Not(HasSubstr("second")));
        Reopen();
    }
}

TEST_F(HeaderDialogTexts, EditsThatAreNotStoredMoveNoneOfTheStoredOffsets) {
    OpenWithKeptData();
    const std::string before = Saved();
    {
        HeaderEditing dialog(document->GetSharedText());
        dialog.GetEditText(PWHeaderDialog::kHeader)->InsertTextAt("1. ", PWRangeSpec(0));
        dialog.GetEditText(PWHeaderDialog::kFooter)->RemoveRange(PWDocumentRangeSpec());
    }
    EXPECT_EQ(Saved(), before);
}

} // namespace
