#include "tests/xml/support/XMLDocumentTest.h"

#include "core/errors/PWException.h"
#include "platform/files/PWFile.h"
#include "script/text/PWSPParagraphDataMgr.h"
#include "script/text/PWSPParagraphRun.h"
#include "tests/core/support/NotificationLog.h"
#include "tests/editing/support/MenuItem.h"
#include "tests/xml/support/DecimalComma.h"
#include "xml/document/PWXMLDocumentFactory.h"
#include "xml/saving/PWXMLFormat.h"

#include <fmt/format.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sys/resource.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

std::string Repeat(std::string_view text, int count) {
    std::string repeated;
    while (count-- > 0)
        repeated += text;
    return repeated;
}

/// Ten levels of ten references each. `sigil` and `reference` make them general or parameter entities.
std::string NestedEntities(std::string_view sigil, std::string_view reference, std::string_view innermost) {
    std::string declarations = fmt::format("<!ENTITY {} e0 '{}'>", sigil, innermost);
    for (int level = 1; level < 10; ++level)
        declarations +=
            fmt::format("<!ENTITY {} e{} '{}'>", sigil, level, Repeat(fmt::format("{}e{};", reference, level - 1), 10));
    return declarations;
}

void LimitFileSize(rlim_t bytes) {
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = std::min(bytes, limit.rlim_max);
    setrlimit(RLIMIT_FSIZE, &limit);
}

class XMLFile : public XMLDocumentTest {
protected:
    XMLFile() {
        Load(GenerateScreenplay(2));
        document->SaveToFile(file);
        before = folder.Read(kName);
        TypeKeys(Text(), "More ");
    }

    void ExpectSaveToFail() {
        EXPECT_THROW(document->SaveToFile(file), PWFileException);
        EXPECT_TRUE(document->IsModified());
        EXPECT_EQ(folder.Read(kName), before);
        EXPECT_EQ(folder.List(), std::vector<std::string>{kName});
    }

    static constexpr char kName[] = "script.pwx";
    PWFile file{PWFileSpec(folder.Path(kName))};
    std::string before;
};

} // namespace

