#pragma once

#include "script/cast/PWActor.h"

#include <QLabel>
#include <QListWidget>

#include <vector>

class PXForm;

namespace pw::voices {

/// A list under its label, which names it and carries its mnemonic.
[[nodiscard]] QListWidget* AddListUnderLabel(PXForm& form, const QString& label);
/// The actors' names as they are.
void FillActorList(QListWidget& list, const std::vector<PWActor>& actors);
/// The row of the entry whose whole text is the name, ignoring case; -1 when there is none.
[[nodiscard]] int FindEntry(const QListWidget& list, const std::string& name);
/// Says the greeting of the actor's name in the voice, through the speech engine.
void SpeakPreview(const std::string& actorName, const PWVoiceSpec& voice);

} // namespace pw::voices
