/*
 * Checks a requested address against a list fixed when it is built, and hands it to a launcher
 * only if it is there. The desktop opener joins the two: its list comes from the build's settings
 * and its launcher is SDL_OpenURL.
 */
#include "platform/LinkAllowList.h"

#include <SDL.h>

#include <algorithm>

#include "GameSettings.h"

namespace platform {

std::string storeReviewAddress(std::string_view storeId) {
    if (storeId.empty()) return {};
    return "market://details?id=" + std::string(storeId) + "&reviewId=0";
}

LinkAllowList::LinkAllowList(std::vector<std::string> addresses)
    : addresses_(std::move(addresses)) {
    // Links left blank in the settings drop out here, so `addresses()` lists only real ones.
    std::erase_if(addresses_, [](const std::string& a) { return a.empty(); });
}

LinkAllowList LinkAllowList::fromSettings() {
    return LinkAllowList({GameSettings::LINK_HINT, GameSettings::LINK_YT, GameSettings::LINK_FB,
                          GameSettings::LINK_TWIT, GameSettings::LINK_KEZ, GameSettings::LINK_MORE,
                          GameSettings::LINK_STORE,
                          storeReviewAddress(GameSettings::STORE_REVIEW_ID)});
}

bool LinkAllowList::allows(const std::string& address) const {
    return !address.empty() &&
           std::find(addresses_.begin(), addresses_.end(), address) != addresses_.end();
}

AllowListLinkOpener::AllowListLinkOpener(LinkAllowList allowed, Launcher launch)
    : allowed_(std::move(allowed)), launch_(std::move(launch)) {}

LinkResult AllowListLinkOpener::open(const std::string& address) {
    if (!allowed_.allows(address)) {
        SDL_LogWarn(SDL_LOG_CATEGORY_APPLICATION, "Link refused: %s",
                    address.empty() ? "(no address set)" : "not one of the game's addresses");
        return LinkResult::Refused;
    }
    // The launcher runs only after the list check has passed; an empty one counts as a failure to
    // open.
    if (!launch_ || !launch_(address)) {
        SDL_LogWarn(SDL_LOG_CATEGORY_APPLICATION, "Link could not be opened: %s", SDL_GetError());
        return LinkResult::Failed;
    }
    return LinkResult::Opened;
}

std::shared_ptr<LinkOpener> makeDesktopLinkOpener() {
    // SDL_OpenURL returns 0 on success, while a launcher reports success as true, hence the
    // comparison.
    return std::make_shared<AllowListLinkOpener>(
        LinkAllowList::fromSettings(),
        [](const std::string& address) { return SDL_OpenURL(address.c_str()) == 0; });
}

}  // namespace platform