TEST_F(XMLFile, WhatIsNoDocumentIsRefusedAndChangesNothing) {
    const auto withDoctype = [](const std::string& declarations, const std::string& body) {
        return "<!DOCTYPE Penwick [" + declarations + "]>" + MakeScriptXML(body);
    };
    const std::string refused[] = {
        "",
        before.substr(0, before.size() / 2),
        std::string("\0\xFF\x01 binary", 10),
        "<html Version='6' DocumentType='Script'/>",
        "<Penwick Version='6' DocumentType='script'/>",
        "<Penwick DocumentType='Script'/>",
        "<?xml version='1.0' encoding='unheard-of'?>" + MakeScriptXML(""),
        MakeScriptXML("", 0),
        MakeScriptXML(Repeat("<Content>", 100'000) + Repeat("</Content>", 100'000)),
        withDoctype(NestedEntities("", "&", "lol"), "&e9;"),
        withDoctype(NestedEntities("", "&", "lol") + "<!ATTLIST Penwick A CDATA '&e9;'>", ""),
        withDoctype(NestedEntities("%", "&#37;", "<!-- -->") + "%e9;", ""),
        withDoctype("<!ENTITY e '" + Repeat("x", 100'000) + "'>", Repeat("&e;", 900)),
        withDoctype("<!ATTLIST A B CDATA '" + Repeat("x", 100'000) + "'>", Repeat("<A/>", 100'000)),
        withDoctype("<!ELEMENT A " + Repeat("(", 100'000) + "B" + Repeat(")", 100'000) + ">", "<"),
    };
    const std::string state = Saved();
    for (const std::string& bytes : refused)
        EXPECT_FALSE(document->ReadXMLFile(PWFile(PWFileSpec(folder.Write("bad.pwx", bytes))))) << bytes.substr(0, 80);
    EXPECT_FALSE(document->ReadXMLFile(PWFile(PWFileSpec(folder.Path("missing.pwx")))));
    EXPECT_EQ(Saved(), state);
    EXPECT_TRUE(document->IsModified());
}

TEST_F(XMLFile, ANewerVersionOpensWithAWarning) {
    Open("<Content><Paragraph><Text>Soon</Text></Paragraph></Content>", 7);
    EXPECT_EQ(platform.dialogs->messages.size(), 1U);
    EXPECT_EQ(Dump(), (Paragraphs{{"Action", "Soon"}}));
}

TEST_F(XMLFile, AFullDiskLeavesTheOldFile) {
    const auto handler = std::signal(SIGXFSZ, SIG_IGN);
    LimitFileSize(before.size() / 2);
    ExpectSaveToFail();
    LimitFileSize(RLIM_INFINITY);
    std::signal(SIGXFSZ, handler);
}

TEST_F(XMLFile, AReadOnlyFolderLeavesTheOldFile) {
    fs::permissions(folder.Path(), fs::perms::owner_write, fs::perm_options::remove);
    {
        // No folder is read-only to root. For anyone else these calls change nothing.
        constexpr uid_t kNobody = 65534;
        const PWScopedHandler asNobody([] { std::ignore = seteuid(kNobody); }, [] { std::ignore = seteuid(getuid()); });
        EXPECT_THROW(document->SaveToFile(file), PWFileException);
    }
    EXPECT_TRUE(document->IsModified());
    EXPECT_EQ(folder.Read(kName), before);
    fs::permissions(folder.Path(), fs::perms::owner_write, fs::perm_options::add);
}

TEST_F(XMLFile, ADocumentThatCannotBeSerialisedLeavesTheOldFile) {
    struct Unwritable : PWXMLUserDataItem {
        std::string ToXML() const override { throw PWFileException("No text"); }
    };
    document->GetUserDataCollection().Append(std::make_shared<Unwritable>());
    ExpectSaveToFail();
}

TEST_F(XMLFile, ASaveThatIsKilledLeavesTheOldFile) {
    GTEST_FLAG_SET(death_test_style, "fast");
    for (const std::size_t written : {std::size_t{0}, before.size() / 2, before.size() - 1}) {
        const auto save = [&] {
            std::signal(SIGXFSZ, [](int) { std::raise(SIGKILL); });
            LimitFileSize(written);
            document->SaveToFile(file);
        };
        EXPECT_EXIT(save(), testing::KilledBySignal(SIGKILL), "");
        EXPECT_EQ(folder.Read(kName), before);
    }
}

TEST_F(XMLFile, SavingFollowsALinkAndKeepsPermissions) {
    const fs::perms permissions = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read;
    fs::permissions(file.GetFullPath(), permissions);
    fs::create_symlink(kName, folder.Path("link.pwx"));

    EXPECT_TRUE(
        document->GetSaveAsFormats().at(0).SaveIfEnabled(*document, PWFileSpec(folder.Path("link.pwx")), false));
    EXPECT_TRUE(fs::is_symlink(folder.Path("link.pwx")));
    EXPECT_EQ(fs::status(file.GetFullPath()).permissions(), permissions);
    EXPECT_EQ(DumpScript(*OpenScript(folder.Read(kName))->GetScript()), Dump());
    EXPECT_EQ(document->GetTitle(), "link.pwx");
    EXPECT_FALSE(document->IsModified());
}

TEST_F(XMLFile, ATemplateIsACopy) {
    const PWFileSpec copy(folder.Path("copy.pwxt"));
    EXPECT_TRUE(document->GetExportFormats().at(0).SaveIfEnabled(*document, copy, true));
    EXPECT_TRUE(PWXMLDocumentFactory::IsTemplateFile(PWFile(copy)));
    EXPECT_FALSE(PWXMLDocumentFactory::IsTemplateFile(file));
    EXPECT_TRUE(document->IsModified());
    EXPECT_TRUE(document->GetFileSpec().IsEmpty());

    EXPECT_THROW(PWPenwickTemplateFormat().Save(*document, PWFileSpec(folder.Path("no/such.pwxt")), true),
                 PWFileException);
    EXPECT_FALSE(document->IsTemplate());
}

TEST_F(XMLFile, SaveIsOfferedWhileThereIsSomethingToSave) {
    const auto isEnabled = [&](CommandId id) {
        return MenuItem::After(id, [&](PWCommandUIObject& ui) { return document->UpdateCommand(ui); }).enabled;
    };
    document->SetModified(false);
    EXPECT_TRUE(isEnabled(CommandId::Save));
    document->SetFileSpec(file.GetFileSpec());
    EXPECT_FALSE(isEnabled(CommandId::Save));
    document->SetModified(true);
    EXPECT_TRUE(isEnabled(CommandId::Save) && isEnabled(CommandId::SaveAs));
    document->SetSecurity(true);
    EXPECT_FALSE(isEnabled(CommandId::Save) || isEnabled(CommandId::SaveAs));
}

TEST_F(XMLFile, ADecimalCommaNeverReachesTheFile) {
    const std::string expected = SaveToString(*OpenScript(before));

    const DecimalComma comma;
    EXPECT_EQ(SaveToString(*OpenScript(before)), expected);
}

TEST_F(XMLFile, ASaveDropsTheParagraphRunsThatCarryNothingAndWritesWhatTheyWouldHave) {
    PWSPParagraphDataMgr& runs = Text().GetParagraphRuns();
    // A run made for a paragraph and given nothing, beside one that carries a colour.
    Text().SetParagraphColor(PWColor(0xFFFF, 0, 0), PWRangeSpec(0, 0));
    (void)runs.CreateRun(PWTextPosition(Text().GetParagraphRange(0).end + 1));
    const int count = runs.GetRunCount();
    const std::string expected = Saved();

    const std::string backup = document->Backup();
    EXPECT_EQ(runs.GetRunCount(), count) << "a backup, which a crash may be writing, only reads the text";
    std::ifstream written(backup, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(written), {}), expected);

    NotificationLog changes({notifications::kParagraphRunsChanged});
    document->SaveToFile(file);
    EXPECT_EQ(runs.GetRunCount(), count - 1);
    EXPECT_EQ(changes.Count(notifications::kParagraphRunsChanged), 1);
    EXPECT_EQ(folder.Read(kName), expected) << "the file is the same";
    const auto* first = dynamic_cast<const PWSPParagraphRun*>(runs.FindData(PWTextPosition(0)));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetColor(), PWColor(0xFFFF, 0, 0));

    changes.names.clear();
    document->SaveToFile(file);
    EXPECT_EQ(runs.GetRunCount(), count - 1);
    EXPECT_EQ(changes.Count(notifications::kParagraphRunsChanged), 0) << "nothing more to drop";
}
