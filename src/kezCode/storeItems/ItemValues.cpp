/*
 * Maps an age label to that stage and the later ones: "ADULT" gives adult and mature.
 */
#include "storeItems/ItemValues.h"

namespace itemValues {

// The match is exact and case-sensitive, and each successful call builds a new list, so sharing
// one means keeping the result, as allStages does.
AgeList stagesForLabel(const std::string& label) {
    if (label == "LARVA")
        return std::make_shared<const std::vector<std::string>>(
            std::vector<std::string>{"larva", "young", "adult", "mature"});
    if (label == "YOUNG")
        return std::make_shared<const std::vector<std::string>>(
            std::vector<std::string>{"young", "adult", "mature"});
    if (label == "ADULT")
        return std::make_shared<const std::vector<std::string>>(
            std::vector<std::string>{"adult", "mature"});
    if (label == "MATURE")
        return std::make_shared<const std::vector<std::string>>(std::vector<std::string>{"mature"});
    // Null, not an empty list; StoreItem::setAgeRequirement reads null as every stage.
    return nullptr;
}

const AgeList& allStages() {
    static const AgeList all = stagesForLabel("LARVA");
    return all;
}

}  // namespace itemValues
