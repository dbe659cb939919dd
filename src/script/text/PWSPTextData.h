#pragma once

#include "core/color/PWNamedColor.h"
#include "core/styles/PWFontSpec.h"
#include "document/platform/PWWindowState.h"
#include "platform/prefs/PWSet.h"
#include "platform/themes/PWThemes.h"
#include "script/alternates/PWAltManager.h"
#include "script/cast/PWActor.h"
#include "script/cast/PWCharacterHighlightList.h"
#include "script/cast/PWVoicePrefs.h"
#include "script/dual/PWDualDialogueObject.h"
#include "script/elements/ElementType.h"
#include "script/macros/PWMacroPlayer.h"
#include "script/pagination/PWLockedPageMgr.h"
#include "script/pagination/PWSceneNumberMgr.h"
#include "script/revisions/PWRevisionMgr.h"
#include "script/text/PWSPParagraphDataMgr.h"
#include "script/typewise/PWTypewiseLists.h"

#include <memory>
#include <string>
#include <vector>

struct PWEmbeddedLooks;
class PWScriptNoteMgr;
class PWScriptNoteRunsMgr;
class PWSPText;

/// How a script's scenes show as index cards.
struct PWIndexCardPrefs : PWStreamObject {
    void Read(PWIStream& stream) override;
    void Write(PWOStream& stream) const override;

    PWFontSpec font{"Arial", 9};
    int cardsAcross = 2;
    /// Stored and read back for the files that carry them; nothing here uses them.
    int secondNumber = 0;
    PWWindowState window;
    bool flag = false;
};

/// All that a script's text keeps beside its characters and formats.
/// Its stream also carries the script's elements, its MORE and CONT'D settings and its deletion marks.
struct PWSPTextData : PWStreamObject, PWTypewiseLists {
    explicit PWSPTextData(PWSPText& owner);
    PWSPTextData(const PWSPTextData&) = delete;
    PWSPTextData& operator=(const PWSPTextData&) = delete;

    void Read(PWIStream& stream) override;
    void Write(PWOStream& stream) const override;

    PWSPText& text;

    /// Neither of these two is ever null.
    std::shared_ptr<PWSPParagraphDataMgr> paragraphRuns = std::make_shared<PWSPParagraphDataMgr>();
    std::unique_ptr<PWSceneNumberMgr> sceneNumbers;
    PWLockedPageMgr lockedPages;
    PWRevisionMgr revisions;
    std::shared_ptr<PWRevisionMgrDelegate> revisionsDelegate;
    PWAltManager alternates;
    std::shared_ptr<PWScriptNoteMgr> notes;
    std::shared_ptr<PWScriptNoteRunsMgr> noteRuns;
    /// The blocks that are unfolded for an export, each at the offset that it has once those before it are folded.
    std::vector<PWDualDialogueObject> expandedBlocks;
    /// The objects as their records hold them, read once to be looked into: see `LookIntoDualDialogue`. Never null.
    std::shared_ptr<PWEmbeddedLooks> embeddedLooks;

    std::vector<PWMacroObject> macros;
    PWMacroPlayer macroPlayer{text};
    std::vector<PWActor> actors;
    PWVoicePrefs voicePrefs;
    PWCharacterHighlightList highlights;

    /// The names of the elements, each with whether a search looks in it.
    PWSet searchedElements;
    std::vector<PWNamedColor> namedColors;
    /// The script's own colours, which stand in for those of the day theme.
    PWThemes::PWThemeData dayTheme;
    PWIndexCardPrefs indexCards;
    bool showsSceneTitle = true;
    bool showsSummary = true;
    bool showsAction = true;
    bool breaksAtSentences = true;
    bool usesCastList = true;
    std::string castListElementName = kCastListElementName;

    /// Streams have room for these; they are written back as they were read.
    bool firstCarriedFlag = false;
    bool secondCarriedFlag = false;
    bool thirdCarriedFlag = true;
};
