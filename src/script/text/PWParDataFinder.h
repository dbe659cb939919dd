#pragma once

#include "core/streams/PWNameObject.h"
#include "script/pagination/PWSceneNumberMgr.h"
#include "text/TextTypes.h"

#include <string>
#include <vector>

/// A paragraph's value, such as its bookmark, and where the paragraph starts.
class PWParDataObject : public PWNameObject {
public:
    PWParDataObject(const std::string& value, int position) : PWNameObject(value), mPosition(position) {}

    [[nodiscard]] int GetPosition() const { return mPosition; }

private:
    int mPosition;
};

/// All the values of one kind in a script, in its order: to go to, or to edit and write back.
/// The list does not follow later edits of the text.
class PWParDataFinder {
public:
    /// A text that is null has no values.
    void Collect(ParDataKind kind, const PWSPText* text);

    [[nodiscard]] std::vector<PWParDataObject>& GetItems() { return mItems; }
    [[nodiscard]] const PWParDataObject& GetItem(int index) const { return mItems.at(index); }

    /// The three select a paragraph and bring it into view. The first two do nothing when there is none to go to.
    void FindByName(const std::string& name, PWSPText& text) const;
    /// From the caret; beyond either end lies the first.
    void FindNext(WalkDirection direction, PWSPText& text) const;
    static void GoTo(const PWParDataObject& item, PWSPText& text);

    /// Afterwards the text has exactly the list's values of the kind.
    void Apply(PWSPText& text) const;

private:
    std::vector<PWParDataObject> mItems;
    ParDataKind mKind = ParDataKind::Bookmark;
};
