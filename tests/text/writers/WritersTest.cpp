#include "core/color/PWColorUtils.h"
#include "core/streams/PWIStream.h"
#include "core/streams/PWMemObject.h"
#include "core/streams/PWOStream.h"
#include "platform/prefs/PWPreference.h"
#include "platform/prefs/PWPreferencesFactory.h"
#include "tests/platform/support/ScopedPreferences.h"
#include "text/writers/PWChangeTracker.h"
#include "text/writers/PWWriterMarkupTable.h"

#include <gtest/gtest.h>

namespace {

class WritersTest : public testing::Test, public PWChangeTracker {
protected:
    WritersTest() { PWWriter::ForgetCurrentWriter(); }
    ~WritersTest() override { PWWriter::ForgetCurrentWriter(); }

    PWWriterManager& GetWriterManager() override { return writers; }
    const PWWriterManager& GetWriterManager() const override { return writers; }

    ScopedPreferences preferences;
    PWWriterManager writers{this};
};

TEST_F(WritersTest, TheFirstWriterIsTheAccountInBlueAndKeepsANewIdentifier) {
    const PWWriter& writer = PWWriter::GetCurrentWriter();
    EXPECT_EQ(writer.GetName(), PWPreferencesFactory::GetInstance()->GetUserName());
    EXPECT_EQ(writer.GetColor(), PWColor(25443, 42919, 61423));
    EXPECT_FALSE(writer.GetID().empty());
    EXPECT_EQ(PWPreference().Get("Writer ID", std::string()), writer.GetID());

    // The same writer comes back however often it is asked for afresh.
    PWWriter::ForgetCurrentWriter();
    EXPECT_EQ(PWWriter::GetCurrentWriter().GetID(), writer.GetID());
}

TEST_F(WritersTest, AnEmptyStoredIdentifierIsReplacedByANewOne) {
    PWPreference().Save("Writer ID", std::string());
    const std::string id = PWWriter::GetCurrentWriter().GetID();
    EXPECT_FALSE(id.empty());
    EXPECT_EQ(PWPreference().Get("Writer ID", std::string()), id);
}

TEST_F(WritersTest, RenamingKeepsTheIdentifierAndReachesOpenDocuments) {
    const std::string id = PWWriter::GetCurrentWriter().GetID();
    writers.AddWriter({"Other", palette::kRed, "other"});
    SetTrackingState(TrackingState::On);
    PWWriter::SetCurrentWriter("Ida", palette::kMint);
    EXPECT_EQ(writers.GetWriter(2).GetName(), "Ida");

    PWWriter::ForgetCurrentWriter();
    EXPECT_EQ(PWWriter::GetCurrentWriter().GetID(), id);
    EXPECT_EQ(PWWriter::GetCurrentWriter().GetColor(), palette::kMint);
}

TEST_F(WritersTest, TheCurrentNumberFollowsTheTrackingState) {
    EXPECT_EQ(writers.GetCurrentWriterIndex(), kUnlistedWriter);
    SetTrackingState(TrackingState::On);
    SuspendTracking(true);
    SuspendTracking(true);
    SuspendTracking(false);
    EXPECT_EQ(writers.GetCurrentWriterIndex(), kNoWriter);
    SuspendTracking(false);
    EXPECT_EQ(writers.GetCurrentWriterIndex(), 1);
}

TEST_F(WritersTest, ListsAndMarkupCarryTheIdentifiers) {
    PWMemObject memory;
    PWOStream out(memory);
    PWWriter::WriteList(out, {{"Zoë", palette::kPink, "z"}});
    PWIStream in(memory);
    std::vector<PWWriter> read;
    PWWriter::ReadList(in, read);
    writers.SetWriters(read);
    EXPECT_EQ(writers.GetWriter(1).GetColor(), palette::kPink);

    PWWriterMarkupTable table;
    const auto writerOf = [&](WriterNumber number) {
        return table.Find(PWUUID(table.AddMarkup(PWWriterMarkupTable::kTextAdded, number, *this)))->writerID;
    };
    EXPECT_EQ(writerOf(1), "z");
    EXPECT_EQ(writerOf(0), "");
    EXPECT_EQ(writerOf(2), "");

    // Each markup gets a fresh random identifier, recorded while identifiers are tracked, so that two documents'
    // markups never share one.
    PWUUIDTools::SetTracking(true, true);
    const std::string first = table.AddMarkup(PWWriterMarkupTable::kTextAdded, 1, *this);
    const std::string second = table.AddMarkup(PWWriterMarkupTable::kTextDeleted, 1, *this);
    ASSERT_EQ(PWUUIDTools::GetTrackedUUIDCount(), 2);
    EXPECT_EQ(PWUUIDTools::GetTrackedUUID(0).ToString(), first);
    EXPECT_EQ(PWUUIDTools::GetTrackedUUID(1).ToString(), second);
    PWUUIDTools::SetTracking(false, true);
    EXPECT_NE(first.substr(0, 24), second.substr(0, 24));
}

} // namespace
