#include "core/values/PWUUID.h"
#include "text/embeds/PWEmbeddedDataStore.h"
#include "xml/nodes/PWXMLAsyncNode.h"
#include "xml/nodes/text/ImageNodes.h"
#include "xml/tree/PWXML.h"
#include "xml/tree/PWXMLNodeAccess.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <atomic>
#include <stdexcept>
#include <thread>

namespace {

/// Writes one "Item" for each of its count, and can be held back or made to fail.
struct Counts {
    std::atomic<int> count = 0;
    std::atomic<bool> fails = false;
    std::atomic<bool> released = true;
    std::atomic<int> written = 0;
};

class CountingNode : public PWXMLAsyncNode<CountingNode> {
public:
    CountingNode(PWXML& xml, Counts& counts) : PWXMLAsyncNode(xml), mCounts(counts) {}
    CountingNode(PWXML& xml, const CountingNode& source) : PWXMLAsyncNode(xml), mCounts(source.mCounts) {}

    [[nodiscard]] std::string_view GetNodeName() const override { return "Counted"; }
    void ReadNode() override {}
    void WriteChildren() override {
        while (!mCounts.released)
            std::this_thread::yield();
        if (mCounts.fails)
            throw std::runtime_error("cannot");
        for (int item = 0; item < mCounts.count; ++item) {
            const PWXMLNewNode node(GetXML(), "Item");
            GetXML().SetAttribute("N", item);
        }
        ++mCounts.written;
    }

private:
    Counts& mCounts;
};

std::string Written(const std::function<void(PWXML&)>& write) {
    PWXML xml;
    xml.CreateDocument("Root");
    write(xml);
    return xml.ToString();
}

TEST(XMLAsyncNode, WritesTheSameElementEitherWay) {
    Counts counts;
    counts.count = 3;
    const std::string inPlace = Written([&](PWXML& xml) { CountingNode(xml, counts).WriteNode(); });
    EXPECT_NE(inPlace.find(R"(<Counted>)"), std::string::npos);
    EXPECT_EQ(Written([&](PWXML& xml) {
                  CountingNode node(xml, counts);
                  node.BeginAsyncWrite();
                  node.EndAsyncWrite();
              }),
              inPlace);

    counts.count = 0;
    EXPECT_NE(Written([&](PWXML& xml) { CountingNode(xml, counts).WriteNode(); }).find("<Counted/>"),
              std::string::npos);
}

TEST(XMLAsyncNode, TheElementLandsWhereTheWriteEnds) {
    Counts counts;
    counts.count = 1;
    counts.released = false;
    const std::string text = Written([&](PWXML& xml) {
        CountingNode node(xml, counts);
        node.BeginAsyncWrite();
        { const PWXMLNewNode before(xml, "Before"); }
        counts.released = true;
        node.EndAsyncWrite();
        EXPECT_EQ(xml.GetNodeName(), "Root");
    });
    EXPECT_LT(text.find("<Before/>"), text.find("<Counted>"));
}

TEST(XMLAsyncNode, WritesNothingUnlessAWriteIsJoinedWhole) {
    Counts counts;
    counts.count = 1;
    const std::string empty = Written([](PWXML&) {});
    EXPECT_EQ(Written([&](PWXML& xml) { CountingNode(xml, counts).EndAsyncWrite(); }), empty);

    counts.released = false;
    EXPECT_EQ(Written([&](PWXML& xml) {
                  CountingNode node(xml, counts);
                  node.BeginAsyncWrite();
                  counts.released = true;
              }),
              empty);
    EXPECT_EQ(counts.written, 1);

    counts.fails = true;
    EXPECT_EQ(Written([&](PWXML& xml) {
                  CountingNode node(xml, counts);
                  node.BeginAsyncWrite();
                  EXPECT_THROW(node.EndAsyncWrite(), std::runtime_error);
              }),
              empty);
}

TEST(XMLAsyncNode, ASecondWriteReplacesTheFirst) {
    Counts counts;
    counts.count = 2;
    const std::string text = Written([&](PWXML& xml) {
        CountingNode node(xml, counts);
        node.BeginAsyncWrite();
        node.BeginAsyncWrite();
        node.EndAsyncWrite();
    });
    EXPECT_EQ(counts.written, 2);
    EXPECT_EQ(text, Written([&](PWXML& xml) { CountingNode(xml, counts).WriteNode(); }));
}

TEST(XMLAsyncNode, ImagesAreTheSameFromAWorker) {
    const PWUUID id(PWUUIDTools::CreateUUID());
    PWEmbeddedDataStore::Get().Add(id, std::make_shared<PWImage>("dot.png", PWImage::Bytes{1, 2, 3, 4, 5}));
    const auto withPicture = [&](PWXML& xml) {
        const PWXMLNewNode picture(xml, "Picture");
        xml.SetAttribute("Id", id.ToString());
    };
    const std::string inPlace = Written([&](PWXML& xml) {
        withPicture(xml);
        PWXMLImagesNode(xml).WriteNode();
    });
    EXPECT_NE(inPlace.find(fmt::format(R"(<Image Id="{}" Length="8" Path="dot.png">)", id.ToString())),
              std::string::npos);
    EXPECT_EQ(Written([&](PWXML& xml) {
                  withPicture(xml);
                  PWXMLImagesNode images(xml);
                  images.BeginAsyncWrite();
                  images.EndAsyncWrite();
              }),
              inPlace);
}

} // namespace
