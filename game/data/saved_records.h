// The saved records besides the player record: settings, ship colours, ships, galaxies and
// info items. Plain value types; every field is public and stored (record_json.h gives their
// stored form). The data manager owns the one settings record and the four lists; the rest of
// the game shares them by reference and changes them in place.
//
// Entries of the colour, ship, galaxy and info-item lists are addressed by their position in
// the list everywhere in the game: a colour's position is its PlayerColorType value, a ship's
// position is PlayerData::currentSpaceShipIndex, a galaxy's position is its sky index.
#pragma once

#include <cstdint>
#include <string>

namespace zv {

// Sprite resource paths of the collection pictures: "Sprites/Galaxy3", "Sprites/InfoItem0".
inline std::string GalaxyThumbnailPath(int number) {
  return "Sprites/Galaxy" + std::to_string(number);
}
inline std::string InfoItemThumbnailPath(int number) {
  return "Sprites/InfoItem" + std::to_string(number);
}

struct SettingData {
  bool musicOn = true;       // background music audible (also after a rewarded video)
  bool soundOn = true;       // sound effects audible
  bool viberationOn = true;  // haptic feedback enabled
  bool tutorialOn = true;    // the next level is the tutorial; cleared after the first win or loss
  // Accessibility (game/services/access_modes.h); looks and cues only, never the play itself.
  bool colorBlindOn = false;     // hazards and helpers told apart by outline and shape too
  bool reducedMotionOn = false;  // no full-screen flash, calmer title cards
  bool largeTextOn = false;      // every text about a quarter larger (still fitted to its box)
  bool scanModeOn = false;       // one-switch play: the focus steps by itself, Enter presses
  bool ghostOn = true;           // the level's best run flies beside the ship

  bool operator==(const SettingData&) const = default;
};

// One ship colour.
struct ColorData {
  std::int32_t index = 0;       // identity number, as configured (equals the list position)
  bool isLock = true;           // still locked
  std::int32_t unlockCost = 0;  // price in diamonds

  bool operator==(const ColorData&) const = default;
};

// One ship. While it is chosen its bonuses are copied into the player record.
struct SpaceShipData {
  std::int32_t index = 0;       // identity number, as configured (equals the list position)
  bool isLock = true;           // still locked
  std::int32_t unlockCost = 0;  // price in diamonds
  std::int32_t boostAdd = 0;    // added to the player's power (PlayerData::spaceShipBoostAdd)
  float speedAdd = 0.0f;        // stability bonus, percent (PlayerData::spaceShipStabilityAdd)
  float fuelAdd = 0.0f;         // fuel time bonus, percent (PlayerData::spaceShipFuelAdd)

  bool operator==(const SpaceShipData&) const = default;
};

// One galaxy (sky background). Built from the galaxy table, then stored whole.
struct GalaxyData {
  std::int32_t id = 0;                      // its number, equal to its position in the table
  std::string name = "Name";                // localisation term of its name
  std::string description = "Description";  // localisation term of its description
  // Sprite resource path of its picture ("Sprites/Galaxy<position>"); empty for none. The
  // stored path is never trusted: it is set again from the position whenever a list is loaded.
  std::string thumbNail;
  bool isUnlock = false;          // unlocked by level or bought
  bool isRead = false;            // its information panel has been opened
  std::int32_t unlockCost = 100;  // price in diamonds to unlock it early
  // The game level from which it unlocks, as decimal text (shown after "Unlock in level").
  std::string requirementText = "Unlock Requirment";

  bool operator==(const GalaxyData&) const = default;
};

// One collectible info item. Built from the info-item table, then stored whole.
struct InfoItemData {
  std::int32_t id = 0;                      // its number, equal to its position in the table
  std::string name = "Name";                // localisation term of its name
  std::string description = "Description";  // localisation term of its description
  std::string thumbNail;  // sprite resource path ("Sprites/InfoItem<position>"); empty for none
  bool isUnlock = false;  // found in play or bought
  bool isRead = false;    // its information has been opened
  std::int32_t unlockCost = 100;   // price in diamonds to unlock it without finding it
  std::int32_t unlockLevel = 0;    // lowest game level at which it can be found
  float rarityPercetage = 100.0f;  // chance, in percent, that it qualifies for a level's find

  bool operator==(const InfoItemData&) const = default;
};

}  // namespace zv
