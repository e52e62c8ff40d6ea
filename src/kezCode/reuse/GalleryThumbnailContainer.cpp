/*
 * Builds the thumbnail frame straight from its symbol's timeline.
 */
#include "reuse/GalleryThumbnailContainer.h"

#include "reuse/GameSymbols.h"

GalleryThumbnailContainer::GalleryThumbnailContainer()
    : MovieClip(GameSymbols::timeline("GalleryThumbnailContainer")) {}
