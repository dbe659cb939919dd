#include "formats/export/PWTabDelimitedExportObject.h"

#include "core/streams/PWOStream.h"
#include "core/strings/PWStringUtils.h"
#include "document/PWEngineDocument.h"
#include "platform/files/PWFile.h"
#include "script/PWScript.h"
#include "script/elements/PWCharacterElement.h"
#include "script/text/PWSPText.h"

#include <fmt/format.h>

#include <utility>

namespace {

/// A tab or a break in a field would end it.
std::string ToField(std::string_view text) {
    return PWStringUtils::Trimmed(PWStringUtils::ReplaceChars(text, "\t\n\v\f\r", ' '));
}

} // namespace

PWTabDelimitedExportObject::PWTabDelimitedExportObject(const PWExportJob& job) : PWExportObject(job) {
    if (const PWFileSpec file = job.document.GetFileSpec(); file.Exists())
        mFileDate = PWFile(file).GetModificationDate("%m-%d-%Y");
}

bool PWTabDelimitedExportObject::DoStep(int& position) {
    const int end = GetText().GetParagraphRange(position).end;
    if (const PWSPText* script = GetScriptText())
        ReadParagraph(*script, position, ToField(GetCharacters(position, end)));
    position = end;
    if (position < GetText().GetLength())
        return true;
    FinishSpeech();
    return false;
}

void PWTabDelimitedExportObject::ReadParagraph(const PWSPText& script, int position, const std::string& words) {
    const auto noteScene = [&] {
        mScene = script.GetScript()->GetScene(script.GetScript()->GetSceneIndexAt(position)).GetSceneNumber();
    };
    switch (script.GetElementType(position)) {
    case ElementType::Character:
        FinishSpeech();
        noteScene();
        mCue = words;
        mParenthetical.clear();
        mCueAwaitsRow = mSpeechIsUnbroken = true;
        break;
    case ElementType::Parenthetical:
        mParenthetical = mCueAwaitsRow ? ToField(mParenthetical + ' ' + words) : words;
        break;
    case ElementType::Dialogue:
        if (std::exchange(mCueAwaitsRow, false)) {
            WriteRow(mCue, GetParagraphNumber(position), words);
        } else {
            noteScene();
            WriteRow(mSpeechIsUnbroken ? PWCharacterElement::StripExtension(mCue) : mCue, GetParagraphNumber(position),
                     words);
            mParenthetical.clear();
        }
        break;
    default:
        mSpeechIsUnbroken = false;
    }
}

void PWTabDelimitedExportObject::FinishSpeech() {
    if (std::exchange(mCueAwaitsRow, false))
        WriteRow(mCue, {}, {});
}

void PWTabDelimitedExportObject::WriteRow(std::string_view speaker, std::string_view number,
                                          std::string_view dialogue) {
    GetOutputStream().WriteBytes(fmt::format("{}{}\t{}\t{}\t{}\t{}\t{}\t{}",
                                             std::exchange(mIsFirstRow, false) ? "" : "\r\n",
                                             ToField(GetDocument().GetDisplayTitle()), mFileDate, ToField(mScene),
                                             speaker, mParenthetical, ToField(number), dialogue));
}
