# Settings of the build: identifiers of outside services, the saved game's store name and the
# web addresses the game may open. All empty by default; give them with -D at configure time.
# Two switches: MIV_TESTING turns on the developer overlay, MIV_FRAME_LOG the frame log.
set(MIV_SETTINGS
  MIV_STORE_REVIEW_ID
  MIV_AD_UNIT_ID
  MIV_FB_APP_ID
  MIV_STORE_NAME
  MIV_LINK_HINT
  MIV_LINK_YT
  MIV_LINK_FB
  MIV_LINK_TWIT
  MIV_LINK_KEZ
  MIV_LINK_MORE
  MIV_LINK_STORE)
foreach(setting IN LISTS MIV_SETTINGS)
  set(${setting} "" CACHE STRING "Game setting ${setting}")
endforeach()
# The developer overlay (frame rate and memory readouts over every screen): off in a release.
option(MIV_TESTING "Build the game with the developer overlay" OFF)
if(MIV_TESTING)
  set(MIV_TESTING_VALUE true)
else()
  set(MIV_TESTING_VALUE false)
endif()
# The frame log (what each frame of the window's loop cost, written to a file): off in a release.
option(MIV_FRAME_LOG "Build the game with the frame log" OFF)
if(MIV_FRAME_LOG)
  set(MIV_FRAME_LOG_VALUE true)
else()
  set(MIV_FRAME_LOG_VALUE false)
endif()
configure_file(${CMAKE_CURRENT_LIST_DIR}/GameSettings.h.in
               ${CMAKE_BINARY_DIR}/generated/GameSettings.h @ONLY)
