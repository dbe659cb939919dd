#include "formats/export/PWSchedExportObject.h"

#include "core/streams/PWOStream.h"
#include "core/strings/PWStringUtils.h"
#include "script/PWScript.h"
#include "script/PWScriptUtils.h"
#include "script/elements/PWSceneHeading.h"
#include "script/tags/PWTagManager.h"
#include "script/text/PWSPText.h"

#include <unicode/uchar.h>

#include <algorithm>
#include <cmath>

namespace {

constexpr std::string_view kSignature = "SSI*";
constexpr std::uint16_t kChunkMark = 0x23;

bool IsLetterOrDigit(char16_t unit) {
    return u_isalnum(unit) || PWStringUtils::IsHighSurrogate(unit) || PWStringUtils::IsLowSurrogate(unit);
}

/// "INT. KITCHEN - DAY" is "INT KITCHEN-DAY": the intro without the marks that end it, the location between the
/// first blank and the last dash, and the time of day without the marks that begin it.
std::string DescribeSet(const PWScene& scene) {
    if (scene.IsOmitted())
        return "OMITTED";
    const std::string heading = PWStringUtils::ReplaceChars(scene.GetHeadingText(), "\t\n", ' ');
    const std::size_t blank = heading.find(' ');
    const std::size_t locationStart = blank == heading.npos ? heading.size() : blank + 1;
    // A dash inside the intro ("INT.-EXT.") is no separator of the time of day.
    const std::size_t last = heading.rfind('-');
    const std::size_t dash = last != heading.npos && last >= locationStart ? last : heading.npos;
    const std::size_t locationEnd = dash == heading.npos ? heading.size() : dash;
    const std::u16string time =
        PWStringUtils::GetWStringFromUTF8(dash == heading.npos ? std::string_view() : std::string_view(heading).substr(dash + 1));
    return PWSceneHeading::ExtractIntro(heading, " ") + ' ' +
           PWStringUtils::Trimmed(std::string_view(heading).substr(locationStart, locationEnd - locationStart)) + '-' +
           PWStringUtils::GetUTF8FromWideChars({std::ranges::find_if(time, IsLetterOrDigit), time.end()});
}

} // namespace

int PWSchedExportObject::GetStepCount() {
    return GetScriptText() ? GetScriptText()->GetScript()->GetSceneCount() : 0;
}

/// A script without scenes is written as one empty scene.
bool PWSchedExportObject::DoStep(int& position) {
    if (!GetScriptText())
        return false;
    const PWScript& script = *GetScriptText()->GetScript();
    if (position == 0) {
        GetOutputStream().WriteBytes(kSignature);
        WriteCategories(script);
    }
    const PWScene scene = script.GetScene(position++);
    WriteScene(scene, position);
    if (scene.IsValid())
        WriteTags(script, scene, position);
    return position < script.GetSceneCount();
}

void PWSchedExportObject::WriteCategories(const PWScript& script) {
    std::vector<const PWTagCategory*> categories;
    for (const auto& [id, category] : script.AccessTagManager().GetCategories())
        categories.push_back(&category);
    std::ranges::stable_sort(categories, {}, &PWTagCategory::GetSortOrder);

    std::string names;
    for (const PWTagCategory* category : categories) {
        mCategoryIndexes.emplace(category->Id(), static_cast<int>(mCategoryIndexes.size()));
        names += category->Name() + '\0';
    }
    WriteChunk(Chunk::Categories, {}, names);
}

void PWSchedExportObject::WriteScene(const PWScene& scene, int ordinal) {
    WriteChunk(Chunk::Scene, {ordinal},
               scene.GetPageNumberText() + '\t' + scene.GetSceneNumber() + '\t' + DescribeSet(scene) + '\0');
    // The length, as the scene report gives it, leaves out the next heading, which a length up to its offset counts.
    const double length = scene.IsValid() ? PWScriptUtils::GetLengthInPages(scene.GetTrimmedRange(), GetText()) : 0;
    const int pages = static_cast<int>(length);
    const int eighths = static_cast<int>(std::ceil((length - pages) * PWScriptUtils::kEighthsPerPage));
    WriteChunk(Chunk::SceneLength, {ordinal, pages, eighths});
}

void PWSchedExportObject::WriteTags(const PWScript& script, const PWScene& scene, int ordinal) {
    const PWTagManager& tags = script.AccessTagManager();
    std::set<PWUUID> written;
    for (const PWScript::TagNumber number : script.CollectTagUsage(scene.GetRange())) {
        for (const PWUUID& id : tags.GetElementInstances(number)) {
            if (const PWTagDefinition* tag = tags.FindDefinition(id); tag && written.insert(id).second)
                WriteChunk(Chunk::SceneTag, {ordinal, mCategoryIndexes[tag->CategoryId()]}, tag->Label());
        }
    }
}

void PWSchedExportObject::WriteChunk(Chunk kind, std::initializer_list<int> numbers, std::string text) {
    PWStringUtils::MakeStraightQuotes(text);
    PWOStream& stream = GetOutputStream();
    stream << kChunkMark;
    stream.WriteWithLength([&] {
        stream << kind;
        for (const int number : numbers)
            stream << static_cast<std::uint16_t>(number);
        stream.WriteBytes(text);
    });
}
