#pragma once

#include "text/embeds/PWEmbeddedImage.h"

class PWXML;

/// "Picture": where an image stands in a paragraph, and how large. The reader takes the current element.
[[nodiscard]] PWEmbeddedImage ReadPicture(const PWXML& xml);
void WritePicture(PWXML& xml, const PWEmbeddedImage& picture);

/// "Images": the bytes of every image, once. Both come after all the pictures, and pass over images that have none.
void ReadImages(PWXML& xml);
void WriteImages(PWXML& xml);
