/*
 * Supplies StorePage with three game categories, which fill the top row of slots, and turns
 * multi-buy off.
 */
#include "IGM/storePages/GamesPage.h"

GamesPage::GamesPage()
    : StorePage({"GamesPage",
                 "storeBtnGames",
                 false,
                 {"GAMES_PUZZLE", "GAMES_MEMORY", "GAMES_CHALLENGE"},
                 {"storePageGamesPuzzleHeader", "storePageGamesMemoryHeader",
                  "storePageGamesChallengeHeader"},
                 {}}) {}

void GamesPage::setupMenu() {
    StorePage::setupMenu();
}
