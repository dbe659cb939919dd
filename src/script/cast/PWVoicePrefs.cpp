#include "script/cast/PWVoicePrefs.h"

#include "core/streams/PWIStream.h"
#include "core/streams/PWOStream.h"
#include "platform/prefs/PWSet.h"

void PWVoicePrefs::Read(PWIStream& stream) {
    PWSet elements;
    stream >> elements >> mNarrator;
    for (const PWSetMember& element : elements) {
        if (!element.IsEnabled())
            mSkipped.insert(element.GetName());
    }
}

void PWVoicePrefs::Write(PWOStream& stream) const {
    PWSet elements;
    for (const std::string& name : mSkipped)
        elements.Disable(name);
    stream << elements << mNarrator;
}
