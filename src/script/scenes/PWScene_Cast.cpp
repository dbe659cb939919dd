#include "script/scenes/PWScene.h"

#include "core/messaging/PWNotificationCenter.h"
#include "core/strings/PWStringUtils.h"
#include "script/PWScript.h"
#include "script/cast/PWCastList.h"
#include "script/scenes/PWSceneCharacterUtils.h"
#include "script/text/PWSPParagraphRun.h"

namespace {

/// The run may be null.
template <typename Change>
void ChangeCast(PWSPParagraphRun* run, Change change) {
    if (!run)
        return;
    PWCastList cast = run->GetCastList();
    change(cast);
    run->SetCastList(std::move(cast));
}

} // namespace

PWCastList PWScene::GetCastList() const {
    if (const PWSPParagraphRun* run = FindParagraphData(); run && !run->IsCastListValid())
        pw::Notifications().PostGenericNotification(notifications::kRebuildSceneCastList, std::to_string(mHeadingOffset), GetScript());
    const PWSPParagraphRun* run = FindParagraphData();
    return run ? run->GetCastList() : PWCastList();
}

PWCastList PWScene::GetNonSpeakingCast() const {
    PWCastList silent;
    if (const PWSPParagraphRun* run = FindParagraphData()) {
        for (const PWCastMember& member : run->GetCastList()) {
            if (!member.IsSpeaking())
                silent.AddCharacter(member.GetName(), member.GetAttributedName(), false, CastListSortOrder::Custom);
        }
    }
    return silent;
}

void PWScene::RebuildCastList() {
    if (!IsValid())
        return;
    PWScript& script = *GetScript();
    PWCastList cast = PWSceneCharacterUtils(script).BuildSceneCastList(*this);
    if (script.GetCastListSetting() == CastListSortOrder::Custom)
        cast.SortByOrder(script.GetCastListOrder());
    else
        cast.Sort(script.GetCastListSetting());

    PWSPParagraphRun& run = *GetOrCreateParagraphData();
    run.SetCastList(std::move(cast));
    run.SetCastListValid(true);
}

void PWScene::SetCastList(const PWCastList& list) {
    if (PWSPParagraphRun* run = list.empty() ? FindParagraphData() : GetOrCreateParagraphData())
        run->SetCastList(list);
}

void PWScene::AddCastMember(const std::string& name, const PWAttributedString& attributedName, bool speaking) {
    ChangeCast(GetOrCreateParagraphData(), [&](PWCastList& cast) { cast.AddCharacter(name, attributedName, speaking, GetScript()->GetCastListSetting()); });
}

void PWScene::RemoveCastMember(const std::string& name) {
    ChangeCast(FindParagraphData(), [&](PWCastList& cast) { cast.RemoveNonSpeaking(PWStringUtils::Uppercased(name)); });
}

void PWScene::RenameCastMember(const std::string& oldName, const std::string& newName) {
    ChangeCast(FindParagraphData(), [&](PWCastList& cast) {
        if (const PWCastMember* member = cast.Find(PWStringUtils::Uppercased(oldName)))
            cast.ReplaceCharacter(*member, newName, GetScript()->GetCastListSetting());
    });
}

PWAttributedString PWScene::GetCastMemberAttributedName(const std::string& name) const {
    const PWSPParagraphRun* run = FindParagraphData();
    const PWCastMember* member = run ? run->GetCastList().Find(PWStringUtils::Uppercased(PWStringUtils::Trimmed(name))) : nullptr;
    return member ? member->GetAttributedName() : PWAttributedString();
}

void PWScene::SetCastMemberAttributedName(const std::string& name, const PWAttributedString& attributedName) {
    ChangeCast(GetOrCreateParagraphData(), [&](PWCastList& cast) {
        cast.SetAttributedName(PWStringUtils::Uppercased(name), attributedName, GetScript()->GetCastListSetting());
    });
}
