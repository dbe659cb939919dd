#include "document/PWSPDocument.h"

#include "core/errors/PWException.h"
#include "core/messaging/PWNotificationCenter.h"
#include "core/streams/PWMemObject.h"
#include "core/streams/PWOStream.h"
#include "core/styles/PWTabStop.h"
#include "document/PWDocumentCodec.h"
#include "document/PWRTDocument.h"
#include "document/PWTitlePageUtils.h"
#include "platform/files/PWFile.h"
#include "platform/print/PWPrintAreaInfo.h"
#include "script/ScriptNotifications.h"
#include "script/text/PWSPText.h"
#include "tests/script/support/ScriptFixture.h"
#include "text/pages/PWHeaderFields.h"
#include "text/pages/PWHeaderMgr.h"

namespace {

constexpr PWTicks kLongPause = 30'000;

class GeneratedScript : public PWDocumentReader {
public:
    explicit GeneratedScript(int version) : mVersion(version) {}

    bool IsScript() const override { return true; }
    int GetVersion() const override { return mVersion; }
    void Read(PWDocument& document, const std::string&) override {
        FillScript(*dynamic_cast<PWSPDocument&>(document).GetScript(), GenerateScreenplay(3));
    }

private:
    int mVersion;
};

struct NamedFormat : PWSaveAsFormatImp {
    NamedFormat(std::string extension, std::string description)
        : extension(std::move(extension)), description(std::move(description)) {}
    std::string GetExtension() const override { return extension; }
    std::string GetDescription() const override { return description; }
    bool Save(PWDocument&, const PWFileSpec&, bool) override { return false; }

    std::string extension;
    std::string description;
};

struct FakeCodec : PWDocumentCodec {
    std::unique_ptr<PWDocumentReader> Parse(const PWFile&) override {
        return std::make_unique<GeneratedScript>(version);
    }
    void Write(PWDocument& document, const PWFile&) override {
        EXPECT_FALSE(document.CanClose());
        if (diskIsFull)
            throw PWDiskFullException(ENOSPC);
    }
    std::vector<PWSaveAsFormat> GetSaveAsFormats(const PWDocument&) override { return {}; }
    std::vector<PWSaveAsFormat> GetExportFormats(const PWDocument&) override { return exportFormats; }

