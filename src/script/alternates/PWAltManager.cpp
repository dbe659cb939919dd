#include "script/alternates/PWAltManager.h"

#include "core/streams/PWIStream.h"
#include "core/streams/PWOStream.h"
#include "text/PWStyledText.h"

#include <algorithm>

int PWAltManager::NewId() {
    if (std::ssize(mAlternates) >= kCapacity)
        return kNoAlt;
    do {
        mLastId = mLastId >= kCapacity ? 0 : mLastId + 1;
    } while (mAlternates.contains(mLastId));
    return mLastId;
}

void PWAltManager::NoteId(int id) {
    mLastId = std::max(mLastId, id);
}

int PWAltManager::Add(std::shared_ptr<PWStyledText> text) {
    return Set(NewId(), std::move(text));
}

int PWAltManager::Set(int id, std::shared_ptr<PWStyledText> text) {
    // In a stream this id ends the list.
    if (id != kNoAlt && text)
        mAlternates[id] = std::move(text);
    return id;
}

std::shared_ptr<PWStyledText> PWAltManager::Get(int id) const {
    const auto found = mAlternates.find(id);
    return found != mAlternates.end() ? found->second : nullptr;
}

std::vector<int> PWAltManager::GetAltIds() const {
    std::vector<int> ids;
    for (const auto& [id, text] : mAlternates)
        ids.push_back(id);
    return ids;
}

void PWAltManager::Read(PWIStream& stream) {
    for (int left = stream.ReadCount(); left > 0; --left) {
        int id = kNoAlt;
        stream >> id;
        if (id == kNoAlt)
            break;
        auto text = std::make_shared<PWStyledText>();
        stream.ReadObject(*text);
        Set(id, std::move(text));
    }
}

void PWAltManager::Write(PWOStream& stream) const {
    stream.WriteCount(mAlternates.size());
    for (const auto& [id, text] : mAlternates) {
        stream << id;
        stream.WriteObject(*text);
    }
}
