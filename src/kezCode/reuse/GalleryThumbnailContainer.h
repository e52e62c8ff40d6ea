#pragma once
// A frame for one snapshot of the gallery; the gallery puts the picture into `holderMC`.
#include "display/MovieClip.h"

class GalleryThumbnailContainer : public display::MovieClip {
public:
    GalleryThumbnailContainer();
};