    std::vector<PWSaveAsFormat> exportFormats;
    int version = PWDocumentReader::kCurrentVersion;
    bool diskIsFull = false;
};

class Documents : public testing::Test {
protected:
    FakePlatform platform;
    ScopedPreferences preferences;
    DrivenScheduler scheduler;
    ScopedFake<PWDocumentCodec, FakeCodec> codec;
    const PWFile file{PWFileSpec("/nowhere/Draft.pwx")};
    std::shared_ptr<PWSPDocument> document = std::make_shared<PWSPDocument>();
};

TEST_F(Documents, ABeatBoardIsExportedAsPDFAlone) {
    EXPECT_TRUE(document->GetPDFFormats().empty());

    for (const auto& [extension, description] : {std::pair{"txt", "Plain Text"}, {"pdf", "PDF"}, {"html", "HTML"}})
        codec->exportFormats.emplace_back(std::make_shared<NamedFormat>(extension, description));
    const std::vector<PWSaveAsFormat> formats = document->GetPDFFormats();
    ASSERT_EQ(formats.size(), 1U);
    EXPECT_EQ(formats[0].GetDescription(), "PDF");
}

TEST_F(Documents, NumberTheTitlePagesApartFromTheScript) {
    EXPECT_EQ(document->GetTitlePage()->FormatNumberLabel(0), "i");
    EXPECT_EQ(document->GetTitlePage()->FormatNumberLabel(3), "iv");
    EXPECT_EQ(document->GetTitlePage()->ParseNumberLabel("ii"), 1);
    EXPECT_LT(document->GetTitlePage()->ParseNumberLabel("2"), 0);
    EXPECT_EQ(document->GetSharedText()->FormatNumberLabel(0), "1");
}

TEST_F(Documents, TakeCardsOfTheBoardsIntoTheScriptAndTheTitlePageAlone) {
    const std::list<std::string> plain{datatypes::kScrap, datatypes::kFileDrop, datatypes::kRichText,
                                       datatypes::kUnicodeText};
    EXPECT_EQ(PWStyledText().GetAcceptedDataTypes(), plain);
    std::list<std::string> withCards = plain;
    withCards.emplace_back(datatypes::kBoardItems);
    EXPECT_EQ(document->GetScript()->GetText()->GetAcceptedDataTypes(), withCards);
    EXPECT_EQ(document->GetTitlePage()->GetAcceptedDataTypes(), withCards);
}

TEST_F(Documents, ANewScriptIsReadyForItsFirstHeadingAndHasNothingToSave) {
    document->InitializeNew();
    scheduler.Advance(kLongPause);
    EXPECT_FALSE(document->IsModified());
    EXPECT_FALSE(document->CanUndo());
    EXPECT_TRUE(scheduler.IsAsleep());

    TypeKeys(*document->GetText(), "later");
    EXPECT_EQ(document->GetScript()->GetScene(0).GetHeadingText(), "LATER");
    EXPECT_TRUE(document->IsModified());
    EXPECT_EQ(document->GetElementHint(), "[Tab] Action   [Enter] Action   [Ctrl] hold for Elements");
}

TEST_F(Documents, AKeyOnACardOfItsOwnBoardsIsAnEditAndOneOnAnothersIsNot) {
    document->InitializeNew();
    const auto other = std::make_shared<PWSPDocument>();
    other->InitializeNew();
    pw::Notifications().PostGenericNotification(notifications::kBeatBoardWasEdited, other->GetScript());
    EXPECT_FALSE(document->IsModified());
    EXPECT_TRUE(other->IsModified());
    pw::Notifications().PostGenericNotification(notifications::kBeatBoardWasEdited, document->GetScript());
    EXPECT_TRUE(document->IsModified());
}

TEST_F(Documents, OnlyAnOlderFileIsModifiedByOpeningAndOnlyANewerOneWarns) {
    for (const int version : {5, 6, 7}) {
        document = std::make_shared<PWSPDocument>();
        codec->version = version;
        ASSERT_TRUE(document->ReadXMLFile(file));
        scheduler.Advance(kLongPause);
        EXPECT_EQ(document->IsModified(), version == 5);
        EXPECT_EQ(platform.dialogs->messages.size(), version == 7 ? 1U : 0U);
        EXPECT_TRUE(document->GetScript()->IsLoaded());
    }
    EXPECT_FALSE(PWRTDocument().ReadXMLFile(file));
}

TEST_F(Documents, StayModifiedUntilTheyAreReallySaved) {
    document->ReadXMLFile(file);
    TypeKeys(*document->GetText(), "x");
    document->SaveToFile(file, true);
    EXPECT_TRUE(document->IsModified());

    codec->diskIsFull = true;
    EXPECT_THROW(document->SaveToFile(file), PWDiskFullException);
    EXPECT_TRUE(document->IsModified());
    EXPECT_TRUE(document->CanClose());

    codec->diskIsFull = false;
    document->SaveToFile(file);
    scheduler.Advance(kLongPause);
    EXPECT_FALSE(document->IsModified());
    document->Undo();
    EXPECT_TRUE(document->IsModified());
}

TEST_F(Documents, ASecuredOneTakesNoKeysAndIsNotSaved) {
    document->InitializeNew();
    document->SetSecurity(true);
    TypeKeys(*document->GetText(), "x");
    EXPECT_EQ(document->GetText()->GetLength(), 0);
    EXPECT_THROW(document->SaveToFile(file), PWFileException);
}

TEST_F(Documents, AnEditInTheTitlePagesWindowIsTheScriptsToSave) {
    document->InitializeNew();
    for (int opening = 0; opening < 2; ++opening) {
        document->SetModified(false);
        PWRTDocument window(nullptr, document->GetTitlePage());
        TypeKeys(*window.GetText(), "x");
        EXPECT_TRUE(window.CanUndo());
        EXPECT_TRUE(document->IsModified());
    }
    EXPECT_FALSE(document->CanUndo());
}

TEST_F(Documents, TextsOutliveThem) {
    document->ReadXMLFile(file);
    const std::shared_ptr<PWMultiPageText> texts[] = {document->GetSharedText(), document->GetTitlePage()};
    TypeKeys(*document->GetText(), "x");
    document.reset();
    scheduler.Advance(kLongPause);
    for (const auto& text : texts) {
        EXPECT_EQ(text->GetUndoMgr(), nullptr);
        EXPECT_EQ(text->GetTextListener(), nullptr);
        EXPECT_EQ(text->GetFileName(), "");
    }
    EXPECT_TRUE(PWDocument::GetDocuments().empty());
}

TEST_F(Documents, OnlyAFilesExtensionIsLeftOutOfTheTitle) {
    document->SetTitle("Mr. Smith.pwx");
    EXPECT_EQ(document->GetDisplayTitle(), "Mr. Smith");
    document->SetTitle("Mr. Smith");
    EXPECT_EQ(document->GetDisplayTitle(), "Mr. Smith");
}

TEST_F(Documents, TheTitlePagePutsEachBlockOnItsLineOfOnePage) {
    PWMultiPageText& page = *document->GetTitlePage();
    document->CreateDefaultTitlePage();
    PWTitlePageUtils::ApplyTemplate(page, "Rain\rA Play");
    const Paragraphs lines = DumpText(page, {});
    ASSERT_EQ(lines.size(), 33U);
    EXPECT_EQ(lines[4].second, "Rain");
    EXPECT_EQ(lines[6].second, "by");
    EXPECT_EQ(lines[11].second, "(Based on, If Any)");
    EXPECT_EQ(page.GetFontDesc(page.GetParagraphRangeByNumber(4)).GetSize(), 24);
    EXPECT_EQ(page.CountPages(), 1);

    PWTitlePageUtils::WriteTemplate(page, {{1, 12, PWAlignment::Left, "Draft"}, {1, 12, PWAlignment::Right, "\tMay"}},
                                    true);
    EXPECT_EQ(page.GetText(PWDocumentRangeSpec()), "\rDraft\tMay");
    EXPECT_EQ(page.GetTabStops(PWRangeSpec(2)).size(), 1U);
}

/// What a title page shows and how, offset by offset and paragraph by paragraph.
void ExpectSameTitlePage(const PWStyledText& made, const PWStyledText& built) {
    ASSERT_EQ(made.GetText(PWDocumentRangeSpec()), built.GetText(PWDocumentRangeSpec()));
    for (int offset = 0; offset <= made.GetLength(); ++offset) {
        const PWRange character(offset, std::min(offset + 1, made.GetLength()));
        ASSERT_EQ(made.GetFontDesc(character), built.GetFontDesc(character)) << "at " << offset;
        ASSERT_EQ(made.GetParagraphDesc(character), built.GetParagraphDesc(character)) << "at " << offset;
        ASSERT_EQ(made.GetTabStops(character), built.GetTabStops(character)) << "at " << offset;
    }
}

TEST_F(Documents, EveryNewTitlePageIsTheDefaultTemplateAsBuiltOnItsOwnText) {
    const auto built = std::make_shared<PWSPDocument>();
    PWTitlePageUtils::WriteTemplate(*built->GetTitlePage(), PWTitlePageUtils::GetDefaultTemplate());
    for (int turn = 0; turn < 2; ++turn) {
        const auto made = std::make_shared<PWSPDocument>();
        made->InitializeNew();
        ExpectSameTitlePage(*made->GetTitlePage(), *built->GetTitlePage());
    }

    // A title page that starts otherwise gets the template on its own terms, not a copy of another.
    PWParagraphDesc spaced;
    spaced.SetSpaceBefore(12);
    PWMultiPageText& page = *document->GetTitlePage();
    page.SetParagraphSpec(spaced, PWDocumentRangeSpec());
    const auto other = std::make_shared<PWSPDocument>();
    other->GetTitlePage()->SetParagraphSpec(spaced, PWDocumentRangeSpec());
    PWTitlePageUtils::WriteTemplate(*other->GetTitlePage(), PWTitlePageUtils::GetDefaultTemplate());
    document->CreateDefaultTitlePage();
    ExpectSameTitlePage(page, *other->GetTitlePage());
    EXPECT_EQ(page.GetParagraphDesc(PWRange(0, 1)).GetSpaceBefore(), 12);
}

/// The default header or footer made by hand, edit by edit, on a text of its own.
std::shared_ptr<PWStyledText> BuildBand(std::string_view words, bool withPageNumber) {
    const PWDocumentRangeSpec all;
    auto text = std::make_shared<PWStyledText>();
    text->SetViewRect(PWPrintAreaInfo().GetPrintableRect());
    if (withPageNumber)
        text->InsertEmbeddedRef(PWEmbeddedHeaderObject(HeaderField::PageNumber));
    text->SetText(words, PWSelectionRangeSpec());
    text->SetFontSpec(PWFontSpec(PWFontSpec::GetDefaultFontName()), all, false);
    PWParagraphDesc format = PWParagraphDesc::Indents(0, 90, 522);
    format.SetAlignment(PWAlignment::Right);
    text->SetParagraphSpec(format, all);
    text->SetSelection(PWRangeSpec(0), false);
    return text;
}

/// The text as the engine stores it: its characters, runs, records, fonts and objects.
std::string Stored(const PWStyledText& text) {
    PWMemObject memory;
    PWOStream{memory}.WriteObject(text);
    return std::string(memory.GetBytes());
}

HeaderField FirstFieldOf(const PWStyledText& text) {
    const std::vector<PWPlacedHeaderField> fields = GetHeaderFields(text);
    return fields.empty() ? HeaderField::None : fields.front().object.GetField();
}

TEST_F(Documents, EveryNewScriptHasHeadersOfItsOwnAsIfBuiltOnTheirOwnTexts) {
    std::vector<std::shared_ptr<PWSPDocument>> scripts;
    for (int turn = 0; turn < 2; ++turn) {
        scripts.push_back(std::make_shared<PWSPDocument>());
        scripts.back()->InitializeNew();
    }
    for (const auto& script : scripts) {
        for (PWMultiPageText* text : {script->GetText(), script->GetTitlePage().get()}) {
            const PWHeaderMgr& headers = text->GetHeaderMgr();
            for (const auto& [band, built] : {std::pair(&headers.GetHeaderText(), BuildBand(".", true)),
                                              {&headers.GetFooterText(), BuildBand(" ", false)}}) {
                ExpectSameTitlePage(*band, *built);
                EXPECT_EQ(Stored(*band), Stored(*built));
                EXPECT_EQ(band->GetPageAreaRect(), built->GetPageAreaRect());
                EXPECT_EQ(band->GetSelectionOffsets(), built->GetSelectionOffsets());
            }
            EXPECT_EQ(FirstFieldOf(headers.GetHeaderText()), HeaderField::PageNumber);
        }
    }

    // A field edited in one script's header stays as it was in every other header.
    const std::vector<PWPlacedHeaderField> fields =
        GetHeaderFields(scripts[0]->GetText()->GetHeaderMgr().GetHeaderText());
    ASSERT_EQ(fields.size(), 1U);
    PWEmbeddedRef::SetData(*fields.front().object.GetEngineRecord(), PWEmbeddedHeaderObject(HeaderField::SceneNumber));
    EXPECT_EQ(FirstFieldOf(scripts[0]->GetText()->GetHeaderMgr().GetHeaderText()), HeaderField::SceneNumber);
    EXPECT_EQ(FirstFieldOf(scripts[0]->GetTitlePage()->GetHeaderMgr().GetHeaderText()), HeaderField::PageNumber);
    EXPECT_EQ(FirstFieldOf(scripts[1]->GetText()->GetHeaderMgr().GetHeaderText()), HeaderField::PageNumber);
    const auto third = std::make_shared<PWSPDocument>();
    third->InitializeNew();
    EXPECT_EQ(FirstFieldOf(third->GetText()->GetHeaderMgr().GetHeaderText()), HeaderField::PageNumber);
    EXPECT_EQ(FirstFieldOf(*third->GetText()->GetHeaderMgr().CreateHeaderText(PWRect::FromSize(0, 0, 432, 72))),
              HeaderField::PageNumber);
}

} // namespace
