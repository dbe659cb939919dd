#pragma once

#include "textengine/Types.h"

#include <memory>

class PWEmbeddedDualDialogue;
class PWEmbeddedOmittedScene;
class PWStyledText;

// An object of a text as its record's data holds it, to look into and never to change: one to change is read with the
// object's own constructor. A script's text keeps what it has read and reads a record again only once the record's
// data has changed, and forgets it soon after the block has left the text and its undo; any other text reads it each
// time. A record whose data are damaged gives what the constructor gives of it.

/// The block's owner is the script; it is there for its elements, not for laying the block out.
[[nodiscard]] std::shared_ptr<const PWEmbeddedDualDialogue> LookIntoDualDialogue(const PWStyledText& text,
                                                                                 const textengine::EmbedRef& record);
/// The scene has no host.
[[nodiscard]] std::shared_ptr<const PWEmbeddedOmittedScene> LookIntoOmittedScene(const PWStyledText& text,
                                                                                 const textengine::EmbedRef& record);

/// Has the script's text take an object just stored in the record as what the record holds, so that the first look into
/// it reads nothing. In all that is looked into (its texts' characters and formats, their paragraphs' data and the
/// marks beside them) the object must be what reading the record gives, as one that a file's reader has just built is;
/// only the state of its texts' layout and caret may differ.
void KeepLookIntoDualDialogue(const PWStyledText& text, const textengine::EmbedRef& record,
                              std::shared_ptr<const PWEmbeddedDualDialogue> block);
void KeepLookIntoOmittedScene(const PWStyledText& text, const textengine::EmbedRef& record,
                              std::shared_ptr<const PWEmbeddedOmittedScene> scene);

/// Stores an object read from its record and then changed, and has the script's text take it as what the record now
/// holds, so that the next look into it reads nothing. The object is kept as it stands, sharing its texts, which must
/// not be changed after.
void StoreAndKeepLook(const PWStyledText& text, const PWEmbeddedDualDialogue& block);
void StoreAndKeepLook(const PWStyledText& text, const PWEmbeddedOmittedScene& scene);

/// What a script's text has read of its objects: nothing yet.
struct PWEmbeddedLooks;
[[nodiscard]] std::shared_ptr<PWEmbeddedLooks> MakeEmbeddedLooks();
