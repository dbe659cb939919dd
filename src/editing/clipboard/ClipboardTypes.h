#pragma once

#include "platform/clipboard/PWClipboardImp.h"

/// The program's own formats. The clipboard tells formats apart by four characters, so these are not their names.
namespace clipboard_formats {

/// A streamed `PWEngineScrapText`, which texts know as `datatypes::kScrap`.
inline PWDataID Scrap() {
    return PWDataID("pScr");
}
/// The pictures of that scrap, each as a `PWEmbeddedImageToText`.
inline PWDataID EmbedData() {
    return PWDataID("pEmb");
}
/// A streamed `PWSceneCopyScrap`.
inline PWDataID Scenes() {
    return PWDataID("PW5 Scenes");
}
/// Cards of the boards, as a streamed `PWListItemsStream`; in a drag between boards, the dragged cards' ids.
inline PWDataID BoardItems() {
    return PWDataID("pBox");
}
/// Text that only this program is meant to paste, encoded like Unicode text.
inline PWDataID OwnText() {
    return PWDataID("pTxt");
}

} // namespace clipboard_formats
