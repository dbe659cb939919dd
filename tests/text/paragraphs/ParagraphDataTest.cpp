#include "core/streams/PWIStream.h"
#include "core/streams/PWMemObject.h"
#include "core/streams/PWOStream.h"
#include "tests/core/support/NotificationLog.h"
#include "tests/text/support/PagedTextTest.h"
#include "text/paragraphs/PWParagraphDataMgr.h"
#include "text/paragraphs/PWXMLUserDataCollection.h"
#include "text/styled/PWStyledTextDelegate.h"

#include <random>

namespace {

struct NamedRun : PWAbstractParagraphRun {
    void SetRange(const PWRange& range) override {
        ++moves;
        PWAbstractParagraphRun::SetRange(range);
    }

    char name = '?';
    static inline int moves = 0;
};

class ParagraphDataTest : public PagedTextTest {
protected:
    ParagraphDataTest() { text->SetParagraphDataMgr(data); }

    /// Gives each paragraph that starts with a capital a run of that name.
    void Start(std::string_view content) {
        data->SetRuns({});
        SetContent(content);
        for (int offset = 0; offset < text->GetLength(); offset = text->GetParagraphRange(offset).end) {
            if (std::isupper(content[offset]))
                data->CreateRun(PWTextPosition(offset)).name = content[offset];
        }
    }

    /// Each run's name, then the text that its range covers.
    [[nodiscard]] std::string Runs() const {
        std::string described;
        for (const NamedRun& run : data->GetRuns())
            described += fmt::format("<{}:{}>", run.name, text->GetText(run.GetRange()));
        return described;
    }

