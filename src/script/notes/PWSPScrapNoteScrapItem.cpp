#include "script/notes/PWSPScrapNoteScrapItem.h"

#include "core/streams/PWIStream.h"
#include "core/streams/PWOStream.h"

namespace {

constexpr int kFirstVersionWithDates = 12;

PWWriter ReadWriter(PWIStream& stream) {
    std::string name;
    PWColor color;
    std::string id;
    stream >> name >> color >> id;
    return {name, color, id};
}

} // namespace

PWSPScrapNoteScrapItem::PWSPScrapNoteScrapItem() : PWNameObject("PWSPScrapNoteItem") {}

PWSPScrapNoteScrapItem::PWSPScrapNoteScrapItem(const PWScriptNote& source, int startInParagraph, int anchorOffset,
                                               int anchorLength)
    : PWNameObject("PWSPScrapNoteScrapItem"), startInParagraph(startInParagraph), anchorOffset(anchorOffset),
      anchorLength(anchorLength), note(source), createdText(source.GetCreationDateText()),
      modifiedText(source.GetModificationDateText()), writer(source.GetWriter()) {}

void PWSPScrapNoteScrapItem::Read(PWIStream& stream) {
    PWNameObject::Read(stream);
    stream.ReadObject(note);
    if (stream.GetVersion() >= kFirstVersionWithDates) {
        stream >> startInParagraph >> anchorOffset >> anchorLength >> createdText >> modifiedText;
        writer = ReadWriter(stream);
        // The note leaves this out, but a paste knows by it a note that was cut. Older streams end before it.
        PWUUID refId = note.GetRefId();
        stream >> refId;
        note.SetRefId(refId);
        return;
    }
    PWGenericRange<int> anchor;
    stream >> anchorOffset >> anchor;
    startInParagraph = anchorOffset;
    anchorLength = anchor.start < 0 ? 0 : anchor.GetLength();
}

void PWSPScrapNoteScrapItem::Write(PWOStream& stream) const {
    PWNameObject::Write(stream);
    stream.WriteObject(note);
    stream << startInParagraph << anchorOffset << anchorLength << createdText << modifiedText << writer.GetName()
           << writer.GetColor() << writer.GetID() << note.GetRefId();
}
