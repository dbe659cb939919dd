#include "core/json/PWJSONDocument.h"

#include <gtest/gtest.h>

using enum PWJSONValueType;

TEST(JSON, FindsTheFirstMemberAtAnyDepth) {
    const PWJSONDocument document(R"({"a":[{"b":1}],"b":2,"big":3000000000,"s":"é"})");
    EXPECT_EQ(document.GetValue("b").value, PWJSONValue(1));
    EXPECT_EQ(document.GetValue("big").type, None);
    EXPECT_EQ(document.GetString("a"), R"([{"b":1}])");
    EXPECT_EQ(document.GetString("s"), "é");
}

TEST(JSON, BuildsADocument) {
    const PWJSONDocument empty;
    PWJSONDocument document;
    document.SetMember("n", Int, 1);
    document.SetMember("o", Object, "[1, 2]");
    document.SetMember("d", Document, &empty);
    document.SetExistingMember("n", String, "x");
    document.SetExistingMember("missing", Bool, true);
    document.AppendString("list", "\"");
    document.AppendJSONText("list", "{");
    document.AppendJSONText("n", "1");
    EXPECT_EQ(document.ToString(), R"({"n":"x","o":[1,2],"d":"{}","list":["\"",null]})");
}

TEST(JSON, WalksPaths) {
    const PWJSONDocument document(R"({"v":[{"a":1,"b":2},{"a":3}]})");
    const auto names = [&](const std::string& path, bool goOn) {
        std::string visited;
        document.ForEachAtPath(path, [&](const PWJSONField& field) {
            visited += field.name;
            return goOn;
        });
        return visited;
    };
    EXPECT_EQ(names("v.*.*", true), "aba");
    EXPECT_EQ(names("v.*.*", false), "a");
    EXPECT_EQ(names("v.*", true), "**");
    EXPECT_EQ(names("v.0.b", true), "b");
    EXPECT_EQ(names("v.2.a", true), "");
}

TEST(JSON, UnexpectedTypesAndDepthsFindNothing) {
    EXPECT_EQ(PWJSONDocument(R"({"error":7})").GetString("error"), "");
    PWJSONDocument array("[1]");
    EXPECT_FALSE(array.HasMember("a"));
    array.SetMember("a", Int, 1);
    array.AppendString("a", "b");
    EXPECT_EQ(array.ToString(), "[1]");

    const std::string opening(1'000'000, '[');
    EXPECT_FALSE(PWJSONDocument(opening + std::string(opening.size(), ']')).IsValid());
    EXPECT_TRUE(PWJSONDocument("[\"\\\"" + opening + "\"]").IsValid());
}
