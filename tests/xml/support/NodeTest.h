#pragma once

#include "document/PWSPDocument.h"
#include "script/text/PWSPText.h"
#include "script/text/PWSPTextData.h"
#include "tests/script/support/ScriptFixture.h"
#include "xml/document/PWXMLDocumentFactory.h"

[[nodiscard]] inline std::string WordsOf(const PWStyledText& text) {
    return text.GetText(PWDocumentRangeSpec());
}

/// The base of tests that look into one script that has been read from a text.
class NodeTest : public testing::Test {
protected:
    void Load(std::string_view stored) {
        const auto reader = PWXMLDocumentFactory::GetInstance()->ParseFromString(stored);
        if (!reader)
            throw std::invalid_argument("Not a document");
        mDocument = std::make_shared<PWSPDocument>();
        mDocument->ReadFromXML(*reader, "Test");
    }
    [[nodiscard]] std::string Save() { return PWXMLDocumentFactory::GetInstance()->CreateWriterFor(*mDocument)->Serialize(); }
    void Reload() { Load(Save()); }

    [[nodiscard]] PWSPDocument& Document() { return *mDocument; }
    [[nodiscard]] PWScript& Script() { return *mDocument->GetScript(); }
    [[nodiscard]] PWSPText& Text() { return *mDocument->GetScriptText(); }
    [[nodiscard]] PWSPTextData& Data() { return Text().GetData(); }
    [[nodiscard]] PWSPParagraphRun& RunAt(int offset) { return Text().GetParagraphRuns().CreateRun(PWTextPosition(offset)); }

    FakePlatform platform;
    ScopedPreferences preferences;
    DrivenScheduler scheduler;

private:
    std::shared_ptr<PWSPDocument> mDocument;
};
