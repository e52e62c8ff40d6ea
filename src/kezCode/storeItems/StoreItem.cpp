/*
 * A null list falls back to the shared all-stages list, while the label is stored as given.
 */
#include "storeItems/StoreItem.h"

void StoreItem::setAgeRequirement(AgeList stages, std::string label) {
    ageReq = stages ? std::move(stages) : itemValues::allStages();
    ageReqCaps = std::move(label);
}
