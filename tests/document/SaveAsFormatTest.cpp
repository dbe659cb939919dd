#include "document/PWSPDocument.h"
#include "document/PWSaveAsFormat.h"
#include "platform/files/PWFileSpec.h"
#include "tests/script/support/ScriptFixture.h"

namespace {

struct CountingFormat : PWSaveAsFormatImp {
    CountingFormat(std::string extension, std::string description)
        : extension(std::move(extension)), description(std::move(description)) {}

    std::string GetExtension() const override { return extension; }
    std::string GetDescription() const override { return description; }
    bool Save(PWDocument&, const PWFileSpec&, bool) override {
        ++saves;
        return true;
    }

    std::string extension;
    std::string description;
    int saves = 0;
};

TEST(SaveAsFormat, AFormatSavesWhenItHasAnExtensionWhateverItsDescription) {
    const FakePlatform platform;
    const ScopedPreferences preferences;
    PWSPDocument document;
    const PWFileSpec file("/nowhere/Draft.txt");
    for (const auto& [extension, description, saves] :
         {std::tuple{"txt", "Text", 1}, {"txt", "", 1}, {"", "Text", 0}, {"", "", 0}}) {
        const auto format = std::make_shared<CountingFormat>(extension, description);
        EXPECT_EQ(PWSaveAsFormat(format).SaveIfEnabled(document, file, true), saves == 1);
        EXPECT_EQ(format->saves, saves) << extension << '/' << description;
    }
    EXPECT_FALSE(PWSaveAsFormat().SaveIfEnabled(document, file, true));
}

} // namespace
