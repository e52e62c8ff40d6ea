#pragma once
// A game the player owns; it names the mini-game the arcade starts for it.
#include <string>

#include "storeItems/WorkshopInventoryItem.h"

class GameItem : public WorkshopInventoryItem {
public:
    explicit GameItem(const ItemType& type);

    // The mini-game's class name under "kezCode.games.", or the empty text for the games that
    // have none yet.
    const std::string& getGameClassName() const { return gameReference; }

private:
    std::string gameReference;
};
