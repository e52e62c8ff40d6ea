/*
 * Both accessors go through one lazy read that fills the two texts together, so asking for either
 * fixes both.
 */
#include "storeItems/ItemType.h"

#include "storeItems/ItemTexts.h"

const std::string& ItemType::name() const {
    readTexts();
    return cachedName;
}

const std::string& ItemType::details() const {
    readTexts();
    return cachedDetails;
}

void ItemType::readTexts() const {
    if (textsRead) return;
    // An empty result is kept too and not looked up again.
    textsRead = true;
    cachedName = nameKey.empty() ? literalName : itemTexts::lookup(nameKey);
    cachedDetails = detailsKey.empty() ? literalDetails : itemTexts::lookup(detailsKey);
}