    std::shared_ptr<PWParagraphDataMgr<NamedRun>> data = std::make_shared<PWParagraphDataMgr<NamedRun>>();
};

TEST_F(ParagraphDataTest, DataStaysWithItsParagraph) {
    const struct {
        PWRange replaced;
        const char* inserted;
        const char* expected;
    } cases[] = {
        {{1, 1}, "x", "<A:Axa\r><B:Bb\r><C:Cc>"},
        {{3, 3}, "x\r", "<A:Aa\r><B:Bb\r><C:Cc>"},
        {{4, 4}, "x\ry\rz", "<A:Aa\r><B:Bx\r><C:Cc>"},
        {{7, 7}, "x\ry", "<A:Aa\r><B:Bb\r><C:Cc>"},
        {{11, 11}, "x", "<A:Aa\r><B:Bb\r><C:Ccx>"},
        {{3, 6}, "", "<A:Aa\r><C:Cc>"},
        {{1, 4}, "", "<A:Ab\r><C:Cc>"},
        {{8, 9}, "", "<A:Aa\r><B:Bb\r><C:--Cc>"},
        {{9, 11}, "", "<A:Aa\r><B:Bb\r><C:>"},
    };
    for (const auto& [replaced, inserted, expected] : cases) {
        Start("Aa\rBb\r--\rCc");
        text->SetText(inserted, replaced);
        EXPECT_EQ(Runs(), expected) << replaced.start << ".." << replaced.end;
    }
}

/// Writes down each change that its paragraph's data is told of, as change@position/paragraph length.
struct ChangeLog : PWXMLUserDataItem {
    void AdjustOffsets(int change, int position, int paragraphLength) override {
        told += fmt::format("{}@{}/{} ", change, position, paragraphLength);
    }
    std::string told;
};

TEST_F(ParagraphDataTest, DataHearsOfADeletionOnlyWhenItReachesItsParagraph) {
    const struct {
        PWRange deleted;
        const char* told;
        const char* expected;
    } cases[] = {
        // The line before, with its mark: the paragraph's own text is untouched.
        {{3, 8}, "", "<A:Aa\r><B:Bbcd\r><C:Cc>"},
        {{9, 11}, "-2@1/3 ", "<A:Aa\r><B:Bd\r><C:Cc>"},
        {{8, 10}, "-2@0/3 ", "<A:Aa\r><B:cd\r><C:Cc>"},
        // From the paragraph before into this one: the data follows into the joined paragraph.
        {{5, 10}, "-5@2/5 ", "<A:Aa\r><B:gocd\r><C:Cc>"},
        {{3, 13}, "", "<A:Aa\r><C:Cc>"},
        // From the paragraph after: this one ends where the deletion starts, and lost nothing.
        {{13, 14}, "", "<A:Aa\r><B:Bbcd\r><C:c>"},
    };
    for (const auto& [deleted, told, expected] : cases) {
        Start("Aa\rgone\rBbcd\rCc");
        const auto log = std::make_shared<ChangeLog>();
        data->FindRun(PWTextPosition(8))->GetUserDataCollection().Append(log);
        text->RemoveRange(PWRangeSpec(deleted.start, deleted.end));
        EXPECT_EQ(log->told, told) << deleted.start << ".." << deleted.end;
        EXPECT_EQ(Runs(), expected) << deleted.start << ".." << deleted.end;
    }
}

TEST_F(ParagraphDataTest, ARunMarkedChangedSurvivesOneDeletion) {
    Start("Aa\rBb\r--\rCc");
    const NotificationLog log{notifications::kParagraphRunsChanged};
    data->FindRun(PWTextPosition(3))->SetChanged(true);
    text->RemoveRange(PWRangeSpec(3, 6));
    EXPECT_EQ(Runs(), "<A:Aa\r><B:--\r><C:Cc>");
    EXPECT_TRUE(log.names.empty());
    text->RemoveRange(PWRangeSpec(3, 6));
    EXPECT_EQ(Runs(), "<A:Aa\r><C:Cc>");
    EXPECT_EQ(log.names.size(), 1u);
}

TEST_F(ParagraphDataTest, TheTextsDelegateDecidesWhichRunsGo) {
    Start("Aa\rBb\rCc");
    std::string gone;
    const auto delegate = std::make_shared<PWStyledTextDelegate>();
    delegate->removesRun = [](const PWAbstractParagraphRun& run, int, const PWRange& deleted) {
        return run.GetRange().start == deleted.start;
    };
    delegate->willRemoveRun = [&](PWAbstractParagraphRun& run, int, const PWRange&) {
        gone += static_cast<NamedRun&>(run).name;
    };
    text->SetDelegate(delegate);
    text->RemoveRange(PWRangeSpec(3, 4));
    EXPECT_EQ(gone, "B");
    EXPECT_EQ(Runs(), "<A:Aa\r><C:Cc>");
}

TEST_F(ParagraphDataTest, AKeyMovesOnlyAFewRunsHoweverManyFollow) {
    std::string content;
    for (int paragraph = 0; paragraph < 2000; ++paragraph)
        content += "Aa\r";
    Start(content);
    Select(1, 1);
    Type("x");
    NamedRun::moves = 0;
    Type("y");
    Press(KeyCode::Backspace);
    EXPECT_LT(NamedRun::moves, 100);
    EXPECT_EQ(data->GetRunAt(1999)->GetRange(), PWRange(5998, 6001));
}

TEST_F(ParagraphDataTest, RunsFitTheirParagraphsThroughRandomEdits) {
    std::mt19937 random(7);
    const auto upTo = [&](int most) { return std::uniform_int_distribution(0, most)(random); };
    for (int step = 0; step < 3000; ++step) {
        const int at = upTo(text->GetLength());
        const int action = upTo(3);
        if (action == 0)
            text->RemoveRange(PWRangeSpec(at, std::min(at + upTo(6), text->GetLength())));
        else if (action == 1)
            data->CreateRun(PWTextPosition(at));
        else
            text->InsertTextAt(std::string_view("ab\r\rc").substr(upTo(4), 1 + upTo(2)), PWRangeSpec(at));
        if (step % 20 != 0)
            continue;
        int previousStart = -1;
        for (const NamedRun& run : data->GetRuns()) {
            ASSERT_EQ(run.GetRange(), text->GetParagraphRange(run.GetRange().start)) << step;
            ASSERT_GT(run.GetRange().start, previousStart) << step;
            previousStart = run.GetRange().start;
        }
    }
}

TEST(UserDataCollection, EachItemTravelsAsItsOwnLengthAndTextInOrder) {
    using namespace std::string_literals;
    const auto bytesOf = [](const PWXMLUserDataCollection& collection) {
        PWMemObject memory;
        PWOStream out(memory);
        collection.Write(out);
        return std::string(memory.GetBytes());
    };
    EXPECT_EQ(bytesOf(PWXMLUserDataCollection()), "\0\0\0\0"s);

    const std::string longItem = "<A>" + std::string(293, 'x') + "</A>";
    PWXMLUserDataCollection kept;
    for (const std::string& xml : {longItem, std::string(), "<B/>"s})
        kept.Append(std::make_shared<PWXMLUserDataItem>(xml));
    const std::string bytes = bytesOf(kept);
    EXPECT_EQ(bytes, "\0\0\0\3"s + "\0\0\x01\x2C"s + longItem + "\0\0\0\0"s + "\0\0\0\4<B/>"s);

    PWMemObject memory;
    PWOStream(memory).WriteBytes(bytes);
    PWXMLUserDataCollection read;
    PWIStream in(memory);
    read.Read(in);
    std::vector<std::string> texts;
    for (const PWXMLUserDataCollection::Item& item : read)
        texts.push_back(item->ToXML());
    EXPECT_EQ(texts, (std::vector<std::string>{longItem, "", "<B/>"}));
}

} // namespace
