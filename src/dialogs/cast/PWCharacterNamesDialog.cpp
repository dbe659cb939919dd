#include "dialogs/cast/PWCharacterNamesDialog.h"

#include "core/strings/PWStringUtils.h"
#include "script/PWScript.h"
#include "script/text/PWSPText.h"
#include "script/typewise/PWTypewiseMgr.h"

#include <fmt/format.h>

namespace {

/// "90,000": the count is part of an English sentence.
std::string WithThousands(int count) {
    std::string digits = std::to_string(count);
    constexpr int kGroup = 3;
    for (int at = static_cast<int>(digits.size()) - kGroup; at > 0; at -= kGroup)
        digits.insert(static_cast<std::size_t>(at), ",");
    return digits;
}

} // namespace

PWCharacterNamesDialog::PWCharacterNamesDialog(PWScript* script, const std::string& namesFile)
    : mScript(script), mDatabase(namesFile) {}

std::string PWCharacterNamesDialog::GetIntroduction() const {
    if (GetNameCount() == 0)
        return "There are no names to look up: they come with the package libtext-names-perl, which is not installed.";
    return fmt::format("Find that perfect name from our list of {} names. Type in the first few characters of the "
                       "name and click \"Look Up\".",
                       WithThousands(GetNameCount()));
}

void PWCharacterNamesDialog::LookUp(std::string_view prefix) {
    mFound = mDatabase.LookUp(prefix);
    for (std::string& name : mFound)
        PWStringUtils::ToTitle(name, PWStringUtils::TitleBreak::Word);
}

void PWCharacterNamesDialog::AddToTypewise(int row) {
    if (!mScript || row < 0 || row >= GetFoundCount())
        return;
    // Speakers stand in capitals in the script, and so in its lists.
    PWTypewiseMgr::LearnParagraph(PWStringUtils::Uppercased(mFound[row]), *mScript->GetText(), ElementType::Character);
    mScript->MarkDocumentModified();
}
